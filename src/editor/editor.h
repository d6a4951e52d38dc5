// The scenario editor's screen: a modal window over the main window with the order entry
// map view, its scroll bars and pictures, a palette and panels beside the map, and the
// buttons of the editor's commands. The game under it is kept and given back as it was.
#pragma once

#include <string>

#include "toolkit/toolkit.h"

// Opens the editor on the file: an existing scenario is read (a refused file is reported
// and the editor not opened), a missing one starts as a blank map of a size asked for.
// It saves to save_as when that is not null, else to the file. Returns when the editor is
// closed, with the file it saved last ("" when none).
std::string editor_run(Window* main, const char* file, const char* save_as);
