// The map view's redraw of only what a step changed: after each of a table of steps,
// played one after the other on one board, the picture the window shows once the step's
// picture was left owed and then drawn is, pixel for pixel, the view composed afresh,
// with the program file's pictures (which overlap their neighbours), with stand-ins
// opaque in their diamonds and with stand-ins opaque all over.
#include <functional>
#include <vector>

#include "game/eord_map.h"
#include "game/sign.h"
#include "map_fixture.h"
#include "toolkit/res.h"

namespace {

// The view's pixels, row by row.
using Picture = std::vector<Colour>;

// What the map view draws from.
struct State {
    GameData g;
    int32_t lastsign;
};

class Redraw : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        eord_forget_map();
        screen = bitmap_new(win, 1024, 768);
        on_screen = gfx_on_bitmap(screen);
        on_win = gfx_on_window(win);
    }
    void TearDown() override
    {
        gfx_delete(on_win);
        gfx_delete(on_screen);
        eord_forget_map();
        MapTest::TearDown();
    }
    // The program file's pictures; false when the run directory has none.
    bool real_pictures()
    {
        const char* path = VM_RUN_DIR "/vestmark";
        if (!res_has_archive(path))
            return false;
        for (int k = 0; k < NUM_IMAGES; k++) {
            if (bvf->img[k])
                bitmap_delete(bvf->img[k]);
            bvf->img[k] = nullptr;
            if (res_load_bitmap(win, path, &bvf->img[k], image_files[k]))
                return false;
        }
        return true;
    }
    // Mixed ground, tall woods, towns and hills, a road, objectives and units of every
    // kind, the view anchored at its middle.
    void lay_out()
    {
        board(14, 16, TER_CLEAR);
        const int terrains[] = {TER_CLEAR, TER_FOREST, TER_CITY,  TER_HILL,    TER_WATER,
                                TER_FARM,  TER_SWAMP,  TER_CLEAR, TER_VILLAGE, TER_MOUNTAIN};
        for (int r = 0; r < 14; r++)
            for (int c = 0; c < 16; c++) {
                hex(r, c).terrain = int8_t(terrains[(r * 7 + c * 3) % 10]);
                hex(r, c).rd = r == 7 || c == 8;
            }
        hex(6, 8).obj = SIDE_US;
        hex(7, 6).obj = SIDE_SOV;
        hex(8, 9).obj = 'x';
        add_unit(1, UT_TANK, SIDE_US, 7, 7, 10, 2);
        add_unit(2, UT_FOOTINF, SIDE_SOV, 7, 6, 8, 5);
        add_unit(3, UT_ARTILLERY, SIDE_US, 5, 9, 9, 3);
        add_unit(4, UT_APC, SIDE_SOV, 4, 11, 7, 4);
        add_unit(5, UT_HQ, SIDE_US, 9, 8, 4, 1);
        add_unit(SIGN_ID_BASE + 2, UT_SIGN, SIDE_US, 8, 5, 0, 1);
        add_unit(7, UT_TANK, SIDE_SOV, 1, 12, 12, 6);
        bvf->g.curr = 7;
        bvf->g.curc = 8;
    }
    // The view as a full redraw draws it, every cell composed afresh. It drops the kept
    // picture, so a test takes its references after the redraws it checks.
    Picture afresh()
    {
        eord_forget_map();
        Bitmap* b = bitmap_new(win, 1024, 768);
        Graphics* g = gfx_on_bitmap(b);
        eord_draw_map(win, g);
        gfx_delete(g);
        Picture p = view_pixels(b);
        bitmap_delete(b);
        return p;
    }
    Picture view_pixels(const Bitmap* b)
    {
        const Rect v = view();
        Picture p;
        for (int y = v.y; y < v.y + v.height; y++)
            p.insert(p.end(), b->pixels + y * b->width + v.x,
                     b->pixels + y * b->width + v.x + v.width);
        return p;
    }
    // Pixels where the two pictures of the view differ, with the first of them.
    int differing(const Picture& a, const Picture& b, Point* first)
    {
        const Rect v = view();
        int n = 0;
        for (size_t k = 0; k < a.size(); k++)
            if (a[k] != b[k] && n++ == 0)
                *first = make_point(v.x + int(k) % v.width, v.y + int(k) / v.width);
        return n;
    }
    State state() { return State{bvf->g, bvf->lastsign}; }
    void restore(const State& s)
    {
        bvf->g = s.g;
        bvf->lastsign = s.lastsign;
    }
    // What the window shows, into screen: reading it draws what it owes.
    void read_window()
    {
        gfx_copy_rect(on_screen, make_point(0, 0), on_win, make_rect(0, 0, 1024, 768));
    }
    Rect view()
    {
        const GRID* grid = eord_grid(bvf);
        return make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny);
    }
    Unit* unit(int id) { return find_unit(id); }
    void move(int id, int fr, int fc, int tr, int tc, int facing)
    {
        hex(fr, fc).unid = 0;
        hex(tr, tc).unid = id;
        unit(id)->facing = facing;
        if (hex(tr, tc).obj != OBJ_NONE)
            hex(tr, tc).obj = unit(id)->side;
    }

    Graphics* on_screen = nullptr;
    Graphics* on_win = nullptr;
    PathRec path{};
};

struct Step {
    const char* what;
    std::function<void()> play;
    bool few_hexes;  // only a few hexes change: the view's corner is not copied again
};

TEST_F(Redraw, EveryStepRedrawnInPartIsTheViewComposedAfresh)
{
    const std::vector<Step> steps = {
        {"a selection outline and its shaded reach",
         [&] {
             bvf->g.selr = 7;
             bvf->g.selc = 7;
             for (int r = 5; r <= 9; r++)
                 for (int c = 5; c <= 9; c++)
                     hex(r, c).path = &path;
         },
         true},
        {"the selection cleared",
         [&] {
             bvf->g.selr = bvf->g.selc = -1;
             for (int r = 5; r <= 9; r++)
                 for (int c = 5; c <= 9; c++)
                     hex(r, c).path = nullptr;
         },
         true},
        {"a move step onto an objective", [&] { move(1, 7, 7, 6, 8, 1); }, true},
        {"the next move step, under a town", [&] { move(1, 6, 8, 6, 9, 3); }, true},
        {"a battle's first flash",
         [&] {
             unit(1)->fire = unit(4)->fire = FIRE_R;
             hex(6, 9).firing = hex(4, 11).firing = 1;
         },
         true},
        {"its second flash", [&] { unit(1)->fire = unit(4)->fire = FIRE_W; }, true},
        {"the flashes over",
         [&] {
             unit(1)->fire = unit(4)->fire = FIRE_NORMAL;
             hex(6, 9).firing = hex(4, 11).firing = 0;
         },
         true},
        {"a bombardment's blast on a far hex", [&] { hex(1, 12).firing = 1; }, true},
        {"the blast over", [&] { hex(1, 12).firing = 0; }, true},
        {"a death's blink: the unit gone", [&] { hex(7, 6).unid = 0; }, true},
        {"the unit back", [&] { hex(7, 6).unid = 2; }, true},
        {"losses: fewer icons and a barrage mark",
         [&] {
             unit(2)->sp = 3;
             unit(2)->barrage = 2;
         },
         true},
        {"a retreat two hexes away, out of moves",
         [&] {
             move(2, 7, 6, 8, 4, 6);
             unit(2)->side = SIDE_US;
             unit(2)->cmove = 0;
         },
         true},
        {"the sign's arrow", [&] { bvf->lastsign = SIGN_ID_BASE + 2; }, true},
        {"a sign renumbered", [&] { unit(SIGN_ID_BASE + 2)->id = hex(8, 5).unid = 9; }, true},
        {"a unit dies for good", [&] { hex(9, 8).unid = 0; }, true},
        {"a mark at the view's edge", [&] { unit(7)->barrage = 3; }, true},
        {"the artillery fired", [&] { unit(3)->mode = MODE_FIRED; }, true},
        {"the other side's orders: no mode marks", [&] { bvf->g.curside = SIDE_SOV; }, true},
        {"the view one column over, on the other grid", [&] { bvf->g.curc = 7; }, false},
        {"the view a row up", [&] { bvf->g.curr = 6; }, false},
        {"the view recentred two rows and three columns away, a unit moving",
         [&] {
             bvf->g.curr = 8;
             bvf->g.curc = 10;
             move(1, 6, 9, 5, 9, 6);
         },
         false},
        {"the view recentred on the map's corner",
         [&] {
             bvf->g.curr = 1;
             bvf->g.curc = 1;
         },
         false},
        {"the view back to the middle",
         [&] {
             bvf->g.curr = 7;
             bvf->g.curc = 8;
         },
         false},
        {"the last unit moves off the map's edge", [&] { move(4, 4, 11, 0, 15, 2); }, true},
    };
    const Colour mark = make_rgb(255, 0, 255);
    const char* const sets[] = {"program file pictures", "diamonds", "solid stand-ins"};
    int played = 0;
    for (const char* set : sets) {
        if (set == sets[0] && !real_pictures())
            continue;
        if (set != sets[0])
            synthetic_pictures(set == sets[1]);
        played++;
        lay_out();
        bvf->lastsign = 0;
        bvf->g.curside = SIDE_US;
        eord_forget_map();
        eord_owe_map(win);
        read_window();
        std::vector<Picture> shown;
        std::vector<State> states;
        std::vector<bool> marked;
        // A pixel of the view's corner, far from every step, that a redraw of a few hexes
        // leaves alone.
        const Rect v = view();
        const size_t corner = size_t(2 * v.width + 2);
        for (const Step& s : steps) {
            s.play();
            gfx_set_color(on_win, mark);
            gfx_fill_rect(on_win, make_rect(v.x + 2, v.y + 2, 1, 1));
            eord_owe_map(win);
            read_window();
            shown.push_back(view_pixels(screen));
            states.push_back(state());
            marked.push_back(shown.back()[corner] == mark);
        }
        for (size_t i = 0; i < steps.size(); i++) {
            restore(states[i]);
            const Picture full = afresh();
            if (steps[i].few_hexes) {
                EXPECT_TRUE(marked[i]) << steps[i].what << ": the whole view was copied again";
                shown[i][corner] = full[corner];
            }
            Point first{};
            EXPECT_EQ(differing(shown[i], full, &first), 0)
                << steps[i].what << ", " << set << ": first at " << first.x << "," << first.y;
        }
    }
    EXPECT_GE(played, 2);
}

// A picture left owed shows the board as it stood then, whatever happened to the board
// before the picture was drawn; what the next draw shows, it shows as the board stands.
TEST_F(Redraw, AnOwedPictureIsTheBoardWhenItWasOwed)
{
    synthetic_pictures(true);
    lay_out();
    eord_draw_map(win, on_win);
    move(1, 7, 7, 6, 8, 1);
    eord_owe_map(win);
    const State owed = state();
    move(1, 6, 8, 6, 9, 3);
    unit(1)->sp = 2;
    const State now = state();
    read_window();
    const Picture shown_owed = view_pixels(screen);
    eord_draw_map(win, on_win);
    read_window();
    const Picture shown_now = view_pixels(screen);
    restore(owed);
    const Picture full_owed = afresh();
    restore(now);
    const Picture full_now = afresh();
    Point first{};
    ASSERT_GT(differing(full_owed, full_now, &first), 0) << "the second step changes the view";
    EXPECT_EQ(differing(shown_owed, full_owed, &first), 0)
        << "first at " << first.x << "," << first.y;
    EXPECT_EQ(differing(shown_now, full_now, &first), 0)
        << "first at " << first.x << "," << first.y;
}

// A paint of part of the window clears that part and draws the view in it, as the board
// stands then; the rest of the window keeps the picture before, until the next step's
// picture brings all of it.
TEST_F(Redraw, APaintOfPartOfTheWindowShowsTheBoardThereAlone)
{
    synthetic_pictures(true);
    lay_out();
    eord_owe_map(win);
    read_window();
    const State before = state();
    move(1, 7, 7, 6, 8, 1);
    move(7, 1, 12, 2, 12, 4);
    const State after = state();
    const Rect part = make_rect(0, 0, 560, 768);
    Graphics* paint = gfx_on_window(win);
    gfx_set_clip(paint, part);
    gfx_set_color(paint, make_rgb(255, 255, 255));
    gfx_fill_rect(paint, make_rect(0, 0, 1024, 768));
    eord_draw_map(win, paint);
    gfx_delete(paint);
    read_window();
    const Picture painted = view_pixels(screen);
    eord_owe_map(win);
    read_window();
    const Picture next = view_pixels(screen);
    restore(before);
    const Picture full_before = afresh();
    restore(after);
    const Picture full_after = afresh();
    const Rect v = view();
    Picture expected = full_before;
    for (int y = 0; y < v.height; y++)
        for (int x = 0; x < part.width - v.x; x++)
            expected[size_t(y * v.width + x)] = full_after[size_t(y * v.width + x)];
    Point first{};
    ASSERT_GT(differing(full_before, full_after, &first), 0);
    EXPECT_EQ(differing(painted, expected, &first), 0) << "first at " << first.x << "," << first.y;
    EXPECT_EQ(differing(next, full_after, &first), 0) << "first at " << first.x << "," << first.y;
}

// A step's picture owed before a paint's part of the view was drawn brings that part too.
TEST_F(Redraw, AStepsPictureAfterAPaintBringsThePaintedPart)
{
    synthetic_pictures(true);
    lay_out();
    eord_owe_map(win);
    read_window();
    Graphics* paint = gfx_on_window(win);
    gfx_set_clip(paint, make_rect(0, 0, 560, 768));
    gfx_set_color(paint, make_rgb(255, 255, 255));
    gfx_fill_rect(paint, make_rect(0, 0, 1024, 768));
    eord_draw_map(win, paint);
    gfx_delete(paint);
    move(7, 1, 12, 2, 12, 4);
    eord_owe_map(win);
    read_window();
    const Picture shown = view_pixels(screen);
    Point first{};
    EXPECT_EQ(differing(shown, afresh(), &first), 0) << "first at " << first.x << "," << first.y;
}

}  // namespace
