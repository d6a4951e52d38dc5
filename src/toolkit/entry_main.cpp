// The program entry: --help and --version, then the game's main.
#include <cstdio>
#include <cstring>

#include "toolkit/entry.h"

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vestmark 0.1.0\n");
            return 0;
        }
    }
    return vm_game_main(argc, argv);
}
