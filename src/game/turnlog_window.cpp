/*
 * Turns the turn log in the game data into marked-up text and shows it in a window that can start
 * a replay. turnlog_window has tlog_text build the whole text first; tlog_text walks the sides
 * that have a log, and tlog_line words each entry with the names from unit_text. The Replay button
 * only sets replay_asked and hides the window. turnlog_window reads that flag once dispf_run has
 * returned, so the replay starts after the log window is done.
 */
#include "game/turnlog_window.h"

#include <cstdio>
#include <cstring>

#include "game/dispf.h"
#include "game/init.h"
#include "game/replay.h"
#include "game/summary.h"
#include "rules/crt.h"
#include "state/bvf.h"

namespace {

// Every value other than SIDE_US reads "Sov", so tlog_text skips a side of 0 before asking for its
// name.
const char* side_name(char side) { return side == SIDE_US ? "US" : "Sov"; }

// "US Tank 12": side, type and id.
void unit_text(char side, int type, int id, char* out, size_t size)
{
    // A name of 63 characters, a space and an id of up to 11 characters need 76 bytes with the
    // terminator, which fits the callers' 80.
    char name[64];
    eord_unit_name(side, type, name);
    std::snprintf(out, size, "%s %d", name, id);
}

}  // namespace

void tlog_line(const TlogEntry& e, char* out, size_t size)
{
    char a[80], d[80];
    unit_text(e.side, e.utype, e.unit, a, sizeof a);
    unit_text(bvf_other_side(e.side), e.otype, e.other, d, sizeof d);
    switch (e.kind) {
    case TL_MOVE:
        std::snprintf(out, size, "Move: %s from %d,%d to %d,%d", a, e.r1, e.c1, e.r2, e.c2);
        break;
    case TL_RETREAT:
        std::snprintf(out, size, "<O>Retreat: %s from %d,%d to %d,%d", a, e.r1, e.c1, e.r2, e.c2);
        break;
    case TL_BOMBARD:
        std::snprintf(
            out, size, "<R>Bombardment: %s at %d,%d on %s at %d,%d: defender loses %d str %d eff%s",
            a, e.r1, e.c1, d, e.r2, e.c2, e.defstr, e.defeff, e.defsp < 1 ? ", destroyed" : "");
        break;
    case TL_BATTLE: {
        char t1[32], t2[32];
        atk_table_string(e.table, t1, t2);
        int n = std::snprintf(out, size,
                              "<R>Battle: %s at %d,%d assaults %s at %d,%d: table %d (%s %s), "
                              "die %d, attacker loses %d str %d eff, defender %d str %d eff",
                              a, e.r1, e.c1, d, e.r2, e.c2, e.table, t1, t2, e.die, e.atkstr,
                              e.atkeff, e.defstr, e.defeff);
        // snprintf returns the length the full text needs, so n can reach size or more when the
        // line was cut; out + n is a valid place to append only below that.
        if (n > 0 && size_t(n) < size) {
            // Destruction takes precedence: with defsp 0 and rethex 2 the line tells only of the
            // destruction.
            if (e.defsp < 1)
                std::snprintf(out + n, size - size_t(n), ", defender destroyed");
            else if (e.rethex > 0)
                std::snprintf(out + n, size - size_t(n), ", retreat %d hexes", e.rethex);
        }
        break;
    }
    case TL_LOSSES: {
        char t1[32], t2[32];
        atk_table_string(e.table, t1, t2);
        std::snprintf(
            out, size, "<R>Assault losses: %s at %d,%d (table %d, %s %s) loses %d str %d eff%s", a,
            e.r1, e.c1, e.table, t1, t2, e.atkstr, e.atkeff, e.atksp < 1 ? ", destroyed" : "");
        break;
    }
    case TL_REIN:
        std::snprintf(out, size, "<g>Reinforcement: %s arrives at %d,%d", a, e.r1, e.c1);
        break;
    case TL_OBJECTIVE: {
        const char* was = e.obj == SIDE_US ? "US" : e.obj == SIDE_SOV ? "Sov" : "nobody";
        std::snprintf(out, size, "<U>Objective %d,%d taken by %s from %s (%s)", e.r1, e.c1,
                      side_name(e.side), was, a);
        break;
    }
    // This kind reuses the coordinate fields as counts: r1 5, c1 3, r2 8 and c2 0 read "US holds
    // 5, Sov 3 of 8 objectives", and a nonzero c2 adds the end of the game.
    case TL_VICTORY:
        std::snprintf(out, size, "<U>Victory check: US holds %d, Sov %d of %d objectives%s", e.r1,
                      e.c1, e.r2, e.c2 ? ": the game has ended" : "");
        break;
    default: std::snprintf(out, size, "?"); break;
    }
}

size_t tlog_text(const GameData* g, char* out, size_t size)
{
    const TurnLog& tl = g->tlog;
    size_t used = 0;
    out[0] = '\0';
    // The window holds a text of limited length: what does not fit is told in one line.
    const char* more = "<R>... more than the window holds";
    // Keeps back the closing notice, its line feed and the terminator: the notice has 33
    // characters, so a size of 100 leaves a room of 65.
    const size_t room = size > std::strlen(more) + 2 ? size - std::strlen(more) - 2 : 0;
    bool full = false;
    auto put = [&](const char* line) {
        size_t n = std::strlen(line);
        // The 2 stands for the line feed and the terminator. Once one line is refused, all later
        // ones are too, even short ones, so the text has no gaps before the notice.
        if (full || used + n + 2 >= room) {
            full = true;
            return;
        }
        std::memcpy(out + used, line, n);
        used += n;
        out[used++] = '\n';
        out[used] = '\0';
    };
    // The side that moved earlier first: the Soviet side of the last turn comes before the
    // US side of this one.
    int order[2] = {0, 1};
    if (tl.s[1].side && tl.s[0].side && tl.s[1].turn < tl.s[0].turn) {
        order[0] = 1;
        order[1] = 0;
    }
    bool any = false;
    char line[320];
    for (int k = 0; k < 2; k++) {
        const TlogSide& s = tl.s[order[k]];
        if (!s.side)
            continue;
        any = true;
        std::snprintf(line, sizeof line, "<C><L>%s Turn %d", side_name(s.side), s.turn);
        put(line);
        // The stored count is held to 0..TLOG_MAX before it serves as an index limit.
        int n = s.n < 0 ? 0 : s.n > TLOG_MAX ? TLOG_MAX : s.n;
        for (int i = 0; i < n; i++) {
            tlog_line(s.e[i], line, sizeof line);
            put(line);
        }
        if (s.lost > 0) {
            std::snprintf(line, sizeof line, "... and %d more", s.lost);
            put(line);
        }
        put("");
    }
    if (!any)
        put("<C>Nothing has happened yet in this game.");
    if (full && room > 0) {
        size_t n = std::strlen(more);
        std::memcpy(out + used, more, n);
        used += n;
        out[used++] = '\n';
        out[used] = '\0';
    }
    return used;
}

static int replay_asked = 0;

static void turnlog_replay(Control* c)
{
    replay_asked = 1;
    window_hide(control_window(c));
}

void turnlog_window(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    BVF* bvf = bvf_of(w);
    static char text[DISPF_TEXT_MAX + 1];
    tlog_text(&bvf->g, text, sizeof text);
    const int height = bvf->scrh - 200;
    DISPF* df = dispf_open(bvf->app, 100, 100, bvf->scrw - 200, height, "Turn Log", text,
                           "<C><U>Turn Log", 24, 22, make_rgb(224, 224, 224));
    // The other side's orders are the ones to see again.
    button_new(df->w, make_rect(10, height - 40, 100, 25), "Replay", turnlog_replay);
    // Cleared before the window runs, or a press from an earlier opening would start a replay
    // again.
    replay_asked = 0;
    dispf_run(df, w, 1);
    if (replay_asked)
        replay_run(w, bvf_other_side(bvf->g.curside));
}
