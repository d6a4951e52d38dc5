// The screens of the real program, run headless from one script in a copy of the run
// directory, checked by probing a few screenshot pixels that only the right drawing gives.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/png_read.h"

namespace {

// A screenshot probed in the main window's client coordinates: the window is maximised
// below a title bar of 26 pixels and a menu bar of 24.
struct Shot : PngImage {
    unsigned at(int x, int y) const { return PngImage::at(x, y + 50); }
    // Pixels of exactly that colour in a client rectangle.
    int count(int x, int y, int w, int h, unsigned colour) const
    {
        int n = 0;
        for (int yy = y; yy < y + h; yy++)
            for (int xx = x; xx < x + w; xx++)
                n += at(xx, yy) == colour;
        return n;
    }
};

Shot read_shot(const std::string& path) { return Shot{png_read(path)}; }

class Screens : public ::testing::Test {
protected:
    static std::string dir;

    static void SetUpTestSuite()
    {
        char t[] = "/tmp/vm_frame_screens.XXXXXX";
        ASSERT_NE(mkdtemp(t), nullptr);
        dir = t;
        std::string data = VM_TEST_DATA;
        std::string cmd = "cp -r " VM_RUN_DIR "/. " + dir + " && cp " + data + "/vic_total.map " +
                          dir + "/tutor1.map && cp " + data + "/vic_sov.map " + dir +
                          "/first.map && cp " + data + "/vic_none.map " + dir + "/tutor2.map";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ofstream s(dir + "/s.vms");
        s << "shot intro.png\n"
             "menu Reports \"Strategic Map\"\n"
             "shot warning.png\n"
             "button OK\n"
             "menu File \"New Game\"\n"
             "shot scenario.png\n"
             "click 52 568\n"  // the person plays both sides
             "button START\n"
             "menu File \"Save Game\"\n"
             "shot notice.png\n"
             "wait 500\n"
             "button \"END TURN\"\n"
             "wait 500\n"
             "button \"END TURN\"\n"
             "shot saved.png\n"
             "button OK\n";
        for (int i = 0; i < 2; i++)  // on to turn 3, which ends the game
            s << "wait 500\nbutton \"END TURN\"\n";
        s << "shot total.png\n"
             "menu File \"New Game\"\n"
             "click 47 148\n"  // the second scenario; the Soviet box stays as it was left
             "button START\n"
             "wait 500\n"
             "button \"END TURN\"\n"
             "wait 500\n"
             "button \"END TURN\"\n"
             "shot sov.png\n"
             "menu File \"New Game\"\n"
             "click 47 178\n"
             "button START\n";
        for (int i = 0; i < 8; i++)
            s << "wait 500\nbutton \"END TURN\"\n";
        s << "shot none.png\n";
        s.close();
        std::string run = "cd " + dir + " && ./vestmark --headless --script s.vms > out.txt 2>&1";
        int rc = std::system(run.c_str());
        std::ifstream out(dir + "/out.txt");
        std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << text;
    }

    static void TearDownTestSuite() { std::system(("rm -rf " + dir).c_str()); }

    static Shot shot(const char* name) { return read_shot(dir + "/" + name); }
};

std::string Screens::dir;

constexpr unsigned RED = 0xFF0000, BLUE = 0x0000FF, WHITE = 0xFFFFFF, YELLOW = 0xFFFF00,
                   MAGENTA = 0xFF00FF, BLACK = 0x000000, GREEN = 0x008000;

}  // namespace

TEST_F(Screens, IntroTitleAndWarning)
{
    Shot intro = shot("intro.png");
    ASSERT_EQ(intro.width, 1024);
    EXPECT_GT(intro.count(100, 50, 810, 72, RED), 2000);  // "Vestmark vs. Kordavia"
    Shot warn = shot("warning.png");
    // The 500 by 300 window centred on the screen: white, its title red in the header.
    EXPECT_EQ(warn.at(300, 300 - 50), WHITE);
    EXPECT_GT(warn.count(262, 239 - 50, 400, 36, RED), 100);
}

TEST_F(Screens, ScenarioScreenTexts)
{
    Shot scn = shot("scenario.png");
    EXPECT_GT(scn.count(100, 50, 200, 34, GREEN), 200);  // "Scenario"
    EXPECT_GT(scn.count(20, 471, 300, 34, GREEN), 300);  // "Computer Control"
    EXPECT_GT(scn.count(60, 98, 300, 30, BLACK), 100);   // the first title
}

TEST_F(Screens, SaveNoticeAndGameSaved)
{
    Shot notice = shot("notice.png");
    EXPECT_GT(notice.count(10, 400, 240, 315, RED), 300);  // "Game will be\nsaved at..."
    EXPECT_EQ(notice.at(20, 40), BLACK);                   // the caption box
    Shot saved = shot("saved.png");
    EXPECT_GT(saved.count(0, 130, 1010, 50, BLUE), 500);  // "Game Saved"
    EXPECT_GT(saved.count(0, 190, 1010, 50, BLUE), 500);  // "Successfully"
    EXPECT_EQ(saved.at(5, 300), 0xE0E0E0u);
}

TEST_F(Screens, VictoryBoxes)
{
    struct Case {
        const char* file;
        unsigned fill, text;
        bool flag;
    } cases[] = {
        {"total.png", BLUE, WHITE, true},
        {"sov.png", RED, YELLOW, true},
        {"none.png", MAGENTA, WHITE, false},
    };
    for (const Case& c : cases) {
        Shot s = shot(c.file);
        ASSERT_EQ(s.width, 1024) << c.file;
        EXPECT_EQ(s.at(15, 405), c.fill) << c.file;
        EXPECT_EQ(s.at(10, 400), BLACK) << c.file;  // the outline
        EXPECT_GT(s.count(10, 420, 240, 100, c.text), 300) << c.file;
        EXPECT_GT(s.count(10, 663, 240, 40, c.text), 100) << c.file;  // "Game Over"
        // The flag's outline at (x + 73, y + 155) and the picture inside it.
        unsigned corner = s.at(10 + 73, 400 + 155);
        EXPECT_EQ(corner == BLACK, c.flag) << c.file;
        EXPECT_EQ(s.at(10 + 120, 400 + 180) != c.fill, c.flag) << c.file;
    }
}

// A save that failed says so on its end-of-turn screen, also when "Save Game" chosen there
// fails again and the screen is drawn again (closing the about box over it).
TEST(FailedSave, EndOfTurnNeverClaimsTheSave)
{
    char t[] = "/tmp/vm_frame_failsave.XXXXXX";
    ASSERT_NE(mkdtemp(t), nullptr);
    std::string dir = t;
    std::string cmd = "cp -r " VM_RUN_DIR "/. " + dir + " && cp " + std::string(VM_TEST_DATA) +
                      "/vic_total.map " + dir + "/tutor1.map && mkdir " + dir + "/game.sav";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ofstream s(dir + "/s.vms");
    s << "menu File \"New Game\"\n"
         "click 52 568\n"
         "button START\n"
         "menu File \"Save Game\"\n"
         "wait 500\n"
         "button \"END TURN\"\n"
         "wait 500\n"
         "button \"END TURN\"\n"
         "button Okay\n"
         "shot failed.png\n"
         "menu File \"Save Game\"\n"
         "button Okay\n"
         "menu Help About\n"
         "button OK\n"
         "shot again.png\n";
    s.close();
    std::string run = "cd " + dir + " && ./vestmark --headless --script s.vms > out.txt 2>&1";
    int rc = std::system(run.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
    for (const char* name : {"failed.png", "again.png"}) {
        Shot sh = read_shot(dir + "/" + name);
        ASSERT_EQ(sh.width, 1024) << name;
        EXPECT_GT(sh.count(0, 130, 1010, 50, BLUE), 500) << name;  // "End of Turn"
        EXPECT_EQ(sh.count(0, 190, 1010, 50, BLUE), 0) << name;    // no "Successfully"
    }
    std::system(("rm -rf " + dir).c_str());
}
