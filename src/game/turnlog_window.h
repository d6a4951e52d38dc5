// Reports > "Turn Log": the last order entry of each side, line by line.
#pragma once

#include <cstddef>

#include "toolkit/toolkit.h"

struct GameData;
struct TlogEntry;

// One entry as the window shows it, in the display mark-up.
void tlog_line(const TlogEntry& e, char* out, size_t size);
// The window's text: the side that moved earlier first. The length written.
size_t tlog_text(const GameData* g, char* out, size_t size);

void turnlog_window(MenuItem* mi);
