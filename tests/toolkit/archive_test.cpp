// Fonts, cursors and icons from the program file's archive, when the build made one.
#include <sys/stat.h>

#include "tk_fixture.h"
#include "toolkit/res.h"

namespace {

struct FromArchive : TkFixture {
    void SetUp() override
    {
        TkFixture::SetUp();
        std::string path = std::string(VM_RUN_DIR) + "/vestmark";
        struct stat st;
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
    EXPECT_EQ(font_width(u, "abcd", 4), 32);
    font_delete(u);
}

TEST_F(FromArchive, CursorsAndIcons)
{
    Cursor* arrow = cursor_load(app, 0);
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
    EXPECT_EQ(win->icon_small.size(), 256u);
}

}  // namespace
