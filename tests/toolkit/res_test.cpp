// The resource archive: the trailer, the directory read backwards, member offsets, name
// patterns, damaged directories, and the load calls' failure texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "res_fixture.h"
#include "toolkit/res.h"

namespace {

std::string read_member(const std::string& path, const char* pattern, long* offset, long* size)
{
    *offset = -1;
    // The stream reads the whole archive file and stands at the member's first byte, so ftell
    // right after opening gives the member's offset in the file.
    FILE* f = res_open(path.c_str(), pattern, size);
    if (f == nullptr)
        return "<none>";
    *offset = std::ftell(f);
    // Only *size bytes are asked for, because the stream does not end with the member: its 0 byte
    // and the rest of the archive follow.
    std::string data(size_t(*size), '\0');
    size_t got = std::fread(data.data(), 1, data.size(), f);
    std::fclose(f);
    // After a short read the string shrinks to what arrived, so a comparison fails on length
    // instead of meeting padding zeros.
    data.resize(got);
    return data;
}

// The order matters: title.gif comes before the other GIFs, so "*.gif" must find it, and the
// offsets checked below add up in this order. The first member's length is given as 29 (1 + 17 + 1
// + 10) because its data holds a 0 byte, where a plain literal would end. Its "\x7f" stands in a
// literal of its own, or the E of "ELF" would be read as another hex digit.
const Members kGame = {
    {"main.exe", std::string("\x7f"
                             "ELF program bytes\0with zeros",
                             29)},
    {"title.gif", "GIF89a-title"},
    {"clear.gif", "GIF89a-clear"},
    {"Clear.gif", "GIF89a-upper"},
    {"\xC3\xBClear.gif", "GIF89a-umlaut"},
    {"fonts/ARIAL.ttf", "regular"},
    {"fonts/ARIAL-bold.ttf", "bold"},
    {"notes.txt", "text"},
};

}  // namespace

TEST(Archive, TooShortOrForeignTrailerHasNoArchive)
{
    std::string good = archive_bytes({{"main.exe", "x"}});
    TempFile ok("good", good);
    // The untouched file has to be recognised first, so that each refusal below can be put down to
    // the one thing changed.
    EXPECT_EQ(res_has_archive(ok.path.c_str()), 1);

    // Every file shorter than 28 bytes, even one that ends with the trailer itself.
    for (std::string shorty :
         {std::string(), std::string("0") + RES_TRAILER, std::string(27, '0')}) {
        TempFile f("short", shorty);
        EXPECT_EQ(res_has_archive(f.path.c_str()), 0) << shorty.size();
        // A value that no failure should leave behind: finding 0 afterwards shows that res_open
        // writes the size even when it opens nothing.
        long size = 99;
        EXPECT_EQ(res_open(f.path.c_str(), "*", &size), nullptr);
        EXPECT_EQ(size, 0);
    }
    // Any one byte of the trailer changed, its line feeds included.
    for (size_t i = good.size() - RES_TRAILER_LEN; i < good.size(); i++) {
        for (char c : {'\r', ' ', 'a'}) {
            std::string bad = good;
            // Where the trailer already holds this character the file would be unchanged, and
            // still a good archive.
            if (bad[i] == c)
                continue;
            bad[i] = c;
            TempFile f("trailer", bad);
            EXPECT_EQ(res_has_archive(f.path.c_str()), 0) << "byte " << i;
            // The size pointer may be null when the caller does not want the size.
            EXPECT_EQ(res_open(f.path.c_str(), "main.exe", nullptr), nullptr) << "byte " << i;
        }
    }
    EXPECT_EQ(res_has_archive("/nonexistent/vestmark"), 0);
    // A directory is a path that exists but has no trailer to read, and it gets the same answer as
    // a missing file.
    EXPECT_EQ(res_has_archive("/tmp"), 0);
}

// The directory stores sizes but no offsets, so a member's place is the sum of the sizes before it
// plus one 0 byte for each of those members.
TEST(Archive, MembersOpenAtTheirRunningOffsets)
{
    TempFile f("game", archive_bytes(kGame));
    long offset = 0;
    long size = 0;
    EXPECT_EQ(read_member(f.path, "main.exe", &offset, &size), kGame[0].second);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 29);
    EXPECT_EQ(read_member(f.path, "title.gif", &offset, &size), "GIF89a-title");
    EXPECT_EQ(offset, 29 + 1);
    EXPECT_EQ(read_member(f.path, "clear.gif", &offset, &size), "GIF89a-clear");
    // That is 43: main.exe takes 29 bytes and its 0, title.gif 12 bytes and its 0.
    EXPECT_EQ(offset, 29 + 1 + 12 + 1);
    // An empty member still opens (at its place, size 0).
    TempFile e("empty", archive_bytes({{"main.exe", "abc"}, {"empty", ""}, {"after", "z"}}));
    EXPECT_EQ(read_member(e.path, "empty", &offset, &size), "");
    // "abc" and its 0 byte fill 0 to 3. The empty member adds nothing but its own 0 at 4, which
    // puts the next one at 5.
    EXPECT_EQ(offset, 4);
    EXPECT_EQ(read_member(e.path, "after", &offset, &size), "z");
    EXPECT_EQ(offset, 5);
}

TEST(Archive, NamesArePatterns)
{
    TempFile f("patterns", archive_bytes(kGame));
    struct Case {
        const char* pattern;
        std::string want;  // the member's data, or "<none>"
    };
    // Where several names fit, the earliest in the directory wins: "?lear.gif" fits clear.gif,
    // Clear.gif and the umlaut name, and gives clear.gif.
    const Case cases[] = {
        {"*.gif", "GIF89a-title"},  // the first in directory order
        {"*.txt", "text"},
        {"?lear.gif", "GIF89a-clear"},  // "?" for the first letter
        {"Clear.gif", "GIF89a-upper"},  // byte for byte: case counts
        {"?Clear.gif", "<none>"},
        {"\xC3\xBClear.gif", "GIF89a-umlaut"},
        {"??lear.gif", "<none>"},  // the two bytes of "ü" are one character
        {"*fonts/ARIAL-bold.*", "bold"},
        {"*fonts/ARIAL.*", "regular"},
        {"*", kGame[0].second},
        {"clear.gi", "<none>"},  // the pattern covers the whole name
        {"lear.gif", "<none>"},
        {"missing.gif", "<none>"},
    };
    for (const Case& c : cases) {
        long offset = 0;
        long size = 77;
        std::string got = read_member(f.path, c.pattern, &offset, &size);
        EXPECT_EQ(got, c.want) << c.pattern;
        if (c.want == "<none>") {
            EXPECT_EQ(size, 0) << c.pattern;
        }
    }
}

TEST(Archive, PatternMatcherTable)
{
    struct Case {
        const char* pattern;
        const char* name;
        int match;
    };
    // Stars have to be able to take more after a failed try. For "*ab" against "aab", a star that
    // takes nothing leaves "ab" facing "aa", so it must take the first letter before the rest
    // fits. A "?" takes one whole UTF-8 character, whatever its number of bytes.
    const Case cases[] = {
        {"", "", 1},
        {"", "a", 0},
        {"*", "", 1},
        {"?", "", 0},
        {"?", "\xE2\x82\xAC", 1},      // a three-byte character
        {"?", "\xF0\x9F\x98\x80", 1},  // a four-byte character
        {"??", "\xF0\x9F\x98\x80", 0},
        {"a*b*c", "axxbyyc", 1},
        {"a*b*c", "axxbyy", 0},
        {"*a", "aaaa", 1},
        {"*?", "\xC3\xBC", 1},
        {"**.gif", "x.gif", 1},
        {"*.gif", "x.gif.bak", 0},
        {"*ab", "aab", 1},
        {"x?z", "x\xC3\xBCz", 1},
        {"x??z", "x\xC3\xBCz", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(res_name_match(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
    // A long run of stars against a long name stays quick (no exponential retrying).
    std::string stars(200, '*');
    // The closing letter occurs nowhere in the name, so a matcher that retried every star would go
    // through all the ways to share 5000 letters among 200 stars before it could answer 0.
    stars += "b";
    EXPECT_EQ(res_name_match(stars.c_str(), std::string(5000, 'a').c_str()), 0);
}

TEST(Archive, DamagedDirectoriesReadAsNoArchive)
{
    const std::string good = archive_bytes({{"main.exe", "abcdef"}, {"x.gif", "GIF"}});
    // What follows the directory length's digits in every archive: the 0 that ends them, then the
    // trailer.
    const std::string tail = std::string(1, '\0') + RES_TRAILER;
    // Literals with 0 bytes inside need their length spelled out: 9 + 2 + 6 + 2 = 19, which is
    // also the number the archive records as its directory length.
    const std::string dir = std::string("main.exe\0"
                                        "6\0"
                                        "x.gif\0"
                                        "3\0",
                                        19);
    const std::string body = std::string("abcdef\0GIF\0", 11);
    // Ties the pieces put together by hand to what archive_bytes writes, so a case below differs
    // from a readable archive only in the part it damages.
    ASSERT_EQ(good, body + dir + std::string(1, '\0') + "19" + tail);
    struct Case {
        const char* what;
        std::string file;
    };
    // The first seven cases damage the directory length. For instance, 40 is more than the 31
    // bytes of members, directory and separating 0 in front of it. The last three record a correct
    // length (21, 20 and 16) and damage the entry of x.gif itself.
    const Case cases[] = {
        {"dirlen with a letter", body + dir + std::string(1, '\0') + "1x" + tail},
        {"dirlen with a sign", body + dir + std::string(1, '\0') + "+18" + tail},
        {"dirlen without digits", body + dir + std::string(1, '\0') + tail},
        {"dirlen reaching before the file", body + dir + std::string(1, '\0') + "999" + tail},
        {"dirlen digits run to the start", "123456789012345678901234567890" + tail},
        {"dirlen longer than all before it", body + dir + std::string(1, '\0') + "40" + tail},
        {"huge dirlen", body + dir + std::string(1, '\0') + "99999999999999999999999" + tail},
        {"member past the directory", body +
                                          std::string("main.exe\0"
                                                      "6\0"
                                                      "x.gif\0"
                                                      "300\0",
                                                      21) +
                                          std::string(1, '\0') + "21" + tail},
        {"size with a letter", body +
                                   std::string("main.exe\0"
                                               "6\0"
                                               "x.gif\0"
                                               "3a\0",
                                               20) +
                                   std::string(1, '\0') + "20" + tail},
        {"name without its end", body +
                                     std::string("main.exe\0"
                                                 "6\0"
                                                 "x.gif",
                                                 16) +
                                     std::string(1, '\0') + "16" + tail},
    };
    for (const Case& c : cases) {
        TempFile f("damaged", c.file);
        long size = 5;
        // x.gif is the second entry, so the lookup meets both kinds of damage: a directory that
        // cannot be located and an entry that cannot be read.
        FILE* s = res_open(f.path.c_str(), "x.gif", &size);
        EXPECT_EQ(s, nullptr) << c.what;
        EXPECT_EQ(size, 0) << c.what;
        if (s != nullptr)
            std::fclose(s);
    }
    // The entries before a damaged one still open.
    TempFile f("damaged_late", body +
                                   std::string("main.exe\0"
                                               "6\0"
                                               "x.gif\0"
                                               "3a\0",
                                               20) +
                                   std::string(1, '\0') + "20" + tail);
    long size = 0;
    // The length of this directory is right and main.exe stands before the bad size, so the search
    // ends before the damage matters.
    FILE* s = res_open(f.path.c_str(), "main.exe", &size);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(size, 6);
    std::fclose(s);
}

TEST(Archive, LoadTextsNameTheMember)
{
    GifPlan g;
    // Sixteen pixels of index 1 fill the plan's default 4 x 4 picture, and the code size of 2
    // agrees with its default too.
    g.lzw = lzw_literals(std::vector<uint8_t>(16, 1), 2);
    TempFile f("load",
               archive_bytes(
                   {{"main.exe", "exe"}, {"ok.gif", gif_build(g)}, {"bad.gif", "not a picture"}}));
    Image* img = nullptr;
    EXPECT_EQ(res_load_image(f.path.c_str(), &img, "ok.gif"), nullptr);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->depth, 8);
    EXPECT_EQ(img->width, 4);
    image_delete(img);

    // img still holds the address of the picture deleted above. The null expected after this call
    // shows that a failed load overwrites the caller's pointer.
    const char* e = res_load_image(f.path.c_str(), &img, "gone.gif");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e, "Error opening Image resource gone.gif");
    EXPECT_EQ(img, nullptr);
    e = res_load_image(f.path.c_str(), &img, "bad.gif");
    ASSERT_NE(e, nullptr);
    // "Error reading" means the member was found but gave no picture; "Error opening" means no
    // member was found, whether the name or the whole file is missing.
    EXPECT_STREQ(e, "Error reading Image resource bad.gif");
    e = res_load_image("/nonexistent", &img, "ok.gif");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e, "Error opening Image resource ok.gif");
}

TEST(Archive, FaultsNameTheMemberAndWhatIsWrong)
{
    GifPlan g;
    g.lzw = lzw_literals(std::vector<uint8_t>(16, 1), 2);
    // Only the header grows; the compressed data still codes 16 pixels. Its clear code, 16 pixel
    // codes and end code take 74 bits as the code size goes from 3 to 5, hence the 10 bytes named
    // in the expected fault.
    GifPlan huge = g;
    huge.width = huge.height = 8192;
    // Keeps the 13 bytes of header and logical screen and the 12 of the global table (4 colours of
    // 3 bytes), then ends the file: a GIF in good order that holds no image block.
    std::string no_image = gif_build(g).substr(0, 13 + 12) + ";";
    const Members members = {{"main.exe", "exe"},
                             {"ok.gif", gif_build(g)},
                             {"bad.gif", "not a picture"},
                             {"noimage.gif", no_image},
                             {"huge.gif", gif_build(huge)}};
    const std::string good = archive_bytes(members);
    TempFile archive("faults", good);
    TempFile bare("bare", "an executable without an archive, long enough to hold a trailer");
    // The directory's first size with a letter in it: every entry after it is lost.
    std::string broken = good;
    // The search runs from the end to hit the name in the directory, and the 9 steps over the name
    // and its 0 onto the first digit of its size.
    broken[broken.rfind(std::string("main.exe\0", 9)) + 9] = 'x';
    TempFile damaged_dir("dir", broken);
    struct Case {
        const std::string* path;
        const char* member;
        const char* error;
        const char* fault;
    };
    const std::string nowhere = "/nonexistent/vestmark";
    // The error text is the same for a missing file, a bare file, a damaged directory and an
    // absent name; only res_fault tells them apart.
    const Case cases[] = {
        {&nowhere, "ok.gif", "Error opening Image resource ok.gif",
         "member 'ok.gif' is missing: the program file cannot be read"},
        {&bare.path, "ok.gif", "Error opening Image resource ok.gif",
         "member 'ok.gif' is missing: the program file carries no archive"},
        {&damaged_dir.path, "ok.gif", "Error opening Image resource ok.gif",
         "member 'ok.gif' is missing: the directory of the program file's archive is damaged "
         "before it"},
        {&archive.path, "gone.gif", "Error opening Image resource gone.gif",
         "member 'gone.gif' is missing from the program file's archive"},
        {&archive.path, "bad.gif", "Error reading Image resource bad.gif",
         "member 'bad.gif' is damaged: not a picture"},
        {&archive.path, "noimage.gif", "Error reading Image resource noimage.gif",
         "member 'noimage.gif' is damaged: no image in it"},
        {&archive.path, "huge.gif", "Error reading Image resource huge.gif",
         "member 'huge.gif' is damaged: its 8192 x 8192 pixels are more than its 10 bytes of data "
         "can fill"},
    };
    for (const Case& c : cases) {
        Image* img = nullptr;
        const char* e = res_load_image(c.path->c_str(), &img, c.member);
        EXPECT_STREQ(e, c.error);
        EXPECT_EQ(img, nullptr);
        EXPECT_STREQ(res_fault(), c.fault);
        // A load that works afterwards leaves the fault of the one that failed.
        EXPECT_EQ(res_load_image(archive.path.c_str(), &img, "ok.gif"), nullptr);
        image_delete(img);
        EXPECT_STREQ(res_fault(), c.fault);
        // The check at start says the same without decoding.
        EXPECT_STREQ(res_check_image(c.path->c_str(), c.member), c.error);
        EXPECT_STREQ(res_fault(), c.fault);
        // So does a load that takes the picture a child process decoded, even with another
        // picture read (and failing) in between.
        res_prefetch(c.path->c_str(), c.member);
        // This load records a fault of its own, so for the other members the text expected below
        // cannot simply be left over from the checks above.
        EXPECT_NE(res_load_image(archive.path.c_str(), &img, "bad.gif"), nullptr);
        e = res_load_image(c.path->c_str(), &img, c.member);
        EXPECT_STREQ(e, c.error);
        EXPECT_EQ(img, nullptr);
        EXPECT_STREQ(res_fault(), c.fault);
    }
    // A picture decoded ahead is the one a load gives, once.
    res_prefetch(archive.path.c_str(), "ok.gif");
    Image* img = nullptr;
    // A failing check of another member comes between the prefetch and the load, and must not cost
    // the picture decoded ahead.
    EXPECT_NE(res_check_image(archive.path.c_str(), "huge.gif"), nullptr);
    ASSERT_EQ(res_load_image(archive.path.c_str(), &img, "ok.gif"), nullptr);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 4);
    // The last pixel of the last row shows that the pixels came across with the picture, not just
    // its size.
    EXPECT_EQ(img->index_rows[3][3], 1);
    image_delete(img);
    // The first load handed its picture over and the caller deleted it, so this one has to give a
    // fresh picture and not the same pointer again.
    EXPECT_EQ(res_load_image(archive.path.c_str(), &img, "ok.gif"), nullptr);
    image_delete(img);
}

TEST(Archive, APictureNeverReadsIntoTheNextMember)
{
    // A GIF cut inside a data sub-block, and the rest of the same file as the next member:
    // read on past the member's end (over its 0 byte) and the rest would decode as more
    // pixels.
    auto px = std::vector<uint8_t>(size_t(40) * 30, 2);
    // The indices run 1, 2, 3 and never 0, so a pixel the decoder did not reach, left at 0, cannot
    // pass for a decoded one.
    for (size_t i = 0; i < px.size(); i++)
        px[i] = uint8_t(1 + i % 3);
    std::string file = gif_encode(40, 30, 2, px);
    const size_t cut = file.size() / 2;
    TempFile f("cut", archive_bytes({{"main.exe", "exe"},
                                     {"cut.gif", file.substr(0, cut)},
                                     {"rest", file.substr(cut)}}));
    Image* img = nullptr;
    // A GIF cut short still loads, unlike the PNG and JPEG members, which are refused: the rows it
    // could not fill stay at index 0.
    ASSERT_EQ(res_load_image(f.path.c_str(), &img, "cut.gif"), nullptr);
    ImagePtr held(img);
    std::vector<uint8_t> got;
    for (int y = 0; y < img->height; y++)
        got.insert(got.end(), img->index_rows[y], img->index_rows[y] + img->width);
    size_t good = 0;
    while (good < got.size() && got[good] == px[good])
        good++;
    // Without this, a picture decoded in full would leave the loop below nothing to check, and the
    // test would pass.
    EXPECT_LT(good, got.size());
    for (size_t i = good; i < got.size(); i++)
        ASSERT_EQ(got[i], 0) << "pixel " << i << " of a member that ended at " << good;
}

TEST(Archive, MappedMembersFollowTheFileUnderTheirPath)
{
    TempFile f("mapped", archive_bytes(kGame));
    long size = 0;
    const unsigned char* title = res_member(f.path.c_str(), "title.gif", &size);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(title), size_t(size)), "GIF89a-title");
    const unsigned char* again = res_member(f.path.c_str(), "title.gif", &size);
    EXPECT_EQ(again, title) << "the file is mapped once";

    // Another archive written under the same path: its members, not the first file's.
    Members other = {{"main.exe", "x"}, {"title.gif", "GIF87a-another title"}};
    {
        // Opening with "wb" empties the file under the same path. The pointers taken from the
        // first archive are not read again after this.
        FILE* w = std::fopen(f.path.c_str(), "wb");
        ASSERT_NE(w, nullptr);
        std::string bytes = archive_bytes(other);
        std::fwrite(bytes.data(), 1, bytes.size(), w);
        // Closing flushes the new bytes, so the next lookup finds the complete archive on disk.
        std::fclose(w);
    }
    const unsigned char* now = res_member(f.path.c_str(), "title.gif", &size);
    ASSERT_NE(now, nullptr);
    // The new title is 20 bytes at offset 2, the old one 12 bytes at offset 30, so a lookup
    // through the old directory would give other bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(now), size_t(size)),
              "GIF87a-another title");
    // clear.gif was in the first archive only. The size still holds 20 from the call before, so
    // the 0 expected next must come from this failed lookup.
    EXPECT_EQ(res_member(f.path.c_str(), "clear.gif", &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_STREQ(res_fault(), "member 'clear.gif' is missing from the program file's archive");
}
