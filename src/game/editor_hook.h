// The scenario editor stands above the game: the program hands it in here, and the game's
// menu and command line open it through this hook without knowing it.
#pragma once

#include <string>

#include "toolkit/toolkit.h"

// Opens the editor over the main window on `file`; it saves to `save_as` when that is not
// null, else to `file`. Returns the file it saved last, "" when it saved none.
using EditorFunc = std::string (*)(Window* main, const char* file, const char* save_as);

// The editor, or null in a program without one.
extern EditorFunc game_editor;
