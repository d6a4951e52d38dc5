// Frames on the order entry map, drawn with the selection's outline.
#include "game/frames.h"

#include <cstdio>

#include "game/eord_map.h"
#include "game/summary.h"
#include "state/bvf.h"

namespace {

constexpr int REIN_MAX = MAX_UN;

// The hexes are stored as board row and column, copied when they are noted, so a frame does not
// follow a unit that moves later. Noting arrivals and showing them are separate: nrein counts the
// filled entries, while rein_shown says whether they are framed. A battle entry of -1, -1 is no
// frame.
struct Marks {
    int rein[REIN_MAX][2];
    int nrein = 0;
    int rein_shown = 0;
    int battle[2][2] = {{-1, -1}, {-1, -1}};
};

Marks marks;

void rein_off(Window* w, int id)
{
    window_kill_timer(w, id);
    // A tick that comes after eord_clear_frames stops here and asks for no redraw. Only rein_shown
    // is dropped below, so eord_rein_count still gives the number afterwards.
    if (!marks.rein_shown)
        return;
    marks.rein_shown = 0;
    eord_owe_map(w);
}

}  // namespace

void eord_mark_rein(BVF* bvf, int before)
{
    const UnitList& ul = bvf->g.unl;
    marks.nrein = 0;
    marks.rein_shown = 0;
    const int n = ul.dmax < MAX_UN ? ul.dmax : MAX_UN;
    // With before 10 and dmax 13, entries 10, 11 and 12 are looked at; a negative before starts at
    // 0. A unit of the side that stands on no hex is not counted.
    for (int i = before < 0 ? 0 : before; i < n && marks.nrein < REIN_MAX; i++) {
        const Unit& u = ul.u[i];
        int r, c;
        if (u.side == bvf->g.curside && u.type != UT_SIGN && eord_unit_hex(bvf, u.id, &r, &c)) {
            marks.rein[marks.nrein][0] = r;
            marks.rein[marks.nrein][1] = c;
            marks.nrein++;
        }
    }
}

void eord_announce_rein(Window* w)
{
    if (marks.nrein == 0)
        return;
    marks.rein_shown = 1;
    char line[64];
    std::snprintf(line, sizeof line,
                  marks.nrein == 1 ? "Reinforcements: %d unit has arrived (framed on the map)"
                                   : "Reinforcements: %d units have arrived (framed on the map)",
                  marks.nrein);
    window_set_timer(w, FRAMES_TIMER_ID, FRAMES_REIN_MS, rein_off);
    eord_owe_map(w);
    sum_note(w, line);
}

int eord_unit_hex(const BVF* bvf, int id, int* r, int* c)
{
    const Board& b = bvf->g.brd;
    *r = *c = -1;
    // The outputs are already -1, -1 here, so a caller may use them even after a 0.
    if (id <= 0)
        return 0;
    for (int i = 0; i < b.dmax && i < MAX_ROWS; i++)
        for (int j = 0; j < b.omax && j < MAX_COLS; j++)
            if (b.hex[i][j].unid == id) {
                *r = i;
                *c = j;
                return 1;
            }
    return 0;
}

void eord_frame_battle(BVF* bvf, int attacker, int defender)
{
    const int ids[2] = {attacker, defender};
    // A null bvf clears both entries, which is how eord_clear_frames uses this. The two units are
    // looked up separately, so one that is off the board loses only its own frame.
    for (int k = 0; k < 2; k++)
        if (!bvf || !eord_unit_hex(bvf, ids[k], &marks.battle[k][0], &marks.battle[k][1]))
            marks.battle[k][0] = marks.battle[k][1] = -1;
}

void eord_clear_frames(Window* w)
{
    // Without a window only the timer step is skipped; the marks still go.
    if (w)
        window_kill_timer(w, FRAMES_TIMER_ID);
    marks.rein_shown = 0;
    marks.nrein = 0;
    eord_frame_battle(nullptr, 0, 0);
}

int eord_framed(int r, int c)
{
    // The test of r keeps a query for (-1, -1), a cell with no hex, from matching an entry that
    // holds no frame.
    for (const auto& b : marks.battle)
        if (b[0] == r && b[1] == c && r >= 0)
            return 1;
    if (marks.rein_shown)
        for (int i = 0; i < marks.nrein; i++)
            if (marks.rein[i][0] == r && marks.rein[i][1] == c)
                return 1;
    return 0;
}

int eord_rein_count() { return marks.nrein; }
