// Mouse routing, the mouse holder, button values, radio groups and scroll bars.
#include <string>
#include <vector>

#include "tk_fixture.h"
#include "toolkit/controls.h"

namespace {

// Sends made-up mouse events to a window and checks who receives them: a control, the window's own
// callbacks or nobody. The callbacks write to the global g_seen, which the fixture clears before a
// test of its own starts, and the tests then compare its counts with the state of the controls.
// Scroll bar tests also work out thumb sizes and values in pixels, and one of them runs the real
// event loop to let a timer fire.
struct Seen {
    int downs = 0;
    int ups = 0;
    // Stays at -1 until a press reaches the window, so a missing press cannot pass for one at (0,
    // 0).
    Point at{-1, -1};
    int buttons = -1;
    int actions = 0;
    std::vector<Control*> acted;
};
// The callbacks take no user data, so they can report only through a global.
Seen g_seen;

void on_down(Window*, int buttons, Point p)
{
    g_seen.downs++;
    g_seen.at = p;
    g_seen.buttons = buttons;
}
void on_up(Window*, int, Point) { g_seen.ups++; }
void on_action(Control* c)
{
    g_seen.actions++;
    g_seen.acted.push_back(c);
}
// Leaves the control out of g_seen.acted, because that pointer would dangle as soon as the control
// is deleted.
void delete_self(Control* c)
{
    g_seen.actions++;
    control_delete(c);
}

struct Controls : TkFixture {
    void SetUp() override
    {
        TkFixture::SetUp();
        // The record outlives a test; without this reset the counts of one test would carry into
        // the next.
        g_seen = Seen{};
        window_on_mouse_down(win, on_down);
        window_on_mouse_up(win, on_up);
    }
};

TEST_F(Controls, ClickOnControlNeverReachesWindowButBesideItDoesInClientCoordinates)
{
    button_new(win, make_rect(10, 10, 80, 30), "OK", on_action);
    menubar_new(win);  // client coordinates start below the menu bar
    click(win, 20, 20);
    EXPECT_EQ(g_seen.downs, 0);
    EXPECT_EQ(g_seen.actions, 1);
    // This point is beside the button, which covers 10..89 by 10..39. The callback must get the
    // same 200, 150 although the menu bar now takes up the top of the window.
    click(win, 200, 150);
    EXPECT_EQ(g_seen.downs, 1);
    EXPECT_EQ(g_seen.at.x, 200);
    EXPECT_EQ(g_seen.at.y, 150);
}

// Every window callback, as "kind buttons x y".
std::vector<std::string> g_log;
// All four kinds go into one list, so the comparison checks their order as well as their values.
void log_event(const char* kind, int buttons, Point p)
{
    g_log.push_back(std::string(kind) + " " + std::to_string(buttons) + " " + std::to_string(p.x) +
                    " " + std::to_string(p.y));
}

TEST_F(Controls, WindowCallbacksTellMovesDragsAndReleasesApart)
{
    g_log.clear();
    window_on_mouse_down(win, [](Window*, int b, Point p) { log_event("down", b, p); });
    window_on_mouse_up(win, [](Window*, int b, Point p) { log_event("up", b, p); });
    window_on_mouse_drag(win, [](Window*, int b, Point p) { log_event("drag", b, p); });
    window_on_mouse_move(win, [](Window*, int b, Point p) { log_event("move", b, p); });
    send(PE_MOUSE_MOVE, win, 20, 30);
    send(PE_MOUSE_DOWN, win, 40, 50, 1, 1);
    // The drags report 2, the value of the press made with Shift, while the release works out its
    // own value: button 1 without Shift gives 1.
    send(PE_MOUSE_MOVE, win, 45, 60);
    send(PE_MOUSE_MOVE, win, 450, 350);  // beyond the window: the press keeps its window
    send(PE_MOUSE_UP, win, 450, 350, 1, 0);
    send(PE_MOUSE_MOVE, win, 450, 350);  // beyond the window, no button: nobody's
    send(PE_MOUSE_MOVE, win, 30, 40);
    const std::vector<std::string> want = {"move 0 20 30",   "down 2 40 50", "drag 2 45 60",
                                           "drag 2 450 350", "up 1 450 350", "move 0 30 40"};
    EXPECT_EQ(g_log, want);
}

TEST_F(Controls, NewestControlIsHitFirst)
{
    Control* old = button_new(win, make_rect(10, 10, 80, 30), "old", on_action);
    Control* top = button_new(win, make_rect(50, 10, 80, 30), "new", on_action);
    // x = 60 lies in both buttons (10..89 and 50..129) and must go to the later one; x = 20 lies
    // in the older one alone.
    click(win, 60, 20);
    ASSERT_EQ(g_seen.acted.size(), 1u);
    EXPECT_EQ(g_seen.acted[0], top);
    click(win, 20, 20);
    ASSERT_EQ(g_seen.acted.size(), 2u);
    EXPECT_EQ(g_seen.acted[1], old);
}

TEST_F(Controls, ButtonValuesFollowShiftCtrlAndHeldButtons)
{
    struct Case {
        int button, shift, ctrl, want;
    };
    // Button 1 counts as 1, with Shift as 2, with Ctrl as 4, and with both as 2 + 4 = 6. Buttons 2
    // and 3 give 2 and 4 by themselves.
    const Case cases[] = {
        {1, 0, 0, 1}, {1, 1, 0, 2}, {1, 0, 1, 4}, {1, 1, 1, 6}, {2, 0, 0, 2}, {3, 0, 0, 4},
    };
    for (const Case& c : cases) {
        click(win, 30, 40, c.button, c.shift, c.ctrl);
        EXPECT_EQ(g_seen.buttons, c.want)
            << "button " << c.button << " shift " << c.shift << " ctrl " << c.ctrl;
    }
    // The first argument is a set of held buttons, not a button number: bits 1 and 4 together stay
    // 5.
    EXPECT_EQ(input_buttons_value(1 | 4, 0, 0), 5);
}

TEST_F(Controls, HolderKeepsThePressAndActionRunsOnlyOnReleaseOverTheButton)
{
    button_new(win, make_rect(10, 10, 80, 30), "OK", on_action);
    send(PE_MOUSE_DOWN, win, 20, 20);
    send(PE_MOUSE_MOVE, win, 200, 200);
    send(PE_MOUSE_UP, win, 200, 200);
    EXPECT_EQ(g_seen.actions, 0);
    EXPECT_EQ(g_seen.ups, 0);  // the release went to the holder, not the window
    // A release away from the button runs no action but must still free the holder, or later
    // events would keep going to this button.
    EXPECT_EQ(win->holder, nullptr);
    send(PE_MOUSE_DOWN, win, 20, 20);
    send(PE_MOUSE_MOVE, win, 200, 200);
    send(PE_MOUSE_MOVE, win, 30, 25);
    // With a second button down, releasing it is not the end of the press. The action waits for
    // the last release, here that of button 1.
    send(PE_MOUSE_DOWN, win, 30, 25, 3);
    send(PE_MOUSE_UP, win, 30, 25, 3);
    EXPECT_EQ(g_seen.actions, 0) << "a button is still held";
    send(PE_MOUSE_UP, win, 30, 25, 1);
    EXPECT_EQ(g_seen.actions, 1);
}

// The toolkit must not touch a control after its action returns, since the action may have freed
// it. The second click then lands on the bare window, which is why it counts one press.
TEST_F(Controls, ActionMayDeleteItsOwnControl)
{
    button_new(win, make_rect(10, 10, 80, 30), "Gone", delete_self);
    click(win, 20, 20);
    EXPECT_EQ(g_seen.actions, 1);
    EXPECT_TRUE(win->controls.empty());
    click(win, 20, 20);
    EXPECT_EQ(g_seen.downs, 1);
}

TEST_F(Controls, CheckBoxFlipsThenActs)
{
    Control* c = check_box_new(win, make_rect(10, 10, 120, 20), "Box", on_action);
    click(win, 15, 15);
    EXPECT_TRUE(control_is_checked(c));
    click(win, 15, 15);
    EXPECT_FALSE(control_is_checked(c));
    EXPECT_EQ(g_seen.actions, 2);
}

TEST_F(Controls, RadioGroupRules)
{
    Control* a = radio_button_new(win, make_rect(10, 10, 120, 20), "A",
                                  on_action);  // makes its own group
    // B joins the group that A made for itself, while C joins the one from radio_group_new. So
    // selecting B unchecks A and leaves C checked.
    Control* b = radio_button_new(win, make_rect(10, 40, 120, 20), "B", on_action);
    radio_group_new(win);
    Control* c = radio_button_new(win, make_rect(10, 70, 120, 20), "C", on_action);
    control_check(a);
    EXPECT_EQ(g_seen.actions, 0) << "control_check runs no action";
    control_check(c);
    EXPECT_TRUE(control_is_checked(a)) << "another group leaves A alone";
    click(win, 15, 15);
    EXPECT_EQ(g_seen.actions, 0) << "the selected button runs no action";
    click(win, 15, 45);
    EXPECT_EQ(g_seen.actions, 1);
    EXPECT_FALSE(control_is_checked(a)) << "A was checked with control_check and is unchecked";
    EXPECT_TRUE(control_is_checked(b));
    EXPECT_TRUE(control_is_checked(c));
}

// The group goes first, so the button must not keep a pointer to it: both the click and the later
// delete would follow it.
TEST_F(Controls, DeletingAGroupLeavesItsButtonsSafe)
{
    Control* g = radio_group_new(win);
    Control* a = radio_button_new(win, make_rect(10, 10, 120, 20), "A", on_action);
    control_delete(g);
    click(win, 15, 15);
    EXPECT_TRUE(control_is_checked(a));
    control_delete(a);
}

Control* g_recheck = nullptr;
int g_paints = 0;

// The callback changes a control and asks for a redraw while the window is being painted. Both
// requests must be absorbed, so one window_redraw gives one paint; the click then adds three,
// making four.
TEST_F(Controls, RedrawThatChecksAControlOrAsksForARedrawDoesNotRecurse)
{
    g_recheck = radio_button_new(win, make_rect(10, 10, 120, 20), "A", on_action);
    g_paints = 0;
    window_on_redraw(win, [](Window* w, Graphics*) {
        g_paints++;
        control_check(g_recheck);
        window_redraw(w);
    });
    window_redraw(win);
    EXPECT_EQ(g_paints, 1);
    EXPECT_TRUE(control_is_checked(g_recheck));
    click(win, 15,
          15);  // press, release and check repaint the transparent button through the window
    EXPECT_EQ(g_paints, 4);
}

// Values outside 0..20 are pulled to the nearest end rather than refused, and setting a value from
// code runs no action.
TEST_F(Controls, ScrollBarClampsItsValue)
{
    Control* s = scroll_bar_new(win, make_rect(300, 0, 16, 200), 20, 5, on_action);
    control_set_value(s, 99);
    EXPECT_EQ(control_get_value(s), 20);
    control_set_value(s, -3);
    EXPECT_EQ(control_get_value(s), 0);
    EXPECT_EQ(g_seen.actions, 0);
}

TEST_F(Controls, ScrollBarThumbLength)
{
    struct Case {
        int length, maximum, page, want;
    };
    // Two arrows of 12 pixels leave length - 24 as the track, and the thumb gets track * page /
    // (maximum + page). For 1000 and 10 that is 200 * 10 / 1010 = 1, raised to 12. With length 30
    // the track is only 6, which caps the thumb below that minimum.
    const Case cases[] = {
        {224, 100, 100, 100},  // (224 - 24) * 100 / 200
        {224, 1000, 10, 12},   // never under 12
        {124, 0, 10, 100},     // nothing to scroll: the whole track
        {30, 10, 10, 6},       // a track shorter than 12 pixels
    };
    for (const Case& c : cases) {
        Control* s = scroll_bar_new(win, make_rect(0, 0, 16, c.length), c.maximum, c.page, nullptr);
        EXPECT_EQ(ctl_scroll_geom(s).thumb_len, c.want)
            << c.length << " " << c.maximum << " " << c.page;
        EXPECT_TRUE(ctl_scroll_geom(s).vertical);
        control_delete(s);
    }
    Control* h = scroll_bar_new(win, make_rect(0, 0, 200, 16), 10, 10, nullptr);
    EXPECT_FALSE(ctl_scroll_geom(h).vertical);
    // A bar 20 pixels long has no room for two arrows of 12, so they shrink to half its length.
    Control* tiny = scroll_bar_new(win, make_rect(0, 50, 16, 20), 10, 10, nullptr);
    EXPECT_EQ(ctl_scroll_geom(tiny).arrow, 10);
}

TEST_F(Controls, ScrollBarArrowsTroughAndThumbDrag)
{
    // The track is 200 pixels and the thumb 100, so the thumb can travel 100 pixels for 100
    // values: one pixel is one step.
    Control* s = scroll_bar_new(win, make_rect(300, 0, 16, 224), 100, 100, on_action);
    click(win, 305, 220);  // lower arrow
    EXPECT_EQ(control_get_value(s), 1);
    click(win, 305, 5);  // upper arrow
    click(win, 305, 5);  // already at 0: no change, no action
    EXPECT_EQ(control_get_value(s), 0);
    EXPECT_EQ(g_seen.actions, 2);
    click(win, 305, 180);  // trough below the thumb (12..112)
    EXPECT_EQ(control_get_value(s), 100);
    // Drag the thumb (now 112..212) back to the top and past it.
    send(PE_MOUSE_DOWN, win, 305, 150);
    // The drag is measured from where the thumb was pressed: 150 to 100 is 50 pixels up, so 100
    // becomes 50. Going on to -50 would give -100 and is held at 0.
    send(PE_MOUSE_MOVE, win, 305, 100);
    EXPECT_EQ(control_get_value(s), 50);
    send(PE_MOUSE_MOVE, win, 305, -50);
    send(PE_MOUSE_UP, win, 305, -50);
    EXPECT_EQ(control_get_value(s), 0);
    EXPECT_EQ(g_seen.downs, 0);
}

TEST_F(Controls, HoldingAnArrowRepeatsItsStep)
{
    Control* s = scroll_bar_new(win, make_rect(300, 0, 16, 224), 100, 10, on_action);
    send(PE_MOUSE_MOVE, win, 305, 220);
    send(PE_MOUSE_DOWN, win, 305, 220);
    EXPECT_EQ(control_get_value(s), 1);
    uint32_t t = app_ticks(app);
    // The repeats come from a timer, so they happen only while events are being handled here.
    while (app_ticks(app) - t < 1000)
        ASSERT_EQ(app_do_event(app), 1);
    int held = control_get_value(s);
    // The press itself gives 1, so 9 to 14 means 8 to 13 repeats. Thirteen take 780 ms, which
    // leaves about 220 ms for the pause.
    EXPECT_GE(held, 9) << "a pause, then a step every 60 ms";
    EXPECT_LE(held, 14);
    send(PE_MOUSE_UP, win, 305, 220);
    // The release must stop the timer, and must not add a step of its own.
    EXPECT_TRUE(app->timers.empty());
    EXPECT_EQ(control_get_value(s), held);
}

}  // namespace

// The wheel turns the bar under the pointer, else the window's first bar of its direction;
// Shift turns it sideways; over a window that takes no input the modal window's bars turn.
TEST_F(Controls, TheWheelTurnsTheScrollBars)
{
    Control* across = scroll_bar_new(win, make_rect(0, 250, 280, 16), 100, 5, on_action);
    Control* first = scroll_bar_new(win, make_rect(300, 0, 16, 224), 100, 5, on_action);
    Control* second = scroll_bar_new(win, make_rect(350, 0, 16, 224), 100, 2, on_action);
    // Builds the wheel event with screen coordinates and dispatches it directly, so the input code
    // has to find the window and the bar by itself.
    auto turn = [&](Window* w, int x, int y, int notches, int shift = 0) {
        PlatEvent ev;
        ev.kind = PE_WHEEL;
        Point p = screen_of(w, x, y);
        ev.x = p.x;
        ev.y = p.y;
        ev.wheel_y = notches;
        ev.shift = shift;
        input_dispatch(app, ev);
    };
    turn(win, 50, 50, 2);  // over no bar: the first vertical one, three steps a notch
    EXPECT_EQ(control_get_value(first), 6);
    EXPECT_EQ(g_seen.actions, 1);
    // A notch is three steps but no more than a page, so this bar moves by 2.
    turn(win, 355, 50, 1);  // over the second, whose page is only 2
    EXPECT_EQ(control_get_value(second), 2);
    turn(win, 50, 50, -5);  // back past the top: held at 0
    EXPECT_EQ(control_get_value(first), 0);
    turn(win, 50, 50, -1);  // at 0 already: no action
    EXPECT_EQ(g_seen.actions, 3);
    turn(win, 50, 50, 1, 1);
    EXPECT_EQ(control_get_value(across), 3);
    EXPECT_EQ(control_get_value(first), 0);

    Window* modal = window_new(app, make_rect(600, 500, 200, 150), "Modal", WIN_TITLEBAR);
    Control* text = scroll_bar_new(modal, make_rect(180, 0, 16, 150), 50, 10, on_action);
    window_show(modal);
    // The pointer stays over the disabled main window, yet the notch must move the modal window's
    // bar by 3 and leave the main window's bars alone.
    window_enable(win, 0);
    turn(win, 50, 50, 1);
    EXPECT_EQ(control_get_value(text), 3);
    EXPECT_EQ(control_get_value(first), 0);
}
