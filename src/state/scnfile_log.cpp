// The trace of a scenario record after it was read.
#include "state/debuglog.h"
#include "state/scnfile.h"

// A field left empty in the file is a zero character, which %c would write into the trace as a NUL
// byte.
static char shown(char c) { return c ? c : '-'; }

void log_parms(const Parms* p)
{
    // The precision ends the name after PNAME_LEN - 1 characters even if no terminator is found by
    // then.
    DebugLog(
        "log_parms: rows=%d, cols=%d, turn=%d, end=%d, comp=%c, baseter=%d, name='%.*s', ai=%c\n",
        p->rows, p->cols, p->turn, p->end, shown(p->comp), p->baseter, PNAME_LEN - 1, p->name,
        shown(p->ai));
}

// Follows count without a limit of its own, so the caller must cut it to the array's capacity
// first, as log_sun_list and log_scn_file do.
void log_un_list(const Unit* units, int count)
{
    DebugLog("log_un_list: dmax=%d\n", count);
    for (int i = 0; i < count; i++) {
        const Unit& u = units[i];
        DebugLog("  unit %d: id=%d, side=%c, sp=%d, ef=%d, face=%d, type=%d, cmove=%d, mmove=%d, "
                 "mode=%c, range=%d\n",
                 i, u.id, shown(u.side), u.sp, u.ef, u.facing, u.type, u.cmove, u.mmove,
                 shown(u.mode), u.range);
    }
}

void log_sign_list(const SignList* signl)
{
    DebugLog("log_sign_list: dmax=%d\n", signl->dmax);
    // The line above shows dmax as stored, while the loop also stops at the array's capacity, so a
    // count that is too large appears in the trace without being followed.
    for (int i = 0; i < signl->dmax && i < MAX_SIGN; i++) {
        const SignItem& s = signl->s[i];
        DebugLog("  sign %d: number=%d, cmax=%d\n", i, s.number, s.cmax);
        for (int j = 0; j < s.cmax && j < MAX_SIGNLINE; j++)
            DebugLog("    '%.*s'\n", SIGNLINE_LEN - 1, s.line[j]);
    }
}

void log_sun_list(const GroupUnits* sunl)
{
    log_un_list(sunl->u, sunl->dmax < MAX_GRPUN ? sunl->dmax : MAX_GRPUN);
}

void log_rein_list(const RGroupList* reinl)
{
    DebugLog("log_rein_list: dmax=%d\n", reinl->dmax);
    for (int i = 0; i < reinl->dmax && i < MAX_RGROUP; i++) {
        const RGroup& g = reinl->g[i];
        DebugLog("  group %d: side=%c, startturn=%d, endturn=%d, probarriv=%d, at (%d,%d)\n", i,
                 shown(g.side), g.startturn, g.endturn, g.probarriv, g.down, g.over);
        log_sun_list(&g.sunl);
    }
}

void log_scn_file(const Scn* scn)
{
    // Leaves before any list is walked when the trace is off.
    if (!debuglog_on)
        return;
    DebugLog("log_scn_file: name='%.*s', desc.dmax=%d, mpl.dmax=%d\n", TITLE_LEN - 1, scn->name,
             scn->desc.dmax, scn->mpl.dmax);
    log_parms(&scn->parms);
    log_un_list(scn->unl.u, scn->unl.dmax < MAX_UN ? scn->unl.dmax : MAX_UN);
    log_sign_list(&scn->signl);
    log_rein_list(&scn->reinl);
}
