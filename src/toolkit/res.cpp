// The resource archive reader. The program's own file is the archive: its members come
// first (the executable at offset 0), then the directory, its length in decimal digits
// and the trailer. Everything read from the file is bounds-checked against its size, so a
// damaged or foreign file reads as "no archive" rather than as a read outside the file.
#include "toolkit/res.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

char res_fault_text[400];

// The program file mapped into memory, once for all its members: a picture or a font is
// then found without a read, and the fonts are used where they lie. A file of another
// identity under the same path is mapped anew; the old mapping stays, as fonts may use it.
struct ResMap {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{};
    const unsigned char* base = nullptr;
};

std::vector<ResMap>& res_maps()
{
    static std::vector<ResMap> maps;
    return maps;
}

// The mapped file, or nullptr when it is not a regular file or cannot be mapped.
const unsigned char* res_map(const char* path, long* fsize)
{
    *fsize = -1;
    struct stat st;
    if (path == nullptr || stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    for (const ResMap& m : res_maps()) {
        if (m.path == path && m.dev == st.st_dev && m.ino == st.st_ino && m.size == st.st_size &&
            m.mtime.tv_sec == st.st_mtim.tv_sec && m.mtime.tv_nsec == st.st_mtim.tv_nsec) {
            *fsize = long(m.size);
            return m.base;
        }
    }
    if (st.st_size < 1)
        return nullptr;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (p == MAP_FAILED)
        return nullptr;
    ResMap m;
    m.path = path;
    m.dev = st.st_dev;
    m.ino = st.st_ino;
    m.size = st.st_size;
    m.mtime = st.st_mtim;
    m.base = static_cast<const unsigned char*>(p);
    res_maps().push_back(m);
    *fsize = long(st.st_size);
    return m.base;
}

int res_trailer_ok(const unsigned char* file, long fsize)
{
    if (file == nullptr || fsize < RES_MIN_FILE)
        return 0;
    return std::memcmp(file + fsize - RES_TRAILER_LEN, RES_TRAILER, size_t(RES_TRAILER_LEN)) == 0;
}

// Finds the directory: reads its length backwards from the last digit before the
// trailer's separator to the 0 byte that closes the directory. Returns the directory
// and its start offset, or nullptr when the digits are not decimal or the directory
// would reach before the start of the file.
const char* res_read_dir(const unsigned char* file, long fsize, long* dirlen_out,
                         long* dirstart_out)
{
    long pos = fsize - RES_MIN_FILE;  // the last digit of dirlen
    long dirlen = 0;
    long scale = 1;
    int digits = 0;
    for (;;) {
        if (pos < 0)
            return nullptr;
        unsigned char b = file[pos];
        if (b == 0)
            break;
        if (b < '0' || b > '9')
            return nullptr;
        // More digits than any length the file could hold: damaged.
        if (++digits > 18)
            return nullptr;
        dirlen += long(b - '0') * scale;
        if (dirlen > fsize)
            return nullptr;
        scale *= 10;
        pos--;
    }
    if (digits == 0)
        return nullptr;
    // pos is the separator after the directory, which is 0 and ends the last entry.
    long dirstart = pos - dirlen;
    if (dirstart < 0)
        return nullptr;
    *dirlen_out = dirlen;
    *dirstart_out = dirstart;
    return reinterpret_cast<const char*>(file + dirstart);
}

// Length in bytes of the character that starts at s: one for a byte below 128 (and for
// a stray continuation byte), else the lead byte and the continuation bytes after it.
int res_char_len(const unsigned char* s)
{
    unsigned char c = s[0];
    int want = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    int n = 1;
    while (want-- > 0 && (s[n] & 0xC0) == 0x80)
        n++;
    return n;
}

// Walks the directory entries (name, 0, size in digits, 0) with the running offset of
// their members. Sets the offset and size of the first entry whose name matches and
// returns 1; returns 0 when no entry matches, and -1 when the walk stops at a damaged
// entry or at a member that would run into the directory.
int res_find_member(const char* dir, long dirlen, long dirstart, const char* member,
                    long* found_offset, long* found_size)
{
    long offset = 0;
    long i = 0;
    while (i < dirlen) {
        const char* name = dir + i;
        long name_len = long(std::strlen(name));
        if (i + name_len >= dirlen)
            return -1;  // a name running into the end of the directory
        i += name_len + 1;
        long size = 0;
        int digits = 0;
        for (; i < dirlen && dir[i] != 0; i++) {
            char c = dir[i];
            if (c < '0' || c > '9' || ++digits > 18)
                return -1;
            size = size * 10 + (c - '0');
            if (size > dirstart)
                return -1;
        }
        if (i >= dirlen || digits == 0)
            return -1;  // a size without its closing 0 byte, or none at all
        i++;
        if (offset + size > dirstart)
            return -1;
        if (res_name_match(member, name)) {
            *found_offset = offset;
            *found_size = size;
            return 1;
        }
        offset += size + 1;
    }
    return 0;
}

}  // namespace

int res_name_match(const char* pattern, const char* name)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pattern);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(name);
    // The last "*" seen and the name position it is tried at: on a mismatch the star
    // takes one more character. Only the last star needs retrying, so this stays linear
    // in the pattern times the name.
    const unsigned char* star_p = nullptr;
    const unsigned char* star_s = nullptr;
    while (*s != 0) {
        if (*p == '*') {
            star_p = ++p;
            star_s = s;
            continue;
        }
        if (*p == '?') {
            p++;
            s += res_char_len(s);
            continue;
        }
        if (*p != 0 && *p == *s) {
            p++;
            s++;
            continue;
        }
        if (star_p == nullptr)
            return 0;
        star_s += res_char_len(star_s);
        s = star_s;
        p = star_p;
    }
    while (*p == '*')
        p++;
    return *p == 0;
}

const char* res_fault() { return res_fault_text; }

void res_set_fault(const char* member, const char* format, ...)
{
    int n = std::snprintf(res_fault_text, sizeof res_fault_text, "member '%s' ", member);
    if (n < 0 || size_t(n) >= sizeof res_fault_text)
        return;
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(res_fault_text + n, sizeof res_fault_text - size_t(n), format, ap);
    va_end(ap);
}

void res_add_fault(const char* format, ...)
{
    size_t n = std::strlen(res_fault_text);
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(res_fault_text + n, sizeof res_fault_text - n, format, ap);
    va_end(ap);
}

int res_has_archive(const char* path)
{
    long fsize = 0;
    const unsigned char* file = res_map(path, &fsize);
    return res_trailer_ok(file, fsize);
}

namespace {

// The mapped program file and the offset and size of the member; nullptr (the reason in
// res_fault) when it is not there.
const unsigned char* res_locate(const char* path, const char* member, long* offset, long* size)
{
    long fsize = 0;
    const unsigned char* file = res_map(path, &fsize);
    if (file == nullptr) {
        res_set_fault(member, "is missing: the program file cannot be read");
        return nullptr;
    }
    if (!res_trailer_ok(file, fsize)) {
        res_set_fault(member, "is missing: the program file carries no archive");
        return nullptr;
    }
    long dirlen = 0;
    long dirstart = 0;
    const char* dir = res_read_dir(file, fsize, &dirlen, &dirstart);
    if (dir == nullptr) {
        res_set_fault(member, "is missing: the directory of the program file's archive is "
                              "damaged");
        return nullptr;
    }
    int walk = res_find_member(dir, dirlen, dirstart, member, offset, size);
    if (walk < 0)
        res_set_fault(member, "is missing: the directory of the program file's archive is "
                              "damaged before it");
    else if (walk == 0)
        res_set_fault(member, "is missing from the program file's archive");
    return walk > 0 ? file : nullptr;
}

}  // namespace

const unsigned char* res_member(const char* path, const char* member, long* size_out)
{
    if (size_out != nullptr)
        *size_out = 0;
    long offset = 0;
    long size = 0;
    const unsigned char* file = member != nullptr ? res_locate(path, member, &offset, &size)
                                                  : nullptr;
    if (file == nullptr)
        return nullptr;
    if (size_out != nullptr)
        *size_out = size;
    return file + offset;
}

int res_where(const char* path, const char* member, long* offset, long* size)
{
    *offset = 0;
    *size = 0;
    return member != nullptr && res_locate(path, member, offset, size) != nullptr;
}

void res_let_go(const unsigned char* bytes, long size)
{
    const long page = sysconf(_SC_PAGESIZE);
    if (bytes == nullptr || size < 1 || page < 1)
        return;
    const uintptr_t from = (uintptr_t(bytes) + uintptr_t(page) - 1) / uintptr_t(page) *
                           uintptr_t(page);
    const uintptr_t to = (uintptr_t(bytes) + uintptr_t(size)) / uintptr_t(page) * uintptr_t(page);
    // The mapping is private and never written: its pages come back as the file holds them.
    if (to > from)
        madvise(reinterpret_cast<void*>(from), size_t(to - from), MADV_DONTNEED);
}

FILE* res_open(const char* path, const char* member, long* size_out)
{
    if (size_out != nullptr)
        *size_out = 0;
    long offset = 0;
    long size = 0;
    if (member == nullptr || res_locate(path, member, &offset, &size) == nullptr)
        return nullptr;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr || std::fseek(f, offset, SEEK_SET) != 0) {
        if (f != nullptr)
            std::fclose(f);
        res_set_fault(member, "is missing: the program file cannot be read");
        return nullptr;
    }
    if (size_out != nullptr)
        *size_out = size;
    return f;
}
