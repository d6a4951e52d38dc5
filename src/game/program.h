// The program's entry (game/program.cpp) names the program to the toolkit, answers
// --help and --version, and hands everything else to the game's main.
// app_new reads the platform options (--headless, --script, --scale, --fullscreen) itself;
// the game reads its own (--seed, --autoplay ...) and passes over the others.
#pragma once

int vm_game_main(int argc, char** argv);
