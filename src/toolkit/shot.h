// Screenshots: the virtual screen as a PNG file.
#pragma once

#include "toolkit/toolkit.h"

// 0 when the file was written.
int shot_write_png(const char* path, const Colour* pixels, int width, int height);
// Writes the screen as it shows now, pointer included; 0 when the file was written.
int app_screenshot(App* app, const char* path);
