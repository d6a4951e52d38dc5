// The scenario editor's document: a scenario record whose map lists every hex row by row,
// the file it came from, and the history of its changes since it was opened. Every change
// goes through an ed_ operation, which keeps the record one the scenario reader accepts,
// and ends with ed_commit, which records it as one step that ed_undo and ed_redo replay.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "state/bvf.h"

// The limits of a new map: the board's, and the map list's 2000 hexes.
constexpr int ED_MIN_DIM = 4;
constexpr int ED_TEXT_MSG = 160;  // room for a message of an operation or a check
// Units of the map take ids 1..ED_UNIT_ID_MAX, so that reinforcements find free ids below
// SIGN_ID_BASE; signposts take SIGN_ID_BASE + 1 and up.
constexpr int ED_UNIT_ID_MAX = MAX_REIN_ID;
// Description lines the scenario screen shows without cutting: the reader keeps 118 of the
// file's lines.
constexpr int ED_DESC_LINES = MAX_DESC - 2;

// One run of changed bytes of the record: the bytes before and after the step.
struct EdRun {
    uint32_t off;
    std::string before, after;
};
struct EdStep {
    std::vector<EdRun> runs;
};

struct EdDoc {
    Scn scn;           // the scenario as it will be written
    Scn base;          // scn as the last step left it: a commit compares the two
    std::string path;  // the file edited; saving writes there
    std::vector<EdStep> steps;
    size_t at;        // steps 0..at-1 are done, at..end undone (redo)
    size_t saved_at;  // the step position of the last open or save; SIZE_MAX unknown
};

EdDoc* ed_doc_new();
void ed_doc_free(EdDoc* d);

// A blank map of rows x cols clear hexes, with the parameters of a new battle; path is the
// file it will be saved to. 0, or -1 with a message when the size is outside the limits.
int ed_blank(EdDoc* d, const char* path, int rows, int cols, char* msg, int size);
// Opens a scenario file. 0, or the reader's code with its reason in msg. The map is made
// whole and row by row (a hex the file leaves out is what the game's set-up makes of it).
int ed_open(EdDoc* d, const char* path, char* msg, int size);
// As ed_open, from an open stream at its start; path names the file to save to.
int ed_open_fp(EdDoc* d, FILE* f, const char* path, char* msg, int size);
// The checks before saving: 0 when the scenario can be saved, else -1 with the first
// problem, naming what to fix.
int ed_check(const EdDoc* d, char* msg, int size);
// Saves under path (d->path when null) after the checks, through a temporary file beside
// it renamed over the old one. 0, or -1 with the reason.
int ed_save(EdDoc* d, const char* path, char* msg, int size);
// The record as the writer writes it.
std::string ed_text(const Scn* scn);
// 1 when there are changes since the file was opened or saved.
int ed_dirty(const EdDoc* d);

// Records what changed since the last step as one step; nothing when nothing changed.
// 1 when a step was recorded.
int ed_commit(EdDoc* d);
// Undoes or redoes one step: 0, or -1 when there is none.
int ed_undo(EdDoc* d);
int ed_redo(EdDoc* d);

// ---- Map ---------------------------------------------------------------------

MapEntry* ed_hex(EdDoc* d, int r, int c);
const MapEntry* ed_hex(const EdDoc* d, int r, int c);
// Each 0, or -1 with a message (a hex off the map, a code the game does not know).
int ed_paint(EdDoc* d, int r, int c, int terrain, char* msg, int size);
int ed_road(EdDoc* d, int r, int c, char* msg, int size);  // toggles the road
// obj: OBJ_NONE, SIDE_US, SIDE_SOV, or ED_OBJ_NOBODY.
constexpr char ED_OBJ_NOBODY = 'n';
int ed_objective(EdDoc* d, int r, int c, char obj, char* msg, int size);
int ed_base(EdDoc* d, int terrain, char* msg, int size);

// ---- Units -------------------------------------------------------------------

// The game's values for a new unit of a side and type (1..8): strength, efficiency,
// movement and range; facing toward the enemy, mode n.
Unit ed_unit_default(char side, int type);
// The unit on the hex, or null.
Unit* ed_unit_at(EdDoc* d, int r, int c);
// Places a new unit with the defaults of its side and type on an empty hex; its id is the
// lowest free one (signposts from SIGN_ID_BASE + 1). 0, or -1 with a message.
int ed_unit_place(EdDoc* d, int r, int c, char side, int type, char* msg, int size);
int ed_unit_move(EdDoc* d, int r, int c, int r2, int c2, char* msg, int size);
// Deletes the unit on the hex, and the text of a signpost.
int ed_unit_delete(EdDoc* d, int r, int c, char* msg, int size);
// Sets one field of a unit: "side", "type", "sp", "ef", "facing", "move" (both cmove
// and mmove), "cmove", "mmove", "range", "mode", within the game's ranges.
int ed_unit_set(Unit* u, const char* field, int value, char* msg, int size);
int ed_unit_set_at(EdDoc* d, int r, int c, const char* field, int value, char* msg, int size);

// ---- Signposts ---------------------------------------------------------------

// The text of the signpost on the hex, its lines split at line feeds, made or replaced.
int ed_sign_text(EdDoc* d, int r, int c, const char* text, char* msg, int size);
SignItem* ed_sign_of(EdDoc* d, int id);

// ---- Reinforcement groups ----------------------------------------------------

int ed_group_add(EdDoc* d, char side, int first, int last, int chance, int r, int c, char* msg,
                 int size);
int ed_group_set(EdDoc* d, int g, char side, int first, int last, int chance, int r, int c,
                 char* msg, int size);
int ed_group_delete(EdDoc* d, int g, char* msg, int size);
// Adds a unit of the group's side with the defaults of its type.
int ed_group_unit(EdDoc* d, int g, int type, char* msg, int size);
int ed_group_unit_delete(EdDoc* d, int g, int k, char* msg, int size);
// Sets one field of unit k of group g as ed_unit_set does; its side is the group's.
int ed_group_unit_set(EdDoc* d, int g, int k, const char* field, int value, char* msg, int size);

// ---- Parameters --------------------------------------------------------------

int ed_title(EdDoc* d, const char* title, char* msg, int size);
// The description's lines after the title, split at line feeds.
int ed_desc(EdDoc* d, const char* text, char* msg, int size);
std::string ed_desc_text(const EdDoc* d);
// The description's first line made from the title, as the reader makes it.
void ed_title_line(Scn* s);
int ed_turns(EdDoc* d, int first, int last, char* msg, int size);
int ed_comp(EdDoc* d, char comp, char* msg, int size);
int ed_ai(EdDoc* d, char ai, char* msg, int size);
int ed_kind(EdDoc* d, const char* kind, char* msg, int size);

// ---- Commands ----------------------------------------------------------------

// Writes the refusal into msg and gives -1, the result of a refused operation.
[[gnu::format(printf, 3, 4)]] int ed_refuse(char* msg, int size, const char* fmt, ...);

// One editor command in words, as a script gives it ("paint 3 4 5", "undo", "save"): the
// operation and its commit. 0; -1 with a message for a faulty command or a refused
// operation; 1 when the words are no editor command.
int ed_command(EdDoc* d, const std::vector<std::string>& words, char* msg, int size);
