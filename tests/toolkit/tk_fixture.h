// A headless App with one shown window, and input fed straight into the dispatcher.
#pragma once

#include <gtest/gtest.h>

#include "toolkit/input.h"
#include "toolkit/paint.h"
#include "toolkit/records.h"
#include "toolkit/screen.h"
#include "toolkit/toolkit.h"

struct TkFixture : ::testing::Test {
    App* app = nullptr;
    Window* win = nullptr;

    void SetUp() override
    {
        static char arg0[] = "test_toolkit";
        static char arg1[] = "--headless";
        char* argv[] = {arg0, arg1, nullptr};
        app = app_new(2, argv);
        win = window_new(app, make_rect(100, 100, 400, 300), "Test", WIN_TITLEBAR | WIN_CLOSEBOX);
        window_show(win);
    }

    void TearDown() override { app_delete(app); }

    // Screen point of a client point of a window (below its menu bar).
    static Point screen_of(Window* w, int x, int y)
    {
        return Point{w->client.x + x, w->client.y + scr_menubar_height(w) + y};
    }

    void send(int kind, Window* w, int x, int y, int button = 1, int shift = 0, int ctrl = 0)
    {
        PlatEvent ev;
        ev.kind = kind;
        Point p = screen_of(w, x, y);
        ev.x = p.x;
        ev.y = p.y;
        ev.button = button;
        ev.shift = shift;
        ev.ctrl = ctrl;
        input_dispatch(app, ev);
    }

    void click(Window* w, int x, int y, int button = 1, int shift = 0, int ctrl = 0)
    {
        send(PE_MOUSE_MOVE, w, x, y);
        send(PE_MOUSE_DOWN, w, x, y, button, shift, ctrl);
        send(PE_MOUSE_UP, w, x, y, button, shift, ctrl);
    }

    void key(int k, int ctrl = 0)
    {
        PlatEvent ev;
        ev.kind = PE_KEY;
        ev.key = k;
        ev.ctrl = ctrl;
        input_dispatch(app, ev);
    }

    // A pixel of the window's client area as drawn in its backing store.
    Colour pixel(Window* w, int x, int y)
    {
        Canvas cv = paint_client_canvas(w);
        return cv.pix[size_t(y) * cv.stride + x];
    }
};
