// The platform below the toolkit: it presents the virtual screen, delivers input, keeps
// time and plays sounds, nothing more. Two of them: SDL2 (a real window, real time) and
// headless (no window, no audio, a clock that jumps instead of sleeping).
#pragma once

#include <cstdint>

#include "toolkit/toolkit.h"

enum PlatEventKind {
    PE_NONE,
    PE_MOUSE_MOVE,  // x, y; held: buttons held
    PE_MOUSE_DOWN,  // x, y, button (1 left, 2 middle, 3 right), shift, ctrl
    PE_MOUSE_UP,
    PE_KEY,     // key: a toolkit key code; ctrl, shift
    PE_QUIT,    // the window system asks the program to end
    PE_EXPOSE,  // the platform lost what it showed
    PE_MENU,    // a script chose a menu item (item)
    PE_CLOSE,   // a script closes a window (win)
    PE_WHEEL,   // x, y: the pointer; wheel_x, wheel_y: notches right and down; shift
};

struct PlatEvent {
    int kind = PE_NONE;
    int x = 0;
    int y = 0;
    int button = 0;
    int shift = 0;
    int ctrl = 0;
    int key = 0;
    MenuItem* item = nullptr;
    Window* win = nullptr;
    int wheel_x = 0;
    int wheel_y = 0;
};

struct Platform {
    // Rows y to y + rows - 1 of a screen of width x height, in band: a frame comes as its
    // bands from the top row down, and shows once its last band is in.
    void (*present)(Platform*, const Colour* band, int y, int rows, int width, int height);
    // Next waiting event without blocking: 1 when one was taken.
    int (*poll)(Platform*, PlatEvent* ev);
    // Waits up to timeout milliseconds (-1: no limit) for an event: 1 when one came.
    int (*wait)(Platform*, PlatEvent* ev, int timeout);
    uint32_t (*ticks)(Platform*);
    void (*sleep)(Platform*, int milliseconds);
    void (*sound_play)(Platform*, const char* path);
    void (*sound_stop_all)(Platform*);
    // Window icon (ARGB rows), when the platform has a window.
    void (*set_icon)(Platform*, const Colour* pixels, const uint8_t* mask, int width, int height);
    void (*set_title)(Platform*, const char* title);
    void (*close)(Platform*);
    // The short warning tone of an error box; never blocks.
    void (*beep)(Platform*);
    // The window's size outside full screen and whether it is full screen; 0 without one.
    int (*window_state)(Platform*, int* width, int* height, int* fullscreen);
    // The rows at the top of the screen that the toolkit paints as the main window's title
    // bar: a window that the window system frames with its own title bar leaves them out.
    void (*set_caption)(Platform*, int rows);
    // F11 and Alt+Enter: full screen on or off.
    void (*toggle_fullscreen)(Platform*);
};

// The SDL2 platform; on failure to reach a display it prints why and ends with status 2.
// A width and height above 0 give the window's start size instead of scale times the
// screen (still shrunk to fit the desktop).
Platform* plat_sdl_open(int scale, int fullscreen, const char* title, int width = 0,
                        int height = 0);
Platform* plat_headless_open();
// The time within which a second press makes a double click: the desktop's, as SDL has
// it, else PLAT_DOUBLE_CLICK_MS (also the headless platform's).
constexpr int PLAT_DOUBLE_CLICK_MS = 500;
int plat_sdl_double_click_ms();
// 1 while the space bar is held down in the SDL window.
int plat_sdl_space_held();
// Where the 1024 x 768 screen, less its top rows, lies in a window of w x h pixels:
// scaled to fit and centred, black bars on the rest.
Rect plat_letterbox(int w, int h, int top = 0);
// The screen point under a window point, with the screen from row top on shown at view;
// outside the screen (on a bar) when the window point is.
Point plat_window_to_screen(Rect view, int x, int y, int top = 0);
