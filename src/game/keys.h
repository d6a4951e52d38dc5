// The keys of keyboard play: one action a key, each with up to two keys, which the settings
// file may rebind ("key.NAME = KEY [KEY]").
#pragma once

#include <string>

enum KeyAction {
    KA_LEFT,      // the hex frame one hex to the left
    KA_RIGHT,     // and right,
    KA_UP,        // up (and the scenario above on the scenario screen),
    KA_DOWN,      // down (the scenario below)
    KA_CLICK,     // a left click on the framed hex; START on the scenario screen
    KA_CENTRE,    // a right click on the framed hex: the view is centred there
    KA_NEXT,      // selects the next unit that can still move or fire
    KA_PREVIOUS,  // the one before
    KA_DESELECT,  // lets the selection go
    KA_END_TURN,  // presses END TURN
    KA_HELP,      // the help topics
    KA_EXIT,      // ends the program
    KA_HINT,      // asks the computer what it would do next
    KA_FINISH,    // lets the computer finish the side's orders
    KA_COUNT
};

constexpr int KEYS_PER_ACTION = 2;

// A key as the toolkit gives it (KeyPressFunc) with its KEYMOD_* modifiers; key 0 is none.
struct KeyBind {
    int key;
    int mods;
};

struct KeyMap {
    KeyBind bind[KA_COUNT][KEYS_PER_ACTION];
};

// The name of an action in the settings file ("left", "end_turn", ...).
const char* keys_action_name(int action);
// The action of a name, or -1.
int keys_action_of(const std::string& name);
// The keys a map starts with.
void keys_default(KeyMap* km);
// Reads one key ("enter", "shift+tab", "ctrl+e", "f1", "h"): 1 when it names one.
int keys_parse(const std::string& text, KeyBind* kb);
// Reads the keys of a "key.NAME" value, one or two separated by blanks, into the action's
// place: 1, or 0 (the map unchanged) when a key is not understood.
int keys_set(KeyMap* km, int action, const std::string& value);
// The action of a key pressed, or -1. Letters and other characters match whatever Shift,
// and in either case; a key with Ctrl matches only a binding with Ctrl, and a key without
// a character (Tab, the arrows, F1) only one with the same Shift.
int keys_action(const KeyMap* km, int key, int mods);
// The map keyboard play uses; the settings file's keys are put into it at start.
KeyMap* keys_map();
