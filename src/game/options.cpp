// The command line, read with getopt_long.
#include "game/options.h"

#include <getopt.h>

#include <cstdlib>
#include <cstring>

namespace {

// Reads the command line into a GameOptions record, or prints a message and returns 2.
// options_read walks the arguments with getopt_long, has number and level check the values, and
// leaves through refuse at the first mistake. The codes start at 256 to stay clear of the
// characters getopt_long also returns: 'h', '?' and ':'. File names are kept as pointers into
// argv, so argv must outlive the record. Options meant for the toolkit are let through without
// being stored.
enum {
    OPT_HEADLESS = 256,
    OPT_SCRIPT,
    OPT_SEED,
    OPT_SCALE,
    OPT_FULLSCREEN,
    OPT_AUTOPLAY,
    OPT_AI,
    OPT_GAMES,
    OPT_VERSION,
    OPT_NO_SOUND,
    OPT_SPEED,
    OPT_AI_US,
    OPT_AI_SOV,
    OPT_EDIT,
    OPT_SCENARIO,
};

// With a null flag in each row, getopt_long returns the last column as the code. It also takes
// unambiguous shortenings such as --head, so a new name can make an old shortening ambiguous. The
// row of zeros ends the table.
const option long_options[] = {
    {"headless", no_argument, nullptr, OPT_HEADLESS},
    {"script", required_argument, nullptr, OPT_SCRIPT},
    {"seed", required_argument, nullptr, OPT_SEED},
    {"scale", required_argument, nullptr, OPT_SCALE},
    {"fullscreen", no_argument, nullptr, OPT_FULLSCREEN},
    {"autoplay", required_argument, nullptr, OPT_AUTOPLAY},
    {"ai", required_argument, nullptr, OPT_AI},
    {"games", required_argument, nullptr, OPT_GAMES},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, OPT_VERSION},
    {"no-sound", no_argument, nullptr, OPT_NO_SOUND},
    {"speed", required_argument, nullptr, OPT_SPEED},
    {"ai-us", required_argument, nullptr, OPT_AI_US},
    {"ai-sov", required_argument, nullptr, OPT_AI_SOV},
    {"edit", required_argument, nullptr, OPT_EDIT},
    {"scenario", required_argument, nullptr, OPT_SCENARIO},
    {nullptr, 0, nullptr, 0},
};

// A whole decimal number within lo..hi.
bool number(const char* s, long lo, long hi, long* v)
{
    // strtol would skip leading blanks and accept a sign; asking for a digit first rules out " 5",
    // "-1" and the empty string.
    if (*s < '0' || *s > '9')
        return false;
    char* end = nullptr;
    long n = std::strtol(s, &end, 10);
    // Text left after the digits, as in "12x", is refused, and *v is set only on success.
    if (*end != '\0' || n < lo || n > hi)
        return false;
    *v = n;
    return true;
}

// An intelligence: m medium, h high, e expert.
bool level(const char* s)
{
    // Compares whole strings, so "hard" is refused and callers can take the first character as the
    // level.
    return std::strcmp(s, "m") == 0 || std::strcmp(s, "h") == 0 || std::strcmp(s, "e") == 0;
}

int refuse(FILE* err, const char* what, const char* arg)
{
    std::fprintf(err, "vestmark: %s '%s'\n", what, arg);
    std::fputs("Try 'vestmark --help' for more information.\n", err);
    return 2;
}

}  // namespace

int options_read(int argc, char** argv, GameOptions* o, FILE* err)
{
    *o = GameOptions{};
    // These defaults must follow the reset of the record, which would wipe them.
    o->ai = 'h';
    o->games = 1;
    opterr = 0;  // our own messages, with the program's name rather than its path
    // "+": no reordering of the arguments, which the toolkit reads again
    optind = 0;  // a full new scan, also when read a second time
    for (;;) {
        // getopt_long moves optind on, so the place of the argument is noted first for the
        // messages. At the start optind is 0 and the first argument is at 1: for "vestmark
        // --bogus" the message names "--bogus".
        const int prev = optind ? optind : 1;
        // The colon after the plus sign makes a missing value come back as ':' instead of '?',
        // which gives it its own message.
        int c = getopt_long(argc, argv, "+:h", long_options, nullptr);
        if (c == -1)
            break;
        const char* given = prev < argc ? argv[prev] : "";
        long n = 0;
        switch (c) {
        // Help and version end the reading with success at once, so mistakes further along are not
        // reported.
        case 'h': o->help = 1; return 0;
        case OPT_VERSION: o->version = 1; return 0;
        case '?': return refuse(err, "unknown option", given);
        case ':': return refuse(err, "this option needs a value:", given);
        case OPT_SEED:
            if (!number(optarg, 0, 4294967295L, &n)) {
                // The seed's own message, as it always read.
                std::fprintf(err, "vestmark: --seed wants a number, not '%s'\n", optarg);
                return 2;
            }
            // Noted apart from the value, because 0 is a valid seed too. The limit above is the
            // largest 32-bit number, so the cast loses nothing.
            o->seed_given = 1;
            o->seed = uint32_t(n);
            break;
        case OPT_SCALE:
            // Only checked here and not stored: the toolkit reads the value from the arguments
            // itself.
            if (!number(optarg, 1, 8, &n))
                return refuse(err, "--scale takes a number from 1 to 8, not", optarg);
            break;
        case OPT_AUTOPLAY: o->autoplay = optarg; break;
        case OPT_AI:
            if (!level(optarg))
                return refuse(err, "--ai takes m, h or e, not", optarg);
            o->ai = optarg[0];
            break;
        case OPT_AI_US:
        case OPT_AI_SOV:
            if (!level(optarg))
                return refuse(err,
                              c == OPT_AI_US ? "--ai-us takes m, h or e, not"
                                             : "--ai-sov takes m, h or e, not",
                              optarg);
            (c == OPT_AI_US ? o->ai_us : o->ai_sov) = optarg[0];
            break;
        case OPT_GAMES:
            if (!number(optarg, 1, 1000000, &n))
                return refuse(err, "--games takes a number of 1 or more, not", optarg);
            o->games = int(n);
            break;
        case OPT_SPEED:
            if (!number(optarg, 1, 8, &n))
                return refuse(err, "--speed takes a number from 1 to 8, not", optarg);
            o->speed = int(n);
            break;
        case OPT_NO_SOUND: o->no_sound = 1; break;
        case OPT_EDIT: o->edit = optarg; break;
        case OPT_SCENARIO: o->scenario = optarg; break;
        case OPT_HEADLESS: o->headless = 1; break;
        default:  // --script, --scale's value, --fullscreen: the toolkit's, read by app_new
            break;
        }
    }
    // Scanning stops at the first argument that is no option: "vestmark foo --seed 3" is refused
    // for "foo", and the seed is never read.
    if (optind < argc)
        return refuse(err, "unexpected argument", argv[optind]);
    return 0;
}
