// The table of glyph covers: the program file's table holds what the font library draws
// for every face, size and character in it, the game's own faces and sizes are all there,
// and a damaged table or a font member other than the one it was drawn from is left
// aside for the library, glyph by glyph or face by face, drawing the same.
#include <sys/stat.h>

#include <cstring>

#include "res_fixture.h"
#include "tk_fixture.h"
#include "toolkit/covers.h"
#include "toolkit/fontlib.h"
#include "toolkit/fonts.h"
#include "toolkit/res.h"

namespace {

std::string program_file() { return std::string(VM_RUN_DIR) + "/vestmark"; }

int has_table(const std::string& path)
{
    struct stat st;
    long size = 0;
    return stat(path.c_str(), &st) == 0 && res_has_archive(path.c_str()) &&
           res_member(path.c_str(), COVERS_MEMBER, &size) != nullptr;
}

// The glyph as the library draws it from the member's bytes at the face's size.
void expect_same(const Glyph& a, const Glyph& b, const std::string& what)
{
    EXPECT_EQ(a.advance, b.advance) << what;
    ASSERT_EQ(a.width, b.width) << what;
    ASSERT_EQ(a.height, b.height) << what;
    ASSERT_EQ(a.cover == nullptr, b.cover == nullptr) << what;
    if (a.cover != nullptr) {
        EXPECT_EQ(std::memcmp(a.cover, b.cover, size_t(a.width) * a.height), 0) << what;
    }
}

TEST(Covers, TheProgramFileHoldsWhatTheLibraryDraws)
{
    const std::string path = program_file();
    if (!has_table(path))
        GTEST_SKIP() << "no table of covers in " << path;
    long size = 0;
    const unsigned char* bytes = res_member(path.c_str(), COVERS_MEMBER, &size);
    CoverTable t;
    std::string why;
    ASSERT_TRUE(covers_open(bytes, size, &t, &why)) << why;
    ASSERT_GT(t.faces, 0);
    for (int i = 0; i < t.faces; i++) {
        CoverFace f;
        ASSERT_TRUE(covers_face_at(t, i, &f)) << i;
        const std::string what = f.member + " " + std::to_string(f.pixels);
        long msize = 0;
        const unsigned char* m = res_member(path.c_str(), f.member.c_str(), &msize);
        ASSERT_NE(m, nullptr) << what;
        EXPECT_EQ(f.member_size, msize) << what;
        EXPECT_EQ(f.member_sum, covers_sum(m, msize)) << what;
        _TTF_Font* ttf = fontlib_open_bytes(m, msize, f.flags & COVERS_BOLD,
                                            f.flags & COVERS_ITALIC);
        ASSERT_NE(ttf, nullptr) << what;
        EXPECT_EQ(fontlib_fit(ttf, f.pixels), f.pt) << what;
        EXPECT_EQ(fontlib_line_height(ttf), f.height) << what;
        int glyphs = 0;
        for (uint32_t ch = 0; ch < 0x180; ch++) {
            Glyph table;
            const int in = covers_glyph(t, &f, ch, &table);
            EXPECT_EQ(in, covers_char_in_set(ch)) << what << " U+" << ch;
            if (!in)
                continue;
            glyphs++;
            Glyph drawn;
            fontlib_render(ttf, ch, &drawn);
            expect_same(table, drawn, what + " U+" + std::to_string(ch));
        }
        EXPECT_EQ(glyphs, f.glyphs) << what;
        fontlib_close(ttf);
    }
}

struct FromTable : TkFixture {
    void SetUp() override
    {
        TkFixture::SetUp();
        if (!has_table(program_file()))
            GTEST_SKIP() << "no table of covers in " << program_file();
        app->program_path = program_file();
        app->has_archive = 1;
    }
};

// Every face and size the game and the toolkit draw with comes from the table.
TEST_F(FromTable, TheGamesFacesAreInTheTable)
{
    struct Want {
        const char* family;
        int style;
        std::vector<int> sizes;
    };
    const Want wants[] = {
        {"SERIF", FONT_BOLD, {48, 32, 28, 72, 24, 18, 16, 8, 12, 20, 14, 22}},
        {"ARIAL", FONT_BOLD, {48, 32, 28, 72, 24, 18, 16, 8, 12, 20, 14, 22}},
        {"ARIAL", 0, {16}},
        {"unifont", 0, {16}},
    };
    for (const Want& w : wants) {
        for (int size : w.sizes) {
            Font* f = font_new(app, w.family, w.style | FONT_FROM_FILE, size);
            ASSERT_NE(f, nullptr) << w.family << " " << size;
            EXPECT_EQ(f->covered, 1) << w.family << " " << size;
            EXPECT_LE(f->height, size) << w.family << " " << size;
            font_delete(f);
        }
    }
}

// A font of the program file at a size the table lacks is drawn by the library as a
// covered one is: the same glyphs from the same face.
TEST_F(FromTable, ASizeOrCharacterTheTableLacksIsDrawnByTheLibrary)
{
    Font* covered = font_new(app, "ARIAL", FONT_BOLD | FONT_FROM_FILE, 24);
    Font* other = font_new(app, "ARIAL", FONT_BOLD | FONT_FROM_FILE, 25);
    ASSERT_NE(covered, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(covered->covered, 1);
    EXPECT_EQ(other->covered, 0);
    EXPECT_EQ(other->height, 25);
    EXPECT_EQ(covered->face, other->face) << "one face for both sizes";
    // Outside the table: the euro sign, an L with stroke.
    for (uint32_t ch : {0x20acu, 0x141u}) {
        const Glyph& g = font_glyph(covered, ch);
        EXPECT_GT(g.advance, 0) << ch;
        EXPECT_NE(g.cover, nullptr) << ch;
    }
    font_delete(other);
    font_delete(covered);
}

// A small table drawn here from the program file's bold sans member: the glyphs A, B, C
// at 20 pixels.
std::string small_table(const unsigned char* m, long msize)
{
    _TTF_Font* ttf = fontlib_open_bytes(m, msize, 0, 0);
    EXPECT_NE(ttf, nullptr);
    CoverFaceOut f;
    f.member = "fonts/ARIAL-bold.ttf";
    f.member_size = msize;
    f.member_sum = covers_sum(m, msize);
    f.pixels = 20;
    f.pt = fontlib_fit(ttf, 20);
    f.height = fontlib_line_height(ttf);
    for (uint32_t ch : {'A', 'B', 'C'}) {
        f.chars.push_back(ch);
        f.glyphs.emplace_back();
        fontlib_render(ttf, ch, &f.glyphs.back());
    }
    fontlib_close(ttf);
    std::vector<CoverFaceOut> faces;
    faces.push_back(std::move(f));
    return covers_write(faces);
}

void poke32(std::string* s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        (*s)[at + i] = char((v >> (8 * i)) & 0xff);
}

TEST_F(FromTable, ADamagedTableIsLeftToTheLibrary)
{
    long msize = 0;
    const unsigned char* m = res_member(program_file().c_str(), "*fonts/ARIAL-bold.*", &msize);
    ASSERT_NE(m, nullptr);
    const std::string font(reinterpret_cast<const char*>(m), size_t(msize));
    const std::string good = small_table(m, msize);
    // Offsets in the layout: header 12, the face record 64 (its numbers from 32 on), then
    // the glyph records of 16 bytes.
    constexpr size_t FACE = 12 + 32;
    constexpr size_t GLYPH_B = 12 + 64 + 16;
    struct Case {
        const char* name;
        std::string table;
        std::string font;
        int covered;  // the face comes from the table
    };
    std::string bad_magic = good;
    bad_magic[2] = 'X';
    std::string many_faces = good;
    poke32(&many_faces, 8, 1000);
    std::string glyphs_past = good;
    poke32(&glyphs_past, FACE + 28, uint32_t(good.size()));
    std::string cover_past = good;
    poke32(&cover_past, GLYPH_B + 12, uint32_t(good.size() - 3));
    std::string other_font = font;
    other_font[100] = char(other_font[100] ^ 1);
    const Case cases[] = {
        {"good", good, font, 1},
        {"bad magic", bad_magic, font, 0},
        {"more faces than bytes", many_faces, font, 0},
        {"glyph records past the end", glyphs_past, font, 0},
        {"a cover past the end", cover_past, font, 1},
        {"drawn from other bytes", good, other_font, 0},
    };
    for (const Case& c : cases) {
        TempFile file("covers", archive_bytes({{"main.exe", "exe"},
                                               {"fonts/ARIAL-bold.ttf", c.font},
                                               {"fonts/glyphs", c.table}}));
        // The App's fonts and table forgotten: read again from this file.
        App* a = app;
        font_release_all(a);
        a->program_path = file.path;
        Font* f = font_new(a, "ARIAL", FONT_BOLD | FONT_FROM_FILE, 20);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->covered, c.covered) << c.name;
        EXPECT_EQ(f->height, 20) << c.name;
        // What the library draws from the member's bytes.
        _TTF_Font* ttf = fontlib_open_bytes(m, msize, 0, 0);
        ASSERT_NE(ttf, nullptr);
        fontlib_set_size(ttf, fontlib_fit(ttf, 20));
        for (uint32_t ch : {'A', 'B', 'Z'}) {
            Glyph drawn;
            fontlib_render(ttf, ch, &drawn);
            const Glyph& g = font_glyph(f, ch);
            // A cover read past the table's end would be other bytes of the file.
            expect_same(g, drawn, std::string(c.name) + " " + char(ch));
        }
        fontlib_close(ttf);
        font_delete(f);
    }
}

}  // namespace
