// Cursors and icons. The toolkit draws the pointer on the virtual screen itself, so it
// shows in screenshots too; cursor pictures and icons come from the program file.
#include "toolkit/cursors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "toolkit/identity.h"
#include "toolkit/image.h"
#include "toolkit/res.h"
#include "toolkit/screen.h"

namespace {

// 19 rows of 12: X is black, a dot is white and a space is transparent. cursor_make_arrow reads it
// by row and column, so its width and height must change together with this table.
const char* const ARROW[] = {
    "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ",
    "X....X      ", "X.....X     ", "X......X    ", "X.......X   ", "X........X  ",
    "X.........X ", "X......XXXXX", "X...X..X    ", "X..XX..X    ", "X.X  X..X   ",
    "XX   X..X   ", "X     X..X  ", "      X..X  ", "       XX   ",
};

// The hot spot of a cursor from the member "cursors.txt": lines "<id> <hotx> <hoty>".
void cursor_hot_spot(App* app, int id, int* hx, int* hy)
{
    long size = 0;
    FILE* f = res_open(app->program_path.c_str(), "cursors.txt", &size);
    // Without the member the caller's hot spot stays as it was; the same goes for an id that has
    // no line.
    if (f == nullptr)
        return;
    long left = size;
    char line[128];
    // left keeps the reading inside the member, even if the stream goes on after it. fgets reads
    // one byte less than the size it is given, hence the + 1: with 10 bytes left it gets 11 and
    // takes at most 10.
    while (
        left > 0 &&
        std::fgets(line, int(sizeof line < size_t(left) + 1 ? sizeof line : size_t(left) + 1), f)) {
        left -= long(std::strlen(line));
        int cid = 0;
        int x = 0;
        int y = 0;
        // Lines without three numbers are passed over, and the first line for the id wins.
        if (std::sscanf(line, "%d %d %d", &cid, &x, &y) == 3 && cid == id) {
            *hx = x;
            *hy = y;
            break;
        }
    }
    std::fclose(f);
}

}  // namespace

Cursor* cursor_make_arrow(int id)
{
    Cursor* c = new Cursor;
    c->id = id;
    c->width = 12;
    c->height = 19;
    c->pixels.assign(size_t(c->width) * c->height, 0);
    c->mask.assign(size_t(c->width) * c->height, 0);
    for (int y = 0; y < c->height; y++) {
        for (int x = 0; x < c->width; x++) {
            char ch = ARROW[y][x];
            if (ch == ' ')
                continue;
            c->mask[size_t(y) * c->width + x] = 1;
            c->pixels[size_t(y) * c->width + x] = ch == 'X' ? make_rgb(0, 0, 0)
                                                            : make_rgb(255, 255, 255);
        }
    }
    return c;
}

// x and y are the top left corner of the picture; the hot spot is not taken off here.
void cursor_draw(const Cursor* c, const Canvas& cv, int x, int y)
{
    cv_copy(cv, x, y, c->pixels.data(), c->mask.data(), c->width, c->width, c->height,
            Rect{0, 0, c->width, c->height});
}

// Loads one picture and splits it into colours and a mask of equal size. The outputs are written
// only after the checks have passed, so a return of 0 leaves them untouched.
int cursor_load_member(App* app, const char* member, std::vector<Colour>* pixels,
                       std::vector<uint8_t>* mask, int* width, int* height)
{
    if (!app->has_archive) {
        res_set_fault(member, "is missing: the program file carries no archive");
        return 0;
    }
    Image* img = nullptr;
    if (res_load_image(app->program_path.c_str(), &img, member) != nullptr || img == nullptr)
        return 0;
    int w = img->width;
    int h = img->height;
    // Checked before the vectors are sized, which bounds each at 65536 entries.
    if (w < 1 || h < 1 || w > 256 || h > 256) {
        res_set_fault(member,
                      "is damaged: its %d x %d pixels are more than the 256 x 256 of a "
                      "cursor or an icon",
                      w, h);
        image_delete(img);
        return 0;
    }
    pixels->assign(size_t(w) * h, 0);
    mask->assign(size_t(w) * h, 0);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            Colour c = 0;
            if (img->depth == 8 && img->index_rows) {
                int idx = img->index_rows[y][x];
                // An index beyond the palette becomes a colour of alpha 255 and so a transparent
                // pixel: with 16 entries, index 20 is left out instead of reading past the end.
                c = idx < img->palette_count ? img->palette[idx] : 0xFFFFFFFFu;
            } else if (img->colour_rows) {
                c = img->colour_rows[y][x];
            }
            // Only alpha 255 is transparent; such pixels keep the zeros assigned above. Other
            // alphas are dropped and the pixel is stored as opaque.
            if (colour_alpha(c) == 255)
                continue;
            (*pixels)[size_t(y) * w + x] = c & 0xFFFFFF00u;
            (*mask)[size_t(y) * w + x] = 1;
        }
    }
    *width = w;
    *height = h;
    image_delete(img);
    return 1;
}

// Ids 0 and 99 mean the built-in arrow, 3 to 6 have pictures, and others give null. The App owns
// the result, so callers must not delete it.
Cursor* cursor_load(App* app, int id)
{
    if (app == nullptr)
        return nullptr;
    if (id == 0 || id == 99)
        return app->arrow;
    if (id < 3 || id > 6)
        return nullptr;
    for (Cursor* c : app->cursors) {
        if (c->id == id)
            return c;
    }
    Cursor* c = new Cursor;
    c->id = id;
    char member[32];
    std::snprintf(member, sizeof member, "cursor%d.gif", id);
    if (cursor_load_member(app, member, &c->pixels, &c->mask, &c->width, &c->height)) {
        cursor_hot_spot(app, id, &c->hotx, &c->hoty);
    } else {
        // The arrow stands in (the game runs on without the picture); a program file that
        // carries an archive should have had it, so the reason is told once.
        if (app->has_archive)
            std::fprintf(stderr, "%s: cursor %d is the arrow: %s\n", app_program_name(), id,
                         res_fault());
        // The empty Cursor is replaced by an arrow that carries the requested id, which is what
        // the search above goes by.
        delete c;
        c = cursor_make_arrow(id);
    }
    app->cursors.push_back(c);
    return c;
}

void window_set_cursor(Window* w, Cursor* c)
{
    if (w == nullptr)
        return;
    // Setting the same cursor again asks for no new present.
    if (w->cursor != c) {
        w->cursor = c;
        w->app->present_due = 1;
    }
}

// Windows may still point at these cursors, so none may be used after this. A second call does
// nothing, as the list is empty and the arrow null.
void cursor_release_all(App* app)
{
    for (Cursor* c : app->cursors)
        delete c;
    app->cursors.clear();
    delete app->arrow;
    app->arrow = nullptr;
}

// The large icon goes to the platform, the small one is kept on the window. Each is used even when
// the other fails to load, but the result is 1 only when both did.
int window_set_icon(Window* w, int large_id, int small_id)
{
    if (w == nullptr)
        return 0;
    App* app = w->app;
    char member[32];
    std::vector<Colour> pix;
    std::vector<uint8_t> mask;
    int lw = 0;
    int lh = 0;
    std::snprintf(member, sizeof member, "icon%d.gif", large_id);
    int large = cursor_load_member(app, member, &pix, &mask, &lw, &lh);
    if (large)
        app->plat->set_icon(app->plat, pix.data(), mask.data(), lw, lh);
    int sw = 0;
    int sh = 0;
    std::snprintf(member, sizeof member, "icon%d.gif", small_id);
    int small = cursor_load_member(app, member, &pix, &mask, &sw, &sh);
    if (small) {
        // The title bar shows it at 16 x 16.
        w->icon_small.assign(256, 0);
        w->icon_mask.assign(256, 0);
        for (int y = 0; y < 16; y++) {
            for (int x = 0; x < 16; x++) {
                // Picks the nearest source pixel at or before the scaled place: in a 32 wide icon
                // x = 5 reads column 10, in an 8 wide one column 2. As x is at most 15, the column
                // stays below sw.
                size_t s = size_t(y * sh / 16) * sw + size_t(x * sw / 16);
                w->icon_small[size_t(y) * 16 + x] = pix[s];
                w->icon_mask[size_t(y) * 16 + x] = mask[s];
            }
        }
        scr_touch(app);
    }
    return large && small;
}
