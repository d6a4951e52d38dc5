// Script commands, one a line ('#' starts a comment, texts with spaces in double quotes):
// click, move, key, menu, button, wait, shot, dump, quit. Coordinates are client
// coordinates of the topmost shown window.
#include "toolkit/script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/identity.h"
#include "toolkit/screen.h"
#include "toolkit/shot.h"

// One command with its line number in the file, counted from 1, for messages. script_open stores
// no line without words, so words[0] exists in each stored line.
struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
};

// The whole script and the place reached in it. next is the index of the command to run next;
// wait_until is a tick count that means something only while waiting is set.
struct Script {
    std::string path;
    std::vector<ScriptLine> lines;
    size_t next = 0;
    int waiting = 0;
    uint32_t wait_until = 0;
};

namespace {

// Splits a line into words; a text in double quotes is one word.
std::vector<std::string> script_words(const std::string& line)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            i++;
        // A '#' starts a comment where a word would begin: "click 10 20 # go" gives three words,
        // while "a#b" stays one word.
        if (i >= line.size() || line[i] == '#')
            break;
        std::string w;
        // The quotes are dropped and an empty pair gives an empty word. There is no escape for a
        // quote inside the text, and a text left open runs to the end of the line.
        if (line[i] == '"') {
            i++;
            while (i < line.size() && line[i] != '"')
                w += line[i++];
            i++;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

// Does not return, and the callers count on that: they carry on after their checks as if the
// command were well formed.
[[noreturn]] void script_fail(const Script* s, const ScriptLine& l, const std::string& why)
{
    std::fprintf(stderr, "%s: script %s line %d: %s\n", app_program_name(), s->path.c_str(),
                 l.number, why.c_str());
    app_exit(app_current(), 3);
}

int script_int(const Script* s, const ScriptLine& l, const std::string& w)
{
    char* end = nullptr;
    long v = std::strtol(w.c_str(), &end, 10);
    // *end refuses trailing characters, as in "12px". A number too large for strtol comes back as
    // the limit of long, which the range test refuses too. The range also leaves room in an int
    // for adding a window's origin.
    if (w.empty() || *end != 0 || v < -100000 || v > 100000000)
        script_fail(s, l, "'" + w + "' is not a number");
    return int(v);
}

void script_push(App* app, PlatEvent ev) { app->queue.push_back(ev); }

// Takes screen coordinates. The move comes first so that the pointer is at the spot before the
// button goes down; the press and the release carry the same button and modifiers.
void script_click(App* app, int x, int y, int button, int shift, int ctrl)
{
    PlatEvent ev;
    ev.kind = PE_MOUSE_MOVE;
    ev.x = x;
    ev.y = y;
    script_push(app, ev);
    ev.kind = PE_MOUSE_DOWN;
    ev.button = button;
    ev.shift = shift;
    ev.ctrl = ctrl;
    script_push(app, ev);
    ev.kind = PE_MOUSE_UP;
    script_push(app, ev);
}

// Script coordinates start below the menu bar, as the rectangles of controls do. With no window
// shown they are screen coordinates.
Point script_origin(App* app)
{
    Window* w = scr_topmost(app);
    if (w == nullptr)
        return Point{0, 0};
    return Point{w->client.x, w->client.y + scr_menubar_height(w)};
}

// Key names come before single characters. 0 means unknown, which includes a character of several
// UTF-8 bytes.
int script_key_name(const std::string& name)
{
    if (int code = key_code_of_name(name.c_str()))
        return code;
    if (name.size() == 1)
        return static_cast<unsigned char>(name[0]);
    return 0;
}

void script_key(App* app, const Script* s, const ScriptLine& l, const std::string& written)
{
    PlatEvent ev;
    ev.kind = PE_KEY;
    std::string rest = written;
    for (;;) {
        size_t plus = rest.find('+');
        // A '+' with nothing after it is the key itself, not a separator: "ctrl++" takes off
        // "ctrl+" and leaves the key "+".
        if (plus == std::string::npos || plus + 1 >= rest.size())
            break;
        std::string mod = rest.substr(0, plus);
        for (char& c : mod)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (mod == "ctrl")
            ev.ctrl = 1;
        else if (mod == "shift")
            ev.shift = 1;
        else
            script_fail(s, l, "unknown key '" + written + "'");
        rest = rest.substr(plus + 1);
    }
    ev.key = script_key_name(rest);
    if (ev.key == 0)
        script_fail(s, l, "unknown key '" + written + "'");
    // Shift turns a letter into its capital here, so "shift+a" gives 'A'. The test against 128
    // keeps special key codes away from isalpha, which takes character values.
    if (ev.shift && ev.key < 128 && std::isalpha(ev.key))
        ev.key = std::toupper(ev.key);
    // F11 is the window's, as in the SDL window: full screen on or off, nothing for the game.
    if (ev.key == KEY_F1 + 10) {
        if (app->plat->toggle_fullscreen != nullptr)
            app->plat->toggle_fullscreen(app->plat);
        return;
    }
    script_push(app, ev);
}

// Looks in the first window of the application, not the topmost one, and queues the item itself
// without opening the menu. Title and item must match exactly.
void script_menu(App* app, const Script* s, const ScriptLine& l)
{
    if (l.words.size() != 3)
        script_fail(s, l, "menu needs a title and an item");
    Window* main = app->windows.empty() ? nullptr : app->windows.front();
    if (main == nullptr || main->menubar == nullptr)
        script_fail(s, l, "the main window has no menu bar");
    for (Menu* m : main->menubar->menus) {
        if (m->title != l.words[1])
            continue;
        for (MenuItem* mi : m->items) {
            if (mi->text == l.words[2]) {
                PlatEvent ev;
                ev.kind = PE_MENU;
                ev.item = mi;
                script_push(app, ev);
                return;
            }
        }
        // The first menu with the right title decides; a later one of the same title is not
        // searched.
        script_fail(s, l, "no menu item \"" + l.words[2] + "\" in menu \"" + l.words[1] + "\"");
    }
    script_fail(s, l, "no menu \"" + l.words[1] + "\"");
}

// Clicks the middle of the first shown button with exactly this text, through the same events as a
// click command. With the origin at 50,80 and a button at 10,20 of 60x24, the click lands at
// 90,112.
void script_button(App* app, const Script* s, const ScriptLine& l)
{
    if (l.words.size() != 2)
        script_fail(s, l, "button needs the button's text");
    Window* w = scr_topmost(app);
    if (w != nullptr) {
        for (Control* c : w->controls) {
            if (c->kind == CTL_BUTTON && c->shown && c->text == l.words[1]) {
                Point o = script_origin(app);
                script_click(app, o.x + c->rect.x + c->rect.width / 2,
                             o.y + c->rect.y + c->rect.height / 2, 1, 0, 0);
                return;
            }
        }
    }
    script_fail(s, l, "no button \"" + l.words[1] + "\" in the topmost window");
}

}  // namespace

Script* script_open(const char* path)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script %s\n", app_program_name(), path);
        std::exit(3);
    }
    Script* s = new Script;
    s->path = path;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        // getline takes off the newline alone, so a file with CRLF line ends still has its
        // carriage return here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ScriptLine l;
        l.number = number;
        l.words = script_words(line);
        if (!l.words.empty())
            s->lines.push_back(l);
    }
    return s;
}

void script_close(Script* s) { delete s; }

// Runs at most one command a call, so the input it queues can be handled before the next command
// looks at the windows. Past the last line every call gives SCRIPT_END.
int script_step(App* app, int* wait_left)
{
    Script* s = app->script;
    uint32_t now = app->plat->ticks(app->plat);
    if (s->waiting) {
        // The unsigned difference read as signed survives the tick counter wrapping round: with
        // now at 0xFFFFFFF0 and a wait of 32, wait_until is 0x10 and the difference is still 32.
        int left = int(s->wait_until - now);
        if (left > 0) {
            *wait_left = left;
            return SCRIPT_WAIT;
        }
        // Once the time is up, the same call goes on to the next command.
        s->waiting = 0;
    }
    if (s->next >= s->lines.size())
        return SCRIPT_END;
    // The place moves on before the command runs. The reference stays good because lines does not
    // change after script_open.
    const ScriptLine& l = s->lines[s->next++];
    const std::string& cmd = l.words[0];
    size_t n = l.words.size();
    if (cmd == "click") {
        if (n < 3)
            script_fail(s, l, "click needs X and Y");
        int button = 1;
        int shift = 0;
        int ctrl = 0;
        // Options may come in any order, and the last button named wins.
        for (size_t i = 3; i < n; i++) {
            const std::string& w = l.words[i];
            if (w == "left")
                button = 1;
            else if (w == "middle")
                button = 2;
            else if (w == "right")
                button = 3;
            else if (w == "shift")
                shift = 1;
            else if (w == "ctrl")
                ctrl = 1;
            else
                script_fail(s, l, "unknown click option '" + w + "'");
        }
        // The origin is taken when the command runs, so a window opened by an earlier command is
        // the one the coordinates refer to.
        Point o = script_origin(app);
        script_click(app, o.x + script_int(s, l, l.words[1]), o.y + script_int(s, l, l.words[2]),
                     button, shift, ctrl);
        return SCRIPT_INPUT;
    }
    if (cmd == "move") {
        if (n != 3)
            script_fail(s, l, "move needs X and Y");
        Point o = script_origin(app);
        PlatEvent ev;
        ev.kind = PE_MOUSE_MOVE;
        ev.x = o.x + script_int(s, l, l.words[1]);
        ev.y = o.y + script_int(s, l, l.words[2]);
        script_push(app, ev);
        return SCRIPT_INPUT;
    }
    if (cmd == "wheel") {
        // A fifth word must be "shift", which is why n == 5 alone sets the modifier below.
        if (n < 4 || n > 5 || (n == 5 && l.words[4] != "shift"))
            script_fail(s, l, "wheel needs X, Y and the notches, and may take shift");
        Point o = script_origin(app);
        PlatEvent ev;
        // The pointer is moved first, so the wheel turns at the given spot.
        ev.kind = PE_MOUSE_MOVE;
        ev.x = o.x + script_int(s, l, l.words[1]);
        ev.y = o.y + script_int(s, l, l.words[2]);
        script_push(app, ev);
        ev.kind = PE_WHEEL;
        ev.wheel_y = script_int(s, l, l.words[3]);
        ev.shift = n == 5;
        script_push(app, ev);
        return SCRIPT_INPUT;
    }
    if (cmd == "key") {
        if (n != 2)
            script_fail(s, l, "key needs one key");
        script_key(app, s, l, l.words[1]);
        return SCRIPT_INPUT;
    }
    if (cmd == "menu") {
        script_menu(app, s, l);
        return SCRIPT_INPUT;
    }
    if (cmd == "button") {
        script_button(app, s, l);
        return SCRIPT_INPUT;
    }
    if (cmd == "wait") {
        if (n != 2)
            script_fail(s, l, "wait needs milliseconds");
        int ms = script_int(s, l, l.words[1]);
        // This call just sets the clock; later calls count it down at the top of script_step.
        s->waiting = 1;
        s->wait_until = now + uint32_t(ms < 0 ? 0 : ms);
        *wait_left = ms;
        return SCRIPT_WAIT;
    }
    if (cmd == "shot") {
        if (n != 2)
            script_fail(s, l, "shot needs a file name");
        if (app_screenshot(app, l.words[1].c_str()) != 0)
            script_fail(s, l, "cannot write " + l.words[1]);
        return SCRIPT_DONE;
    }
    if (cmd == "dump") {
        if (n != 2)
            script_fail(s, l, "dump needs a file name");
        if (app->on_dump == nullptr)
            script_fail(s, l, "there is no game state to dump");
        if (app->on_dump(app, l.words[1].c_str()) != 0)
            script_fail(s, l, "cannot write " + l.words[1]);
        return SCRIPT_DONE;
    }
    // Asks the first window to close, as its user would; the run does not end here.
    if (cmd == "quit") {
        if (n != 1)
            script_fail(s, l, "quit takes nothing more");
        PlatEvent ev;
        ev.kind = PE_CLOSE;
        ev.win = app->windows.empty() ? nullptr : app->windows.front();
        script_push(app, ev);
        return SCRIPT_INPUT;
    }
    // The program's own commands come last, so they can't replace a built-in one. 0 means done, a
    // negative result is an error explained in msg, and a positive one falls through to the
    // unknown command message.
    if (app->on_command) {
        // These pointers borrow the script's strings and the vector goes when this block ends, so
        // the handler must copy what it wants to keep.
        std::vector<const char*> words;
        for (const std::string& w : l.words)
            words.push_back(w.c_str());
        char msg[200] = "";
        int rc = app->on_command(app, int(n), words.data(), msg, int(sizeof msg));
        if (rc == 0)
            return SCRIPT_DONE;
        if (rc < 0)
            script_fail(s, l, cmd + ": " + msg);
    }
    script_fail(s, l, "unknown command '" + cmd + "'");
}
