// Where the game's files are. Started in a directory that holds the game's data (a run
// directory: its "ring" file is there), everything stays in the working directory, as it
// always was. Otherwise the data is read from the installed data directory, found from the
// program file's own place (<prefix>/bin/vestmark reads <prefix>/share/vestmark), and the
// working directory becomes the player's own one, $XDG_DATA_HOME/vestmark
// (~/.local/share/vestmark by default), where the saved game and the trace are written.
#pragma once

#include <cstddef>
#include <string>

// Decides the above for the program file at program_path (from /proc/self/exe) and moves
// into the player's directory when that is the case, making it first. 0; -1 when the
// player's directory cannot be made or entered (the data is still read from the data
// directory, and what is written goes to the working directory).
int paths_init(const std::string& program_path);

// The program file's path: /proc/self/exe, else argv[0].
std::string path_program(const char* argv0);

// The file the game reads under the name `name`: the one in the working directory when it
// is there (a player may put a scenario of their own beside the saved game), else the one
// of the data directory. Names with a slash are taken as they are.
std::string path_data(const char* name);

// The game's folder under an XDG base directory: $VAR/vestmark when VAR holds an absolute
// path, else $HOME/<home_sub>/vestmark; empty without either.
std::string path_xdg(const char* var, const char* home_sub);

// The folder in which libX11 may keep the compiled table of compose sequences it would
// otherwise compile from the locale's Compose file at every start: $XDG_CACHE_HOME/
// vestmark/compose (~/.cache/vestmark/compose by default), made when missing. Empty when
// the player keeps such a cache already (XCOMPOSECACHE is set, or ~/.compose-cache is
// there), for root (uid 0: libX11 keeps no cache for it), or when the folder cannot be
// made.
std::string path_compose_cache(unsigned uid);

// Makes the folder and every folder above it that is missing. 0, or -1.
int path_make_folders(const std::string& path);

// The data directory in use: "." in a run directory.
const std::string& path_data_dir();

// A path given on the command line, relative to where the command was typed: as it is
// while the game stays there, else made absolute.
std::string path_from_start(const char* path);
