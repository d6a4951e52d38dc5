// The program's entry (game/program.cpp) names the program to the toolkit, answers
// --help and --version, and hands everything else to the game's main.
// app_new reads the platform options (--headless, --script, --scale, --fullscreen) itself;
// the game reads its own (--seed, --autoplay ...) and passes over the others.
#pragma once

#include "game/options.h"

// The game with the options read; the toolkit reads its own from argc and argv.
int vm_game_main(int argc, char** argv, const GameOptions& opts);
