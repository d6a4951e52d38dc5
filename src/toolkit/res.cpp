// The resource archive reader. The program's own file is the archive: its members come
// first (the executable at offset 0), then the directory, its length in decimal digits
// and the trailer. Everything read from the file is bounds-checked against its size, so a
// damaged or foreign file reads as "no archive" rather than as a read outside the file.
#include "toolkit/res.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace {

// Size of a regular file, or -1.
long res_file_size(const char* path)
{
    struct stat st;
    if (path == nullptr || stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return long(st.st_size);
}

int res_read_at(FILE* f, long offset, void* buf, long n)
{
    if (std::fseek(f, offset, SEEK_SET) != 0)
        return 0;
    return std::fread(buf, 1, size_t(n), f) == size_t(n);
}

int res_trailer_ok(FILE* f, long fsize)
{
    char tail[RES_TRAILER_LEN];
    if (fsize < RES_MIN_FILE || !res_read_at(f, fsize - RES_TRAILER_LEN, tail, RES_TRAILER_LEN))
        return 0;
    return std::memcmp(tail, RES_TRAILER, size_t(RES_TRAILER_LEN)) == 0;
}

// Finds the directory: reads its length backwards from the last digit before the
// trailer's separator to the 0 byte that closes the directory. Returns the directory
// (malloc'ed, dirlen bytes) and its start offset, or nullptr when the digits are not
// decimal or the directory would reach before the start of the file.
char* res_read_dir(FILE* f, long fsize, long* dirlen_out, long* dirstart_out)
{
    long pos = fsize - RES_MIN_FILE;  // the last digit of dirlen
    long dirlen = 0;
    long scale = 1;
    int digits = 0;
    for (;;) {
        if (pos < 0)
            return nullptr;
        unsigned char b;
        if (!res_read_at(f, pos, &b, 1))
            return nullptr;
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
    // pos is the separator after the directory.
    long dirstart = pos - dirlen;
    if (dirstart < 0)
        return nullptr;
    char* dir = static_cast<char*>(std::malloc(size_t(dirlen) + 1));
    if (dir == nullptr)
        return nullptr;
    if (dirlen > 0 && !res_read_at(f, dirstart, dir, dirlen)) {
        std::free(dir);
        return nullptr;
    }
    dir[dirlen] = 0;
    *dirlen_out = dirlen;
    *dirstart_out = dirstart;
    return dir;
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
// their members. Sets the offset and size of the first entry whose name matches; stops
// at the first damaged entry or at a member that would run into the directory.
void res_find_member(const char* dir, long dirlen, long dirstart, const char* member,
                     long* found_offset, long* found_size)
{
    long offset = 0;
    long i = 0;
    while (i < dirlen) {
        const char* name = dir + i;
        long name_len = long(std::strlen(name));
        if (i + name_len >= dirlen)
            return;  // a name running into the end of the directory
        i += name_len + 1;
        long size = 0;
        int digits = 0;
        for (; i < dirlen && dir[i] != 0; i++) {
            char c = dir[i];
            if (c < '0' || c > '9' || ++digits > 18)
                return;
            size = size * 10 + (c - '0');
            if (size > dirstart)
                return;
        }
        if (i >= dirlen || digits == 0)
            return;  // a size without its closing 0 byte, or none at all
        i++;
        if (offset + size > dirstart)
            return;
        if (res_name_match(member, name)) {
            *found_offset = offset;
            *found_size = size;
            return;
        }
        offset += size + 1;
    }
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

int res_has_archive(const char* path)
{
    long fsize = res_file_size(path);
    if (fsize < RES_MIN_FILE)
        return 0;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return 0;
    int ok = res_trailer_ok(f, fsize);
    std::fclose(f);
    return ok;
}

FILE* res_open(const char* path, const char* member, long* size_out)
{
    if (size_out != nullptr)
        *size_out = 0;
    if (member == nullptr)
        return nullptr;
    long fsize = res_file_size(path);
    if (fsize < 0)
        return nullptr;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return nullptr;
    long dirlen = 0;
    long dirstart = 0;
    char* dir = nullptr;
    if (res_trailer_ok(f, fsize))
        dir = res_read_dir(f, fsize, &dirlen, &dirstart);
    if (dir == nullptr) {
        std::fclose(f);
        return nullptr;
    }

    long found = -1;
    long found_size = 0;
    res_find_member(dir, dirlen, dirstart, member, &found, &found_size);
    std::free(dir);
    if (found < 0 || std::fseek(f, found, SEEK_SET) != 0) {
        std::fclose(f);
        return nullptr;
    }
    if (size_out != nullptr)
        *size_out = found_size;
    return f;
}
