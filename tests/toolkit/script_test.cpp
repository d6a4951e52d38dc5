// The script driver end to end: the toolkit's demo program run headless from scripts,
// checked through its state dumps, a few probed screenshot pixels and exit statuses.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/png_read.h"

namespace {

// Reads a whole file into a string. One that cannot be opened gives an empty string, so a missing
// dump shows up as a failed search in the caller.
std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a folder of its own for scripts, dumps and screenshots. err holds the error
// stream of the latest run() only, so check it before the next run.
struct ScriptRun : ::testing::Test {
    std::string dir;
    std::string err;
    void SetUp() override
    {
        char t[] = "/tmp/vm_script_XXXXXX";
        ASSERT_NE(mkdtemp(t), nullptr);
        dir = t;
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
    // Runs the demo in the temporary folder with the script; returns its exit status.
    int run(const std::string& script, const std::string& options = "--headless")
    {
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the demo starts.
        std::ofstream(dir + "/s.txt") << script;
        // VM_DEMO must be a string literal, as it is joined to its neighbours at compile time. The
        // cd comes first so that relative file names in the scripts land in the test's folder.
        std::string cmd = "cd " + dir + " && " VM_DEMO " " + options + " --script s.txt 2> err.txt";
        int rc = std::system(cmd.c_str());
        err = slurp(dir + "/err.txt");
        // system() returns a wait status, not an exit code. Without a normal exit the result is
        // -1, which matches none of the statuses the tests expect.
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
};

// Screen points: the main window is maximised, its client area starts below a title
// bar of 26 pixels and the game's area below the 24-pixel menu bar.
constexpr int GAME_Y = 26 + 24;

TEST_F(ScriptRun, PressAButtonAnswerTheBoxAndShoot)
{
    ASSERT_EQ(run("shot before.png\n"
                  "button \"PRESS ME\"\n"
                  "shot box.png\n"
                  "button Okay   # closes the box the button's action waits on\n"
                  "shot after.png\n"
                  "dump d.txt\n"
                  "quit\n"),
              0)
        << err;
    std::string d = slurp(dir + "/d.txt");
    EXPECT_NE(d.find("pressed 1\nanswer 1\n"), std::string::npos) << d;
    // The client area is as wide as the screen and takes the height left by the title bar: 768 -
    // 26 = 742, menu bar included.
    EXPECT_NE(d.find("rect 0 26 1024 742"), std::string::npos) << d;
    PngImage before = png_read(dir + "/before.png");
    PngImage box = png_read(dir + "/box.png");
    PngImage after = png_read(dir + "/after.png");
    ASSERT_EQ(before.width, 1024);
    ASSERT_EQ(before.height, 768);
    EXPECT_EQ(before.at(500, GAME_Y + 150), 0x5A5A5Au) << "grey before the press";
    EXPECT_EQ(after.at(500, GAME_Y + 150), 0x1EA03Cu) << "green after it";
    EXPECT_EQ(before.at(150, GAME_Y + 150), 0xC81E1Eu);
    EXPECT_EQ(before.at(900, 38), 0xE0E0E0u) << "the menu bar";
    EXPECT_EQ(before.at(900, 700), 0xE0E0E0u) << "the background";
    EXPECT_EQ(before.at(600, 10), 0x223E63u) << "the active title bar";
    EXPECT_EQ(box.at(600, 10), 0x68707Cu) << "inactive under the box";
    EXPECT_EQ(box.at(512, 420), 0xF0F0F0u) << "the message box";
    EXPECT_EQ(after.at(512, 420), 0xE0E0E0u) << "the box is gone and the window repainted";
}

TEST_F(ScriptRun, MenusChecksRadiosScrollBarAndClicks)
{
    ASSERT_EQ(run("menu Options \"Display Combat Results\"\n"
                  "click 120 512\n"
                  "click 120 582\n"
                  "click 708 300\n"
                  "click 708 105\n"
                  "click 800 300 right\n"
                  "click 810 310 left shift ctrl\n"
                  "key ctrl+R\n"
                  "key ctrl+r\n"
                  "dump d.txt\n"),
              0)
        << err;
    std::string d = slurp(dir + "/d.txt");
    // One search spans five lines, so their order counts as well as their values. The click line
    // must carry the position of the last click, 810 310, and not 800 300.
    EXPECT_NE(d.find("checked 1\nradio 0 1\nscroll 4\nresults 1\nclick 2 810 310 6\n"),
              std::string::npos)
        << d;
}

// Three ticks in a virtual 1000 mean a period above 250 and at most 333, whatever the speed of the
// machine. The second dump, another 1000 later, still shows 3, so ctrl+k has stopped the timer.
TEST_F(ScriptRun, TimerAndWaitRunOnVirtualTime)
{
    ASSERT_EQ(run("menu Options \"Start Timer\"\nwait 1000\ndump a.txt\nkey ctrl+k\nwait "
                  "1000\ndump b.txt\n"),
              0)
        << err;
    EXPECT_NE(slurp(dir + "/a.txt").find("ticks 3\n"), std::string::npos);
    EXPECT_NE(slurp(dir + "/b.txt").find("ticks 3\n"), std::string::npos);
}

TEST_F(ScriptRun, ModalChildWindow)
{
    ASSERT_EQ(run("menu Options \"Modal Window\"\n"
                  "shot modal.png\n"
                  "click 10 10\n"  // inside the child: no click on the main window
                  "button Close\n"
                  "click 10 10\n"  // the main window again
                  "dump d.txt\n"),
              0)
        << err;
    // Both clicks use 10 10, so the position cannot tell them apart; the count of 1 does, as a
    // click that leaked through the child would make it 2.
    EXPECT_NE(slurp(dir + "/d.txt").find("click 1 10 10 1\n"), std::string::npos);
    PngImage modal = png_read(dir + "/modal.png");
    ASSERT_EQ(modal.width, 1024);
    EXPECT_EQ(modal.at(450, 300), 0xFFFFFFu) << "the child's client area";
}

// The script runs out while the item's modal loop is still waiting, and no line closes it. The run
// must end from inside that loop, with 0, instead of hanging.
TEST_F(ScriptRun, EndOfScriptInsideAModalLoopEndsTheRun)
{
    EXPECT_EQ(run("menu Help About\n"), 0) << err;
}

TEST_F(ScriptRun, FaultyScriptsEndWithStatusThreeNamingTheLine)
{
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"wait 10\nfrobnicate 1 2\n", "line 2: unknown command 'frobnicate'"},
        {"# a comment\n\nbutton Nope\n", "line 3: no button \"Nope\""},
        {"menu File Nope\n", "line 1: no menu item \"Nope\""},
        {"menu Nope Exit\n", "line 1: no menu \"Nope\""},
        {"shot /nonexistent/folder/x.png\n", "line 1: cannot write"},
        {"click 1\n", "line 1: click needs X and Y"},
        {"key hyper+q\n", "line 1: unknown key"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 3) << c.script;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST_F(ScriptRun, TheGameOpensMaximisedWithItsMenus)
{
    std::string program = std::string(VM_RUN_DIR) + "/vestmark";
    if (access(program.c_str(), X_OK) != 0)
        GTEST_SKIP() << "the program file is not built";
    ASSERT_EQ(std::system(("cp -r " VM_RUN_DIR "/. " + dir).c_str()), 0);
    std::ofstream(dir + "/s.txt")
        << "shot intro.png\nmenu Reports \"Strategic Map\"\nshot warning.png\n";
    int rc = std::system(
        ("cd " + dir + " && ./vestmark --headless --script s.txt 2> err.txt").c_str());
    ASSERT_EQ(WEXITSTATUS(rc), 0) << slurp(dir + "/err.txt");
    PngImage intro = png_read(dir + "/intro.png");
    ASSERT_EQ(intro.width, 1024);
    EXPECT_EQ(intro.at(600, 10), 0x223E63u) << "the title bar of the active main window";
    EXPECT_EQ(intro.at(1000, 38), 0xE0E0E0u) << "the menu bar across the top";
    // Counts dark pixels in a 30 x 16 patch of the menu bar. More than 10 of the 480 will do, so
    // the exact shape of the letters does not matter.
    int dark = 0;
    for (int y = 30; y < 46; y++)
        for (int x = 10; x < 40; x++)
            dark += intro.at(x, y) < 0x404040u;
    EXPECT_GT(dark, 10) << "the first menu title is drawn";
    PngImage warning = png_read(dir + "/warning.png");
    ASSERT_EQ(warning.width, 1024);
    EXPECT_NE(warning.at(512, 384), intro.at(512, 384)) << "the warning window is up";
}

TEST_F(ScriptRun, MissingScriptFileEndsWithStatusThree)
{
    int rc = std::system(
        ("cd " + dir + " && " VM_DEMO " --headless --script nowhere.txt 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 3);
}

TEST_F(ScriptRun, NoDisplayEndsWithStatusTwo)
{
    std::ofstream(dir + "/s.txt") << "quit\n";
    // run() cannot be used, as env has to stand before the program. Clearing the three variables
    // makes the failure the same on a desktop as on a machine without a screen.
    std::string cmd = "cd " + dir +
                      " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " VM_DEMO
                      " --script s.txt 2> err.txt";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    EXPECT_NE(slurp(dir + "/err.txt").find("cannot open a window"), std::string::npos);
}

}  // namespace
