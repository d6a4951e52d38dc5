// The settings a player's runs remember, in $XDG_CONFIG_HOME/vestmark/vestmark.conf
// (~/.config/vestmark/vestmark.conf by default): plain "key = value" lines. None is a rule
// of the game; the command line wins over them for the run it starts.
#pragma once

#include <cstdio>
#include <string>

#include "game/keys.h"

struct Settings {
    int window_width = 0;  // the window's size in pixels; 0 for the size --scale gives
    int window_height = 0;
    int fullscreen = 0;  // 0 or 1
    int sound = 1;       // 0 off, 1 on
    int speed = 1;       // animations 1..8 times as fast
    int hand_over = 0;   // 0 or 1: "Options > Hand-over Screen"
    // "key.NAME = KEY [KEY]" lines: the keys of an action as the file names them, empty for
    // the action's own keys; keys_map() takes them at start.
    std::string keys[KA_COUNT];
};

// Puts the keys the settings name into the map.
void settings_apply_keys(const Settings& s, KeyMap* km);

// The settings file's path; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string settings_path();

// Reads the file into s. A missing file leaves the defaults; a damaged one (a line that is
// no "key = value", an unknown key, a value out of range) is ignored as a whole with a
// warning on `err`, never fatal. 1 when the file was read.
int settings_read(const std::string& path, Settings* s, FILE* err);

// Writes s to the file, making its folder first; the file is replaced whole (a temporary
// file renamed over it). 0, or -1 when it cannot be written.
int settings_write(const std::string& path, const Settings& s);
