// The application toolkit: the App, windows, controls, menus, drawing, bitmaps, fonts,
// message boxes, the event loop, and the few window-system services the game needs
// (timer, sounds, cursors, icons, enabling and stacking windows). The game never talks
// to the platform below it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct App;
struct Window;
struct Control;
struct Graphics;
struct Font;
struct MenuBar;
struct Menu;
struct MenuItem;
struct Cursor;
struct Image;

// ---- Values ----------------------------------------------------------------

struct Rect {
    int32_t x, y, width, height;
};

struct Point {
    int32_t x, y;
};

// Byte 0 (lowest) alpha, byte 1 red, byte 2 green, byte 3 blue. Alpha 0 is opaque;
// all four bytes 255 is the transparent colour.
using Colour = uint32_t;

Rect make_rect(int x, int y, int width, int height);
Point make_point(int x, int y);
int rect_contains(int px, int py, Rect r);
Colour make_rgb(int red, int green, int blue);
Colour make_argb(int alpha, int red, int green, int blue);
int color_equal(Colour a, Colour b);
inline int colour_alpha(Colour c) { return int(c & 0xFF); }
inline int colour_red(Colour c) { return int((c >> 8) & 0xFF); }
inline int colour_green(Colour c) { return int((c >> 16) & 0xFF); }
inline int colour_blue(Colour c) { return int((c >> 24) & 0xFF); }

// ---- Bitmaps ---------------------------------------------------------------

// An off-screen picture: a colour plane and a one-bit transparency mask (one byte per
// pixel, 1 = opaque). A new Bitmap is black and wholly transparent; painting makes
// pixels opaque; one fill of the whole Bitmap drops the mask for good. A picture read
// from a palette keeps its palette form instead (a fifth of the memory): index and
// palette, with pixels and mask nullptr until something draws into it.
struct Bitmap {
    Rect rect;      // (0, 0, width, height); empty for a Bitmap asked below 1 x 1
    int32_t width;  // storage size, at least 1
    int32_t height;
    Colour* pixels;   // width * height, row by row
    uint8_t* mask;    // width * height, or nullptr once the Bitmap is opaque everywhere
    uint8_t* index;   // palette form: width * height palette indices, row by row
    Colour* palette;  // palette form: 256 colours as drawn, alpha 255 the transparent ones
};

// pixels and mask are allocated with app_alloc and released by bitmap_delete.
Bitmap* bitmap_new(Window* w, int width, int height);
void bitmap_delete(Bitmap* b);
// Makes the Bitmap opaque everywhere: releases the mask and sets it to nullptr.
void bitmap_drop_mask(Bitmap* b);
// Turns a Bitmap in palette form into the colour plane and mask that drawing into it
// needs (no mask when no pixel is transparent); nothing for one already in that form.
void bitmap_widen(Bitmap* b);
Rect bitmap_get_rect(Bitmap* b);
// 1 when drawing the Bitmap sets every pixel of its rectangle: no mask, or a palette
// without a transparent colour.
int bitmap_opaque(const Bitmap* b);
// A picture of depth 8 comes in palette form, one of depth 32 as a colour plane.
Bitmap* bitmap_from_image(Window* w, Image* img);
// The same, taking over the picture's index rows where they lie in one block instead of
// copying them: the Image is left for image_delete alone.
Bitmap* bitmap_take_image(Window* w, Image* img);

// ---- Application and memory -----------------------------------------------

// The program names itself before app_new: the name leads every message the toolkit
// writes to the error stream ("name: ..."), the title names the desktop window until the
// first Window gives it its own. A null keeps the one set before; the strings are copied.
// Until then the toolkit speaks as "app" under the title "App".
void app_set_identity(const char* program, const char* title);
// What the App starts with unless its command line says otherwise: the settings a player's
// last run left (window size in pixels, 0 for the size --scale gives; full screen; sound
// off; animation speed 1..8). Set before app_new.
struct AppStart {
    int width, height;
    int fullscreen;
    int sound_off;
    int speed;
};
void app_set_start(const AppStart& start);
// The picture of the program file's archive that the first screen shows: app_new has it
// decoded in a child process while the window opens (res_prefetch). Set before app_new.
void app_set_first_picture(const char* member);
App* app_new(int argc, char** argv);
// The window as it stands: its size in pixels (outside full screen) and whether it is full
// screen. 0 when there is no window (headless), else 1.
int app_window_state(App* app, int* width, int* height, int* fullscreen);
void app_main_loop(App* app);
int app_do_event(App* app);
// What the program frees of its own before its App goes. app_delete runs it first, so it runs
// on every way the program ends: the ordinary one, app_exit, app_error_box and the end of
// the input inside a nested loop.
using ReleaseFunc = void (*)(App*);
void app_on_exit(App* app, ReleaseFunc f);
void app_delete(App* app);
// Ends the program with the code once the App is deleted (app_delete); a null App just ends.
[[noreturn]] void app_exit(App* app, int code);
void app_delay(App* app, int milliseconds);
void* app_alloc(long size);
void* app_zalloc(long size);
void app_free(void* block);
// Maps the memory of a block about to be written whole in one call, where the kernel
// would otherwise stop at each of its pages on the first write. Small blocks, and kernels
// that cannot (before Linux 5.14), are left to their page faults.
void app_populate(void* block, long size);
// Hands the memory freed so far back to the system, after a burst of short-lived blocks.
void app_return_free();
[[noreturn]] void app_error_box(App* app, const char* message);
int app_message_box(App* app, const char* title, const char* message);
void* app_instance(App* app);
int app_screen_width(App* app);
int app_screen_height(App* app);
// The path of the program file (found through /proc/self/exe, else argv[0]).
const char* app_program_path(App* app);
// Milliseconds on the platform's clock (virtual on the headless platform).
uint32_t app_ticks(App* app);
// 1 on the headless platform, where nothing drawn is ever shown but in a screenshot.
int app_is_headless(App* app);
// Where the pointer is on the screen; (-1, -1) before it was anywhere.
Point app_pointer(App* app);
// The desktop's double-click time in milliseconds (500 on the headless platform).
int app_double_click_ms(App* app);
// 1 while the space bar is held down (never on the headless platform).
int app_space_held(App* app);

// ---- Windows ---------------------------------------------------------------

enum {
    WIN_TITLEBAR = 32,
    WIN_CLOSEBOX = 64,
    WIN_RESIZE = 128,
    WIN_MAXIMIZE = 256,
    WIN_MINIMIZE = 512,
    WIN_FLOAT = 8192,
    WIN_CENTRED = 16384,
};

// Key codes: characters arrive as themselves (Enter as 10, Ctrl with a letter as 1 to 26);
// keys without a character go to the key-action callback with these codes.
enum {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 10,
    KEY_ESCAPE = 27,
    KEY_DELETE = 127,
    KEY_LEFT = 0x10001,
    KEY_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_HOME,
    KEY_END,
    KEY_PAGE_UP,
    KEY_PAGE_DOWN,
    KEY_INSERT,
    KEY_F1 = 0x10101,  // F1 to F12 follow in order
};

enum { KEYMOD_SHIFT = 1, KEYMOD_CTRL = 2 };

// The code of a key named as scripts and the settings file name it ("enter", "pageup",
// "f5", in any case); 0 for a name that is none of them.
int key_code_of_name(const char* name);

using WindowFunc = void (*)(Window*);
using DrawFunc = void (*)(Window*, Graphics*);
using MouseFunc = void (*)(Window*, int buttons, Point p);
using KeyFunc = void (*)(Window*, unsigned long key);
// A key with its modifiers (KEYMOD_*): the key is a character as typed (a letter with Ctrl
// comes lower-case) or a KEY_* code. 1 when the window took the key.
using KeyPressFunc = int (*)(Window*, int key, int mods);
using ControlFunc = void (*)(Control*);
using MenuAction = void (*)(MenuItem*);
using TimerFunc = void (*)(Window*, int id);

Window* window_new(App* app, Rect client, const char* title, long flags);
void window_delete(Window* w);
void window_show(Window* w);
void window_show_maximised(Window* w);
void window_hide(Window* w);
int window_is_shown(Window* w);
void window_move(Window* w, Rect r);
void window_resize(Window* w, Rect r);
void window_redraw(Window* w);
void window_draw_now(Window* w);
// Leaves the window a picture to draw later within area (client coordinates), so that one
// replaced before anyone could see it costs nothing: f(w, 1) draws it, inside area only,
// before anything else draws into area or reads the window, and before the window goes
// to the screen (a present, a screenshot); or f(w, 0) tells that the whole window was
// painted afresh first, or is being deleted, which leaves nothing of it to see. Either
// comes once; a later call before then replaces f and widens the area.
using OwedFunc = void (*)(Window*, int draw);
void window_owe_draw(Window* w, Rect area, OwedFunc f);
void window_set_color(Window* w, Colour c);
void window_set_data(Window* w, void* data);
void* window_get_data(Window* w);
Rect window_get_rect(Window* w);  // client rectangle in screen coordinates
App* window_app(Window* w);
void window_on_close(Window* w, WindowFunc f);
void window_on_resize(Window* w, WindowFunc f);
void window_on_redraw(Window* w, DrawFunc f);
// Asked before each paint: 1 when the redraw will set every pixel of the client area, so
// the background need not be filled beneath it first.
using CoversFunc = int (*)(Window*);
void window_on_covers(Window* w, CoversFunc f);
void window_on_mouse_down(Window* w, MouseFunc f);
void window_on_mouse_up(Window* w, MouseFunc f);
void window_on_mouse_drag(Window* w, MouseFunc f);
void window_on_mouse_move(Window* w, MouseFunc f);
void window_on_key(Window* w, KeyFunc f);
void window_on_key_action(Window* w, KeyFunc f);
// Keys with their modifiers, before the two above. A Ctrl combination that is a menu
// item's accelerator stays the menu's.
void window_on_key_press(Window* w, KeyPressFunc f);
// The toolkit is its own window system: the native handles are its own objects
// (window_handle gives the Window, gfx_device the Graphics, font_handle the Font,
// app_instance the App), so coloured text is gfx_set_font, gfx_set_color, gfx_draw_string.
void* window_handle(Window* w);

// Window-system services of our own, in place of the native calls.
// A disabled window takes no input; a modal child disables the main window.
void window_enable(Window* w, int enabled);
// Keeps the window above all others, as a modal child must be.
void window_set_topmost(Window* w);
void window_activate(Window* w);
// Periodic timer on a window: the callback runs from inside the event loop.
void window_set_timer(Window* w, int id, int milliseconds, TimerFunc f);
void window_kill_timer(Window* w, int id);
// Icons 1 (large) and 2 (small) from the program's own resources ("icon1.gif",
// "icon2.gif" in the archive): 1 when both were found, else 0.
int window_set_icon(Window* w, int large_id, int small_id);
// Cursors: id 0 is the toolkit's arrow, 3 to 6 the program's own cursors.
Cursor* cursor_load(App* app, int id);
void window_set_cursor(Window* w, Cursor* c);

// ---- Controls --------------------------------------------------------------

Control* button_new(Window* w, Rect r, const char* text, ControlFunc action);
Control* check_box_new(Window* w, Rect r, const char* text, ControlFunc action);
Control* radio_group_new(Window* w);
Control* radio_button_new(Window* w, Rect r, const char* text, ControlFunc action);
Control* scroll_bar_new(Window* w, Rect r, int maximum, int page, ControlFunc action);
Window* control_window(Control* c);
void control_delete(Control* c);
void control_set_value(Control* c, int value);
int control_get_value(Control* c);
void control_check(Control* c);
// Takes the check off a check box or a radio button (a group may so have none checked).
void control_uncheck(Control* c);
int control_is_checked(Control* c);
const char* control_text(Control* c);
// A new label; the control is repainted.
void control_set_text(Control* c, const char* text);

// ---- Menus -----------------------------------------------------------------

enum { MENUBAR_HEIGHT = 24 };

MenuBar* menubar_new(Window* w);
Menu* menu_new(MenuBar* mb, const char* title);
MenuItem* menuitem_new(Menu* m, const char* text, int accelerator, MenuAction action);
void menuitem_check(MenuItem* mi);
void menuitem_uncheck(MenuItem* mi);
int menuitem_is_checked(MenuItem* mi);
Window* menuitem_window(MenuItem* mi);

// ---- Drawing ---------------------------------------------------------------

enum {
    TEXT_LEFT = 1,
    TEXT_RIGHT = 2,
    TEXT_JUSTIFY = 3,
    TEXT_CENTRE = 4,
    TEXT_BOTTOM = 16,
    TEXT_SPREAD = 24,
    TEXT_MIDDLE = 32,
};

// The four drawing operations of a Graphics, chosen by the kind of its target.
struct GfxOps {
    void (*copy_rect)(Graphics* dst, Point p, Graphics* src, Rect r);
    void (*fill_rect)(Graphics* g, Rect r);
    void (*draw_string)(Graphics* g, int x, int y, const char* text, int length);
    void (*draw_line)(Graphics* g, Point a, Point b);
};

Graphics* gfx_on_window(Window* w);
Graphics* gfx_on_bitmap(Bitmap* b);
void gfx_delete(Graphics* g);
const GfxOps* gfx_ops(Graphics* g);
void gfx_set_color(Graphics* g, Colour c);
void gfx_set_line_width(Graphics* g, int width);
void gfx_set_font(Graphics* g, Font* f);
void gfx_set_clip(Graphics* g, Rect r);
// The window g draws on (null for a Bitmap), with *r cut to what drawing through g can
// reach: its target's bounds and its clip.
Window* gfx_reach(Graphics* g, Rect* r);
void gfx_fill_rect(Graphics* g, Rect r);
void gfx_draw_rect(Graphics* g, Rect r);
void gfx_draw_line(Graphics* g, Point a, Point b);
void gfx_copy_rect(Graphics* dst, Point p, Graphics* src, Rect r);
void gfx_draw_string(Graphics* g, int x, int y, const char* text, int length);
const char* gfx_draw_text(Graphics* g, Rect r, int flags, const char* text, int length);
void* gfx_device(Graphics* g);

// ---- Fonts -----------------------------------------------------------------

enum {
    FONT_BOLD = 1,
    FONT_ITALIC = 2,
    FONT_FROM_FILE = 16,
    FONT_FROM_SYSTEM = 32,
};

Font* font_new(App* app, const char* family, int style, int size);
void font_delete(Font* f);
int font_height(Font* f);
int font_width(Font* f, const char* text, int length);
void* font_handle(Font* f);

// ---- Sounds ----------------------------------------------------------------

// Plays a WAV file of the working directory without blocking; a missing file plays nothing.
void sound_play(App* app, const char* wav_name);
// Stops every sound playing.
void sound_stop_all(App* app);

// ---- Script driver hook ----------------------------------------------------

// The script command "dump FILE" calls this; 0 when the file was written.
using DumpFunc = int (*)(App*, const char* file);
void app_on_dump(App* app, DumpFunc f);
// A command the driver does not know itself goes here with its words: 0 when it was done,
// 1 when it is no command of the program's either, -1 when it failed (its reason in msg).
using CommandFunc = int (*)(App*, int n, const char* const* words, char* msg, int size);
void app_on_command(App* app, CommandFunc f);
