// The command line: every option of the program read in one pass, the toolkit's own
// (--headless, --script, --scale, --fullscreen, --no-sound, --speed) as well as the
// game's; the toolkit reads its own again from the same arguments when the App is made.
#pragma once

#include <cstdint>
#include <cstdio>

struct GameOptions {
    int headless;    // --headless: no window, and no remembered settings either
    int help;        // --help or -h came before --version
    int version;     // --version came before --help
    int seed_given;  // --seed N: the random draws start from N instead of the clock
    uint32_t seed;
    const char* autoplay;  // --autoplay FILE, or null
    char ai;               // --ai m|h|e for autoplay, 'h' by default
    char ai_us, ai_sov;    // --ai-us X, --ai-sov X: one side's own level, 0 when not given
    int games;             // --games N for autoplay, 1 or more
    int speed;             // --speed N, 1..8, 0 when not given
    int no_sound;          // --no-sound
    const char* edit;      // --edit FILE: the scenario editor on FILE, or null
    const char* scenario;  // --scenario FILE: the scenario screen with FILE chosen, or null
};

// Reads the arguments with getopt_long. 0 when they are fine; 2 after a message on `err`
// ("vestmark: ..." and a hint to --help) for an unknown option, a missing or bad value,
// or an argument that is no option. Reading stops at the first --help or --version.
int options_read(int argc, char** argv, GameOptions* o, FILE* err);
