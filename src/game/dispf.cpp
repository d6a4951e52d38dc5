// The display window: made, shown and run in a nested event loop until OK hides it.
#include "game/dispf.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "state/debuglog.h"

static DISPF* dispf_of(Window* w) { return static_cast<DISPF*>(window_get_data(w)); }

// The 100 pixels left free at the right hold the scroll bar and the OK button. A 500 by 300 window
// with a header of 36 gets a header at 10,5 of 400 by 36 and a body at 10,46 of 400 by 204. A
// header height below 1 gives an empty rectangle, which dispf_set_text takes as "no header".
void dispf_layout(int width, int height, int header_height, Rect* hdr, Rect* body)
{
    if (header_height > height / 2)
        header_height = height / 2;
    *hdr = header_height < 1 ? make_rect(0, 0, 0, 0) : make_rect(10, 5, width - 100, header_height);
    *body = make_rect(10, header_height + 10, width - 100, height - header_height - 60);
}

DISPF* dispf_open(App* app, int x, int y, int width, int height, const char* title,
                  const char* text, const char* header, int header_height, int rows,
                  Colour background)
{
    DISPF* df = static_cast<DISPF*>(app_zalloc(sizeof(DISPF)));
    if (!df)
        app_error_box(app, "Unable to allocate DISPF!");
    DebugLog("dispf_create:1: dispf= 0x%lx\n", (unsigned long)(uintptr_t)df);

    Window* w = window_new(app, make_rect(x, y, width, height), title ? title : "", 0);
    window_set_color(w, background);
    // The data pointer is set before the callbacks are registered, because they find their record
    // through it.
    window_set_data(w, df);
    df->app = app;
    df->w = w;
    df->r = make_rect(x, y, width, height);
    df->bg = background;

    dispf_layout(width, height, header_height, &df->hdr, &df->body);

    // One font for each text size, owned by the record and released in dispf_run.
    for (int i = 0; i < TXT_NUM_FONTS; i++)
        df->fnt[i] = font_new(app, "SERIF", FONT_BOLD, txt_font_sizes[i]);
    DebugLog("dispf_create:3: fnt[0]= 0x%lx, [1]= 0x%lx, [2]= 0x%lx\n",
             (unsigned long)(uintptr_t)df->fnt[0], (unsigned long)(uintptr_t)df->fnt[1],
             (unsigned long)(uintptr_t)df->fnt[2]);
    DebugLog("dispf_create:3: fnt[3]= 0x%lx, [4]= 0x%lx, [5]= 0x%lx\n",
             (unsigned long)(uintptr_t)df->fnt[3], (unsigned long)(uintptr_t)df->fnt[4],
             (unsigned long)(uintptr_t)df->fnt[5]);
    DebugLog("dispf_create:3: fnt[6]= 0x%lx, [7]= 0x%lx, [8]= 0x%lx\n",
             (unsigned long)(uintptr_t)df->fnt[6], (unsigned long)(uintptr_t)df->fnt[7],
             (unsigned long)(uintptr_t)df->fnt[8]);

    txt_set_rows(&df->bbox, df->body.x, df->body.y, df->body.width, df->body.height, rows);
    // Scrolling uses the row count that txt_set_rows left in the box, not the number the caller
    // asked for.
    df->rows = df->bbox.n;
    window_on_redraw(w, dispf_draw_s);
    window_on_key(w, dispf_key);
    window_on_key_action(w, dispf_key_action);
    df->ok = button_new(w, make_rect(width - 70, height - 70, 50, 25), "OK", dispf_ok);
    // Comes last, because it needs the rectangles, the row count and the window set up above.
    dispf_set_text(df, header, text);
    return df;
}

void dispf_set_text(DISPF* df, const char* header, const char* text)
{
    // Longer text is cut at DISPF_TEXT_MAX characters. strncpy writes no terminator in that case,
    // hence the next line.
    std::strncpy(df->text, text ? text : "", DISPF_TEXT_MAX);
    df->text[DISPF_TEXT_MAX] = '\0';
    txt_parse(&df->blines, df->text);
    df->nlines = df->blines.dmax;
    df->first = 0;
    if (df->hdr.width > 0) {
        txt_set_rows(&df->hbox, df->hdr.x, df->hdr.y, df->hdr.width, df->hdr.height, 1);
        txt_parse(&df->hlines, header ? header : "");
    }
    // The old bar's range belongs to the old text, so it is removed and a new one made only if the
    // new text needs it.
    if (df->scroll) {
        control_delete(df->scroll);
        df->scroll = nullptr;
    }
    // With 30 lines in 10 rows the bar gets a range of 20 and a page of 9, so that one line stays
    // in sight from page to page.
    if (df->nlines > df->rows)
        df->scroll = scroll_bar_new(df->w, make_rect(df->r.width - 50, 20, 20, df->r.height - 130),
                                    df->nlines - df->rows, df->rows - 1, dispf_scroll);
    window_redraw(df->w);
}

// Releases the fonts, the window and df itself, so the caller must not touch df afterwards. Even
// with modal 0 the call returns only once the window is closed; the parent merely stays enabled
// meanwhile.
void dispf_run(DISPF* df, Window* parent, int modal)
{
    Window* w = df->w;
    App* app = df->app;
    window_show(w);
    if (modal) {
        window_enable(parent, 0);
        window_set_topmost(w);
    }
    while (window_is_shown(w)) {
        if (!app_do_event(app))
            break;
    }
    if (modal) {
        window_enable(parent, 1);
        window_activate(parent);
    }
    for (int i = 0; i < TXT_NUM_FONTS; i++)
        if (df->fnt[i])
            font_delete(df->fnt[i]);
    window_delete(w);
    app_free(df);
}

void dispf_create(App* app, Window* parent, int x, int y, int width, int height, const char* title,
                  const char* text, const char* header, int header_height, int rows,
                  Colour background, int modal)
{
    DISPF* df = dispf_open(app, x, y, width, height, title, text, header, header_height, rows,
                           background);
    dispf_run(df, parent, modal);
}

void dispf_draw_s(Window* w, Graphics* g)
{
    DISPF* df = dispf_of(w);
    if (!df)
        return;
    gfx_set_color(g, df->bg);
    gfx_fill_rect(g, df->body);
    gfx_set_color(g, make_rgb(0, 0, 0));
    int next = 0;
    Colour none = make_argb(255, 255, 255, 255);
    if (auto_display(df->app, &df->bbox, g, &df->blines, df->first, &next, df->fnt, none) != 0)
        app_error_box(df->app, "dispf_draw_s: auto_display error!");
    // Without a header hlines stays empty, and hbox has never been given its rows, so it must not
    // be drawn.
    if (df->hlines.dmax >= 1 &&
        auto_display(df->app, &df->hbox, g, &df->hlines, 0, &next, df->fnt, df->bg) != 0)
        app_error_box(df->app, "dispf_draw_s: auto_display error!");
}

void dispf_ok(Control* c) { window_hide(control_window(c)); }

// Walks the row slots and the text lines side by side. A large line, kind 'l', covers two slots:
// with slots 20 high from y 46 and a large first line, y 70 gives that line and y 90 the next one.
int dispf_line_at(const DISPF* df, int x, int y)
{
    const TXTBOX* box = &df->bbox;
    if (!rect_contains(x, y, box->r))
        return -1;
    int cur = df->first;
    for (int s = 0; s < box->n && cur < df->blines.dmax; s++, cur++) {
        Rect r = box->slot[s];
        if (df->blines.line[cur].kind == 'l') {
            // A large line with only the last slot left counts as not hit; this also keeps the
            // slot index below inside the box.
            if (s == box->n - 1)
                return -1;
            r.height += box->slot[++s].height;
        }
        if (y >= r.y && y < r.y + r.height)
            return cur;
    }
    return -1;
}

void dispf_key(Window* w, unsigned long key)
{
    // Enter and Escape do what OK does.
    if (key == KEY_ENTER || key == KEY_ESCAPE)
        window_hide(w);
}

void dispf_key_action(Window* w, unsigned long key)
{
    DISPF* df = dispf_of(w);
    if (!df || !df->scroll)
        return;
    int v = control_get_value(df->scroll);
    switch (key) {
    case KEY_UP: v -= 1; break;
    case KEY_DOWN: v += 1; break;
    case KEY_PAGE_UP: v -= df->rows - 1; break;
    case KEY_PAGE_DOWN: v += df->rows - 1; break;
    case KEY_HOME: v = 0; break;
    // Deliberately beyond the bar's range, which cuts it back to the last position.
    case KEY_END: v = df->nlines; break;
    default: return;
    }
    control_set_value(df->scroll, v < 0 ? 0 : v);  // the bar keeps it within its range
    dispf_scroll(df->scroll);
}

int dispf_scroll_first(const TXTLINES* tl, int first, int v, int rows)
{
    int d = v - first;
    int nf = first;
    if (d > 0) {
        int s = 0, n = 0;
        while (s < d) {
            int i = first + n;
            if (i < tl->dmax && tl->line[i].kind == 'l') {
                s++;
                if (s == d && n >= 2)
                    n--;
            }
            s++;
            n++;
        }
        nf = first + n;
    } else if (d < 0) {
        int big_d = -d;
        int s = 0, n = 0;
        while (s < big_d) {
            int i = first - n;
            if (i >= 0 && i < tl->dmax && tl->line[i].kind == 'l') {
                s++;
                if (s == big_d && n >= 2)
                    n--;
            }
            s++;
            n++;
        }
        nf = first - n;
    }
    if (v == 0 && first <= rows / 2)
        nf = 0;
    if (nf < 0)
        nf = 0;
    return nf;
}

void dispf_scroll(Control* c)
{
    Window* w = control_window(c);
    DISPF* df = dispf_of(w);
    if (!df)
        return;
    int nf = dispf_scroll_first(&df->blines, df->first, control_get_value(c), df->rows);
    if (nf != df->first) {
        // Stored before the bar is moved to the line really reached: should setting the bar call
        // back here, the two already agree and nothing more happens.
        df->first = nf;
        control_set_value(c, nf);
        window_draw_now(w);
    }
}

void dispf_msg(Window* w, const char* title, const char* text)
{
    App* app = window_app(w);
    int lines = 1;
    for (const char* p = text; p && *p; p++)
        if (*p == '\n')
            lines++;
    // The markup takes 6 of the 127 characters, so a title is cut after 121.
    char header[128];
    std::snprintf(header, sizeof header, "<C><R>%s", title ? title : "");
    int x = app_screen_width(app) / 2 - 250;
    int y = app_screen_height(app) / 2 - 150;
    dispf_create(app, w, x, y, 500, 300, title, text, header, 36, lines + 1,
                 make_rgb(255, 255, 255), 1);
}
