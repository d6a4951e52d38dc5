// respack: builds a program file (an executable with the resource archive appended),
// lists the members of one, and checks one.
//
//   respack build OUTPUT EXECUTABLE [MEMBER...]
//       MEMBER is NAME=FILE, or FILE (named by its file name), or @LIST: a file of
//       lines "NAME=FILE" or "FILE", relative files found beside the list, or
//       --dir DIR @LIST to take each plain line as a name of a file in DIR.
//       The executable is the first member, under its own file name.
//   respack list PROGRAM        one line "OFFSET SIZE NAME" a member
//   respack check PROGRAM [NAME...]   the layout is sound, every member opens where it
//                               lies, and every NAME given is a member; status 0 when so
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/res.h"

namespace {

// Carries one member through either direction of the tool. Building fills name and file, and the
// order of the vector becomes the order of data and directory entries. Reading fills name, offset
// and size from the directory at the end of a program file, and both list and check work from that
// result. Offsets are not stored in the file: they are recomputed by adding up sizes, so order
// matters throughout.
struct Member {
    std::string name;
    std::string file;  // source file when building
    long offset = 0;
    long size = 0;
};

std::string base_name(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dir_name(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

int read_file(const std::string& path, std::string* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    std::ostringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return in.good() || in.eof();
}

// Splits at the first '=', so a file path may hold further ones. With a directory, a plain
// argument keeps its whole text as the name: "art/a.txt" under "data" gives name "art/a.txt" and
// file "data/art/a.txt". With an empty directory the name is just "a.txt".
Member member_from_arg(const std::string& arg, const std::string& dir)
{
    Member m;
    size_t eq = arg.find('=');
    if (eq != std::string::npos) {
        m.name = arg.substr(0, eq);
        m.file = arg.substr(eq + 1);
    } else {
        m.name = base_name(arg);
        m.file = arg;
    }
    if (!dir.empty() && !m.file.empty() && m.file[0] != '/')
        m.file = dir + "/" + m.file;
    if (eq == std::string::npos && !dir.empty())
        m.name = arg;
    return m;
}

// Appends the members of a list in line order. Relative files resolve against dir, or beside the
// list when dir is empty.
int add_list(const std::string& list, const std::string& dir, std::vector<Member>* out)
{
    std::ifstream in(list);
    if (!in) {
        std::fprintf(stderr, "respack: cannot read list %s\n", list.c_str());
        return 0;
    }
    std::string base = dir.empty() ? dir_name(list) : dir;
    std::string line;
    while (std::getline(in, line)) {
        // Strips the carriage return of CRLF files, which would otherwise become part of the file
        // name.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        out->push_back(member_from_arg(line, base));
    }
    return 1;
}

// Directory fields end at a NUL, so a name holding one would split into two fields.
int valid_name(const std::string& name)
{
    return !name.empty() && name.find('\0') == std::string::npos;
}

int cmd_build(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: respack build OUTPUT EXECUTABLE [MEMBER...]\n");
        return 2;
    }
    std::string output = argv[2];
    std::vector<Member> members;
    // Goes in first, with no directory, so that its data starts at offset 0 and members[0] can
    // later supply the file mode.
    members.push_back(member_from_arg(argv[3], ""));
    std::string dir;
    for (int i = 4; i < argc; i++) {
        std::string a = argv[i];
        // Applies to the arguments after it, until another --dir replaces it.
        if (a == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (!a.empty() && a[0] == '@') {
            if (!add_list(a.substr(1), dir, &members))
                return 1;
        } else {
            members.push_back(member_from_arg(a, dir));
        }
    }

    // Building beside the output and renaming at the end keeps an existing output intact when a
    // step fails.
    std::string tmp = output + ".tmp";
    FILE* out = std::fopen(tmp.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "respack: cannot write %s: %s\n", tmp.c_str(), std::strerror(errno));
        return 1;
    }
    // Gathered while the data is written, because the directory follows the last member.
    std::string dir_bytes;
    int ok = 1;
    for (const Member& m : members) {
        std::string data;
        if (!valid_name(m.name) || !read_file(m.file, &data)) {
            std::fprintf(stderr, "respack: cannot read member %s from %s\n", m.name.c_str(),
                         m.file.c_str());
            ok = 0;
            break;
        }
        // Each member is followed by one NUL that its recorded size leaves out, so an empty member
        // still takes one byte.
        if (std::fwrite(data.data(), 1, data.size(), out) != data.size() ||
            std::fputc(0, out) == EOF) {
            ok = 0;
            break;
        }
        dir_bytes += m.name;
        dir_bytes += '\0';
        dir_bytes += std::to_string(data.size());
        dir_bytes += '\0';
    }
    if (ok) {
        // The length goes behind the directory so a reader can work back from the end of the file.
        // A 12-byte directory gives NUL, "12", NUL, then the trailer.
        std::string tail;
        tail += '\0';
        tail += std::to_string(dir_bytes.size());
        tail += '\0';
        tail += RES_TRAILER;
        ok = std::fwrite(dir_bytes.data(), 1, dir_bytes.size(), out) == dir_bytes.size() &&
             std::fwrite(tail.data(), 1, tail.size(), out) == tail.size();
    }
    // Buffered bytes may reach the disk only here, so a full disk can first show up as a failed
    // close.
    if (std::fclose(out) != 0)
        ok = 0;
    if (!ok) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "respack: failed to build %s\n", output.c_str());
        return 1;
    }
    // The program file runs like the executable it carries.
    struct stat st;
    if (stat(members[0].file.c_str(), &st) == 0)
        chmod(tmp.c_str(), st.st_mode & 07777);
    if (std::rename(tmp.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "respack: cannot rename %s: %s\n", tmp.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}

// Reads the directory strictly: every problem is reported. Returns 0 on a damaged file.
int read_members(const char* path, std::vector<Member>* out, long* dirstart_out)
{
    std::string data;
    if (!read_file(path, &data)) {
        std::fprintf(stderr, "respack: cannot read %s\n", path);
        return 0;
    }
    long fsize = long(data.size());
    if (fsize < RES_MIN_FILE ||
        data.compare(size_t(fsize - RES_TRAILER_LEN), size_t(RES_TRAILER_LEN), RES_TRAILER) != 0) {
        std::fprintf(stderr, "respack: %s has no archive trailer\n", path);
        return 0;
    }
    // Reads the length backwards from its units digit to the NUL before it: "12" gives 2*1 + 1*10.
    // The limit on scale stops a long run of digits before dirlen can overflow.
    long pos = fsize - RES_MIN_FILE;
    long dirlen = 0;
    long scale = 1;
    while (pos >= 0 && data[size_t(pos)] != 0) {
        char c = data[size_t(pos)];
        if (c < '0' || c > '9' || scale > fsize) {
            std::fprintf(stderr, "respack: %s: directory length is not decimal\n", path);
            return 0;
        }
        dirlen += (c - '0') * scale;
        scale *= 10;
        pos--;
    }
    // A scale still at 1 means there was no digit at all.
    if (pos < 0 || scale == 1 || pos - dirlen < 0) {
        std::fprintf(stderr, "respack: %s: directory length out of the file\n", path);
        return 0;
    }
    // pos now rests on the NUL that ends the directory. Members of 10 and 5 bytes named "game" and
    // "a" take 11 + 6 bytes, so the directory starts at 17; its 12 bytes end at pos 29.
    long dirstart = pos - dirlen;
    long i = dirstart;
    long offset = 0;
    while (i < pos) {
        size_t name_end = data.find('\0', size_t(i));
        if (name_end == std::string::npos || long(name_end) >= pos) {
            std::fprintf(stderr, "respack: %s: damaged directory entry at %ld\n", path, i);
            return 0;
        }
        Member m;
        m.name = data.substr(size_t(i), name_end - size_t(i));
        i = long(name_end) + 1;
        size_t size_end = data.find('\0', size_t(i));
        std::string digits = data.substr(size_t(i), size_end - size_t(i));
        // Eighteen digits fit a 64-bit long, with room to add the offset below. The digits are
        // checked first because std::stol would accept a sign or leading spaces and throw on an
        // empty string.
        if (size_end == std::string::npos || long(size_end) >= pos || digits.empty() ||
            digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) {
            std::fprintf(stderr, "respack: %s: damaged size of member %s\n", path, m.name.c_str());
            return 0;
        }
        m.size = std::stol(digits);
        m.offset = offset;
        i = long(size_end) + 1;
        // The byte after the data must be the separating NUL. Checking the bound first keeps the
        // index inside the file.
        if (offset + m.size > dirstart || data[size_t(offset + m.size)] != 0) {
            std::fprintf(stderr, "respack: %s: member %s runs past its place\n", path,
                         m.name.c_str());
            return 0;
        }
        // Steps over the data and its NUL: sizes 10 and 5 move the offset from 0 to 11 to 17.
        offset += m.size + 1;
        out->push_back(m);
    }
    // The members must fill the space before the directory exactly, leaving no unlisted bytes.
    if (offset != dirstart) {
        std::fprintf(stderr, "respack: %s: members end at %ld, directory starts at %ld\n", path,
                     offset, dirstart);
        return 0;
    }
    *dirstart_out = dirstart;
    return 1;
}

int cmd_list(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: respack list PROGRAM\n");
        return 2;
    }
    std::vector<Member> members;
    long dirstart = 0;
    if (!read_members(argv[2], &members, &dirstart))
        return 1;
    for (const Member& m : members)
        std::printf("%ld %ld %s\n", m.offset, m.size, m.name.c_str());
    return 0;
}

// Compares the strict reading by read_members with what the res_ functions find. A damaged layout
// ends the check at once, since the offsets would mean nothing; later problems only set bad, so
// one run reports them together.
int cmd_check(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: respack check PROGRAM [NAME...]\n");
        return 2;
    }
    const char* path = argv[2];
    std::vector<Member> members;
    long dirstart = 0;
    if (!read_members(path, &members, &dirstart))
        return 1;
    int bad = 0;
    if (!res_has_archive(path)) {
        std::fprintf(stderr, "respack: %s: the reader finds no archive\n", path);
        bad = 1;
    }
    for (size_t k = 0; k < members.size(); k++) {
        const Member& m = members[k];
        // A name is also a pattern: the first entry it matches is the one the game opens.
        size_t first = 0;
        // Stops at k when no earlier entry matches, which also covers the first member.
        while (first < k && !res_name_match(m.name.c_str(), members[first].name.c_str()))
            first++;
        if (first != k) {
            std::fprintf(stderr, "respack: member %s is hidden by %s before it\n", m.name.c_str(),
                         members[first].name.c_str());
            bad = 1;
            continue;
        }
        long size = -1;
        FILE* f = res_open(path, m.name.c_str(), &size);
        // A failed open leaves -1 here, which no member offset equals, so it is reported as a
        // mismatch.
        long at = f != nullptr ? std::ftell(f) : -1;
        if (f != nullptr)
            std::fclose(f);
        if (at != m.offset || size != m.size) {
            std::fprintf(stderr, "respack: member %s opens at %ld size %ld, lies at %ld size %ld\n",
                         m.name.c_str(), at, size, m.offset, m.size);
            bad = 1;
        }
    }
    for (int i = 3; i < argc; i++) {
        int found = 0;
        // Names given on the command line are compared exactly, not as patterns.
        for (const Member& m : members)
            found |= m.name == argv[i];
        if (!found) {
            std::fprintf(stderr, "respack: %s: no member %s\n", path, argv[i]);
            bad = 1;
        }
    }
    if (!bad)
        std::printf("%s: %zu members, directory at %ld, sound\n", path, members.size(), dirstart);
    return bad;
}

}  // namespace

// Subcommands get argv unshifted, so their operands start at argv[2]. Status 2 means wrong usage,
// 1 a failure.
int main(int argc, char** argv)
{
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "build")
        return cmd_build(argc, argv);
    if (cmd == "list")
        return cmd_list(argc, argv);
    if (cmd == "check")
        return cmd_check(argc, argv);
    std::fprintf(
        stderr, "usage: respack build OUTPUT EXECUTABLE [NAME=FILE | FILE | [--dir DIR] @LIST]...\n"
                "       respack list PROGRAM\n"
                "       respack check PROGRAM [NAME...]\n");
    return 2;
}
