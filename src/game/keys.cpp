// The key table: action names, the default keys, reading a key's name, and finding the
// action of a key pressed.
#include "game/keys.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "toolkit/toolkit.h"

namespace {

// Turns the names of keys into bindings, and a key press into the action bound to it. The defaults
// take the same route as text from outside: keys_default hands each table entry to keys_set, which
// splits it at blanks and has keys_parse read each part. keys_map() holds the one shared map,
// filled with defaults at its first use, and keys_action searches whichever map it is given.
struct ActionDef {
    const char* name;
    const char* keys;  // the default, as the settings file writes it
};

// The rows stand in the order of KeyAction, since the action number is the index here and in
// KeyMap::bind. A row out of place would give an action another's name and keys.
const ActionDef actions[KA_COUNT] = {
    {"left", "left"},
    {"right", "right"},
    {"up", "up"},
    {"down", "down"},
    {"click", "enter space"},
    {"centre", "c"},
    {"next", "tab"},
    {"previous", "shift+tab"},
    {"deselect", "escape"},
    {"end_turn", "ctrl+e"},
    {"help", "f1"},
    {"exit", "ctrl+q"},
    {"hint", "h"},
    {"finish", "f"},
};

std::string lower(const std::string& t)
{
    std::string out;
    for (char ch : t)
        out += char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// A key that types a character: Shift is part of the character, not a modifier.
bool is_char(int key) { return key > ' ' && key < 127; }

// An empty slot has key 0 and matches nothing. Ctrl must agree before anything else, so plain e
// does not set off ctrl+e.
bool same_key(const KeyBind& b, int key, int mods)
{
    if (b.key == 0)
        return false;
    if ((b.mods & KEYMOD_CTRL) != (mods & KEYMOD_CTRL))
        return false;
    if (is_char(b.key) && is_char(key))
        return std::tolower(b.key) == std::tolower(key);
    return b.key == key && (b.mods & KEYMOD_SHIFT) == (mods & KEYMOD_SHIFT);
}

}  // namespace

const char* keys_action_name(int action)
{
    return action >= 0 && action < KA_COUNT ? actions[action].name : "";
}

int keys_action_of(const std::string& name)
{
    for (int a = 0; a < KA_COUNT; a++)
        if (name == actions[a].name)
            return a;
    return -1;
}

int keys_parse(const std::string& text, KeyBind* kb)
{
    KeyBind out{0, 0};
    std::string rest = lower(text);
    // Takes one modifier off the front each round: "shift+tab" leaves "tab" with KEYMOD_SHIFT set.
    // A plus sign at the very end is the key itself, so "shift++" leaves "+".
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 >= rest.size())
            break;
        const std::string mod = rest.substr(0, plus);
        if (mod == "ctrl")
            out.mods |= KEYMOD_CTRL;
        else if (mod == "shift")
            out.mods |= KEYMOD_SHIFT;
        else
            return 0;
        rest = rest.substr(plus + 1);
    }
    out.key = key_code_of_name(rest.c_str());
    if (out.key == 0 && rest.size() == 1 && is_char(rest[0]))
        out.key = rest[0];
    // Ctrl goes with letters only: the toolkit gives no other Ctrl combination.
    if (out.key == 0 || ((out.mods & KEYMOD_CTRL) && !std::isalpha(out.key)))
        return 0;
    *kb = out;
    return 1;
}

int keys_set(KeyMap* km, int action, const std::string& value)
{
    if (action < 0 || action >= KA_COUNT)
        return 0;
    // The keys are gathered here first, so that a bad second key leaves the map as it was. With
    // one key given the other slot stays zero, which clears an older second binding.
    KeyBind got[KEYS_PER_ACTION] = {};
    int n = 0;
    size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i])))
            i++;
        if (i >= value.size())
            break;
        size_t j = i;
        while (j < value.size() && !std::isspace(static_cast<unsigned char>(value[j])))
            j++;
        if (n >= KEYS_PER_ACTION || !keys_parse(value.substr(i, j - i), &got[n]))
            return 0;
        n++;
        i = j;
    }
    if (n == 0)
        return 0;
    for (int k = 0; k < KEYS_PER_ACTION; k++)
        km->bind[action][k] = got[k];
    return 1;
}

void keys_default(KeyMap* km)
{
    std::memset(km, 0, sizeof *km);
    for (int a = 0; a < KA_COUNT; a++)
        keys_set(km, a, actions[a].keys);
}

int keys_action(const KeyMap* km, int key, int mods)
{
    // When two actions share a key, the one that comes first in KeyAction gets it.
    for (int a = 0; a < KA_COUNT; a++)
        for (const KeyBind& b : km->bind[a])
            if (same_key(b, key, mods))
                return a;
    return -1;
}

KeyMap* keys_map()
{
    static KeyMap km;
    static bool made = false;
    if (!made) {
        keys_default(&km);
        made = true;
    }
    return &km;
}
