// The scenario selection screen and the start of a new game.
#include "game/scnscr.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/eord.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/phase.h"
#include "game/replay.h"
#include "game/scnother.h"
#include "game/sign.h"
#include "game/txt.h"
#include "rules/victory.h"
#include "state/bvf.h"
#include "state/companion.h"
#include "state/debuglog.h"
#include "state/paths.h"
#include "state/random.h"
#include "state/scnfile.h"
#include "state/setup.h"

const char* const scn_files[SCN_COUNT] = {"tutor1.map", "first.map",   "tutor2.map",
                                          "small.map",  "contact.map", "charge.map",
                                          "rdf.map",    "baltic.map",  "test.map"};

// The screen's controls and its description area, kept while the screen is up: made by
// scnscr_create, released by scnscr_remove_controls.
struct ScnScreen {
    Control* scn_radio[SCN_COUNT];  // one radio button a scenario
    Control* chk_us;                // "Computer Control" of each side
    Control* chk_sv;
    Control* rad_medium;  // "AI Intelligence"
    Control* rad_high;
    Control* rad_expert;
    Control* scn_group;  // the group boxes around the two sets of choices
    Control* ai_group;
    TXTBOX desc_box;  // the description of the scenario selected
    TXTLINES desc_lines;
    char desc_text[(SCN_DESC_ROWS + 1) * DESC_LEN + 1];
};

static ScnScreen scr;

// The player's choices when the screen was left, shown again when it comes back in the
// same run.
struct ScnChoices {
    int kept;
    int scenario;
    int us, sv;
    char ai;
};

static ScnChoices choices;

// The game that was in progress when "New Game" opened the screen, as it stood, for
// "Back" (and Escape) to return to untouched. The screen reads every scenario through the
// game data block, so the whole block is kept.
struct ScnBack {
    int kept;
    GameData g;
    int32_t st, vicmode, lastsign, handover;
    Control* button;
};

static ScnBack back;

Control* scnscr_radio_button(int i) { return i >= 0 && i < SCN_COUNT ? scr.scn_radio[i] : nullptr; }

const TXTLINES* scnscr_desc_lines() { return &scr.desc_lines; }

// The index of the first selected scenario button among the first eight, else 8.
static int selected_index()
{
    for (int i = 0; i < SCN_COUNT - 1; i++)
        if (scr.scn_radio[i] && control_is_checked(scr.scn_radio[i]))
            return i;
    return SCN_COUNT - 1;
}

static int desc_lines_of(BVF* bvf, int idx)
{
    // The entry after the nine holds a scenario of the player's own while one is shown.
    bool other = idx == SCN_COUNT && !scnscr_other_file().empty();
    if (idx < 0 || (idx >= bvf->g.scnl.dmax && !other))
        return 0;
    return bvf->g.scnl.si[idx].desc.dmax;
}

// The description scroll bar, made for the line count of the scenario shown.
static void make_desc_scroll(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (bvf->vscroll)
        control_delete(bvf->vscroll);
    bvf->vscroll = scroll_bar_new(w, make_rect(995, 100, 20, 550),
                                  desc_lines_of(bvf, bvf->g.scnsel), 20, scnscr_scrolldesc);
    control_set_value(bvf->vscroll, bvf->scry);
}

void scnscr_create(Window* w)
{
    BVF* bvf = bvf_of(w);
    scnscr_other_clear();
    // The choices of the last visit, else the screen's own: the first scenario, the
    // computer on the Soviet side, high intelligence.
    const ScnChoices c = choices.kept ? choices : ScnChoices{1, 0, 0, 1, AI_HIGH};
    const int sel = c.scenario >= 0 && c.scenario < SCN_COUNT ? c.scenario : 0;
    scr.scn_group = radio_group_new(w);
    for (int i = 0; i < SCN_COUNT; i++)
        scr.scn_radio[i] = radio_button_new(w, make_rect(30, 101 + 30 * i, 35, 35), "",
                                            scnscr_radio);
    control_check(scr.scn_radio[sel]);
    scr.chk_us = check_box_new(w, make_rect(32, 518, 40, 40), "", nullptr);
    scr.chk_sv = check_box_new(w, make_rect(32, 548, 40, 40), "", nullptr);
    if (c.us)
        control_check(scr.chk_us);
    if (c.sv)
        control_check(scr.chk_sv);
    scr.ai_group = radio_group_new(w);
    scr.rad_medium = radio_button_new(w, make_rect(32, 652, 35, 35), "", nullptr);
    scr.rad_high = radio_button_new(w, make_rect(32, 682, 35, 35), "", nullptr);
    scr.rad_expert = radio_button_new(w, make_rect(150, 682, 35, 35), "", nullptr);
    control_check(c.ai == AI_EXPERT   ? scr.rad_expert
                  : c.ai == AI_MEDIUM ? scr.rad_medium
                                      : scr.rad_high);

    scnscr_ldscnl(w);
    txt_set_rows(&scr.desc_box, 380, 100, 610, 550, SCN_DESC_ROWS);
    bvf->g.scnsel = sel;
    bvf->scry = 0;
    scnscr_setdesc(w, 0);
    if (!bvf->vscroll)
        make_desc_scroll(w);
    if (!bvf->okbutton)
        bvf->okbutton = button_new(w, make_rect(800, 680, 100, 25), "START", okbutton_hndlr);
    if (back.kept && !back.button) {
        back.button = button_new(w, make_rect(680, 680, 100, 25), "Back", scnscr_back);
    }
    window_redraw(w);
}

int scnscr_keep_game(Window* w)
{
    BVF* bvf = bvf_of(w);
    const GameData& g = bvf->g;
    const bool orders = bvf->st == ST_US_ORDERS || bvf->st == ST_SOV_ORDERS;
    const bool person = g.compside != COMP_BOTH && g.compside != g.curside;
    back.kept = 0;
    if (!orders || !person)
        return 0;
    back.g = g;
    back.st = bvf->st;
    back.vicmode = bvf->vicmode;
    back.lastsign = bvf->lastsign;
    back.handover = bvf->handover;
    back.kept = 1;
    return 1;
}

void scnscr_back(Control* c)
{
    Window* w = control_window(c);
    BVF* bvf = bvf_of(w);
    if (!back.kept || bvf->st != ST_SCNSCR)
        return;
    scnscr_remove_controls(w);
    bvf->g = back.g;
    bvf->st = back.st;
    bvf->vicmode = back.vicmode;
    bvf->lastsign = back.lastsign;
    eord_resume(w, back.handover);
}

void scnscr_key(Window*, unsigned long key)
{
    if (key == KEY_ESCAPE && back.button)
        scnscr_back(back.button);
}

int scnscr_name_row(Point p)
{
    if (p.x < 60 || p.x >= 360 || p.y < 103)
        return -1;
    const int i = (p.y - 103) / 30;
    return i < SCN_COUNT ? i : -1;
}

void scnscr_mouse_down(Window* w, int buttons, Point p)
{
    const int i = scnscr_name_row(p);
    if (!(buttons & 1) || i < 0 || !scr.scn_radio[i])
        return;
    control_check(scr.scn_radio[i]);
    scnscr_radio(scr.scn_radio[i]);
}

void scnscr_ldscnl(Window* w)
{
    BVF* bvf = bvf_of(w);
    GameData* g = &bvf->g;
    g->scnsel = 0;
    std::memset(&g->scnl, 0, sizeof g->scnl);
    for (int i = 0; i < SCN_COUNT; i++)
        std::snprintf(g->scnl.si[i].file, SCN_FILE_LEN, "%s", scn_files[i]);
    g->scnl.dmax = SCN_COUNT;
    for (int i = 0; i < SCN_COUNT; i++) {
        ScnInfo* si = &g->scnl.si[i];
        int rc = read_scnfile(path_data(si->file).c_str(), &g->scn);
        if (rc == 0) {
            std::snprintf(si->title, TITLE_LEN, "%s", g->scn.name);
            si->desc = g->scn.desc;
        } else {
            DebugLog("scnscr_ldscnl: Can't read '%s' (%d), marking unknown\n", si->file, rc);
            std::snprintf(si->title, TITLE_LEN, "%s", "Unknown");
            std::memset(&si->desc, 0, sizeof si->desc);
        }
    }
}

void scnscr_setdesc(Window* w, int first)
{
    BVF* bvf = bvf_of(w);
    const ScnInfo* si = &bvf->g.scnl.si[bvf->g.scnsel];
    DebugLog("scnscr_setdesc:2: si->name='%s', desc.dmax=%d\n", si->file, si->desc.dmax);
    size_t n = 0;
    scr.desc_text[0] = '\0';
    for (int i = first < 0 ? 0 : first;
         i < si->desc.dmax && i < MAX_DESC && i <= first + SCN_DESC_ROWS; i++) {
        const char* line = si->desc.line[i];
        size_t len = strnlen(line, DESC_LEN - 1);
        if (n + len + 2 > sizeof scr.desc_text)
            break;
        std::memcpy(scr.desc_text + n, line, len);
        n += len;
        scr.desc_text[n++] = '\n';
        scr.desc_text[n] = '\0';
    }
    txt_parse(&scr.desc_lines, scr.desc_text);
}

void scnscr_radio(Control* c)
{
    Window* w = control_window(c);
    BVF* bvf = bvf_of(w);
    int idx = selected_index();
    // A press on any scenario of the list takes the place of one of the player's own.
    if (idx == bvf->g.scnsel && scnscr_other_file().empty())
        return;
    scnscr_other_clear();
    bvf->g.scnsel = idx;
    scnscr_setdesc(w, 0);
    bvf->scry = 0;
    // The bar's maximum follows the scenario now shown.
    make_desc_scroll(w);
    window_redraw(w);
}

void scnscr_step(Window* w, int step)
{
    const int to = selected_index() + step;
    if (to < 0 || to >= SCN_COUNT || !scr.scn_radio[to])
        return;
    control_check(scr.scn_radio[to]);
    scnscr_radio(scr.scn_radio[to]);
}

void scnscr_scrolldesc(Control* c)
{
    Window* w = control_window(c);
    BVF* bvf = bvf_of(w);
    int v = control_get_value(c);
    if (v == bvf->scry)
        return;
    bvf->scry = v;
    scnscr_setdesc(w, v);
    window_redraw(w);
}

static void text_at(Graphics* g, Rect r, const char* text)
{
    gfx_draw_text(g, r, TEXT_LEFT, text, int(std::strlen(text)));
}

// A label beside a mark, its line centred on the mark's middle row y.
static void label_at(Graphics* g, int x, int y, const char* text)
{
    gfx_draw_text(g, make_rect(x, y - 17, 300, 34), TEXT_LEFT | TEXT_MIDDLE, text,
                  int(std::strlen(text)));
}

void scnscr_draw(Window* w, Graphics* g)
{
    BVF* bvf = bvf_of(w);
    const Colour green = make_rgb(0, 128, 0), black = make_rgb(0, 0, 0);
    Font* big = init_font(bvf, FONT_ARIAL, 32);
    Font* small = init_font(bvf, FONT_ARIAL, 24);
    draw_bitmap(g, 0, 0, init_img(bvf, IMG_BACKGROUND));
    gfx_set_color(g, green);
    gfx_set_font(g, big);
    text_at(g, make_rect(100, 50, 200, 34), "Scenario");
    gfx_set_color(g, black);
    gfx_set_font(g, small);
    for (int i = 0; i < bvf->g.scnl.dmax && i < SCN_COUNT; i++)
        label_at(g, 60, 101 + 30 * i + 35 / 2, bvf->g.scnl.si[i].title);
    if (!scnscr_other_file().empty()) {
        gfx_set_color(g, green);
        char line[TITLE_LEN + 16];
        std::snprintf(line, sizeof line, "Own: %s", bvf->g.scnl.si[SCN_COUNT].title);
        label_at(g, 30, 101 + 30 * SCN_COUNT + 35 / 2, line);
        gfx_set_color(g, black);
    }
    gfx_set_color(g, green);
    gfx_set_font(g, big);
    text_at(g, make_rect(20, 471, 300, 34), "Computer Control");
    gfx_set_color(g, black);
    gfx_set_font(g, small);
    label_at(g, 60, 518 + (40 - 14) / 2 + 7, "US Forces");
    label_at(g, 60, 548 + (40 - 14) / 2 + 7, "Sov Forces");
    gfx_set_color(g, green);
    gfx_set_font(g, big);
    text_at(g, make_rect(20, 610, 300, 34), "AI Intelligence");
    gfx_set_color(g, black);
    gfx_set_font(g, small);
    label_at(g, 60, 652 + 35 / 2, "Medium");
    label_at(g, 60, 682 + 35 / 2, "High");
    label_at(g, 178, 682 + 35 / 2, "Expert");

    static const int sizes[TXT_NUM_FONTS] = {8, 12, 16, 20, 22, 24, 28, 32, 48};
    Font* fonts[TXT_NUM_FONTS];
    for (int i = 0; i < TXT_NUM_FONTS; i++)
        fonts[i] = init_font(bvf, FONT_SERIF, sizes[i]);
    int next = 0;
    if (auto_display(bvf->app, &scr.desc_box, g, &scr.desc_lines, 0, &next, fonts,
                     make_argb(255, 255, 255, 255)) != 0)
        app_error_box(bvf->app, "scnscr_draw: auto_display error!");
}

void scnscr_remove_controls(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (scr.chk_us) {
        choices.kept = 1;
        // While a scenario of the player's own is shown, the list's choice stays the last.
        if (scnscr_other_file().empty())
            choices.scenario = selected_index();
        choices.us = control_is_checked(scr.chk_us);
        choices.sv = scr.chk_sv && control_is_checked(scr.chk_sv);
        choices.ai = scr.rad_expert && control_is_checked(scr.rad_expert)   ? AI_EXPERT
                     : scr.rad_medium && control_is_checked(scr.rad_medium) ? AI_MEDIUM
                                                                            : AI_HIGH;
    }
    // Whichever way the screen is left, the game kept for "Back" is let go.
    back.kept = 0;
    if (back.button) {
        control_delete(back.button);
        back.button = nullptr;
    }
    if (bvf->okbutton) {
        control_delete(bvf->okbutton);
        bvf->okbutton = nullptr;
    }
    Control** all[] = {&scr.scn_radio[0], &scr.scn_radio[1], &scr.scn_radio[2], &scr.scn_radio[3],
                       &scr.scn_radio[4], &scr.scn_radio[5], &scr.scn_radio[6], &scr.scn_radio[7],
                       &scr.scn_radio[8], &scr.chk_us,       &scr.chk_sv,       &scr.rad_medium,
                       &scr.rad_high,     &scr.rad_expert,   &scr.scn_group,    &scr.ai_group};
    for (Control** c : all) {
        if (*c) {
            control_delete(*c);
            *c = nullptr;
        }
    }
    if (bvf->vscroll) {
        control_delete(bvf->vscroll);
        bvf->vscroll = nullptr;
    }
}

int scnscr_destroy(Window* w)
{
    if (!scnscr_newgame(w))
        return 0;
    scnscr_remove_controls(w);
    return 1;
}

void scnscr_rein_draw(RGroupList* rl)
{
    int n = rl->dmax < 0 ? 0 : rl->dmax > MAX_RGROUP ? MAX_RGROUP : rl->dmax;
    for (int i = 0; i < n; i++) {
        RGroup* gr = &rl->g[i];
        int before = gr->startturn;
        if (gr->startturn < gr->endturn) {
            // Counted wide, so that no window of turns can wrap the span to zero.
            int64_t span = int64_t(gr->endturn) - gr->startturn + 1;
            gr->startturn = int32_t(gr->startturn + rnd_draw() % span);
            gr->endturn = gr->startturn;
        }
        if (gr->probarriv < 100 && rnd_draw() % 100 >= gr->probarriv) {
            gr->startturn = -1;
            gr->endturn = -1;
        }
        DebugLog("rein: #%d [%c], before=%d, new startturn=%d at (%d,%d)\n", i, gr->side, before,
                 gr->startturn, gr->down, gr->over);
    }
}

int scnscr_newgame(Window* w)
{
    BVF* bvf = bvf_of(w);
    bvf->lastsign = 0;
    bvf->vicmode = VIC_NONE;
    // The set-up clears the scenario list, so the name is kept here.
    const std::string own = scnscr_other_file();
    char file[SCN_FILE_LEN];
    std::snprintf(file, sizeof file, "%s", scn_files[selected_index()]);
    const char* name = own.empty() ? file : own.c_str();
    if (!scnscr_rdscn(w, name)) {
        char msg[96 + 256];
        std::snprintf(msg, sizeof msg, "Scenario creation from '%s' failed!", name);
        app_message_box(bvf->app, "Error", msg);
        return 0;
    }
    int us = scr.chk_us && control_is_checked(scr.chk_us);
    int sv = scr.chk_sv && control_is_checked(scr.chk_sv);
    char comp = us && sv ? COMP_BOTH : us ? SIDE_US : sv ? SIDE_SOV : COMP_NONE;
    bvf->g.compside = comp;
    bvf->g.scn.parms.comp = comp;
    bvf->g.scn.parms.ai = scr.rad_expert && control_is_checked(scr.rad_expert) ? AI_EXPERT
                          : scr.rad_high && control_is_checked(scr.rad_high)   ? AI_HIGH
                                                                               : AI_MEDIUM;
    scnscr_rein_draw(&bvf->g.scn.reinl);
    return 1;
}

int scnscr_rdscn(Window* w, const char* file)
{
    BVF* bvf = bvf_of(w);
    int rc = scnscr_setup_game(bvf, file);
    if (rc == 0)
        return 1;
    // The saved game keeps its texts; a scenario says it is one. The second line tells
    // which file and why.
    bool saved = std::strcmp(file, SAVE_FILE) == 0;
    const char* what = rc == -1 ? (saved ? "No saved game file to load"
                                         : "Can't open the scenario file!")
                                : (saved ? "Saved game file is corrupted!"
                                         : "Scenario file is corrupted!");
    char why[192];
    read_scnfile_why(file, why, sizeof why);
    char msg[256];
    std::snprintf(msg, sizeof msg, "%s\n%s", what, why);
    DebugLog("scnscr_rdscn: %s\n", msg);
    app_message_box(bvf->app, "Error", msg);
    return 0;
}

int scnscr_wrtscn(Window* w)
{
    BVF* bvf = bvf_of(w);
    int rc = scnscr_save_game(bvf, SAVE_FILE);
    // The turn log goes beside it; the saved game holds the start of its turn.
    if (rc == 0) {
        Resume res = companion_resume_of(&bvf->g, ST_STURN, 0, bvf->lastsign);
        const GameData* starts[2];
        replay_starts_for(&bvf->g, starts);
        companion_write(SAVE_FILE, &bvf->g, &res, starts);
    }
    return rc;
}
