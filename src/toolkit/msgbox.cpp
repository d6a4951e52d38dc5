// Message boxes: a 400 x 150 window centred on the screen that grows to fit its text,
// with up to three buttons, run in a loop of its own until a button or the close box
// hides it. Without an App the box takes its console form.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/fonts.h"
#include "toolkit/identity.h"
#include "toolkit/msgbox.h"
#include "toolkit/paint.h"
#include "toolkit/records.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace {

struct MsgBox {
    std::string message;
    int result = 1;  // closed without a button: the default
    Control* left = nullptr;
    Control* right = nullptr;
    Control* only = nullptr;
};

int msgbox_result_of(const std::string& text)
{
    if (text == "No")
        return 0;
    if (text == "Cancel")
        return -1;
    return 1;  // "Okay", "Yes", "Create", "Overwrite", "Quit"
}

// The game's sans-serif, as its menus and controls, rather than the fixed-width default.
Font* msgbox_font(App* app) { return font_ui(app); }

void msgbox_draw(Window* w, Graphics* g)
{
    MsgBox* box = static_cast<MsgBox*>(window_get_data(w));
    Rect r = window_get_rect(w);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_font(g, msgbox_font(window_app(w)));
    gfx_draw_text(g, make_rect(10, 10, r.width - 20, r.height - 50), TEXT_LEFT,
                  box->message.c_str(), int(box->message.size()));
}

void msgbox_press(Control* c)
{
    Window* w = control_window(c);
    MsgBox* box = static_cast<MsgBox*>(window_get_data(w));
    box->result = msgbox_result_of(control_text(c));
    window_hide(w);
}

void msgbox_close(Window* w) { window_hide(w); }

void msgbox_key(Window* w, unsigned long key)
{
    MsgBox* box = static_cast<MsgBox*>(window_get_data(w));
    Control* c = nullptr;
    if (key == KEY_ENTER)
        c = box->left ? box->left : box->only;
    else if (key == KEY_ESCAPE)
        c = box->right ? box->right : box->only;
    if (c != nullptr)
        msgbox_press(c);
}

int msgbox_console(const char* title, const char* message, const std::vector<std::string>& buttons)
{
    std::printf("%s\n%s\n", title ? title : "", message ? message : "");
    std::string prompt;
    for (const std::string& b : buttons)
        prompt += (prompt.empty() ? "[" : " [") + b.substr(0, 1) + "]" + b.substr(1);
    std::printf("%s? ", prompt.c_str());
    std::fflush(stdout);
    char line[64];
    if (std::fgets(line, sizeof line, stdin) != nullptr) {
        for (const std::string& b : buttons) {
            if (!b.empty() && std::tolower(static_cast<unsigned char>(line[0])) ==
                                  std::tolower(static_cast<unsigned char>(b[0])))
                return msgbox_result_of(b);
        }
    }
    return 1;
}

}  // namespace

int msgbox_run(App* app, const char* title, const char* message,
               const std::vector<std::string>& buttons)
{
    if (app == nullptr)
        return msgbox_console(title, message, buttons);
    MsgBox box;
    box.message = message ? message : "";
    Window* w = window_new(app, make_rect(0, 0, 400, 150), title ? title : "",
                           WIN_TITLEBAR | WIN_CLOSEBOX | WIN_CENTRED);
    window_set_data(w, &box);
    window_on_redraw(w, msgbox_draw);
    window_on_close(w, msgbox_close);
    w->on_key_internal = msgbox_key;
    window_set_color(w, make_rgb(240, 240, 240));
    // Grow to the wrapped text, counted at most 400 pixels high.
    Font* f = msgbox_font(app);
    int th = f ? text_wrapped_height(f, 400 - 20, box.message.c_str(), int(box.message.size())) : 0;
    if (th > 150 - 50) {
        int h = (th > 400 ? 400 : th) + 50;
        window_resize(w, make_rect(0, 0, 400, h));
    }
    Rect r = window_get_rect(w);
    int n = int(buttons.size() > 3 ? 3 : buttons.size());
    int y = r.height - 35;
    std::vector<int> xs;
    if (n == 1)
        xs = {r.width / 2 - 40};
    else if (n == 2)
        xs = {10, r.width - 90};
    else if (n == 3)
        xs = {10, r.width / 2 - 40, r.width - 90};
    for (int i = 0; i < n; i++) {
        Control* c = button_new(w, make_rect(xs[size_t(i)], y, 80, 30), buttons[size_t(i)].c_str(),
                                msgbox_press);
        if (n == 1)
            box.only = c;
        else if (i == 0)
            box.left = c;
        else if (i == n - 1)
            box.right = c;
    }
    // The box is modal: nothing else takes input while it is up.
    std::vector<Window*> disabled;
    for (Window* o : app->windows) {
        if (o != w && o->enabled) {
            o->enabled = 0;
            disabled.push_back(o);
        }
    }
    if (app->mouse_window && app->mouse_window != w) {
        app->mouse_window->holder = nullptr;
        app->mouse_window = nullptr;
    }
    window_set_topmost(w);
    window_show(w);
    while (window_is_shown(w)) {
        if (!app_do_event(app))
            break;
    }
    for (Window* o : disabled) {
        if (scr_window_alive(app, o))
            o->enabled = 1;
    }
    int result = box.result;
    window_delete(w);
    return result;
}

int app_message_box(App* app, const char* title, const char* message)
{
    // An error is also said on standard error, for whoever started the program from a
    // terminal or a script.
    if (title != nullptr && std::strcmp(title, "Error") == 0)
        std::fprintf(stderr, "%s: %s\n", app_program_name(), message ? message : "");
    return msgbox_run(app, title, message, {"Okay"});
}

void app_error_box(App* app, const char* message)
{
    std::fprintf(stderr, "%s: %s\n", app_program_name(), message ? message : "");
    if (app != nullptr) {
        app->end_code = 2;
        app->plat->beep(app->plat);
        msgbox_run(app, "Error", message, {"Quit"});
    }
    app_exit(app, 2);
}
