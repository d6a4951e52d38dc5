// The editor's small windows: typing a text, asking the size of a new map, and the
// previews of a description and of a signpost's text as the game shows them.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/ed_screen.h"
#include "game/dispf.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/scnscr.h"
#include "game/txt.h"
#include "state/bvf.h"

namespace {

// ---- Typing a text -------------------------------------------------------------

struct AskText {
    // Gives ask_draw the fonts, and is handed on to the preview function.
    EdScreen* s;
    std::string text;
    int lines;  // the most lines the text may have
    // May be null; ed_ask_text then makes no Preview button, so ask_preview need not test it.
    EdPreview preview;
    int result;  // 1 OK, 0 Cancel
    // Polled by run_modal, so result must be final when this is set.
    int done;
    // Stays within 0..text.size(), both ends included; the inserts in ask_draw and ask_key rely on
    // that.
    size_t at;  // the typing point: the index in text of the character after it
    // Adjusted in ask_draw alone: the key handlers move just the typing point, and the next redraw
    // scrolls to it.
    int top;    // the first line shown
};

AskText* ask_of(Window* w) { return static_cast<AskText*>(window_get_data(w)); }

// One more than the line feeds, so an empty text has 1 line and "a\n" has 2. This matches the rows
// ask_draw builds.
int line_count(const std::string& t)
{
    int n = 1;
    for (char c : t)
        n += c == '\n';
    return n;
}

constexpr int ASK_W = 760, ASK_H = 560, ASK_ROWS = 24, ASK_ROW_H = 20;

// The line and column of index i of the text.
void line_of(const std::string& t, size_t i, int* line, size_t* col)
{
    *line = 0;
    size_t start = 0;
    for (size_t k = 0; k < i && k < t.size(); k++)
        if (t[k] == '\n') {
            (*line)++;
            start = k + 1;
        }
    *col = i - start;
}

// The index of column col of line `line` (its end when it is shorter), or of the text's
// end past the last line.
size_t index_of(const std::string& t, int line, size_t col)
{
    size_t i = 0;
    for (int l = 0; l < line; l++) {
        size_t nl = t.find('\n', i);
        if (nl == std::string::npos)
            return t.size();
        // Steps over the line feed to the first character of the next line.
        i = nl + 1;
    }
    size_t end = t.find('\n', i);
    if (end == std::string::npos)
        end = t.size();
    return std::min(i + col, end);
}

// Draws from the record and also settles which line is on top, so a handler that changes the text
// or the typing point needs no more than a redraw.
void ask_draw(Window* w, Graphics* g)
{
    AskText* a = ask_of(w);
    gfx_set_color(g, make_rgb(255, 255, 255));
    Rect area = make_rect(10, 10, ASK_W - 20, ASK_ROWS * ASK_ROW_H + 6);
    gfx_fill_rect(g, area);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_draw_rect(g, area);
    gfx_set_font(g, init_font(a->s->bvf, FONT_ARIAL, 16));
    // The rows around the typing point, which is shown as a bar.
    std::string shown = a->text;
    // The bar goes into a copy, never into the text itself. As it is no line feed, the rows still
    // number as line_of counts them: "ab\ncd" with the typing point at 3 gives the rows "ab" and
    // "|cd".
    shown.insert(a->at, 1, '|');
    std::vector<std::string> rows;
    std::string cur;
    for (char c : shown) {
        if (c == '\n') {
            rows.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last line has no line feed to end it; pushing it even when empty keeps a row for the bar
    // after a final Enter.
    rows.push_back(cur);
    int line;
    size_t col;
    line_of(a->text, a->at, &line, &col);
    if (line < a->top)
        a->top = line;
    if (line >= a->top + ASK_ROWS)
        a->top = line - ASK_ROWS + 1;
    for (size_t i = size_t(a->top); i < rows.size() && i < size_t(a->top + ASK_ROWS); i++) {
        Rect r = make_rect(14, 13 + int(i - size_t(a->top)) * ASK_ROW_H, ASK_W - 28, ASK_ROW_H);
        gfx_draw_text(g, r, TEXT_LEFT, rows[i].c_str(), int(rows[i].size()));
    }
    char info[128];
    std::snprintf(info, sizeof info,
                  "Line %d of %d, at most %d. Enter starts a line; the arrows move; Escape "
                  "cancels.",
                  line + 1, line_count(a->text), a->lines);
    if (a->lines == 1)
        std::snprintf(info, sizeof info, "One line. Enter takes it; Escape cancels.");
    gfx_draw_text(g, make_rect(10, ASK_H - 60, ASK_W - 20, 20), TEXT_LEFT, info,
                  int(std::strlen(info)));
}

// Handles the keys that move the typing point; ask_key handles those that change the text.
void ask_key_action(Window* w, unsigned long k)
{
    AskText* a = ask_of(w);
    int line;
    size_t col;
    // The column is taken afresh at each key and not remembered, so moving up or down through a
    // short line leaves the typing point at that line's end column.
    line_of(a->text, a->at, &line, &col);
    switch (k) {
    case KEY_LEFT:
        if (a->at > 0)
            a->at--;
        break;
    case KEY_RIGHT:
        if (a->at < a->text.size())
            a->at++;
        break;
    case KEY_UP:
        if (line > 0)
            a->at = index_of(a->text, line - 1, col);
        break;
    // On the last line index_of finds no further line and gives the text's length, so Down goes to
    // the end of the text.
    case KEY_DOWN: a->at = index_of(a->text, line + 1, col); break;
    case KEY_HOME: a->at = index_of(a->text, line, 0); break;
    // Half of npos is beyond the end of a line, yet small enough that adding the line's start in
    // index_of does not wrap around.
    case KEY_END: a->at = index_of(a->text, line, std::string::npos / 2); break;
    default: return;
    }
    window_redraw(w);
}

// The common end of OK, Cancel, Escape and the close box. It hides the window but does not delete
// it: run_modal does that once the handler has returned.
void ask_finish(Window* w, int result)
{
    AskText* a = ask_of(w);
    a->result = result;
    a->done = 1;
    window_hide(w);
}

void ask_key(Window* w, unsigned long k)
{
    AskText* a = ask_of(w);
    if (k == KEY_ESCAPE) {
        ask_finish(w, 0);
        return;
    }
    if (k == KEY_ENTER || k == '\r') {
        // A text of one line has no use for a line feed, so Enter acts as OK.
        if (a->lines == 1) {
            ask_finish(w, 1);
            return;
        }
        // At the limit Enter is ignored. Otherwise the line feed goes in at the typing point,
        // which then moves past it, as for a typed character below.
        if (line_count(a->text) < a->lines)
            a->text.insert(a->at++, 1, '\n');
    } else if (k == KEY_BACKSPACE) {
        // The typing point steps back first, so that it names the character to erase; Delete
        // erases at the typing point and leaves it where it is.
        if (a->at > 0)
            a->text.erase(--a->at, 1);
    } else if (k == KEY_DELETE) {
        if (a->at < a->text.size())
            a->text.erase(a->at, 1);
    } else if (k >= 32 && k < 127) {
        // Printable ASCII only, so one character is one byte and the typing point can move by
        // single bytes.
        a->text.insert(a->at++, 1, char(k));
    }
    window_redraw(w);
}

void ask_ok(Control* c) { ask_finish(control_window(c), 1); }
void ask_cancel(Control* c) { ask_finish(control_window(c), 0); }
void ask_preview(Control* c)
{
    // Shows the text as typed so far, before OK has handed it to the caller.
    AskText* a = ask_of(control_window(c));
    a->preview(a->s, a->text);
}
void ask_close(Window* w) { ask_finish(w, 0); }

// ---- The size of a new map ----------------------------------------------------

struct AskSize {
    BVF* bvf;
    int rows, cols;
    int result, done;
};

AskSize* size_of(Window* w) { return static_cast<AskSize*>(window_get_data(w)); }

void size_draw(Window* w, Graphics* g)
{
    AskSize* a = size_of(w);
    gfx_set_font(g, init_font(a->bvf, FONT_ARIAL, 20));
    gfx_set_color(g, make_rgb(0, 0, 0));
    char line[96];
    std::snprintf(line, sizeof line, "Rows: %d", a->rows);
    gfx_draw_text(g, make_rect(20, 20, 200, 26), TEXT_LEFT, line, int(std::strlen(line)));
    std::snprintf(line, sizeof line, "Columns: %d", a->cols);
    gfx_draw_text(g, make_rect(20, 60, 200, 26), TEXT_LEFT, line, int(std::strlen(line)));
    gfx_set_font(g, init_font(a->bvf, FONT_ARIAL, 14));
    std::snprintf(line, sizeof line,
                  "%d hexes; a map has %d to %d rows and columns, %d hexes at most",
                  a->rows * a->cols, ED_MIN_DIM, MAX_ROWS, MAX_MAPHEX);
    // The buttons limit rows and columns singly, so their product can still be too large; red
    // tells why Create does not answer.
    gfx_set_color(g, a->rows * a->cols > MAX_MAPHEX ? make_rgb(255, 0, 0) : make_rgb(0, 0, 0));
    gfx_draw_text(g, make_rect(20, 100, 420, 20), TEXT_LEFT, line, int(std::strlen(line)));
}

// v points into the window's AskSize record. The value is held within the limits after the step,
// so a press at either end changes nothing.
void size_step(Control* c, int* v, int d)
{
    Window* w = control_window(c);
    *v += d;
    if (*v < ED_MIN_DIM)
        *v = ED_MIN_DIM;
    if (*v > MAX_ROWS)
        *v = MAX_ROWS;
    window_redraw(w);
}
void rows_less(Control* c) { size_step(c, &size_of(control_window(c))->rows, -1); }
void rows_more(Control* c) { size_step(c, &size_of(control_window(c))->rows, 1); }
void cols_less(Control* c) { size_step(c, &size_of(control_window(c))->cols, -1); }
void cols_more(Control* c) { size_step(c, &size_of(control_window(c))->cols, 1); }
void size_finish(Window* w, int result)
{
    AskSize* a = size_of(w);
    // Create is refused while the map is too large and the window stays open. Cancel and the close
    // box pass 0 and always get through.
    if (result && a->rows * a->cols > MAX_MAPHEX)
        return;
    a->result = result;
    a->done = 1;
    window_hide(w);
}
void size_create(Control* c) { size_finish(control_window(c), 1); }
void size_cancel(Control* c) { size_finish(control_window(c), 0); }
void size_close(Window* w) { size_finish(w, 0); }

// Runs a modal window until its record says it is done.
void run_modal(App* app, Window* parent, Window* w, const int* done)
{
    window_show(w);
    // The parent takes no input while w is up; the loop below still runs events for the whole
    // program.
    window_enable(parent, 0);
    window_set_topmost(w);
    // The handlers called from app_do_event set *done. A window hidden otherwise, or a program
    // that stops giving events, ends the loop too, with the record's result still at its starting
    // value.
    while (!*done && window_is_shown(w))
        if (!app_do_event(app))
            break;
    window_enable(parent, 1);
    window_activate(parent);
    // Deleted last, after the handlers have returned. The record behind w belongs to the caller
    // and must live until here.
    window_delete(w);
}

// ---- The description's preview ---------------------------------------------------

struct DescPreview {
    BVF* bvf;
    std::string title;
    std::vector<std::string> lines;  // as the scenario screen holds them, title line first
    // The index in lines of the first one shown, set from the scroll bar.
    int first;
    TXTBOX box;
    // The parsed form of the visible lines, which desc_draw reads; desc_parse must run after each
    // change of first.
    TXTLINES tl;
    int done;
};

DescPreview* desc_of(Window* w) { return static_cast<DescPreview*>(window_get_data(w)); }

// Scrolling parses again from the line first, so markup on lines scrolled off the top is not part
// of what is parsed. It takes up to SCN_DESC_ROWS + 1 lines and stops at the end of the list.
void desc_parse(DescPreview* p)
{
    std::string text;
    for (size_t i = size_t(p->first); i < p->lines.size() && i <= size_t(p->first + SCN_DESC_ROWS);
         i++)
        text += p->lines[i] + "\n";
    txt_parse(&p->tl, text.c_str());
}

void desc_draw(Window* w, Graphics* g)
{
    DescPreview* p = desc_of(w);
    BVF* bvf = p->bvf;
    draw_bitmap(g, 0, 0, init_img(bvf, IMG_BACKGROUND));
    gfx_set_color(g, make_rgb(0, 128, 0));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 32));
    gfx_draw_text(g, make_rect(100, 50, 200, 34), TEXT_LEFT, "Scenario", 8);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 24));
    gfx_draw_text(g, make_rect(60, 98, 300, 30), TEXT_LEFT, p->title.c_str(), int(p->title.size()));
    // One font for each entry of txt_font_sizes, in the same order.
    Font* fonts[TXT_NUM_FONTS];
    for (int i = 0; i < TXT_NUM_FONTS; i++)
        fonts[i] = init_font(bvf, FONT_SERIF, txt_font_sizes[i]);
    int next = 0;
    auto_display(bvf->app, &p->box, g, &p->tl, 0, &next, fonts, make_argb(255, 255, 255, 255));
}

void desc_scroll(Control* c)
{
    Window* w = control_window(c);
    DescPreview* p = desc_of(w);
    p->first = control_get_value(c);
    desc_parse(p);
    window_redraw(w);
}
void desc_ok(Control* c)
{
    Window* w = control_window(c);
    desc_of(w)->done = 1;
    window_hide(w);
}

}  // namespace

int ed_ask_text(EdScreen* s, const char* title, std::string* text, int lines, EdPreview preview)
{
    // Works on a copy of the text, with the typing point at its end. The result starts as 0, so a
    // loop that ends without an answer counts as Cancel.
    AskText a{s, *text, lines, preview, 0, 0, text->size(), 0};
    const int x = (app_screen_width(s->app) - ASK_W) / 2;
    const int y = (app_screen_height(s->app) - ASK_H) / 2;
    Window* w = window_new(s->app, make_rect(x, y, ASK_W, ASK_H), title,
                           WIN_TITLEBAR | WIN_CLOSEBOX);
    window_set_color(w, make_rgb(224, 224, 224));
    window_set_data(w, &a);
    window_on_redraw(w, ask_draw);
    window_on_key(w, ask_key);
    window_on_key_action(w, ask_key_action);
    window_on_close(w, ask_close);
    button_new(w, make_rect(ASK_W - 110, ASK_H - 35, 100, 25), "OK", ask_ok);
    button_new(w, make_rect(ASK_W - 220, ASK_H - 35, 100, 25), "Cancel", ask_cancel);
    if (preview)
        button_new(w, make_rect(10, ASK_H - 35, 100, 25), "Preview", ask_preview);
    // While this window is up it is the editor's top one, so a preview opened from it takes it as
    // parent and disables it. The old top is put back after the run.
    Window* below = s->top;
    s->top = w;
    run_modal(s->app, below, w, &a.done);
    s->top = below;
    // The caller's text changes on OK alone.
    if (a.result)
        *text = a.text;
    return a.result;
}

int ed_ask_size(App* app, Window* parent, int* rows, int* cols)
{
    AskSize a{bvf_of(parent), *rows, *cols, 0, 0};
    constexpr int W = 460, H = 190;
    const int x = (app_screen_width(app) - W) / 2;
    const int y = (app_screen_height(app) - H) / 2;
    Window* w = window_new(app, make_rect(x, y, W, H), "New Scenario", WIN_TITLEBAR | WIN_CLOSEBOX);
    window_set_color(w, make_rgb(224, 224, 224));
    window_set_data(w, &a);
    window_on_redraw(w, size_draw);
    window_on_close(w, size_close);
    button_new(w, make_rect(230, 20, 40, 25), "-", rows_less);
    button_new(w, make_rect(280, 20, 40, 25), "+", rows_more);
    button_new(w, make_rect(230, 60, 40, 25), "- ", cols_less);
    button_new(w, make_rect(280, 60, 40, 25), "+ ", cols_more);
    button_new(w, make_rect(W - 110, H - 40, 100, 25), "Create", size_create);
    button_new(w, make_rect(W - 220, H - 40, 100, 25), "Cancel", size_cancel);
    run_modal(app, parent, w, &a.done);
    *rows = a.rows;
    *cols = a.cols;
    // The sizes are written back on Cancel as well, so the caller must look at the result before
    // using them.
    return a.result;
}

void ed_preview_desc(EdScreen* s, const std::string& text)
{
    auto* p = new DescPreview{};
    p->bvf = s->bvf;
    p->title = s->doc->scn.name;
    // The two lines the reader makes, then the text's.
    p->lines.push_back(s->doc->scn.desc.line[0]);
    p->lines.push_back("");
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            p->lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The text after the last line feed is a line too: "a\nb" adds two lines and "a\n" adds "a"
    // and an empty one. An empty text adds none.
    if (!text.empty())
        p->lines.push_back(cur);
    txt_set_rows(&p->box, 380, 100, 610, 550, SCN_DESC_ROWS);
    // The first redraw needs the parsed lines, so this comes before the window is run; first is 0
    // from the braces above.
    desc_parse(p);
    constexpr int W = 1010, H = 715;
    const int x = (app_screen_width(s->app) - W) / 2;
    const int y = (app_screen_height(s->app) - H) / 2;
    // Has no close box: the OK button is what sets done.
    Window* w = window_new(s->app, make_rect(x, y, W, H),
                           "Description as the scenario screen shows it", WIN_TITLEBAR);
    window_set_color(w, make_rgb(224, 224, 224));
    window_set_data(w, p);
    window_on_redraw(w, desc_draw);
    scroll_bar_new(w, make_rect(985, 100, 20, 550), int(p->lines.size()), 20, desc_scroll);
    button_new(w, make_rect(800, 680, 100, 25), "OK", desc_ok);
    run_modal(s->app, s->top, w, &p->done);
    // run_modal has deleted the window by now, so nothing draws from the record any more.
    delete p;
}

void ed_preview_sign(EdScreen* s, const std::string& text)
{
    // As the signpost window shows a sign: each line followed by a line feed.
    std::string shown = text + "\n";
    // Left and top of 100 with 200 taken off the width and height leave a margin of 100 on each
    // side.
    BVF* bvf = s->bvf;
    dispf_create(s->app, s->top, 100, 100, bvf->scrw - 200, bvf->scrh - 200, "Signpost",
                 shown.c_str(), "", 12, 22, make_rgb(224, 224, 224), 1);
}
