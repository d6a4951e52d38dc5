// A small program on the toolkit alone, run by the toolkit's scripted tests: the main
// window as the game makes it, with a menu bar, a push button that answers with a
// message box, a check box, radio buttons, a scroll bar and some text.
#include <cstdio>

#include "toolkit/toolkit.h"

namespace {

// Builds one window with a menu bar and several kinds of control, then runs the toolkit's main
// loop on it. The callbacks leave their results in the global g_demo, and demo_dump writes these,
// with the state of the controls, to a text file that a script can compare. main fills in g_demo
// before showing the window, because drawing and the callbacks read from it.
struct Demo {
    App* app = nullptr;
    Window* main = nullptr;
    Control* button = nullptr;
    Control* check = nullptr;
    Control* radio_a = nullptr;
    Control* radio_b = nullptr;
    Control* scroll = nullptr;
    MenuItem* results = nullptr;
    Font* font = nullptr;
    int pressed = 0;
    // Keeps -9 until the message box in demo_press returns, so a dump tells "not answered yet"
    // from a real answer.
    int answer = -9;
    int clicks = 0;
    int last_x = -1;
    int last_y = -1;
    int last_buttons = -1;
    int ticks = 0;
};

Demo g_demo;

void demo_draw(Window* w, Graphics* g)
{
    gfx_set_color(g, make_rgb(200, 30, 30));
    gfx_fill_rect(g, make_rect(100, 100, 200, 100));
    // The second box is grey until the push button has been answered, then green, which makes the
    // press visible in a picture of the window.
    gfx_set_color(g, g_demo.pressed ? make_rgb(30, 160, 60) : make_rgb(90, 90, 90));
    gfx_fill_rect(g, make_rect(400, 100, 200, 100));
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_line_width(g, 2);
    // The frame starts 4 pixels outside the red box and is 2 thick: it covers columns 96..97, and
    // 98..99 stay clear before the box begins at 100.
    gfx_draw_rect(g, make_rect(96, 96, 208, 108));
    gfx_set_font(g, g_demo.font);
    gfx_draw_text(
        g, make_rect(100, 240, 500, 200), TEXT_LEFT,
        "Vestmark vs. Kordavia: the toolkit's own test program. This text wraps inside its "
        "rectangle, and the button below answers with a message box.",
        -1);
}

void demo_mouse_down(Window*, int buttons, Point p)
{
    g_demo.clicks++;
    g_demo.last_x = p.x;
    g_demo.last_y = p.y;
    g_demo.last_buttons = buttons;
}

// app_message_box returns only with the answer, so pressed is still 0 while the box is open. The
// redraw is needed because the colour change is made in demo_draw.
void demo_press(Control* c)
{
    g_demo.answer = app_message_box(g_demo.app, "Notice", "The button was pressed.");
    g_demo.pressed = 1;
    window_redraw(control_window(c));
}

// Hiding keeps the Window alive, so g_demo.main stays valid for a later dump.
void demo_exit(MenuItem*) { window_hide(g_demo.main); }

void demo_toggle(MenuItem* mi)
{
    if (menuitem_is_checked(mi))
        menuitem_uncheck(mi);
    else
        menuitem_check(mi);
}

void demo_about(MenuItem*)
{
    app_message_box(g_demo.app, "About", "Vestmark vs. Kordavia\nThe toolkit demo.");
}

void demo_tick(Window*, int) { g_demo.ticks++; }

// Start and stop must name the same timer number, 1, or demo_timer_off would leave the timer
// running.
void demo_timer_on(MenuItem* mi) { window_set_timer(menuitem_window(mi), 1, 300, demo_tick); }

void demo_timer_off(MenuItem* mi) { window_kill_timer(menuitem_window(mi), 1); }

void demo_modal(MenuItem*)
{
    // The modal child recipe: show, disable the main window, keep the child on top,
    // loop while it is shown, then enable and activate the main window.
    Window* child = window_new(g_demo.app, make_rect(300, 200, 300, 200), "", 0);
    window_set_color(child, make_rgb(255, 255, 255));
    // The button only hides the child. That ends the loop below, which still reads the child, so
    // deleting it has to wait until the loop is over.
    button_new(child, make_rect(110, 150, 80, 30), "Close",
               [](Control* c) { window_hide(control_window(c)); });
    window_show(child);
    window_enable(g_demo.main, 0);
    window_set_topmost(child);
    while (window_is_shown(child))
        app_do_event(g_demo.app);
    window_enable(g_demo.main, 1);
    window_activate(g_demo.main);
    window_delete(child);
}

int demo_dump(App*, const char* file)
{
    FILE* f = std::fopen(file, "w");
    if (f == nullptr)
        return -1;
    std::fprintf(f, "pressed %d\nanswer %d\nchecked %d\nradio %d %d\nscroll %d\nresults %d\n",
                 g_demo.pressed, g_demo.answer, control_is_checked(g_demo.check),
                 control_is_checked(g_demo.radio_a), control_is_checked(g_demo.radio_b),
                 control_get_value(g_demo.scroll), menuitem_is_checked(g_demo.results));
    std::fprintf(f, "click %d %d %d %d\nticks %d\nrect %d %d %d %d\n", g_demo.clicks, g_demo.last_x,
                 g_demo.last_y, g_demo.last_buttons, g_demo.ticks, window_get_rect(g_demo.main).x,
                 window_get_rect(g_demo.main).y, window_get_rect(g_demo.main).width,
                 window_get_rect(g_demo.main).height);
    // Buffered text may reach the disk only at the close, so a failed close counts as a failed
    // dump.
    return std::fclose(f) == 0 ? 0 : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    App* app = app_new(argc, argv);
    g_demo.app = app;
    app_on_dump(app, demo_dump);
    Window* w = window_new(app, make_rect(0, 0, 1010, 665), "Vestmark vs. Kordavia", 96);
    g_demo.main = w;
    window_set_color(w, make_rgb(224, 224, 224));
    window_move(w, make_rect(2, 1, 1010, 665));
    window_resize(w, make_rect(2, 1, 1010, 665));
    // Made before the window is shown, because demo_draw uses it from the first paint on.
    g_demo.font = font_new(app, "SERIF", FONT_BOLD, 20);
    MenuBar* mb = menubar_new(w);
    Menu* file = menu_new(mb, "File");
    menuitem_new(file, "New Game", 'N', nullptr);
    menuitem_new(file, "-", 0, nullptr);
    menuitem_new(file, "Exit", 'X', demo_exit);
    Menu* opts = menu_new(mb, "Options");
    g_demo.results = menuitem_new(opts, "Display Combat Results", 'R', demo_toggle);
    menuitem_new(opts, "Start Timer", 'T', demo_timer_on);
    menuitem_new(opts, "Stop Timer", 'K', demo_timer_off);
    menuitem_new(opts, "Modal Window", 'M', demo_modal);
    Menu* help = menu_new(mb, "Help");
    menuitem_new(help, "About", 'A', demo_about);
    window_set_icon(w, 1, 2);
    window_on_redraw(w, demo_draw);
    window_on_mouse_down(w, demo_mouse_down);
    g_demo.button = button_new(w, make_rect(400, 500, 120, 32), "PRESS ME", demo_press);
    g_demo.check = check_box_new(w, make_rect(100, 500, 200, 24), "A check box", nullptr);
    // Both radio buttons join this group, so choosing one clears the other.
    radio_group_new(w);
    g_demo.radio_a = radio_button_new(w, make_rect(100, 540, 200, 24), "First choice", nullptr);
    g_demo.radio_b = radio_button_new(w, make_rect(100, 570, 200, 24), "Second choice", nullptr);
    control_check(g_demo.radio_a);
    // Values run from 0 to 20 with a page of 5. The 300 pixels less two arrows of 12 leave a track
    // of 276, so the thumb is 276 * 5 / 25 = 55 pixels long.
    g_demo.scroll = scroll_bar_new(w, make_rect(700, 100, 16, 300), 20, 5, nullptr);
    // Shown last, so the first paint already finds the controls, the callbacks and the checked
    // radio button in place.
    window_show_maximised(w);
    app_main_loop(app);
    // The font was made from the app, so it goes first, and only after the loop, when nothing
    // draws with it any more.
    font_delete(g_demo.font);
    app_delete(app);
    return 0;
}
