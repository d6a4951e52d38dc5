// The linked program's entry: --help and --version are answered before the game starts,
// and the toolkit's messages carry the program's own name. Outputs are compared whole.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Reads in binary so that the comparison covers each byte, line ends included. A file that cannot
// be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ProgramEntry, OptionsAndMessages)
{
    const std::string usage = slurp(VM_TEST_DATA "/usage.txt");
    // An unreadable usage file would make the expected text empty, so the test stops here rather
    // than compare the help output with nothing.
    ASSERT_FALSE(usage.empty());
    const std::string version = "vestmark 0.2.0\n";
    // Ends most of the option errors below; a bad --seed, an unreadable script and a missing
    // display are reported without it.
    const std::string hint = "Try 'vestmark --help' for more information.\n";
    // The trailing space matters: the program's path is joined directly after this prefix.
    const std::string no_display = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    struct Case {
        std::string env;
        std::string args;
        std::string out;
        std::string err;
        int status;
    };
    // Options count from left to right: --version --help prints the version, --help --version the
    // usage, and --bogus --help stops at the unknown option with status 2.
    const Case cases[] = {
        {"", "--help", usage, "", 0},
        {"", "-h", usage, "", 0},
        {"", "--seed 4 --headless --help", usage, "", 0},
        {"", "--version", version, "", 0},
        {"", "--version --help", version, "", 0},
        {"", "--help --version", usage, "", 0},
        // Unknown options, missing and bad values, stray arguments: a word and status 2.
        {"", "--bogus", "", "vestmark: unknown option '--bogus'\n" + hint, 2},
        {"", "--headless --script", "", "vestmark: this option needs a value: '--script'\n" + hint,
         2},
        {"", "--speed 9", "", "vestmark: --speed takes a number from 1 to 8, not '9'\n" + hint, 2},
        {"", "--speed x", "", "vestmark: --speed takes a number from 1 to 8, not 'x'\n" + hint, 2},
        {"", "--scale 0", "", "vestmark: --scale takes a number from 1 to 8, not '0'\n" + hint, 2},
        {"", "--ai x", "", "vestmark: --ai takes m, h or e, not 'x'\n" + hint, 2},
        {"", "--ai-us hh", "", "vestmark: --ai-us takes m, h or e, not 'hh'\n" + hint, 2},
        {"", "--ai-sov", "", "vestmark: this option needs a value: '--ai-sov'\n" + hint, 2},
        {"", "--games 0", "", "vestmark: --games takes a number of 1 or more, not '0'\n" + hint, 2},
        {"", "--seed 12x", "", "vestmark: --seed wants a number, not '12x'\n", 2},
        {"", "--headless stray", "", "vestmark: unexpected argument 'stray'\n" + hint, 2},
        {"", "--bogus --help", "", "vestmark: unknown option '--bogus'\n" + hint, 2},
        {"", "--headless --script nowhere.txt", "",
         "vestmark: cannot read the script nowhere.txt\n", 3},
        {no_display, "", "",
         "vestmark: cannot open a window on the display: no display is set (DISPLAY and "
         "WAYLAND_DISPLAY are "
         "empty)\nvestmark: set DISPLAY to a running X server, or play with --headless\n",
         2},
    };
    // A writable array, because mkdtemp replaces the six X's in place with the name it made.
    char t[] = "/tmp/vm_program_XXXXXX";
    ASSERT_NE(mkdtemp(t), nullptr);
    const std::string dir = t;
    // The cases share one directory, and each run truncates out.txt and err.txt. For "--speed 9"
    // the shell enters the directory, runs the program with input from /dev/null, and leaves an
    // empty out.txt, the two-line message in err.txt and status 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + c.args);
        // The player's own settings file stays out of it: a window run reads the settings.
        const std::string cmd = "cd " + dir + " && XDG_CONFIG_HOME=" + dir + "/config " + c.env +
                                VM_EXE + " " + c.args + " > out.txt 2> err.txt < /dev/null";
        int rc = std::system(cmd.c_str());
        // system returns a wait status, not the exit code; WEXITSTATUS has a meaning only after a
        // normal exit.
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), c.status);
        EXPECT_EQ(slurp(dir + "/out.txt"), c.out);
        EXPECT_EQ(slurp(dir + "/err.txt"), c.err);
    }
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace
