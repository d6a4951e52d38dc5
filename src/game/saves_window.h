// File > "Saved Games...": the window that lists every saved game, newest first, and loads,
// deletes or writes one under a name typed in.
#pragma once

#include "toolkit/toolkit.h"

void saves_window(MenuItem* mi);
