// The remembered settings: read at start, written at the end of a run in a window.
#include "game/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "state/paths.h"

namespace {

// A table ties each numeric setting's name to its member and its range, and both reading and
// writing walk it, so one new row loads and saves another number. Key bindings take a separate
// path: settings_read checks them and keeps their text, and settings_apply_keys later puts that
// text into a KeyMap. Parsing fills a fresh Settings that reaches the caller after the last line
// has passed.
struct Key {
    const char* name;
    int Settings::*field;
    int lo, hi;
};

const Key keys[] = {
    {"window_width", &Settings::window_width, 0, 16384},
    {"window_height", &Settings::window_height, 0, 16384},
    {"fullscreen", &Settings::fullscreen, 0, 1},
    {"sound", &Settings::sound, 0, 1},
    {"speed", &Settings::speed, 1, 8},
    {"hand_over", &Settings::hand_over, 0, 1},
};

// Counting '\r' as blank lets a file with CRLF line ends parse. A line of blanks alone gives npos
// and comes back empty.
std::string trim(const std::string& t)
{
    size_t a = t.find_first_not_of(" \t\r");
    size_t b = t.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

// One line into s: 1 when it is blank, a comment or a known key with a value in range.
bool read_line(const std::string& line, Settings* s)
{
    std::string t = trim(line);
    if (t.empty() || t[0] == '#')
        return true;
    size_t eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    std::string key = trim(t.substr(0, eq));
    std::string value = trim(t.substr(eq + 1));
    // The binding is tried on a scratch KeyMap, so an unknown action or bad keys fail the line
    // here, while s keeps the text itself for writing back.
    if (key.compare(0, 4, "key.") == 0) {
        const int action = keys_action_of(key.substr(4));
        KeyMap check;
        if (action < 0 || !keys_set(&check, action, value))
            return false;
        s->keys[action] = value;
        return true;
    }
    for (const Key& k : keys) {
        if (key != k.name)
            continue;
        char* end = nullptr;
        long v = std::strtol(value.c_str(), &end, 10);
        // An empty value needs its own test, since strtol stops at once on the terminator and
        // gives 0. "12px" fails because end stops at 'p', and an overflowing number is clamped by
        // strtol to a value outside the range.
        if (value.empty() || *end != '\0' || v < k.lo || v > k.hi)
            return false;
        s->*k.field = int(v);
        return true;
    }
    return false;
}

}  // namespace

std::string settings_path()
{
    const std::string dir = path_xdg("XDG_CONFIG_HOME", ".config");
    return dir.empty() ? dir : dir + "/vestmark.conf";
}

int settings_read(const std::string& path, Settings* s, FILE* err)
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0)
        return 0;
    std::ifstream in;
    // Opening regular files alone keeps a named pipe from blocking the start.
    if (S_ISREG(st.st_mode))
        in.open(path);
    if (!in.is_open()) {
        std::fprintf(err, "vestmark: cannot read the settings file %s; using the defaults\n",
                     path.c_str());
        return 0;
    }
    // Settings the file doesn't mention take their defaults here, not what *s held before.
    Settings read;
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        if (!read_line(line, &read)) {
            std::fprintf(err,
                         "vestmark: the settings file %s is damaged at line %d; using the "
                         "defaults\n",
                         path.c_str(), n);
            return 0;
        }
    }
    *s = read;
    return 1;
}

void settings_apply_keys(const Settings& s, KeyMap* km)
{
    for (int a = 0; a < KA_COUNT; a++)
        if (!s.keys[a].empty())
            keys_set(km, a, s.keys[a]);
}

int settings_write(const std::string& path, const Settings& s)
{
    const size_t slash = path.rfind('/');
    if (path.empty() ||
        (slash != std::string::npos && slash > 0 && path_make_folders(path.substr(0, slash)) != 0))
        return -1;
    // The temporary file lies in the same folder because rename cannot cross file systems; the
    // process id keeps two runs from sharing it.
    std::string tmp = path + "." + std::to_string(getpid()) + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (f == nullptr)
        return -1;
    std::fprintf(f, "# Vestmark remembers these between runs; the command line wins over them.\n");
    for (const Key& k : keys)
        std::fprintf(f, "%s = %d\n", k.name, s.*k.field);
    for (int a = 0; a < KA_COUNT; a++)
        if (!s.keys[a].empty())
            std::fprintf(f, "key.%s = %s\n", keys_action_name(a), s.keys[a].c_str());
    bool ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    // fclose stands first in the test so that the file is closed even after a failed flush.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        unlink(tmp.c_str());
        return -1;
    }
    return 0;
}
