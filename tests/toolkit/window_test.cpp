// Windows, menus, message boxes, fonts, timers, time and memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tk_fixture.h"
#include "toolkit/fonts.h"
#include "toolkit/menus.h"
#include "toolkit/msgbox.h"

namespace {

// Drives the toolkit without a display and checks what comes back as records, pixels, counters and
// exit codes. Input goes straight into the dispatcher, or into the app's queue when a nested loop,
// such as a message box's, has to pick it up; whatever answers such a box must be queued or put on
// a timer before the call, because the call blocks. Callbacks given to the toolkit capture nothing
// and report through globals in this namespace. Code that ends the process runs in a death-test
// child, whose findings return by exit code, error stream or file.
int g_redraws_a = 0;
int g_redraws_b = 0;
int g_chosen = 0;
MenuItem* g_item = nullptr;
int g_ticks = 0;

void redraw_a(Window*, Graphics*) { g_redraws_a++; }
void redraw_b(Window*, Graphics*) { g_redraws_b++; }
void choose(MenuItem* mi)
{
    g_chosen++;
    g_item = mi;
}
void tick(Window*, int) { g_ticks++; }

// Adds clean counters to the base fixture's app and shown window. The globals outlive a test
// within one process, so without this reset a test's exact counts would include those left by the
// one before it.
struct Windows : TkFixture {
    void SetUp() override
    {
        TkFixture::SetUp();
        g_redraws_a = g_redraws_b = g_chosen = g_ticks = 0;
        g_item = nullptr;
    }
};

// The menu bar is added to the height asked for, not taken out of it: 665 + 24 = 689, with the
// width unchanged. Maximised, the rectangle still includes the bar, so the bar's height is
// subtracted before comparing with the 665 needed.
TEST_F(Windows, MenuBarAddsTwentyFourToTheClientHeight)
{
    Window* w = window_new(app, make_rect(2, 1, 1010, 665), "Vestmark vs. Kordavia", 96);
    menubar_new(w);
    EXPECT_EQ(window_get_rect(w).height, 689);
    EXPECT_EQ(window_get_rect(w).width, 1010);
    window_show_maximised(w);
    Rect r = window_get_rect(w);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, 1024);
    EXPECT_EQ(r.y + r.height, 768);
    EXPECT_GE(r.height - MENUBAR_HEIGHT, 665) << "the game's area still fits";
}

// The first item is made with 'n' and a later menu's item with 'N'. Both key forms must reach the
// first one, which shows that case is ignored and that the earlier menu wins when two items share
// a letter.
TEST_F(Windows, AcceleratorsInEitherCaseChooseTheFirstItem)
{
    MenuBar* mb = menubar_new(win);
    Menu* file = menu_new(mb, "File");
    // The separator is given a letter and a callback on purpose, so that Ctrl+Q choosing nothing
    // must come from its being disabled and not from having nothing to call.
    MenuItem* sep = menuitem_new(file, "-", 'q', choose);
    MenuItem* newgame = menuitem_new(file, "New Game", 'n', choose);
    Menu* other = menu_new(mb, "Other");
    menuitem_new(other, "Also N", 'N', choose);
    key('n', 1);
    EXPECT_EQ(g_chosen, 1);
    EXPECT_EQ(g_item, newgame);
    key('N', 1);
    EXPECT_EQ(g_chosen, 2);
    EXPECT_EQ(g_item, newgame);
    key('q', 1);
    EXPECT_EQ(g_chosen, 2) << "a separator is never enabled";
    EXPECT_EQ(sep->enabled, 0);
    key(KEY_ENTER);
    key('n');
    EXPECT_EQ(g_chosen, 2) << "Enter and plain letters are no accelerators";
    window_enable(win, 0);
    key('n', 1);
    EXPECT_EQ(g_chosen, 2) << "a disabled window takes no keys";
}

// Follows one item from its check mark to being chosen with the mouse. The choice takes two steps:
// a click on the title opens the menu, then a press and release inside the popup runs the callback
// and closes it.
TEST_F(Windows, MenuChosenWithTheMouseAndCheckMarks)
{
    MenuBar* mb = menubar_new(win);
    Menu* opts = menu_new(mb, "Options");
    MenuItem* mi = menuitem_new(opts, "Display Combat Results", 'R', choose);
    EXPECT_FALSE(menuitem_is_checked(mi));
    menuitem_check(mi);
    EXPECT_TRUE(menuitem_is_checked(mi));
    menuitem_uncheck(mi);
    EXPECT_FALSE(menuitem_is_checked(mi));
    EXPECT_EQ(menuitem_window(mi), win);
    // Client y starts below the menu bar, so a negative y lies on it: with a bar of 24, -12
    // becomes client.y + 24 - 12, the bar's middle row.
    click(win, 20, -12);  // the title on the bar
    ASSERT_EQ(app->open_menu, opts);
    // The popup's rectangle is in screen coordinates, so the events are filled in by hand; send()
    // would add the window's origin and the bar height a second time.
    Rect pop = menu_popup_rect(app);
    PlatEvent ev;
    ev.kind = PE_MOUSE_DOWN;
    ev.x = pop.x + 20;
    ev.y = pop.y + 10;
    ev.button = 1;
    input_dispatch(app, ev);
    ev.kind = PE_MOUSE_UP;
    input_dispatch(app, ev);
    EXPECT_EQ(g_chosen, 1);
    EXPECT_EQ(app->open_menu, nullptr);
}

// With a menu open, a click on another title opens that one, also after the pointer
// passing over the title has opened it already; a click on the open menu's title closes it.
TEST_F(Windows, ClickingAnotherTitleWhileAMenuIsOpenOpensIt)
{
    MenuBar* mb = menubar_new(win);
    Menu* file = menu_new(mb, "File");
    menuitem_new(file, "New Game", 'N', choose);
    Menu* opts = menu_new(mb, "Options");
    menuitem_new(opts, "Display Combat Results", 'R', choose);
    // The titles' x positions are used as window coordinates, and 5 pixels further in lands on the
    // title itself.
    const int file_x = file->x + 5, opts_x = opts->x + 5;
    click(win, file_x, -12);
    ASSERT_EQ(app->open_menu, file);
    send(PE_MOUSE_DOWN, win, opts_x, -12);  // a press with no move before it
    send(PE_MOUSE_UP, win, opts_x, -12);
    EXPECT_EQ(app->open_menu, opts);
    click(win, file_x, -12);  // the move opens File, the press keeps it open
    EXPECT_EQ(app->open_menu, file);
    click(win, file_x, -12);
    EXPECT_EQ(app->open_menu, nullptr);
}

// The window's own pointer shows over its client area, never over its menu bar, which
// sends the window no moves to change it by.
TEST_F(Windows, TheWindowsPointerStopsAtTheMenuBar)
{
    menu_new(menubar_new(win), "File");
    // A solid 4 x 4 cursor, 16 red pixels with the whole mask set, so that a red pixel in the
    // screenshot can be told from the window's background.
    Cursor red;
    red.width = red.height = 4;
    red.pixels.assign(16, make_rgb(255, 0, 0));
    red.mask.assign(16, 1);
    window_set_cursor(win, &red);
    std::vector<Colour> shot(size_t(1024) * 768);
    // Moves the pointer, takes a screenshot and returns the pixel one right and one down from the
    // pointer's position. The snapshot is a flat array in rows of 1024, hence y * 1024 + x.
    auto under_pointer = [&](int x, int y) {
        send(PE_MOUSE_MOVE, win, x, y);
        scr_snapshot(app, shot.data());
        Point p = screen_of(win, x, y);
        return shot[size_t(p.y + 1) * 1024 + size_t(p.x + 1)];
    };
    EXPECT_EQ(under_pointer(200, 40), make_rgb(255, 0, 0));
    EXPECT_NE(under_pointer(200, -12), make_rgb(255, 0, 0));
    // The cursor is a local of this test, while the window lives until TearDown, so the window
    // must let go of the pointer before the local is gone.
    window_set_cursor(win, nullptr);
}

// The last key press seen by take_press. The starting mods of -1 differs from 0, which is a real
// result meaning no modifiers, so a callback that did not run cannot pass for a plain key.
struct Pressed {
    int key = 0, mods = -1, calls = 0;
};
Pressed g_pressed;
int take_press(Window*, int key, int mods)
{
    g_pressed.key = key;
    g_pressed.mods = mods;
    g_pressed.calls++;
    return 1;
}

TEST_F(Windows, KeyPressesCarryTheirModifiersAndMenusKeepTheirAccelerators)
{
    MenuBar* mb = menubar_new(win);
    Menu* file = menu_new(mb, "File");
    MenuItem* newgame = menuitem_new(file, "New Game", 'N', choose);
    window_on_key_press(win, take_press);
    g_pressed = Pressed{};
    struct Case {
        int key, shift, ctrl;
        int got_key, got_mods;
    } cases[] = {
        {KEY_TAB, 1, 0, KEY_TAB, KEYMOD_SHIFT},  // Shift+Tab is not Tab
        {KEY_TAB, 0, 0, KEY_TAB, 0},
        {'E', 0, 1, 'e', KEYMOD_CTRL},  // not Ctrl+E's code 5
        {'i', 0, 1, 'i', KEYMOD_CTRL},  // nor Tab
        {KEY_F1, 0, 0, KEY_F1, 0},
        {'H', 1, 0, 'H', KEYMOD_SHIFT},
    };
    // The record is not cleared between cases, but neighbouring cases differ in key or modifiers,
    // so a press that failed to arrive would leave the earlier values and fail. The events are
    // built here because key() has no shift argument.
    for (const Case& c : cases) {
        PlatEvent ev;
        ev.kind = PE_KEY;
        ev.key = c.key;
        ev.shift = c.shift;
        ev.ctrl = c.ctrl;
        input_dispatch(app, ev);
        EXPECT_EQ(g_pressed.key, c.got_key) << c.key;
        EXPECT_EQ(g_pressed.mods, c.got_mods) << c.key;
    }
    EXPECT_EQ(g_chosen, 0);
    // The count is kept so that Ctrl+N can be shown to choose the menu item without also reaching
    // the key callback.
    const int calls = g_pressed.calls;
    key('n', 1);
    EXPECT_EQ(g_chosen, 1) << "the menu's accelerator first";
    EXPECT_EQ(g_item, newgame);
    EXPECT_EQ(g_pressed.calls, calls);
}

// The window being removed covers part of the main window, which spans x 100 to 500, and lies
// clear of the far one at 700. Just the covered window may be redrawn, once for the hide and once
// for the delete.
TEST_F(Windows, HidingOrDeletingAWindowRedrawsWhatItCovered)
{
    window_on_redraw(win, redraw_a);
    Window* far = window_new(app, make_rect(700, 500, 100, 100), "Far", 0);
    window_on_redraw(far, redraw_b);
    window_show(far);
    Window* over = window_new(app, make_rect(150, 150, 100, 100), "", 0);
    window_show(over);
    g_redraws_a = g_redraws_b = 0;
    window_hide(over);
    EXPECT_EQ(g_redraws_a, 1);
    EXPECT_EQ(g_redraws_b, 0);
    // Showing the window again is expected to cost the main window no redraw: the count goes from
    // 1 to 2 over the show and the delete together.
    window_show(over);
    window_delete(over);
    EXPECT_EQ(g_redraws_a, 2);
    EXPECT_EQ(g_redraws_b, 0);
}

// Hiding twice lowers the shown count once, and a hidden window ignores redraw, immediate draw and
// colour change. Showing it draws it once, without an explicit redraw call.
TEST_F(Windows, ShownCountAndHiddenWindowsTakeNoRedraw)
{
    EXPECT_EQ(app->shown_count, 1);
    window_on_redraw(win, redraw_a);
    window_hide(win);
    window_hide(win);
    EXPECT_EQ(app->shown_count, 0);
    window_redraw(win);
    window_draw_now(win);
    window_set_color(win, make_rgb(1, 2, 3));
    EXPECT_EQ(g_redraws_a, 0);
    EXPECT_EQ(app_do_event(app), 0) << "no window is shown";
    window_show(win);
    EXPECT_EQ(g_redraws_a, 1);
    window_draw_now(win);
    EXPECT_EQ(g_redraws_a, 2);
}

// Checks how a requested client rectangle is fitted to the 1024 x 768 screen. Asked for at (900,
// 700) with size 200 x 100, it moves to x = 1024 - 200 - 1 = 823 and y = 768 - 100 - 1 = 667.
// Centring works on the outer frame: 150 high becomes 26 + 1 + 150 + 1 = 178, so the top is (768 -
// 178) / 2 = 295 and the client starts 27 below, at 322.
TEST_F(Windows, FrameRules)
{
    struct Case {
        Rect client;
        long flags;
        Rect want;
    };
    const Case cases[] = {
        // A title bar of 26 and a thin border of 1 pushed inside the screen.
        {{0, 0, 200, 100}, WIN_TITLEBAR, {1, 27, 200, 100}},
        {{900, 700, 200, 100}, WIN_TITLEBAR, {823, 667, 200, 100}},
        {{0, 0, 400, 150}, WIN_TITLEBAR | WIN_CENTRED, {312, 322, 400, 150}},
        {{10, 10, 50, 50}, 0, {10, 10, 50, 50}},
        {{10, 10, 50, 50}, WIN_RESIZE, {10, 10, 50, 50}},
        {{-5, 0, 2000, 2000}, 0, {1, 1, 1022, 766}},  // cut to the screen
    };
    for (const Case& c : cases) {
        Window* w = window_new(app, c.client, "", c.flags);
        Rect r = window_get_rect(w);
        EXPECT_EQ(r.x, c.want.x) << c.client.x << "," << c.client.y << " flags " << c.flags;
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.width, c.want.width);
        EXPECT_EQ(r.height, c.want.height);
        window_delete(w);
    }
    Window* w = window_new(app, make_rect(0, 0, 10, 10), "", WIN_CLOSEBOX);
    EXPECT_EQ(w->flags & WIN_CLOSEBOX, 0) << "no close box without a title bar";
    // Move reads the position and leaves the size alone; resize reads the size and leaves the
    // position alone. The unused halves hold different values here so that mixing them up would
    // show.
    window_move(w, make_rect(300, 200, 1, 1));
    EXPECT_EQ(window_get_rect(w).x, 300);
    EXPECT_EQ(window_get_rect(w).width, 10);
    window_resize(w, make_rect(0, 0, 40, 30));
    EXPECT_EQ(window_get_rect(w).x, 300);
    EXPECT_EQ(window_get_rect(w).height, 30);
}

// The press by itself works the close box; no release is sent. Without a callback the window is
// hidden. With one, the callback decides, and since this one just sets a number the window stays
// shown.
TEST_F(Windows, CloseBoxRunsTheCloseCallbackOrHides)
{
    Rect close = scr_close_rect(win);
    PlatEvent ev;
    ev.kind = PE_MOUSE_DOWN;
    ev.x = close.x + 5;
    ev.y = close.y + 5;
    ev.button = 1;
    input_dispatch(app, ev);
    EXPECT_FALSE(window_is_shown(win));
    window_show(win);
    window_on_close(win, [](Window*) { g_chosen = 7; });
    input_dispatch(app, ev);
    EXPECT_EQ(g_chosen, 7);
    EXPECT_TRUE(window_is_shown(win));
}

// Modality here is made of two separate calls: disabling the parent, which stops its input, and
// making the child topmost, which keeps it above windows shown later.
TEST_F(Windows, ModalChildTakesTheInputAndStaysOnTop)
{
    window_on_mouse_down(win, [](Window*, int, Point) { g_chosen++; });
    Window* child = window_new(app, make_rect(50, 50, 300, 300), "", 0);
    window_show(child);
    window_enable(win, 0);
    window_set_topmost(child);
    Window* later = window_new(app, make_rect(0, 0, 50, 50), "", 0);
    window_show(later);
    EXPECT_EQ(scr_topmost(app), child) << "a topmost child stays above newer windows";
    // This point is (490, 390) on the screen: inside the main window, which ends at (500, 400),
    // and outside the child, which ends at 350. A missing callback is therefore due to the
    // disabling and not to the child being in the way.
    click(win, 390, 290);  // the main window's corner, outside the child
    EXPECT_EQ(g_chosen, 0);
    window_enable(win, 1);
    window_activate(win);
    window_delete(child);
    click(win, 390, 290);
    EXPECT_EQ(g_chosen, 1);
}

// Runs a box, answering it through the queue; the geometry is read from inside its loop.
struct BoxProbe {
    Rect rect{};
};
BoxProbe g_probe;

// Timer callback that fires inside the message box's own loop. The box is the newest window, so it
// is the last in the list. The timer is killed first so that it does not fire again, and hiding
// the box ends its loop with the default answer, 1.
void probe_box(Window* w, int)
{
    App* a = window_app(w);
    Window* box = a->windows.back();
    g_probe.rect = window_get_rect(box);
    window_kill_timer(w, 9);
    window_hide(box);
}

// The width stays 400 while the height follows the text: three words leave the least height of
// 150, 120 words land strictly between the limits, and 2000 words stop at 450.
TEST_F(Windows, MessageBoxGrowsToItsTextUpToFourHundred)
{
    struct Case {
        int words;
        int min_h, max_h;
    };
    const Case cases[] = {{3, 150, 150}, {120, 151, 449}, {2000, 450, 450}};
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < c.words; i++)
            text += "word ";
        g_probe = BoxProbe{};
        // The timer has to be set before the box opens, because app_message_box does not return
        // until the box is answered. The 10 puts the callback inside the box's loop.
        window_set_timer(win, 9, 10, probe_box);
        EXPECT_EQ(app_message_box(app, "Title", text.c_str()), 1);
        EXPECT_EQ(g_probe.rect.width, 400);
        EXPECT_GE(g_probe.rect.height, c.min_h) << c.words;
        EXPECT_LE(g_probe.rect.height, c.max_h) << c.words;
    }
}

// Answers count down from 1 in button order: first 1, second 0, third -1. Enter gives the first
// button and Escape the last, so Escape means -1 with three buttons and 0 with two.
TEST_F(Windows, MessageBoxButtonsKeysAndResults)
{
    struct Case {
        std::vector<std::string> buttons;
        int key;
        int want;
    };
    const Case cases[] = {
        {{"Yes", "No", "Cancel"}, KEY_ENTER, 1},
        {{"Yes", "No", "Cancel"}, KEY_ESCAPE, -1},
        {{"Yes", "No"}, KEY_ESCAPE, 0},
        {{"Okay"}, KEY_ENTER, 1},
    };
    for (const Case& c : cases) {
        PlatEvent ev;
        ev.kind = PE_KEY;
        ev.key = c.key;
        // Queued before the box exists; the box's loop takes it as its first key.
        app->queue.push_back(ev);
        EXPECT_EQ(msgbox_run(app, "Question", "Go on?", c.buttons), c.want);
    }
    EXPECT_TRUE(win->enabled) << "the windows take input again";
    EXPECT_EQ(app->windows.size(), 1u) << "the box is gone";
}

// The platform's beep, counted in place of the headless platform's silent one.
int g_beeps = 0;
void count_beep(Platform*) { g_beeps++; }
// Runs at exit in the death-test child. The child's counters do not reach the parent process, so
// the number is printed to the error stream, where the test's pattern looks for it.
void report_beeps() { std::fprintf(stderr, "beeps %d\n", g_beeps); }

// Two halves with opposite results: the error box beeps once and ends the process with code 2,
// while an ordinary message box returns without a beep. The pattern's (.|\n)* lets other lines
// stand between the message and the beep count.
TEST_F(Windows, ErrorBoxBeepsThenQuitsWithTwo)
{
    // The headless run has no one to press "Quit": the box ends with the input.
    EXPECT_EXIT(
        {
            app->plat->beep = count_beep;
            std::atexit(report_beeps);
            app_error_box(app, "Can't read resource 'clear.gif'");
        },
        ::testing::ExitedWithCode(2), "app: Can't read resource 'clear.gif'\n(.|\n)*beeps 1");
    // The child's changes did not touch this process, so the counter and the replaced beep
    // function are set up again here.
    g_beeps = 0;
    app->plat->beep = count_beep;
    // Filled in by position, so this line depends on the order of PlatEvent's fields; the key is
    // the seventh.
    app->queue.push_back(PlatEvent{PE_KEY, 0, 0, 0, 0, 0, KEY_ENTER, nullptr, nullptr});
    app_message_box(app, "Error", "No saved game file to load");
    EXPECT_EQ(g_beeps, 0) << "a message box is no error: no beep";
}

TEST_F(Windows, MessageBoxMiddleButtonByMouse)
{
    // A 400 x 150 box centred: client at (312, 322); "No" of three sits at x 160..240.
    PlatEvent ev;
    // The press lands at x 200 and y 130 in the box, the middle of the second button, and the
    // release follows at the same point. Second of three buttons means the answer 0.
    ev.kind = PE_MOUSE_DOWN;
    ev.x = 312 + 200;
    ev.y = 322 + 150 - 20;
    ev.button = 1;
    app->queue.push_back(ev);
    ev.kind = PE_MOUSE_UP;
    app->queue.push_back(ev);
    EXPECT_EQ(msgbox_run(app, "Question", "Go on?", {"Yes", "No", "Cancel"}), 0);
    // The close box, at the right of the title bar above the client area: the default 1.
    ev.kind = PE_MOUSE_DOWN;
    // This lands 390 across and 10 above the client area, on the title bar. The result is 1,
    // unlike Escape, which would give 0 with these two buttons.
    ev.x = 312 + 400 - 10;
    ev.y = 322 - 10;
    app->queue.push_back(ev);
    EXPECT_EQ(msgbox_run(app, "Question", "Go on?", {"Yes", "No"}), 1);
    EXPECT_EQ(app->windows.size(), 1u);
}

// The steps act on the same window in turn, so each expected number is a running total. Moving,
// resizing to the present size and resizing a maximised window must leave the total as it was.
TEST_F(Windows, ResizeCallbackRunsWhenTheClientSizeChanges)
{
    window_on_resize(win, [](Window*) { g_ticks++; });
    struct Step {
        const char* what;
        void (*act)(Window*);
        int calls;  // resize callbacks so far
    };
    const Step steps[] = {
        {"move", [](Window* w) { window_move(w, make_rect(10, 10, 0, 0)); }, 0},
        {"resize", [](Window* w) { window_resize(w, make_rect(0, 0, 300, 200)); }, 1},
        {"same size", [](Window* w) { window_resize(w, make_rect(0, 0, 300, 200)); }, 1},
        {"maximise", [](Window* w) { window_show_maximised(w); }, 2},
        {"resize when maximised", [](Window* w) { window_resize(w, make_rect(0, 0, 200, 100)); },
         2},
    };
    for (const Step& s : steps) {
        s.act(win);
        EXPECT_EQ(g_ticks, s.calls) << s.what;
    }
}

// The handles stand where native ones would: cast back, they are the toolkit's objects,
// so text in a colour can be drawn through them.
TEST_F(Windows, NativeHandlesAreTheToolkitsOwnObjects)
{
    EXPECT_EQ(static_cast<App*>(app_instance(app)), app);
    EXPECT_EQ(static_cast<Window*>(window_handle(win)), win);
    Graphics* g = gfx_on_window(win);
    Font* f = font_new(app, "SERIF", FONT_BOLD, 24);
    ASSERT_NE(f, nullptr);
    Graphics* dev = static_cast<Graphics*>(gfx_device(g));
    EXPECT_EQ(dev, g);
    EXPECT_EQ(static_cast<Font*>(font_handle(f)), f);
    gfx_set_font(dev, static_cast<Font*>(font_handle(f)));
    const Colour red = make_rgb(200, 0, 0);
    gfx_set_color(dev, red);
    gfx_draw_string(dev, 10, 10, "MMMM", 4);
    int painted = 0;
    // The rows run from 10 to 33, the 24 of the font's size, and the columns cover the measured
    // width of the text. Pixels of exactly the chosen red are counted.
    for (int y = 10; y < 34; y++)
        for (int x = 10; x < 10 + font_width(f, "MMMM", 4); x++)
            painted += pixel(win, x, y) == red;
    EXPECT_GT(painted, 40);
    gfx_delete(g);
    font_delete(f);
}

// An owed picture fills (10, 10, 40, 40) red; the calls it had, drawn and dropped.
int g_owed_drawn = 0;
int g_owed_dropped = 0;
// A draw of 0 means that the picture is given up and must not be painted; otherwise it is painted
// now. The fill uses the ordinary drawing calls on the very area that was owed, and the tests
// still expect a single call.
void owed_red(Window* w, int draw)
{
    if (!draw) {
        g_owed_dropped++;
        return;
    }
    g_owed_drawn++;
    Graphics* g = gfx_on_window(w);
    gfx_set_color(g, make_rgb(255, 0, 0));
    gfx_fill_rect(g, make_rect(10, 10, 40, 40));
    gfx_delete(g);
}

// Reads the backing store directly, with no toolkit call that might settle an owed picture just by
// looking. No menu bar offset is added; the windows read here have no bar.
Colour client_pixel(Window* w, int x, int y) { return w->store[size_t(y) * w->store_w + x]; }

// A picture owed to a window is drawn late, when something needs those pixels, or dropped when a
// full repaint would cover it. The two sample points tell the order: (20, 20) lies in the picture
// alone, while (45, 45) is also covered by the draw or paint of (40, 40, 20, 20), which must end
// up on top.
TEST_F(Windows, AnOwedPictureLandsUnderWhatComesNextOrIsDroppedUnseen)
{
    const Colour red = make_rgb(255, 0, 0), green = make_rgb(0, 255, 0);
    auto fill_green = [&](Rect r) {
        Graphics* g = gfx_on_window(win);
        gfx_set_color(g, green);
        gfx_fill_rect(g, r);
        gfx_delete(g);
    };
    const struct {
        const char* what;
        std::function<void()> next;
        int drawn, dropped;
        Colour at_20, at_45;  // what (20, 20) and (45, 45) show after it
    } cases[] = {
        {"a draw into its area", [&] { fill_green(make_rect(40, 40, 20, 20)); }, 1, 0, red, green},
        {"a draw clipped away from it, then a screenshot",
         [&] {
             Graphics* g = gfx_on_window(win);
             gfx_set_clip(g, make_rect(60, 0, 100, 100));
             gfx_fill_rect(g, make_rect(0, 0, 200, 200));
             gfx_delete(g);
             EXPECT_EQ(g_owed_drawn, 0) << "drawn for a draw that cannot reach it";
             std::vector<Colour> shot(size_t(SCREEN_W) * SCREEN_H);
             scr_snapshot(app, shot.data());
         },
         1, 0, red, red},
        {"a screenshot",
         [&] {
             std::vector<Colour> shot(size_t(SCREEN_W) * SCREEN_H);
             scr_snapshot(app, shot.data());
             const Point p = screen_of(win, 20, 20);
             EXPECT_EQ(shot[size_t(p.y) * SCREEN_W + p.x], red) << "the screenshot shows it";
         },
         1, 0, red, red},
        {"a copy from the window",
         [&] {
             Bitmap* b = bitmap_new(win, 60, 60);
             Graphics* dst = gfx_on_bitmap(b);
             Graphics* src = gfx_on_window(win);
             gfx_copy_rect(dst, make_point(0, 0), src, make_rect(0, 0, 60, 60));
             // The bitmap is 60 pixels wide, so this index is the pixel at (20, 20), inside the
             // owed area.
             EXPECT_EQ(b->pixels[20 * 60 + 20], red) << "the copy holds it";
             gfx_delete(src);
             gfx_delete(dst);
             bitmap_delete(b);
         },
         1, 0, red, red},
        {"a paint of part of the window", [&] { paint_window(win, make_rect(40, 40, 20, 20)); }, 1,
         0, red, cv_solid(win->bg)},
        {"a paint of the whole window", [&] { window_redraw(win); }, 0, 1, cv_solid(win->bg),
         cv_solid(win->bg)},
    };
    for (const auto& k : cases) {
        // A full repaint brings back the plain background, so that colours left by the previous
        // case cannot satisfy this one.
        window_redraw(win);
        g_owed_drawn = g_owed_dropped = 0;
        window_owe_draw(win, make_rect(10, 10, 40, 40), owed_red);
        EXPECT_EQ(g_owed_drawn, 0) << k.what << ": drawn before anything needs it";
        k.next();
        EXPECT_EQ(g_owed_drawn, k.drawn) << k.what;
        EXPECT_EQ(g_owed_dropped, k.dropped) << k.what;
        EXPECT_EQ(client_pixel(win, 20, 20), k.at_20) << k.what;
        EXPECT_EQ(client_pixel(win, 45, 45), k.at_45) << k.what;
        // Owed once: whatever comes after finds nothing more to draw.
        fill_green(make_rect(11, 11, 1, 1));
        EXPECT_EQ(g_owed_drawn + g_owed_dropped, 1) << k.what;
    }
    // A second picture owed replaces the first, and is drawn for a draw into either area.
    g_owed_drawn = g_redraws_b = 0;
    window_owe_draw(win, make_rect(10, 10, 40, 40), owed_red);
    window_owe_draw(win, make_rect(200, 200, 10, 10), [](Window*, int) { g_redraws_b++; });
    // The point (11, 11) is inside the first picture's area and far from the second's at (200,
    // 200). The second is drawn all the same, so the replacing picture must answer for both areas.
    fill_green(make_rect(11, 11, 1, 1));
    EXPECT_EQ(g_owed_drawn, 0);
    EXPECT_EQ(g_redraws_b, 1);
    Window* other = window_new(app, make_rect(600, 100, 100, 100), "Other", 0);
    window_show(other);
    g_owed_drawn = g_owed_dropped = 0;
    window_owe_draw(other, make_rect(10, 10, 40, 40), owed_red);
    window_delete(other);
    EXPECT_EQ(g_owed_dropped, 1) << "a deleted window's picture is dropped";
    EXPECT_EQ(g_owed_drawn, 0);
}

// Text, lines and fills beside an owed picture leave it owed; one that reaches it (text
// running over its rectangle too) has it drawn first and lands over it.
TEST_F(Windows, OnlyADrawThatReachesAnOwedPictureDrawsItFirst)
{
    const Colour red = make_rgb(255, 0, 0), green = make_rgb(0, 255, 0);
    const struct {
        const char* what;
        std::function<void(Graphics*)> draw;
        int drawn;
    } cases[] = {
        {"a fill beside it", [](Graphics* g) { gfx_fill_rect(g, make_rect(60, 10, 40, 40)); }, 0},
        {"a fill over it", [](Graphics* g) { gfx_fill_rect(g, make_rect(45, 20, 40, 5)); }, 1},
        {"a line beside it",
         [](Graphics* g) { gfx_draw_line(g, make_point(60, 0), make_point(90, 60)); }, 0},
        {"a line across it",
         [](Graphics* g) { gfx_draw_line(g, make_point(0, 0), make_point(60, 60)); }, 1},
        {"text below it",
         [](Graphics* g) { gfx_draw_text(g, make_rect(0, 90, 200, 20), 0, "Panel line", -1); }, 0},
        {"text in it",
         [](Graphics* g) { gfx_draw_text(g, make_rect(12, 20, 36, 20), 0, "WWW", -1); }, 1},
        {"text running into it from the right",
         [](Graphics* g) { gfx_draw_text(g, make_rect(52, 20, 2, 20), TEXT_RIGHT, "WWW", -1); }, 1},
    };
    for (const auto& k : cases) {
        window_redraw(win);
        // Cleared after the repaint, not before: a case that left its picture owed has it dropped
        // by that repaint, and the drop must not count towards this case.
        g_owed_drawn = g_owed_dropped = 0;
        window_owe_draw(win, make_rect(10, 10, 40, 40), owed_red);
        Graphics* g = gfx_on_window(win);
        gfx_set_color(g, green);
        k.draw(g);
        gfx_delete(g);
        EXPECT_EQ(g_owed_drawn, k.drawn) << k.what;
        if (k.drawn == 0)
            continue;
        // Red left in the area shows that the picture was drawn, and green that the new draw came
        // after it; the other order would have covered the green.
        int reds = 0, greens = 0;
        for (int y = 10; y < 50; y++)
            for (int x = 10; x < 50; x++) {
                const Colour c = client_pixel(win, x, y);
                reds += c == red;
                greens += c == green;
            }
        EXPECT_GT(reds, 0) << k.what;
        EXPECT_GT(greens, 0) << k.what << ": drawn over the owed picture";
    }
}

// A timer of 300 watched for 1000 fires at 300, 600 and 900, hence three ticks. The loop ends
// because handling events moves the app's clock on; after the kill, a hundred more events must
// bring no tick.
TEST_F(Windows, TimerStepsOnVirtualTime)
{
    window_set_timer(win, 1, 300, tick);
    uint32_t start = app_ticks(app);
    while (app_ticks(app) - start < 1000)
        ASSERT_EQ(app_do_event(app), 1);
    EXPECT_EQ(g_ticks, 3);
    window_kill_timer(win, 1);
    for (int i = 0; i < 100; i++)
        app_do_event(app);
    EXPECT_EQ(g_ticks, 3);
}

// The clock moves by exactly the delay asked for, and a press that was waiting is still in the
// queue afterwards. The next app_do_event delivers it, which shows that it was held back and not
// lost.
TEST_F(Windows, DelayAdvancesTheClockAndDispatchesNothing)
{
    window_on_mouse_down(win, [](Window*, int, Point) { g_chosen++; });
    PlatEvent ev;
    ev.kind = PE_MOUSE_DOWN;
    ev.x = win->client.x + 5;
    ev.y = win->client.y + 5;
    ev.button = 1;
    app->queue.push_back(ev);
    uint32_t t = app_ticks(app);
    app_delay(app, 250);
    EXPECT_EQ(app_ticks(app) - t, 250u);
    EXPECT_EQ(g_chosen, 0);
    EXPECT_EQ(app->queue.size(), 1u);
    EXPECT_EQ(app_do_event(app), 1);
    EXPECT_EQ(g_chosen, 1);
}

// The quit event is read by the message box's loop, inside a timer callback, inside the main loop.
// The process must end there with code 0; were the box to return, the exit with 5 would give it
// away.
TEST_F(Windows, QuitInsideANestedLoopEndsTheProgramAtOnce)
{
    EXPECT_EXIT(
        {
            window_set_timer(win, 1, 10, [](Window* w, int) {
                // Killed before the box opens, since the box runs a loop of its own in which this
                // timer could fire again and open another.
                window_kill_timer(w, 1);
                PlatEvent q;
                q.kind = PE_QUIT;
                window_app(w)->queue.push_back(q);
                app_message_box(window_app(w), "Modal", "waiting");
                std::exit(5);  // never reached
            });
            for (;;)
                app_do_event(app);
        },
        ::testing::ExitedWithCode(0), "");
}

// The program's release, counted with the windows it still finds.
int g_releases = 0;
size_t g_windows_at_release = 0;
// Records how many windows are left when the release runs. A count above zero shows that it ran
// before they were deleted, while it could still use them.
void count_release(App* a)
{
    g_releases++;
    g_windows_at_release = a->windows.size();
}
void report_releases()
{
    std::fprintf(stderr, "releases %d windows %zu\n", g_releases, g_windows_at_release);
}

void quit_in_a_box(Window* w, int)
{
    window_kill_timer(w, 1);
    PlatEvent q;
    q.kind = PE_QUIT;
    window_app(w)->queue.push_back(q);
    app_message_box(window_app(w), "Modal", "waiting");
}

// The release must run once, with the windows still there, whichever way the program ends. Leaving
// from inside a message box finds two windows, the main one and the open box; the error box has
// gone by then, so that way reports one.
TEST_F(Windows, TheReleaseRunsOnceBeforeTheWindowsGoOnEveryWayOut)
{
    struct Way {
        const char* name;
        void (*end)(App*);
        int code;
        const char* report;
    } ways[] = {
        {"app_exit", [](App* a) { app_exit(a, 4); }, 4, "releases 1 windows 1"},
        {"app_error_box", [](App* a) { app_error_box(a, "Failed"); }, 2, "releases 1 windows 1"},
        {"the input ends in a nested loop",
         [](App* a) {
             window_set_timer(a->windows[0], 1, 10, quit_in_a_box);
             for (;;)
                 app_do_event(a);
         },
         0, "releases 1 windows 2"},
    };
    // The ways run in separate child processes, so the counts start at zero for each and the
    // parent's count is still untouched when app_delete is tried below.
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        EXPECT_EXIT(
            {
                app_on_exit(app, count_release);
                std::atexit(report_releases);
                w.end(app);
            },
            ::testing::ExitedWithCode(w.code), w.report);
    }
    app_on_exit(app, count_release);
    app_delete(app);
    // TearDown passes this pointer to app_delete as well, so it is cleared to keep the app from
    // being deleted twice.
    app = nullptr;
    EXPECT_EQ(g_releases, 1) << "the ordinary way out, app_delete";
    EXPECT_EQ(g_windows_at_release, 1u);
}

// Fonts with the same family text, style and size are one object with a count of its users. Two
// requests for bold SERIF 24 add one entry to the list, and it takes two deletes to remove it.
TEST_F(Windows, FontsAreSharedAndCounted)
{
    int before = int(app->fonts.size());
    Font* a = font_new(app, "SERIF", FONT_BOLD, 24);
    ASSERT_NE(a, nullptr);
    Font* b = font_new(app, "SERIF", FONT_BOLD, 24);
    EXPECT_EQ(a, b);
    EXPECT_EQ(int(app->fonts.size()), before + 1);
    Font* c = font_new(app, "SERIF", 0, 24);
    EXPECT_NE(c, a) << "bold is part of the key";
    Font* d = font_new(app, "serif", FONT_BOLD, 24);
    EXPECT_NE(d, a) << "family names compare as exact text";
    font_delete(b);
    // What remains here is a, still held once, and c. The lower-case family may not be found, in
    // which case d is null and adds no entry.
    EXPECT_EQ(int(app->fonts.size()), before + 2 + (d != nullptr));
    EXPECT_EQ(font_height(a), 24) << "one delete leaves it usable";
    EXPECT_GT(font_width(a, "Sov Turn 1", -1), 0);
    font_delete(a);
    font_delete(c);
    font_delete(d);
    EXPECT_EQ(int(app->fonts.size()), before);
}

// The height asked for is the height of a line, not of the letters: the result may be the size
// itself or one less, so 24 gives 24 or 23. Text laid out by font size depends on this.
TEST_F(Windows, FontSizeIsTheLineHeight)
{
    const char* families[] = {"SERIF", "ARIAL"};
    const int sizes[] = {72, 48, 32, 28, 24, 22, 20, 18, 16, 14, 12, 8};
    for (const char* fam : families) {
        for (int size : sizes) {
            Font* f = font_new(app, fam, FONT_BOLD, size);
            ASSERT_NE(f, nullptr) << fam << " " << size;
            EXPECT_LE(font_height(f), size) << fam << " " << size;
            EXPECT_GE(font_height(f), size - 1) << fam << " " << size;
            font_delete(f);
        }
    }
    Font* big = font_new(app, "ARIAL", FONT_BOLD, 48);
    EXPECT_LT(font_width(big, "Sov Turn 1", -1), 240) << "fits the caption box";
    font_delete(big);
    EXPECT_EQ(font_new(app, "NoSuchFamilyAnywhere", FONT_FROM_FILE, 12), nullptr);
}

// The default font is opened at the first request and the same object is returned after that.
// Asking for no family at size 16 finds that object too, because it goes through the same sharing.
TEST_F(Windows, DefaultFontIsUnifontSixteen)
{
    EXPECT_EQ(app->default_font, nullptr) << "opened only when first asked for";
    Font* f = font_default(app);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(font_default(app), f);
    EXPECT_EQ(f->family, "unifont");
    EXPECT_EQ(font_height(f), 16);
    EXPECT_EQ(font_new(app, nullptr, 0, 16), f) << "no family means unifont";
    // Gives back the use that the font_new call above added.
    font_delete(f);
}

// Separate from Windows because the calls tested here need no app or window.
struct Memory : ::testing::Test {};

// Zero and negative sizes yield null instead of a block, so a caller must not take null to mean
// that memory ran out; that case ends the process.
TEST_F(Memory, AllocationRules)
{
    EXPECT_EQ(app_alloc(0), nullptr);
    EXPECT_EQ(app_zalloc(-4), nullptr);
    unsigned char* p = static_cast<unsigned char*>(app_zalloc(64));
    for (int i = 0; i < 64; i++)
        ASSERT_EQ(p[i], 0);
    app_free(p);
    app_free(nullptr);
}

// Populating maps a block's pages and leaves what it holds, at any alignment and size.
TEST_F(Memory, PopulatingKeepsTheBlockAndMapsItsPages)
{
    const long page = sysconf(_SC_PAGESIZE);
    for (long size : {page * 256 + 123, page * 3, long(1000)}) {
        SCOPED_TRACE(size);
        unsigned char* p = static_cast<unsigned char*>(app_alloc(size + 1));
        for (long i = 0; i <= size; i++)
            p[i] = static_cast<unsigned char>(i * 7);
        app_populate(p + 1, size);
        for (long i = 0; i <= size; i++)
            ASSERT_EQ(p[i], static_cast<unsigned char>(i * 7)) << i;
        app_free(p);
    }
    // A null block must be accepted whatever size comes with it.
    app_populate(nullptr, page * 1024);
    // A fresh zeroed block is resident after it, and still zero.
    const long size = page * 512;
    unsigned char* z = static_cast<unsigned char*>(app_zalloc(size));
    app_populate(z, size);
    // mincore needs an address on a page boundary, so the start is rounded up: with pages of 4096,
    // an address ending in 0x010 moves to the next one ending in 0x000. Up to a page is lost at
    // the front, so 511 of the 512 pages are asked about.
    auto* first = reinterpret_cast<unsigned char*>(
        (reinterpret_cast<uintptr_t>(z) + uintptr_t(page) - 1) & ~uintptr_t(page - 1));
    std::vector<unsigned char> in(size_t(size / page), 0);
    ASSERT_EQ(mincore(first, size_t(size - page), in.data()), 0);
    // The low bit of an entry says that the page is in memory. The last entry is skipped because
    // mincore was asked for one page fewer than the vector holds.
    long resident = 0;
    for (size_t i = 0; i + 1 < in.size(); i++)
        resident += in[i] & 1;
#ifdef MADV_POPULATE_WRITE
    // Checked where the system headers define this advice; elsewhere the contents are still
    // checked below.
    EXPECT_EQ(resident, long(in.size()) - 1);
#endif
    for (long i = 0; i < size; i++)
        ASSERT_EQ(z[i], 0) << i;
    app_free(z);
}

// The request of 2 to the power 50 bytes is far more than can be granted, so the allocator must
// write its message to apperror.txt in the current directory and exit with 1.
TEST_F(Memory, RunningOutWritesAppErrorAndExitsOne)
{
    // Both allocators write the same line: the cleared block is an app_alloc block.
    for (int zeroed = 0; zeroed < 2; zeroed++) {
        SCOPED_TRACE(zeroed ? "app_zalloc" : "app_alloc");
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array,
        // made afresh for each round.
        char dir[] = "/tmp/vm_mem_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        EXPECT_EXIT(
            {
                if (chdir(dir) != 0)
                    std::exit(9);
                if (zeroed)
                    app_zalloc(1L << 50);
                else
                    app_alloc(1L << 50);
            },
            ::testing::ExitedWithCode(1), "");
        std::ifstream in(std::string(dir) + "/apperror.txt");
        std::stringstream all;
        all << in.rdbuf();
        // rfind with position 0 can match at the start alone, so this checks that the file begins
        // with the message and lets more text follow.
        EXPECT_EQ(all.str().rfind("app_alloc: ran out of memory.\n", 0), 0u) << all.str();
    }
}

// Without an app the message still reaches the error stream with the same "app: " prefix, and the
// exit code is 2 as it is with one.
TEST_F(Memory, ErrorBoxWithoutAnAppWritesTheStreamAndExitsTwo)
{
    EXPECT_EXIT(app_error_box(nullptr, "Program requires 1024x768x16 bits screen resolution!"),
                ::testing::ExitedWithCode(2),
                "app: Program requires 1024x768x16 bits screen resolution!");
}

// With a null app the call still returns an answer: 1, the value of the first button.
TEST_F(Memory, ConsoleMessageBoxWithoutAnApp)
{
    EXPECT_EQ(msgbox_run(nullptr, "T", "M", {"Okay"}), 1);
}

}  // namespace
