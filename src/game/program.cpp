// The program entry: the program's name and title for the toolkit, --help and --version,
// then the game's main.
#include <cstdio>

#include "game/program.h"
#include "toolkit/toolkit.h"

namespace {

// Nothing ties this text to GameOptions: a new option has to be added in both places.
const char USAGE[] =
    "Usage: vestmark [options]\n"
    "Vestmark vs. Kordavia: a hex-map operational wargame.\n"
    "\n"
    "Options:\n"
    "  --headless          no window and no sound; time passes at once (tests, scripts)\n"
    "  --script FILE       play the commands of FILE, then end\n"
    "  --seed N            seed the random draws with N instead of the clock\n"
    "  --scale N           open the window N times the 1024 x 768 screen\n"
    "  --fullscreen        start in full screen (F11 or Alt+Enter toggles it)\n"
    "  --autoplay FILE     let the computer play the scenario FILE on both sides\n"
    "  --ai m|h|e          the computer's intelligence for --autoplay: medium, high or\n"
    "                      expert\n"
    "  --ai-us X           the US side's own intelligence for --autoplay (m, h or e)\n"
    "  --ai-sov X          the Soviet side's own intelligence for --autoplay (m, h or e)\n"
    "  --games N           number of games for --autoplay\n"
    "  --no-sound          play without sound\n"
    "  --speed N           animations N times as fast, 1 to 8\n"
    "  --edit FILE         open the scenario editor on FILE (a new map when it is missing)\n"
    "  --scenario FILE     the scenario screen with the scenario FILE chosen\n"
    "  --help              show this text and end\n"
    "  --version           show the version and end\n";

}  // namespace

int main(int argc, char** argv)
{
    // Comes first, so the toolkit has the name and title before the game's main runs.
    app_set_identity("vestmark", "Vestmark vs. Kordavia");
    GameOptions opts;
    // The message is already on stderr, so only the exit status is left to give: 2 for a bad
    // command line, against 0 for the two texts below.
    if (options_read(argc, argv, &opts, stderr) != 0)
        return 2;
    // Both texts go to stdout without the game being started. Since reading stops at the first of
    // the two options, the order of these tests does not matter.
    if (opts.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (opts.version) {
        std::printf("vestmark %s\n", VM_VERSION);
        return 0;
    }
    return vm_game_main(argc, argv, opts);
}
