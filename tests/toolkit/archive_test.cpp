// Fonts, cursors and icons from the program file's archive, when the build made one, and
// from a damaged archive, whose faults name the member and what is wrong with it.
#include <sys/stat.h>

#include "res_fixture.h"
#include "tk_fixture.h"
#include "toolkit/res.h"

namespace {

// Points the test application at an archive and loads fonts, cursors and icons from it. One
// fixture uses the built program file and skips its tests when that has no archive; the other
// writes a small archive with chosen faults. Both set program_path and has_archive after the base
// SetUp, which makes the application, and before anything is loaded. The tests then compare
// results and, for the faults, the text of res_fault.
struct FromArchive : TkFixture {
    void SetUp() override
    {
        TkFixture::SetUp();
        std::string path = std::string(VM_RUN_DIR) + "/vestmark";
        struct stat st;
        // A skip in SetUp also keeps the test body from running.
        if (stat(path.c_str(), &st) != 0 || !res_has_archive(path.c_str()))
            GTEST_SKIP() << "no program file with an archive at " << path;
        app->program_path = path;
        app->has_archive = 1;
    }
};

TEST_F(FromArchive, FontsComeFromTheProgramFile)
{
#if !VM_EMBED_FONTS
    GTEST_SKIP() << "this build leaves the fonts to the system";
#endif
    const char* families[] = {"ARIAL", "SERIF"};
    for (const char* fam : families) {
        for (int style : {0, int(FONT_BOLD)}) {
            Font* f = font_new(app, fam, style | FONT_FROM_FILE, 24);
            ASSERT_NE(f, nullptr) << fam << " " << style;
            EXPECT_EQ(f->style & FONT_FROM_FILE, FONT_FROM_FILE);
            EXPECT_EQ(font_height(f), 24);
            font_delete(f);
        }
    }
    Font* u = font_new(app, "unifont", FONT_FROM_FILE, 16);
    ASSERT_NE(u, nullptr);
    // Four characters at 8 pixels each make 32.
    EXPECT_EQ(font_width(u, "abcd", 4), 32);
    font_delete(u);
}

TEST_F(FromArchive, CursorsAndIcons)
{
    Cursor* arrow = cursor_load(app, 0);
    // Ids 3 to 6 each have a picture of their own, so getting the arrow's pointer would mean a
    // fallback. A second load must return the same pointer.
    for (int id = 3; id <= 6; id++) {
        Cursor* c = cursor_load(app, id);
        ASSERT_NE(c, nullptr);
        EXPECT_NE(c, arrow);
        EXPECT_EQ(cursor_load(app, id), c) << "loaded once";
        EXPECT_GE(c->hotx, 0);
        EXPECT_LT(c->hotx, c->width);
        EXPECT_LT(c->hoty, c->height);
    }
    EXPECT_EQ(cursor_load(app, 7), nullptr);
    EXPECT_EQ(window_set_icon(win, 1, 2), 1);
    // The small icon has 16 x 16 = 256 entries.
    EXPECT_EQ(win->icon_small.size(), 256u);
}

struct FromDamagedArchive : TkFixture {
    // Held by the fixture so that the file lasts as long as the test that reads it.
    std::unique_ptr<TempFile> file;
    void SetUp() override
    {
        TkFixture::SetUp();
        GifPlan icon;
        icon.width = icon.height = 16;
        icon.lzw = lzw_literals(std::vector<uint8_t>(256, 1), 2);
        // The copy keeps the data of 256 pixels but declares 300 x 300. The fault expected below
        // is about the declared size, not about the missing pixels.
        GifPlan big = icon;
        big.width = big.height = 300;
        file = std::make_unique<TempFile>(
            "damaged", archive_bytes({{"main.exe", "exe"},
                                      {"icon1.gif", gif_build(icon)},
                                      {"icon2.gif", "BM not a gif"},
                                      {"icon4.gif", gif_build(big)},
                                      {"cursor3.gif", gif_build(big)},
                                      {"fonts/SERIF-bold.ttf", "not a font at all"}}));
        app->program_path = file->path;
        app->has_archive = 1;
    }
};

TEST_F(FromDamagedArchive, FaultsNameTheMember)
{
    // icon1.gif is good, so the call fails on its second icon alone, and the fault has to name
    // that one.
    EXPECT_EQ(window_set_icon(win, 1, 2), 0);
    EXPECT_STREQ(res_fault(), "member 'icon2.gif' is damaged: not a picture");
    EXPECT_EQ(window_set_icon(win, 4, 1), 0);
    EXPECT_STREQ(res_fault(), "member 'icon4.gif' is damaged: its 300 x 300 pixels are more "
                              "than the 256 x 256 of a cursor or an icon");
    // No icon6.gif was put in the archive, which must read as missing and not as damaged.
    EXPECT_EQ(window_set_icon(win, 1, 6), 0);
    EXPECT_STREQ(res_fault(), "member 'icon6.gif' is missing from the program file's archive");

    // A cursor that cannot be had is the arrow, with its own id.
    Cursor* c = cursor_load(app, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id, 3);
    // 12 is the arrow's width, which shows that the 300 pixel picture was not used.
    EXPECT_EQ(c->width, 12);
    EXPECT_STREQ(res_fault(), "member 'cursor3.gif' is damaged: its 300 x 300 pixels are more "
                              "than the 256 x 256 of a cursor or an icon");

    EXPECT_EQ(font_new(app, "SERIF", FONT_BOLD | FONT_FROM_FILE, 24), nullptr);
    EXPECT_STREQ(res_fault(), "member '*fonts/SERIF-bold.*' is damaged: not a font");
    EXPECT_EQ(font_new(app, "ARIAL", FONT_BOLD | FONT_FROM_FILE, 24), nullptr);
    EXPECT_STREQ(res_fault(), "member '*fonts/ARIAL-bold.*' is missing from the program file's "
                              "archive");
    // With the archive switched off the fault gives a different reason, that the program file has
    // none. The style is plain here, so the pattern lacks "-bold".
    app->has_archive = 0;
    EXPECT_EQ(font_new(app, "SERIF", FONT_FROM_FILE, 24), nullptr);
    EXPECT_STREQ(res_fault(), "member '*fonts/SERIF.*' is missing: the program file carries no "
                              "archive");
}

}  // namespace
