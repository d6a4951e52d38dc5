// What the rules show while a step plays: a unit walking its path, a battle's or a
// bombardment's flashes, a death, the result box and the combat results window, with
// their sounds. The game layer fills a Show record for the screen; a BVF without one
// (tests, benchmarks) plays the same steps with the same die draws and shows nothing.
#pragma once

struct BVF;
struct CombatRec;

struct Show {
    void (*map)(BVF* bvf);                      // the map view shows the board as it stands
    void (*screen)(BVF* bvf);                   // the whole main window is drawn again
    void (*hold)(BVF* bvf, int ms);             // the picture stays for ms milliseconds
    void (*sound)(BVF* bvf, const char* name);  // a sound starts, cutting the one playing
    void (*sound_stop)(BVF* bvf);
    // One frame of an animation: the map view shows the board as it stands, and the
    // picture stays for ms milliseconds. Only the time matters where nothing is shown.
    void (*frame)(BVF* bvf, int ms);
    // The result box of a battle's table on the map, with the record of the battle whose
    // hexes it frames (table -1 and no record take them away); the screen shows the box
    // only while the combat results window is not wanted.
    void (*battle)(BVF* bvf, int table, const CombatRec* cr);
    // The combat results window for the record, when the person wants it; returns once it
    // is closed.
    void (*results)(BVF* bvf, const CombatRec* cr, int mode);
};

// Each passes to the BVF's Show record, or does nothing without one.
void show_map(BVF* bvf);
void show_frame(BVF* bvf, int ms);
void show_screen(BVF* bvf);
void show_hold(BVF* bvf, int ms);
void show_sound(BVF* bvf, const char* name);
void show_sound_stop(BVF* bvf);
void show_battle(BVF* bvf, int table, const CombatRec* cr);
void show_results(BVF* bvf, const CombatRec* cr, int mode);
