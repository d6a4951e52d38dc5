// Start-up initialisation: fonts, generator, menus, icons, cursors, the title's picture and
// callbacks; once the title is shown, grids, work areas, the remnants of killed saves, the
// ring tables and the other pictures, in that order.
#include "game/init.h"

#include <cstdio>
#include <cstring>

#include "game/grid.h"
#include "game/help.h"
#include "game/marks.h"
#include "game/menus.h"
#include "game/phase.h"
#include "state/bvf.h"
#include "state/companion.h"
#include "state/debuglog.h"
#include "state/random.h"
#include "state/ring.h"
#include "state/setup.h"
#include "toolkit/res.h"

BVF* bvf_of(Window* w) { return static_cast<BVF*>(window_get_data(w)); }

int init_seed_given = 0;
uint32_t init_seed = 0;

int init_setfullsize(int width, int height, int bits)
{
    return width == 1024 && height == 768 && bits > 0 && bits <= 32;
}

void init_place(int scrw, int scrh, int* x, int* y)
{
    *y = scrh >= 610 ? (scrh - 765) / 2 : 0;
    *x = (scrw - 1020) / 2;
}

Font* init_font(BVF* bvf, int family, int size)
{
    for (int i = 0; i < 12; i++)
        if (font_sizes[i] == size)
            return bvf->fonts[family + i];
    return nullptr;
}

// A start-up failure's message: its own text, then on a second line what the toolkit
// found wrong with the program file's member (which one, and why).
static void init_fault_message(char* msg, size_t size, const char* text)
{
    const char* fault = res_fault();
    if (fault[0] != 0)
        std::snprintf(msg, size, "%s\n%s", text, fault);
    else
        std::snprintf(msg, size, "%s", text);
}

static void init_fonts(BVF* bvf)
{
    static const struct {
        const char* family;
        int base;
        const char* error;
    } fam[2] = {{"SERIF", FONT_SERIF, "Can't load SERIF font!"},
                {"ARIAL", FONT_ARIAL, "Can't load ARIAL font!"}};
    for (const auto& f : fam) {
        for (int i = 0; i < 12; i++) {
            bvf->fonts[f.base + i] = font_new(bvf->app, f.family, FONT_BOLD, font_sizes[i]);
            if (!bvf->fonts[f.base + i]) {
                char msg[600];
                init_fault_message(msg, sizeof msg, f.error);
                app_message_box(bvf->app, "Error", msg);
                game_exit(0);
            }
        }
    }
}

void init_load_icon(Window* w)
{
    if (window_set_icon(w, 1, 2))
        return;
    // Tell which of the two is missing: the large icon alone as both.
    App* app = window_app(w);
    char msg[600];
    if (!window_set_icon(w, 1, 1)) {
        init_fault_message(msg, sizeof msg, "Failed to load icon (lg) from appicon");
        app_error_box(app, msg);
    }
    init_fault_message(msg, sizeof msg, "Failed to load icon (sm) from appicon");
    app_error_box(app, msg);
}

void init_load_cursor(BVF* bvf)
{
    bvf->cursors[0] = cursor_load(bvf->app, 0);
    if (!bvf->cursors[0])
        app_error_box(bvf->app, "Failed to load cursor (Main) from init_load_cursor");
    window_set_cursor(bvf->window, bvf->cursors[0]);
    // Resource id, slot and name: "Go", "Assault", "Bomb", then the no-action cursor.
    static const struct {
        int id, slot;
        const char* name;
    } cur[4] = {{3, 3, "Go"}, {4, 1, "Assault"}, {5, 2, "Bomb"}, {6, 4, "NoAction"}};
    for (const auto& c : cur) {
        bvf->cursors[c.slot] = cursor_load(bvf->app, c.id);
        if (!bvf->cursors[c.slot]) {
            char msg[96];
            std::snprintf(msg, sizeof msg, "Failed to load cursor (%s) from init_load_cursor",
                          c.name);
            app_error_box(bvf->app, msg);
        }
    }
}

static GRID* init_grid(BVF* bvf, const char* error)
{
    GRID* g = static_cast<GRID*>(app_zalloc(sizeof(GRID)));
    if (!g) {
        app_message_box(bvf->app, "Error", error);
        game_exit(1);
    }
    return g;
}

static void init_grids(BVF* bvf)
{
    bvf->cty_grid = init_grid(bvf, "Can't alloc cty_grid!");
    hcreate_GRID(bvf->cty_grid, 260, 30, 720, 600, 120, 120, 100, 50, 0);
    bvf->odd_grid = init_grid(bvf, "Can't alloc odd_grid!");
    hcreate_GRID(bvf->odd_grid, 260, 30, 720, 600, 120, 120, 100, 50, 1);
    bvf->smp_grid = init_grid(bvf, "Can't alloc smp_grid!");
    hcreate_GRID(bvf->smp_grid, 10, 10, 980, 610, 120, 120, 32, 16, 0);
    bvf->osmp_grid = init_grid(bvf, "Can't alloc osmp_grid!");
    hcreate_GRID(bvf->osmp_grid, 10, 10, 980, 610, 120, 120, 32, 16, 1);
}

static void init_work_areas(BVF* bvf)
{
    bvf->cdmat = static_cast<PathRec*>(app_alloc(long(sizeof(PathRec)) * CDMAT_MAX));
    std::memset(bvf->cdmat, 255, sizeof(PathRec) * CDMAT_MAX);
    bvf->even = static_cast<RingTable*>(app_alloc(sizeof(RingTable)));
    bvf->odd = static_cast<RingTable*>(app_alloc(sizeof(RingTable)));
    std::memset(bvf->even, 255, sizeof(RingTable));
    std::memset(bvf->odd, 255, sizeof(RingTable));
}

// Ends the program with the picture's name and what res_load_* said about it.
[[noreturn]] static void init_rd_fail(BVF* bvf, int slot, const char* err)
{
    char text[512];
    std::snprintf(text, sizeof text, "Can't read resource '%s', err is '%s'!", image_files[slot],
                  err ? err : "");
    char msg[1000];
    init_fault_message(msg, sizeof msg, text);
    app_error_box(bvf->app, msg);
}

static void init_rd_chk(BVF* bvf, int slot)
{
    const char* err = res_load_bitmap(bvf->window, app_program_path(bvf->app), &bvf->img[slot],
                                      image_files[slot]);
    if (err || !bvf->img[slot])
        init_rd_fail(bvf, slot, err);
}

void init_release(BVF* bvf)
{
    marks_release();
    for (Bitmap*& b : bvf->img) {
        if (b)
            bitmap_delete(b);
        b = nullptr;
    }
    for (Font*& f : bvf->fonts) {
        if (f)
            font_delete(f);
        f = nullptr;
    }
    GRID** grids[] = {&bvf->cty_grid, &bvf->odd_grid, &bvf->smp_grid, &bvf->osmp_grid};
    for (GRID** g : grids) {
        app_free(*g);
        *g = nullptr;
    }
    app_free(bvf->cdmat);
    app_free(bvf->even);
    app_free(bvf->odd);
    bvf->cdmat = nullptr;
    bvf->even = bvf->odd = nullptr;
}

void init_on_exit(App* app)
{
    if (!globvf)
        return;
    init_release(globvf);
    game_free();
}

static void on_close(Window* w) { game_exit(0); }

// What a save that was killed midway left in the working directory.
static void init_clear_saves()
{
    scnscr_clear_stale_saves(".");
    companion_clear_stale(".");
}

// The ring tables; a missing or bad ring file ends the program with the reason.
static void init_load_rings(App* app, BVF* bvf)
{
    int rc = ring_load(bvf->even, bvf->odd);
    if (rc != 0) {
        const char* why = ring_why();
        char msg[256];
        std::snprintf(msg, sizeof msg, "Error reading ring file, rc= %d!\n'ring'%s %s", rc,
                      rc == -1 ? ":" : ",", why);
        DebugLog("init:ring: %s\n", msg);
        app_message_box(app, "Error", msg);
        game_exit(1);
    }
    DebugLog("init:ring: even->dmax=%d, odd->dmax=%d\n", bvf->even->dmax, bvf->odd->dmax);
}

void init(App* app, Window* w)
{
    BVF* bvf = bvf_of(w);
    init_fonts(bvf);
    rnd_seed(init_seed_given ? init_seed : rnd_clock_seed());
    init_menus(bvf);
    init_load_icon(w);
    init_load_cursor(bvf);
    // The title screen needs only its own picture; the rest come once it is shown.
    init_rd_chk(bvf, IMG_TITLE);
    window_on_mouse_move(w, mouse_move_hndlr);
    window_on_mouse_down(w, mouse_down_hndlr);
    window_on_key_press(w, key_press_hndlr);
    window_on_close(w, on_close);
    window_on_redraw(w, draw_scrn);
    window_on_covers(w, covers_scrn);
    window_on_key(w, key_hndlr);
}

void init_after_title(BVF* bvf)
{
    init_grids(bvf);
    init_work_areas(bvf);
    init_clear_saves();
    init_load_rings(bvf->app, bvf);
    // Each is checked as its decoding would check it, so that a damaged program file is
    // told of at start while only the pictures in use are decoded.
    for (int i = 0; i < NUM_IMAGES; i++) {
        if (bvf->img[i])
            continue;
        const char* err = res_check_image(app_program_path(bvf->app), image_files[i]);
        if (err)
            init_rd_fail(bvf, i, err);
        bvf->img_due[i] = 1;
    }
    app_return_free();
}

Bitmap* init_img(BVF* bvf, int slot)
{
    if (slot < 0 || slot >= NUM_IMAGES)
        return nullptr;
    if (!bvf->img[slot] && bvf->img_due[slot]) {
        init_rd_chk(bvf, slot);
        bvf->img_due[slot] = 0;
    }
    return bvf->img[slot];
}

void init_help(MenuItem* mi) { help_show(menuitem_window(mi), "introduction"); }
