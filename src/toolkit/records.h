// The toolkit's own records behind the opaque handles of toolkit.h: the App with its
// screen and input queue, windows with their backing stores, controls, menus, the
// drawing contexts, fonts, cursors and timers. Only the toolkit's files include this.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/covers.h"
#include "toolkit/platform.h"
#include "toolkit/toolkit.h"

constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 768;
// The screen is composed and shown a band of this many rows at a time: no plane of the
// whole screen is kept besides the windows' stores and the platform's own.
constexpr int SCREEN_BAND = 64;
constexpr int TITLE_H = 26;  // title bar height
constexpr int BORDER_THIN = 1;
constexpr int BORDER_THICK = 4;

// One opened cut of a family from one source, shared by all its sizes (each an open face
// would hold its own tables): it is set to a Font's size before that Font asks it anything.
// A face whose sizes all come from the table of covers is opened only when a glyph is
// missing from the table (or a size that is not there is asked for).
struct FontFace {
    std::string key;  // family, bold, italic and source
    std::string family;
    int bold = 0;
    int italic = 0;
    int source = 0;
    _TTF_Font* ttf = nullptr;
    int open_failed = 0;  // the late opening failed: its glyphs are blank
    int pt = 0;           // the size it is set to
    int refs = 0;
};

struct Font {
    App* app = nullptr;
    std::string family;
    int style = 0;   // bold, italic and the source the face came from
    int size = 0;    // pixels
    int height = 0;  // line height: ascent plus descent
    int refs = 0;
    FontFace* face = nullptr;  // shared by every size of the same cut
    int pt = 0;                // the face's point size for this Font
    int covered = 0;           // the table of covers holds this face at this size
    CoverFace cover_face;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

struct Cursor {
    int id = 0;
    int width = 0;
    int height = 0;
    int hotx = 0;
    int hoty = 0;
    std::vector<Colour> pixels;
    std::vector<uint8_t> mask;
};

enum ControlKind { CTL_BUTTON, CTL_CHECK, CTL_GROUP, CTL_RADIO, CTL_SCROLL };

// Mouse event kinds handed to a control's input handler.
enum { MEV_DOWN = 1, MEV_UP = 2, MEV_DRAG = 3, MEV_MOVE = 4 };

// Scroll bar parts, in the order they lie along the bar.
enum { SB_NONE, SB_ARROW_LESS, SB_TROUGH_LESS, SB_THUMB, SB_TROUGH_MORE, SB_ARROW_MORE };

struct Control {
    Window* win = nullptr;
    Control* parent = nullptr;  // the control it lies in, or none
    Control* group = nullptr;   // a radio button's group
    int kind = CTL_BUTTON;
    Rect rect{};
    std::string text;
    int value = 0;
    int shown = 1;
    int enabled = 1;
    int checked = 0;
    Colour bg = 0;
    ControlFunc action = nullptr;
    void (*draw)(Control*, Graphics*) = nullptr;
    // 1 when the event was handled here, 0 to pass it on to the parent and the window.
    int (*mouse)(Control*, int kind, int buttons, Point p) = nullptr;
    int pressed = 0;  // a press on it is held
    int inside = 0;   // the pointer is over it while pressed
    int maximum = 0;  // scroll bar
    int page = 0;
    int part = SB_NONE;  // scroll bar part being pressed
    int grab = 0;        // offset of the pointer into the thumb while dragging
};

struct MenuItem {
    Menu* menu = nullptr;
    std::string text;
    int accel = 0;  // upper-case letter, or 0
    int enabled = 1;
    int checked = 0;
    MenuAction action = nullptr;
};

struct Menu {
    MenuBar* bar = nullptr;
    std::string title;
    std::vector<MenuItem*> items;
    int x = 0;  // title position on the bar
    int width = 0;
};

struct MenuBar {
    Window* win = nullptr;
    std::vector<Menu*> menus;
};

enum { LAYER_NORMAL = 0, LAYER_FLOAT = 1, LAYER_TOP = 2 };

struct Window {
    App* app = nullptr;
    std::string title;
    long flags = 0;
    Rect client{};  // client rectangle in screen coordinates (menu bar included)
    Rect normal{};  // the client rectangle when not maximised
    int maximised = 0;
    void* data = nullptr;
    Colour bg = 0;
    int shown = 0;
    int enabled = 1;
    int layer = LAYER_NORMAL;
    MenuBar* menubar = nullptr;
    std::vector<Control*> controls;  // newest first
    Control* holder = nullptr;
    Cursor* cursor = nullptr;
    Colour* store = nullptr;  // backing store of the client area, menu bar included
    int store_w = 0;
    int store_h = 0;
    std::vector<Colour> icon_small;  // 16 x 16 title bar icon, empty when none
    std::vector<uint8_t> icon_mask;
    int moving = 0;           // the title bar is being dragged
    int painting = 0;         // a paint of this window is running
    OwedFunc owed = nullptr;  // the picture left owed (window_owe_draw), and where it goes
    Rect owed_area{};
    Point move_grab{};
    WindowFunc on_close = nullptr;
    WindowFunc on_resize = nullptr;
    DrawFunc on_redraw = nullptr;
    CoversFunc on_covers = nullptr;
    MouseFunc on_mouse_down = nullptr;
    MouseFunc on_mouse_up = nullptr;
    MouseFunc on_mouse_drag = nullptr;
    MouseFunc on_mouse_move = nullptr;
    KeyFunc on_key = nullptr;
    KeyFunc on_key_action = nullptr;
    KeyPressFunc on_key_press = nullptr;
    KeyFunc on_key_internal = nullptr;  // the message box's Enter and Escape
};

enum { GFX_WINDOW = 1, GFX_BITMAP = 2 };

struct Graphics {
    int kind = GFX_WINDOW;
    Window* win = nullptr;
    Bitmap* bmp = nullptr;
    const GfxOps* ops = nullptr;
    Colour colour = 0;
    Font* font = nullptr;
    int line_width = 1;
    int clipped = 0;
    Rect clip{};
};

struct Timer {
    Window* win = nullptr;
    int id = 0;
    int period = 0;
    int remaining = 0;
    TimerFunc f = nullptr;
};

struct FontFile {
    std::string name;
    const unsigned char* bytes = nullptr;  // where it lies in the mapped program file
    long size = 0;
    int damage_told = 0;  // its bytes hold no font, and standard error has been told so
    int sum_known = 0;
    int sum_read = 0;
    uint32_t sum = 0;  // covers_sum of its first bytes
};

struct Script;

struct App {
    Platform* plat = nullptr;
    int headless = 0;
    int fullscreen = 0;
    int scale = 1;
    int sound_off = 0;  // --no-sound: sound_play plays nothing
    int speed = 1;      // --speed N: app_delay waits 1/N of what it is asked
    std::string program_path;
    int has_archive = 0;
    Colour* screen = nullptr;      // one band of the composed screen, SCREEN_BAND rows
    int screen_dirty = 1;          // windows changed since what they owe was drawn
    int present_due = 1;           // something new to show since the last present
    int caption_rows = 0;          // the main window's title bar rows, as the platform knows them
    std::vector<Window*> windows;  // creation order
    std::vector<Window*> zorder;   // bottom first
    int shown_count = 0;
    std::vector<Font*> fonts;
    std::vector<FontFile*> font_files;
    std::vector<FontFace*> font_faces;
    CoverTable covers;  // the program file's table of glyph covers, once read
    int covers_read = 0;
    int covers_fd = -1;            // the program file, which the table is read from
    Font* default_font = nullptr;  // opened when first asked for: few screens draw with it
    int default_font_tried = 0;
    Font* ui_font = nullptr;     // menus and controls
    Font* title_font = nullptr;  // title bars
    std::vector<Timer> timers;
    uint32_t timer_last = 0;
    std::vector<Cursor*> cursors;
    Cursor* arrow = nullptr;
    Point mouse{-1, -1};
    int mouse_buttons = 0;  // buttons held, bits 1 left 2 middle 4 right
    int mod_shift = 0;      // Shift and Ctrl at the last press or release
    int mod_ctrl = 0;
    int menu_press = 0;              // a press that began on an open pull-down
    Window* mouse_window = nullptr;  // the window that took the press being held
    Menu* open_menu = nullptr;       // the pull-down shown, if any
    int menu_hot = -1;               // item under the pointer in the pull-down
    int menu_hovered = 0;            // the pull-down was opened by the pointer passing its title
    std::deque<PlatEvent> queue;
    Script* script = nullptr;
    int quit = 0;      // the window system asked to quit, or the input ended
    int closing = 0;   // app_delete is taking the windows down
    int depth = 0;     // callbacks running (nested loops run inside them)
    int end_code = 0;  // exit status when the input ends inside a nested loop
    DumpFunc on_dump = nullptr;
    CommandFunc on_command = nullptr;
    ReleaseFunc on_exit = nullptr;
};

// The App, for the few places that have no handle at hand (memory errors).
App* app_current();
