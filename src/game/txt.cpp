// Marked-up text lines: parsing the tags, fitting the fonts and drawing into the rows of a box.
#include "game/txt.h"

#include <cstring>

// Must stay in ascending order, since the searches below take a higher index to mean a larger
// font.
const int txt_font_sizes[TXT_NUM_FONTS] = {8, 12, 16, 20, 22, 24, 28, 32, 48};

void txt_set_rows(TXTBOX* box, int x, int y, int width, int height, int n)
{
    // Zeroing also gives the slots past n no height, which txt_fit_fonts relies on when it adds
    // slot 1 in a box of one row.
    std::memset(box, 0, sizeof(*box));
    if (n >= TXT_MAX_SLOTS + 1)
        n = TXT_MAX_SLOTS;
    if (n < 1)
        n = 1;
    box->r = make_rect(x, y, width, height);
    box->n = n;
    // Rows share the height in whole pixels: 100 over 3 rows gives 33 each and leaves 1 pixel at
    // the bottom, inside box->r but in no row.
    int h = height / n;
    for (int i = 0; i < n; i++)
        box->slot[i] = make_rect(x, y + i * h, width, h);
}

// The colour a tag letter sets; 0 when the letter is no colour tag.
static int tag_colour(char c, Colour* out)
{
    // Case matters, as G and g are different greens. For other letters *out is left untouched.
    switch (c) {
    case 'A': *out = make_rgb(128, 128, 128); return 1;
    case 'B': *out = make_rgb(0, 0, 0); return 1;
    case 'G': *out = make_rgb(0, 255, 0); return 1;
    case 'g': *out = make_rgb(0, 128, 0); return 1;
    case 'N': *out = make_rgb(128, 64, 0); return 1;
    case 'O': *out = make_rgb(255, 128, 0); return 1;
    case 'R': *out = make_rgb(255, 0, 0); return 1;
    case 'U': *out = make_rgb(0, 0, 255); return 1;
    case 'W': *out = make_rgb(255, 255, 255); return 1;
    case 'Y': *out = make_rgb(255, 255, 0); return 1;
    default: return 0;
    }
}

static int is_tag_letter(char c)
{
    Colour dummy;
    return c == 'C' || c == 'L' || tag_colour(c, &dummy);
}

// Tags act on the whole line wherever they stand, and the last colour wins: an R tag followed
// later by a U tag makes all of the text blue.
void txt_parse_line(const char* line, TXTLINE* out)
{
    std::memset(out, 0, sizeof(*out));
    out->colour = make_rgb(0, 0, 0);
    out->kind = 'm';
    out->centre = 'n';
    int n = 0;
    for (const char* p = line; *p && *p != '\n'; p++) {
        // The characters are tested in order, so the check stops at the terminator and never reads
        // beyond it. A bracket that opens no known tag is kept as text.
        if (p[0] == '<' && p[1] && is_tag_letter(p[1]) && p[2] == '>') {
            char t = p[1];
            if (t == 'C')
                out->centre = 'y';
            else if (t == 'L')
                out->kind = 'l';
            else
                tag_colour(t, &out->colour);
            // Two here and one from the loop skip the three characters of the tag.
            p += 2;
            continue;
        }
        // Characters beyond the limit are dropped, but the scan goes on so that later tags still
        // count.
        if (n < TXT_LINE_LEN)
            out->text[n++] = *p;
    }
    out->text[n] = '\0';
}

void txt_parse(TXTLINES* tl, const char* text)
{
    std::memset(tl, 0, sizeof(*tl));
    if (!text)
        text = "";
    const char* p = text;
    char buf[TXT_LINE_LEN + 1];
    for (;;) {
        const char* nl = std::strchr(p, '\n');
        size_t len = nl ? size_t(nl - p) : std::strlen(p);
        // A line of more than 98 characters keeps its first 97; the last line of the text
        // keeps 97 at most.
        if (nl ? len > TXT_LINE_LEN : len > TXT_LINE_LEN - 1)
            len = TXT_LINE_LEN - 1;
        std::memcpy(buf, p, len);
        buf[len] = '\0';
        TXTLINE* line = &tl->line[tl->dmax];
        txt_parse_line(buf, line);
        tl->dmax++;
        // The last entry is given up to the warning, so at most TXT_MAX_LINES - 1 lines appear as
        // written. Only the text is replaced; the colour and kind parsed for that line remain.
        if (tl->dmax == TXT_MAX_LINES) {
            std::strcpy(line->text, "OVERFLOW");
            break;
        }
        // A newline at the very end adds no empty line, while blank lines inside the text are
        // kept.
        if (!nl || nl[1] == '\0')
            break;
        p = nl + 1;
    }
}

// The highest font index that fits the height and width, or -1.
static int fit_one(const TXTLINE* line, int height, int width, Font* const fonts[TXT_NUM_FONTS])
{
    int len = int(std::strlen(line->text));
    for (int i = TXT_NUM_FONTS - 1; i >= 0; i--) {
        Font* f = fonts[i];
        if (!f)
            continue;
        // The font may be up to a fifth taller than the row, as a height of 20 admits fonts below
        // 24, but the text must be strictly narrower than the width.
        if (1.2 * height > font_height(f) && font_width(f, line->text, len) < width)
            return i;
    }
    return -1;
}

void txt_fit_fonts(TXTBOX* box, TXTLINES* tl, Font* const fonts[TXT_NUM_FONTS])
{
    int h1 = box->slot[0].height;
    // Large lines are drawn across two rows, so they are fitted to the height of both.
    int h2 = box->slot[0].height + box->slot[1].height;
    int width = box->slot[0].width;
    for (int i = 0; i < tl->dmax; i++) {
        TXTLINE* line = &tl->line[i];
        line->font = fit_one(line, line->kind == 'l' ? h2 : h1, width, fonts);
    }
}

static int highest_font(Font* const fonts[TXT_NUM_FONTS])
{
    for (int i = TXT_NUM_FONTS - 1; i >= 0; i--)
        if (fonts[i])
            return i;
    return -1;
}

// A line for which no font fits is drawn in the smallest one.
static Font* font_at(Font* const fonts[TXT_NUM_FONTS], int idx)
{
    if (idx < 0 || idx >= TXT_NUM_FONTS || !fonts[idx]) {
        for (int i = 0; i < TXT_NUM_FONTS; i++)
            if (fonts[i])
                return fonts[i];
        return nullptr;
    }
    return fonts[idx];
}

void txt_draw_line(Graphics* g, Font* f, int x, int y, int width, int height, const TXTLINE* line)
{
    int len = int(std::strlen(line->text));
    // Centring works separately in each direction. Text 80 wide in a width of 200 moves 60 to the
    // right; text too large in one direction keeps its starting position there.
    if (line->centre == 'y' && f) {
        int tw = font_width(f, line->text, len);
        int th = font_height(f);
        if (tw < width)
            x += (width - tw) / 2;
        if (th < height)
            y += (height - th) / 2;
    }
    if (len == 0)
        return;
    Colour c = line->colour;
    Colour dummy;
    int known = 0;
    // Only colours that a tag can set are used and others fall back to black, so these letters
    // must match the cases of tag_colour.
    for (const char* t = "ABGgNORUWY"; *t; t++)
        if (tag_colour(*t, &dummy) && color_equal(dummy, c))
            known = 1;
    gfx_set_color(g, known ? c : make_rgb(0, 0, 0));
    if (f)
        gfx_set_font(g, f);
    gfx_draw_string(g, x + 1, y, line->text, len);
    gfx_set_color(g, make_rgb(0, 0, 0));
}

int auto_display(App* app, TXTBOX* box, Graphics* g, TXTLINES* tl, int first, int* next,
                 Font* const fonts[TXT_NUM_FONTS], Colour background)
{
    txt_fit_fonts(box, tl, fonts);
    if (first < 0)
        first = 0;

    // The smallest font needed by the remaining lines of a kind is used for them all, including
    // lines beyond this page. A line that fits no font has -1, which becomes the minimum and makes
    // font_at choose the smallest font for its whole kind.
    int lfont = TXT_NUM_FONTS, mfont = TXT_NUM_FONTS;
    int have_l = 0, have_m = 0;
    for (int i = first; i < tl->dmax; i++) {
        const TXTLINE* line = &tl->line[i];
        if (line->kind == 'l') {
            have_l = 1;
            if (line->font < lfont)
                lfont = line->font;
        } else {
            have_m = 1;
            if (line->font < mfont)
                mfont = line->font;
        }
    }
    // With no line of a kind left, its font would still be TXT_NUM_FONTS, which is no valid index.
    if (!have_l)
        lfont = highest_font(fonts);
    if (!have_m)
        mfont = highest_font(fonts);
    tl->lfont = lfont;
    tl->mfont = mfont;
    for (int i = first; i < tl->dmax; i++)
        tl->line[i].font = tl->line[i].kind == 'l' ? lfont : mfont;

    // A background with alpha above 127 is not painted, so what is already in the box stays
    // visible.
    if (colour_alpha(background) <= 127) {
        gfx_set_color(g, background);
        gfx_fill_rect(g, box->r);
        gfx_set_color(g, make_rgb(0, 0, 0));
    }

    Font* mf = font_at(fonts, mfont);
    Font* lf = font_at(fonts, lfont);
    int cur = first;
    for (int s = 0; s < box->n; s++) {
        if (cur >= tl->dmax)
            break;  // the remaining slots stay empty
        const TXTLINE* line = &tl->line[cur];
        Rect r = box->slot[s];
        if (line->kind == 'l') {
            // A large line needs two rows. With only one left it is not drawn, and *next points to
            // it so that the following page can begin there.
            if (s == box->n - 1)
                break;
            r.height += box->slot[s + 1].height;
            txt_draw_line(g, lf, r.x, r.y, r.width, r.height, line);
            // Skips the second row the large line has just covered.
            s++;
        } else {
            txt_draw_line(g, mf, r.x, r.y, r.width, r.height, line);
        }
        cur++;
    }
    // The index of the first line not drawn, equal to tl->dmax once the last line has been shown.
    if (next)
        *next = cur;
    (void)app;
    return 0;
}
