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
// Takes the check mark off (the combat results window may turn the option off).
void menus_hide_combat_results();

void menu_new_game(MenuItem* mi);
void menu_save_game(MenuItem* mi);
void menu_exit(MenuItem* mi);
void menu_strategic_map(MenuItem* mi);
void menu_combat_results(MenuItem* mi);
void menu_hint(MenuItem* mi);
void menu_finish(MenuItem* mi);
