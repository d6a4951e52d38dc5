// The main window's menus and their actions.
#pragma once

#include "toolkit/toolkit.h"

struct BVF;

// Makes the menu bar with "File", "Reports", "Orders", "Options" and "Help".
void init_menus(BVF* bvf);
// The "Orders" menu: the comforts of order entry ("Undo Move", "Hint", "Let the Computer
// Finish").
void init_orders_menu(MenuBar* mb);
// Adds "Hint" (Ctrl+T) and "Let the Computer Finish" (Ctrl+F) to the "Orders" menu.
void menus_orders_advice(Menu* orders);

// The "Display Combat Results" option: 1 while its item carries the check mark.
int menus_show_combat_results();
// "Centre on Selection": 1 while checked (at start); off, a selection recentres the view
// only near its edge.
int menus_centre_on_selection();
// "Hand-over Screen": 1 while checked. Off at start unless the settings say otherwise
// (menus_start_hand_over, before init_menus).
int menus_hand_over();
void menus_start_hand_over(int on);
// Takes the check mark off (the combat results window may turn the option off).
void menus_hide_combat_results();

void menu_new_game(MenuItem* mi);
void menu_save_game(MenuItem* mi);
void menu_exit(MenuItem* mi);
void menu_strategic_map(MenuItem* mi);
void menu_combat_results(MenuItem* mi);
void menu_hint(MenuItem* mi);
void menu_finish(MenuItem* mi);
