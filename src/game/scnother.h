// Scenarios of the player's own: the scenario files of the per-user scenario folder,
// listed with their titles by File > "Other Scenarios...", and the chosen one shown on the
// scenario screen in place of the selection, started with START like the others.
#pragma once

#include <string>
#include <vector>

#include "toolkit/toolkit.h"

// The per-user scenario folder: "scenarios" in the working directory, which is the run
// directory or the player's own data directory.
constexpr const char* SCN_OTHER_DIR = "scenarios";

struct ScnOtherEntry {
    std::string file;   // its path, under the folder
    std::string title;  // its title, or why it cannot be read
    int readable;
};

// The regular files of the folder whose names end in ".map", by name, with their titles.
std::vector<ScnOtherEntry> scnscr_other_list(const char* dir);

// Reads the scenario file and shows it on the scenario screen in place of the selection.
// 1, or 0 after a message box when it cannot be read.
int scnscr_choose_other(Window* w, const char* file);
// Puts the selection back in place of the other scenario.
void scnscr_other_clear();
// The scenario shown in place of the selection, "" when none is.
const std::string& scnscr_other_file();
// The file the screen's selection names: the other scenario, or the chosen one of the nine
// under its name in the data.
std::string scnscr_selected_file(Window* w);

// Menu actions of the scenario screen.
void menu_other_scenarios(MenuItem* mi);
void menu_edit_scenario(MenuItem* mi);
// A new scenario in the editor, to be saved as the first free "scenarios/scenarioN.map".
void menu_new_scenario(MenuItem* mi);
// That name: N from 1 up, the first for which no file is there.
std::string scnscr_new_scenario_name(const char* dir);
