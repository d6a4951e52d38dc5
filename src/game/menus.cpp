// The main window's menus: File, Reports, Orders, Options and Help.
#include "game/menus.h"

#include "game/co_timer.h"
#include "game/dispf.h"
#include "game/eturn.h"
#include "game/hint.h"
#include "game/init.h"
#include "game/intro.h"
#include "game/phase.h"
#include "game/saves.h"
#include "game/saves_window.h"
#include "game/scnother.h"
#include "game/scnscr.h"
#include "game/smap.h"
#include "game/turnlog_window.h"
#include "game/undo.h"
#include "game/vicbox.h"
#include "rules/victory.h"
#include "state/bvf.h"

// Builds the main window's menu bar and carries out its commands, some here and some in handlers
// of other modules. The option items hold their own state: the check mark is the setting, and the
// menus_ functions read it back for the rest of the game. Until init_menus has made the items
// those functions give a starting answer instead. Commands find the game record through their
// item's window, and those that concern the orders look at the phase and the hand-over flag first.
static MenuItem* crt_item = nullptr;
static MenuItem* centre_item = nullptr;
static MenuItem* hand_over_item = nullptr;
// Stands in for the check mark until the item exists. init_menus copies it once, and later changes
// to it no longer show.
static int hand_over_start = 0;

static void menu_toggle(MenuItem* mi)
{
    if (menuitem_is_checked(mi))
        menuitem_uncheck(mi);
    else
        menuitem_check(mi);
}

// Not a recursion: the inner call is the overload that takes a Window.
static BVF* bvf_of(MenuItem* mi) { return bvf_of(menuitem_window(mi)); }

// Needs bvf->window set, and menus_start_hand_over called beforehand if the hand-over screen is to
// start checked.
void init_menus(BVF* bvf)
{
    MenuBar* mb = menubar_new(bvf->window);
    bvf->menubar = mb;
    Menu* file = menu_new(mb, "File");
    menuitem_new(file, "New Game", 'N', menu_new_game);
    menuitem_new(file, "Load Game", 'L', intro_load_game);
    menuitem_new(file, "Save Game", 'S', menu_save_game);
    menuitem_new(file, "Continue", 'C', saves_continue);
    menuitem_new(file, "Saved Games...", 0, saves_window);
    // The scenario screen's own scenarios and the editor.
    menuitem_new(file, "Other Scenarios...", 0, menu_other_scenarios);
    menuitem_new(file, "Edit Scenario...", 0, menu_edit_scenario);
    menuitem_new(file, "New Scenario...", 0, menu_new_scenario);
    menuitem_new(file, "Exit", 'X', menu_exit);
    Menu* reports = menu_new(mb, "Reports");
    menuitem_new(reports, "Strategic Map", 'M', menu_strategic_map);
    menuitem_new(reports, "Turn Log", 0, turnlog_window);
    init_orders_menu(mb);
    Menu* options = menu_new(mb, "Options");
    crt_item = menuitem_new(options, "Display Combat Results", 'R', menu_combat_results);
    menuitem_uncheck(crt_item);
    centre_item = menuitem_new(options, "Centre on Selection", 0, menu_toggle);
    menuitem_check(centre_item);
    hand_over_item = menuitem_new(options, "Hand-over Screen", 0, menu_toggle);
    if (hand_over_start)
        menuitem_check(hand_over_item);
    else
        menuitem_uncheck(hand_over_item);
    Menu* help = menu_new(mb, "Help");
    menuitem_new(help, "Help", 'H', init_help);
    menuitem_new(help, "About", 'A', about_box);
}

// The computer's advice on the orders: a hint (also the H key) and letting it finish the
// side's orders (also the F key).
void menus_orders_advice(Menu* orders)
{
    // The shortcut is T because H already belongs to Help in the same menu bar.
    menuitem_new(orders, "Hint", 'T', menu_hint);
    menuitem_new(orders, "Let the Computer Finish", 'F', menu_finish);
}

// Behind the hand-over screen the orders have not begun: no advice shows the map.
void menu_hint(MenuItem* mi)
{
    if (!bvf_of(mi)->handover)
        hint_show(menuitem_window(mi));
}

void menu_finish(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    BVF* bvf = bvf_of(mi);
    if (bvf->handover)
        return;
    // The wrong phase gets a warning, while the hand-over screen above makes the command do
    // nothing at all.
    if (bvf->st != ST_US_ORDERS && bvf->st != ST_SOV_ORDERS) {
        dispf_msg(w, "Warning", "\n<C>Only allowed on Order Entry Phase!");
        return;
    }
    hint_clear();
    co_finish(w);
}

void init_orders_menu(MenuBar* mb)
{
    Menu* orders = menu_new(mb, "Orders");
    menuitem_new(orders, "Undo Move", 'Z', menu_undo_move);
    menus_orders_advice(orders);
}

int menus_show_combat_results() { return crt_item && menuitem_is_checked(crt_item); }

// Without the item the answer is 1, the same as the check mark init_menus gives it; the combat
// results option answers 0 in that case, again as it starts.
int menus_centre_on_selection() { return !centre_item || menuitem_is_checked(centre_item); }

int menus_hand_over()
{
    // Falls back on the preset, so a value from the settings comes back unchanged if it is asked
    // for before the menus are made.
    return hand_over_item ? menuitem_is_checked(hand_over_item) : hand_over_start;
}

void menus_start_hand_over(int on) { hand_over_start = on != 0; }

void menus_hide_combat_results()
{
    if (crt_item)
        menuitem_uncheck(crt_item);
}

void menu_new_game(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    BVF* bvf = bvf_of(mi);
    // A scenario screen whose game cannot be set up stays up.
    if (bvf->st == ST_SCNSCR) {
        if (!end_hndlr(w, 0))
            return;
    } else {
        // The running game is kept before end_hndlr closes its screen. Here the result of
        // end_hndlr does not matter, unlike on the scenario screen, where 0 calls the new game
        // off.
        scnscr_keep_game(w);
        end_hndlr(w, 0);
    }
    // The state changes only between the two handlers: end_hndlr has to see the screen being left,
    // strt_hndlr the one to open.
    bvf->st = ST_SCNSCR;
    strt_hndlr(w);
}

void menu_save_game(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    BVF* bvf = bvf_of(mi);
    // The end of turn screen has a save of its own. In the other states nothing is written here:
    // the save is marked as due and the victory box is redrawn in its save mode.
    if (bvf->st == ST_ETURN) {
        eturn_save(w);
        return;
    }
    bvf->vicmode = VIC_SAVE;
    bvf->g.save_flg = SAVE_DUE;
    Graphics* g = gfx_on_window(w);
    draw_vicbox(w, g, VIC_SAVE, 1);
    gfx_delete(g);
}

void menu_exit(MenuItem* mi) { game_exit(0); }

void menu_strategic_map(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    BVF* bvf = bvf_of(mi);
    // Behind the hand-over screen this gives the same warning as a wrong phase, so the map stays
    // hidden from the player who has not yet taken over.
    if ((bvf->st == ST_US_ORDERS || bvf->st == ST_SOV_ORDERS) && !bvf->handover)
        smap_create(w, bvf->app);
    else
        dispf_msg(w, "Warning", "\n<C>Only allowed on Order Entry Phase!");
}

void menu_combat_results(MenuItem* mi) { menu_toggle(mi); }
