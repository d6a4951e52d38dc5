// gfx_draw_text: lines are taken while their top lies in the rectangle; a line that
// overflows inside a word goes back to its last space, comma or hyphen.
#include "toolkit/text.h"

#include <algorithm>
#include <cstring>

#include "toolkit/fonts.h"
#include "toolkit/gfx_canvas.h"
#include "toolkit/screen.h"

namespace {

// Tab stops lie eight digit widths apart. The fallback of 8 keeps the result above zero, because
// text_advance divides by it.
int text_tab_width(Font* f)
{
    int w = 8 * font_char_width(f, '0');
    return w > 0 ? w : 8;
}

// The pen after one character at pen x (relative to the line start).
int text_advance(Font* f, uint32_t ch, int x)
{
    // A tab moves to the next stop strictly beyond x: with stops every 56 pixels, both 56 and 60
    // go to 112.
    if (ch == '\t') {
        int tw = text_tab_width(f);
        return (x / tw + 1) * tw;
    }
    // A carriage return takes no width, so lines ending in CR LF measure the same as those ending
    // in LF.
    if (ch == '\r')
        return x;
    return x + font_char_width(f, ch);
}

int text_is_break(uint32_t ch) { return ch == ' ' || ch == ',' || ch == '-'; }

}  // namespace

// Measures character by character until the pen would pass width, a newline comes or the text ends
// at length or a zero byte. The length must already be resolved, as a negative one gives an empty
// line that never advances. While text remains, next lies beyond start, which the callers' loops
// rely on to finish.
TextLine text_break_line(Font* f, int width, const char* text, int length, int start)
{
    TextLine line;
    line.start = start;
    int x = 0;
    int i = start;
    int last_break = -1;
    while (i < length && text[i] != 0) {
        if (text[i] == '\n') {
            line.end = i;
            line.next = i + 1;
            line.newline = 1;
            return line;
        }
        int j = i;
        uint32_t ch = text_next_char(text, length, &j);
        int nx = text_advance(f, ch, x);
        if (nx > width) {
            if (i == start) {
                // At least one character a line, or the text would never end.
                line.end = j;
                line.next = j;
            } else if (ch == ' ') {
                // A space that overflows belongs to neither line: this one ends before it and the
                // next starts after it.
                line.end = i;
                line.next = j;
            } else if (last_break > start) {
                // In "ab-cd" with the overflow at 'd', last_break is 3: "ab-" stays here and "cd"
                // starts the next line.
                line.end = last_break;
                line.next = last_break;
            } else {
                line.end = i;
                line.next = i;
            }
            return line;
        }
        x = nx;
        i = j;
        // i is already past the character, so the break falls after it and a comma or hyphen stays
        // on the upper line.
        if (text_is_break(ch))
            last_break = i;
    }
    line.end = i;
    line.next = i;
    return line;
}

int text_line_width(Font* f, const char* text, int start, int end)
{
    while (end > start && text[end - 1] == ' ')
        end--;
    int x = 0;
    int i = start;
    while (i < end) {
        uint32_t ch = text_next_char(text, end, &i);
        x = text_advance(f, ch, x);
    }
    return x;
}

// Counts lines with the same breaking as gfx_draw_text. A newline at the very end adds no empty
// line.
int text_wrapped_height(Font* f, int width, const char* text, int length)
{
    if (f == nullptr || text == nullptr)
        return 0;
    if (length < 0)
        length = int(std::strlen(text));
    int n = 0;
    int at = 0;
    while (at < length && text[at] != 0) {
        at = text_break_line(f, width, text, length, at).next;
        n++;
    }
    return n * f->height;
}

// Breaks the text into lines first, since vertical placement needs their number, then measures and
// draws each one. Returns where the undrawn text starts, or null when all of it was taken; without
// a font that is the whole text.
const char* gfx_draw_text(Graphics* g, Rect r, int flags, const char* text, int length)
{
    if (g == nullptr || text == nullptr)
        return nullptr;
    Font* f = gfx_font(g);
    if (f == nullptr)
        return text;
    if (length < 0)
        length = int(std::strlen(text));
    r = cv_normalise(r);
    // At least 1, or the loop over line tops would never advance.
    int lh = f->height > 0 ? f->height : 1;
    std::vector<TextLine> lines;
    int at = 0;
    // The last line may hang over the bottom: height 40 with 16-pixel lines takes tops 0, 16 and
    // 32.
    for (int top = r.y; top < r.y + r.height && at < length && text[at] != 0; top += lh) {
        TextLine line = text_break_line(f, r.width, text, length, at);
        lines.push_back(line);
        at = line.next;
    }
    int n = int(lines.size());
    int free = r.height - n * lh;
    if (free < 0)
        free = 0;
    int y = r.y;
    int gap = 0;
    int vertical = flags & 0x38;
    // TEXT_SPREAD (24) contains the TEXT_BOTTOM bit (16), so it is compared whole and first. Three
    // 20-pixel lines in a height of 100 leave 40, a gap of 20 each.
    if (vertical == TEXT_SPREAD)
        gap = n > 1 ? free / (n - 1) : 0;
    else if (vertical & TEXT_MIDDLE)
        y += free / 2;
    else if (vertical & TEXT_BOTTOM)
        y += free;
    int horizontal = flags & 7;
    // What the lines can reach, with half a line's room for the glyphs' overhang.
    std::vector<int> widths;
    int widest = 0;
    for (const TextLine& line : lines) {
        widths.push_back(text_line_width(f, text, line.start, line.end));
        widest = std::max(widest, widths.back());
    }
    const int over = std::max(0, widest - r.width);
    const int room = lh / 2 + 1;
    // A right-aligned line wider than the rectangle starts left of it by the excess, hence over on
    // that side.
    Canvas cv = gfx_canvas_for(g, Rect{r.x - over - room, y - room,
                                       std::max(r.width, widest) + over + 2 * room,
                                       n * (lh + gap) + 2 * room});
    for (size_t l = 0; l < lines.size(); l++) {
        const TextLine& line = lines[l];
        const int w = widths[l];
        int x = r.x;
        int spaces = 0;
        int rest = 0;
        if (horizontal == TEXT_RIGHT) {
            x = r.x + (r.width - w);
        } else if (horizontal == TEXT_CENTRE) {
            x = r.x + (r.width - w) / 2;
        } else if (horizontal == TEXT_JUSTIFY && !line.newline) {
            // Trailing spaces are left out as in text_line_width, so the stretch goes only to
            // spaces between words.
            int end = line.end;
            while (end > line.start && text[end - 1] == ' ')
                end--;
            for (int i = line.start; i < end; i++)
                spaces += text[i] == ' ';
            rest = r.width - w;
            if (rest < 0)
                rest = 0;
        }
        // Draw character by character so that tabs and stretched spaces land where measured.
        int pen = 0;
        int seen = 0;
        int i = line.start;
        while (i < line.end) {
            int s = i;
            uint32_t ch = text_next_char(text, line.end, &i);
            if (ch == '\t' || ch == '\r') {
                pen = text_advance(f, ch, pen);
                continue;
            }
            if (ch == ' ' && spaces > 0) {
                // The first rest % spaces spaces get the odd pixels: 10 over 4 spaces gives 3, 3,
                // 2, 2.
                int extra = rest / spaces + (seen < rest % spaces ? 1 : 0);
                seen++;
                pen += font_char_width(f, ' ') + extra;
                continue;
            }
            font_draw(f, cv, x + pen, y, text + s, i - s, g->colour);
            pen = text_advance(f, ch, pen);
        }
        y += lh + gap;
    }
    // Marks the screen for composing at the next present; a bitmap target has nothing to show.
    if (g->kind == GFX_WINDOW)
        scr_touch(g->win->app);
    if (at < length && text[at] != 0)
        return text + at;
    return nullptr;
}
