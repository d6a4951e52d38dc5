// The game state record BVF and the records it holds: the board, units, the scenario
// with its description, map list, signs and reinforcement groups, and the codes and
// capacities they share. One BVF per program, zero-filled at start-up.
#pragma once

#include <cassert>
#include <cstdint>

#include "state/turnlog.h"

// The toolkit's objects are only held here, never used: the state layer draws nothing.
struct App;
struct Bitmap;
struct Control;
struct Cursor;
struct Font;
struct MenuBar;
struct Window;
struct Show;
struct OrderWatch;

// ---- Capacities ------------------------------------------------------------

constexpr int MAX_ROWS = 80;
constexpr int MAX_COLS = 80;
constexpr int MAX_MAPHEX = 2000;  // hexes listed in a file; rows x cols may not exceed it
constexpr int MAX_UN = 200;       // units on the map and in a file
constexpr int MAX_DESC = 120;     // description lines, two of them generated
constexpr int DESC_LEN = 96;      // 95 characters and the terminator
constexpr int TITLE_LEN = 96;     // 95 characters
constexpr int PNAME_LEN = 32;     // the name of parms: 31 characters
constexpr int MAX_SIGN = 40;
constexpr int MAX_SIGNLINE = 30;
constexpr int SIGNLINE_LEN = 80;  // 79 characters
constexpr int MAX_RGROUP = 120;
constexpr int MAX_GRPUN = 20;
constexpr int MAX_SCN = 50;
constexpr int SCN_FILE_LEN = 25;   // 24 characters
constexpr int MAX_REIN_ID = 499;   // ids given to reinforcements: 1..499
constexpr int SIGN_ID_BASE = 500;  // signpost id 501 is shown as sign #1
constexpr int NUM_IMAGES = 215;
constexpr int NUM_FONTS = 24;
constexpr int NUM_CURSORS = 5;
constexpr int CDMAT_MAX = 500;  // path records in the pool
constexpr int PATH_LEN = 100;   // positions in a path record, the last one is (-1, -1)
constexpr int MAX_RING = 21;    // rings 0..20
constexpr int RING_MAX = 140;   // offsets a ring can hold

// ---- Ranges ----------------------------------------------------------------
// The values the game works with; the scenario reader refuses a file outside them, so that
// no later arithmetic can overflow.

constexpr int UNIT_SP_MAX = 12;               // strength 0..12
constexpr int UNIT_EF_MAX = 7;                // efficiency 0..7
constexpr int UNIT_MOVE_MAX = 99;             // movement points 0..99: a path holds 99 steps
constexpr int UNIT_RANGE_MAX = MAX_RING - 1;  // fire range 0..20: the rings read
constexpr int UNIT_ID_MAX = 9999;  // ids 1..9999; -1 a destroyed unit, 0 one still to arrive
constexpr int TURN_MAX = 999;      // turns 1..999; -1 a group that never arrives
constexpr int RING_OFF_MAX = MAX_ROWS - 1;  // a larger ring offset never meets the board

// ---- Codes -----------------------------------------------------------------

constexpr char SIDE_US = 'u';
constexpr char SIDE_SOV = 's';
// The side facing SIDE, whose units are its enemies.
constexpr char bvf_other_side(char side) { return side == SIDE_US ? SIDE_SOV : SIDE_US; }
constexpr char COMP_NONE = '0';
constexpr char COMP_BOTH = 'b';
constexpr char AI_MEDIUM = 'm';
constexpr char AI_HIGH = 'h';
constexpr char AI_EXPERT = 'e';
constexpr char OBJ_NONE = '0';
constexpr char MODE_READY = 'n';
constexpr char MODE_FIRED = 'f';
constexpr char MODE_TRANSPORT = 't';
constexpr char FIRE_NORMAL = 'n';
constexpr char FIRE_R = 'r';
constexpr char FIRE_W = 'w';

enum Terrain : int8_t {
    TER_CLEAR = 0,
    TER_CITY = 1,
    TER_WATER = 2,
    TER_DESERT = 3,
    TER_FOREST = 4,
    TER_MOUNTAIN = 5,
    TER_VILLAGE = 6,
    TER_SWAMP = 7,
    TER_HILL = 8,
    TER_OIL = 9,
    TER_AIRFIELD = 10,
    TER_FARM = 11,
};

enum UnitType : int32_t {
    UT_TANK = 1,
    UT_APC = 2,
    UT_HQ = 3,
    UT_ARTILLERY = 4,
    UT_GARRISON = 5,
    UT_FOOTINF = 6,
    UT_PARA = 7,
    UT_SIGN = 8,
};

// Phase states of the main window.
enum Phase : int32_t {
    ST_INTRO = 1,
    ST_STURN = 2,
    ST_US_ORDERS = 3,
    ST_SOV_ORDERS = 4,
    ST_ETURN = 6,
    ST_SCNSCR = 8,
};

// Image table slots (the file names are in game/images.cpp).
enum ImageSlot : int {
    IMG_TITLE = 0,
    IMG_BACKGROUND = 1,
    IMG_SFLAG = 2,
    IMG_UFLAG = 3,
    IMG_BOM1 = 4,     // 4..6
    IMG_TERRAIN = 7,  // 7..28 in pairs of a tile and its marked form
    IMG_BRDR = 29,
    IMG_RDCEN = 30,
    IMG_BLAST = 31,
    IMG_MDFIRE = 32,
    IMG_MDMOVE = 33,
    IMG_MDTRAN = 34,
    IMG_MTE_TERRAIN = 35,  // 35..42
    IMG_FIRE = 43,         // 43..102: five families of twelve (r, w for each facing)
    IMG_MTE_UNITS = 103,   // 103..109
    IMG_RD = 110,          // 110..115: rd1..rd6
    IMG_BRCEN = 116,
    IMG_BR = 117,         // 117..122: br1..br6
    IMG_MTE_WATER = 123,  // 123..131
    IMG_SIGN = 132,       // 132..137
    IMG_US_UNITS = 138,   // 138..173: six families of six
    IMG_SV_UNITS = 174,   // 174..209
    IMG_OBJUS = 210,
    IMG_OBJSV = 211,
    IMG_OBJUN = 212,
    IMG_OBJBRDR = 213,
    IMG_SARROW = 214,
};

extern const char* const image_files[NUM_IMAGES];

// ---- Records ---------------------------------------------------------------

// A board hex; (-1, -1) stands for no hex.
struct PathPos {
    int32_t r, c;  // row and column from 0
};

// A path from position 0 (the start) to position dmax-1 (the end), (-1, -1) after the last.
// mvcost -1 marks the record free in the pool.
struct PathRec {
    PathPos pos[PATH_LEN];  // written by as_find_path; a stack item acting where it stands
                            // gets its one position from stack.cpp
    int32_t dmax;           // positions in use: 0 (no path) .. PATH_LEN-1
    int32_t mvcost;         // movement points of the path (eord_path_cost); PATH_BLOCKED when
                            // a step is forbidden; -1 free (eord_clr_path fills bytes 0xFF)
};

// One offset of a ring, added to the centre hex.
struct RingOffset {
    int32_t dr, dc;  // row and column offsets, as the ring file gives them
};

// The hexes at one distance from a centre of the table's column parity.
struct Ring {
    RingOffset off[RING_MAX];  // read by ring_read_ring
    int32_t dmax;              // offsets in use: 0..RING_MAX (the reader refuses more)
};

// Ring d at distance d, d = 0..dmax-1; read from the file "ring" at start-up (ring_load).
struct RingTable {
    Ring ring[MAX_RING];
    int32_t dmax;  // rings read: 0..MAX_RING (ring_read_table refuses more)
};

// A unit or a signpost. The scenario reader gives every field but smove and barrage (0 until
// eord_prepare sets them); the rules change them in play.
struct Unit {
    int32_t id;       // unique on the map, 0 and below mean none: the file's; 1..MAX_REIN_ID
                      // for a reinforcement (sturn_set_unit_id); signposts 501 and up;
                      // -1 once destroyed (atk_disp_death), the unit staying in unl
    int32_t type;     // UT_* 1..8, from the file
    char side;        // SIDE_US 'u' or SIDE_SOV 's', from the file
    int32_t sp;       // strength: healing (sturn_doheal) raises it to 12 at most, losses
                      // (atk_apply_l) lower it to 0; below 1 the unit is destroyed
    int32_t ef;       // efficiency: healing raises it to 7 at most, losses to 0; efficiency
                      // lost below 0 is paid in strength; cuts the allowance (move_eff_pen)
    int32_t cmove;    // movement points left this turn: the file's, then set from mmove and
                      // ef by eord_prepare, spent by move_to_pos (all of it in a zone of
                      // control), 0 after an attack, a bombardment or a retreat
    int32_t smove;    // cmove as eord_prepare set it: a bombardment by a unit that has not
                      // moved (cmove == smove) costs one more strength; not in the file
    int32_t mmove;    // full movement allowance, from the file
    int32_t barrage;  // bombardments, battles with defence points and retreats suffered this
                      // turn (atk_apply_l, atk_apply_ret); 0 again at eord_prepare
    int32_t facing;   // direction 1..6 of the picture drawn: the file's, then turned by
                      // move_to_pos and the attack steps (atk_bld_list, atk_disp_*)
    char mode;        // MODE_READY 'n', MODE_FIRED 'f' (set by attack_unit and
                      // atk_bombard_unit), MODE_TRANSPORT 't' (only from a file); the side's
                      // units go back to 'n' at eord_prepare
    char fire;        // FIRE_NORMAL 'n' (the reader's), FIRE_R 'r' / FIRE_W 'w' the frames
                      // of atk_disp_fire
    int32_t range;    // fire range in hexes, from the file: below 2 the unit only assaults
};

// A cell of the board. terrain, rd, unid and obj come from the scenario's map list and are
// saved with a game; the rest is working state of the order entry, rebuilt as it runs.
struct BoardHex {
    int8_t terrain;   // TER_* 0..11 (any other shown as "Unknown"); set up by scnscr_brd_setup
    int8_t rd;        // 0 no road, 1 a road (a bridge over Water); other values are drawn but
                      // give no road rate
    int32_t unid;     // id of the unit on the hex, 0 empty: set up by scnscr_brd_setup, moved
                      // by move_to_pos, placed by sturn_add_rein, 0 after atk_disp_death
    int32_t zoc;      // 1 on and next to a unit of the side not on the move: laid by the
                      // path search (as_init_zoc, as_find_path), 0 elsewhere on the map
    int32_t firing;   // 1 while the hex flashes in atk_disp_fire or atk_disp_bom
    int32_t canfire;  // attack mark of the selected unit (eord_path_hex): 0 none, 1 it can
                      // bombard the hex, 2 an assault of the enemy there or, on a reachable
                      // hex in a zone of control, from there; eord_clr_flags clears it
    char obj;         // OBJ_NONE '0' no objective; 'u' / 's' held by that side; any other
                      // code held by nobody; a unit entering it takes it (move_to_pos,
                      // sturn_add_rein)
    int32_t sgt;      // units of the side not on the move that sight the hex: cos_sgt_brd
    int32_t infl;     // influence, 0 and up, of curside's enemies (for the opponent's
                      // advance also of objectives it does not hold): cos_ret_infl for
                      // retreats, cos_en_infl for the advance
    PathRec* path;    // the cdmat record by which the selected unit reaches the hex, or null:
                      // eord_path_hex; eord_clr_path clears it
};

// The map. The set-up (scnscr_setup_game) copies its dimensions from parms, whose reader
// keeps them within the board.
struct Board {
    BoardHex hex[MAX_ROWS][MAX_COLS];  // [row][column]; only dmax x omax belong to the map
    int32_t dmax;                      // rows in use: 0..MAX_ROWS
    int32_t omax;                      // columns in use: 0..MAX_COLS
};

struct UnitList {
    Unit u[MAX_UN];  // in the order read or added; a destroyed unit keeps its place, id -1
    int16_t dmax;    // units in use: 0..MAX_UN (the reader and sturn_add_rein refuse more)
};

// The units of a reinforcement group still to arrive.
struct GroupUnits {
    Unit u[MAX_GRPUN];  // read with the group; sturn_add_rein takes them from the front
    int16_t dmax;       // units left: 0..MAX_GRPUN
};

// The PARMS section, written by read_parms.
struct Parms {
    int32_t rows;          // map rows: 0..MAX_ROWS, rows x cols at most MAX_MAPHEX
    int32_t cols;          // map columns: 0..MAX_COLS
    int32_t turn;          // the live turn: the file's, one more at every eturn_create
    int32_t end;           // the turn at whose start the game ends (vic_check)
    char comp;             // computer side as the file keeps it ('0', 'u', 's', 'b'); the
                           // new game's choice (scnscr_newgame); the live value is compside
    int32_t baseter;       // base terrain, a TER_* code: TER_DESERT makes a desert region
    char name[PNAME_LEN];  // the scenario's kind: "tutorial" shows the tutorial prompt
    char ai;               // AI_MEDIUM 'm', AI_HIGH 'h' or AI_EXPERT 'e': the file's, then
                           // scnscr_newgame's
};

// The description of a scenario, in the display mark-up.
struct Desc {
    char line[MAX_DESC][DESC_LEN];  // 0: "<C><L><g>" and the title, 1: empty, then the
                                    // DESC lines (read_desc)
    int16_t dmax;                   // lines in use: 2..MAX_DESC after a read; 0 for an
                                    // unreadable scenario of the list
};

// One hex of the MAP section (read_maplist) or of a save (scnscr_brd_store).
struct MapEntry {
    int32_t down;    // row: 0..rows-1 (the reader refuses others)
    int32_t over;    // column: 0..cols-1
    int8_t terrain;  // as in BoardHex
    int8_t rd;
    int32_t unid;
    char obj;
};

struct MapList {
    MapEntry e[MAX_MAPHEX];
    int16_t dmax;  // entries in use: 0..MAX_MAPHEX
};

// The text of one signpost (read_signitem).
struct SignItem {
    int32_t number;  // id of its signpost unit (501 and up)
    char line[MAX_SIGNLINE][SIGNLINE_LEN];
    int32_t cmax;  // lines in use: 0..MAX_SIGNLINE
};

struct SignList {
    SignItem s[MAX_SIGN];
    int16_t dmax;  // items in use: 0..MAX_SIGN (read_signlist)
};

// A reinforcement group (read_rgroup). A new game draws its turn and whether it comes at all
// (scnscr_rein_draw); sturn_rein lets it arrive.
struct RGroup {
    char side;          // 'u' or 's'
    int32_t startturn;  // first turn it arrives; the draw fixes it within startturn..endturn;
                        // -1 never (the draw failed, or every unit has arrived)
    int32_t endturn;    // last turn of its window; the draw sets it to startturn
    int32_t probarriv;  // percent chance that it arrives at all, drawn once by a new game
    int32_t down;       // its entry hex: row
    int32_t over;       // and column
    GroupUnits sunl;    // its units still to arrive
};

struct RGroupList {
    RGroup g[MAX_RGROUP];
    int16_t dmax;  // groups in use: 0..MAX_RGROUP (read_reinlist)
};

// Everything a scenario file or a saved game holds, as read_scnfile fills it.
struct Scn {
    Parms parms;
    char name[TITLE_LEN];  // the title (NAME section)
    Desc desc;
    MapList mpl;   // the file's map: the set-up copies it into brd, a save rebuilds
                   // its own copy from brd
    UnitList unl;  // the file's units: the set-up copies them into GameData.unl
    SignList signl;
    RGroupList reinl;  // used in place: the groups still to arrive
};

// One scenario of the selection screen (scnscr_ldscnl).
struct ScnInfo {
    char file[SCN_FILE_LEN];  // its file name
    char title[TITLE_LEN];    // its title, "Unknown" when the file cannot be read
    Desc desc;                // a copy of its description
};

struct ScnList {
    ScnInfo si[MAX_SCN];
    int32_t dmax;  // entries in use: SCN_COUNT (9) once the selection screen loaded them
};

struct GRID;

// The game data block: replaced as a whole when a game is set up or loaded.
struct GameData {
    Board brd;
    int32_t curr, curc;  // hex at the order entry view's anchor: 5, 5 at sturn_create; moved
                         // by scrolling, the strategic map, selections, moves, bombardments
    int32_t selr, selc;  // hex of the selected unit (move_sel_unit), -1 none
    char curside;        // side whose orders run, 'u' or 's': eord_prepare; atk_apply_ret
                         // turns it round while a beaten unit retreats
    Scn scn;             // the scenario read by scnscr_setup_game; parms.turn is the live
                         // turn; the selection screen reads each scenario through it
    UnitList unl;        // the units on the map, by id from BoardHex.unid: the scenario's,
                         // then the reinforcements sturn_add_rein appends
    int32_t scnsel;      // index 0..8 of the scenario chosen on the selection screen
    ScnList scnl;        // the selection screen's list (scnscr_ldscnl)
    uint8_t save_flg;    // SAVE_NONE 0, SAVE_DUE 1 (the "Save Game" menu), SAVE_FAILED 2
                         // (eturn_create); eturn_destroy sets it back to 0
    uint8_t gameover;    // 1 once the victory check has ended the game (chk_vic_hndlr)
    char compside;       // computer side in force, COMP_NONE '0', 'u', 's' or COMP_BOTH 'b':
                         // parms.comp at set-up, then the new game's choice
    TurnLog tlog;        // the last order entry of each side (eord_prepare starts one);
                         // saved beside the game, not in its file
    // Where each side's last order entry left the view anchor (index 0 US, 1 Soviet), kept
    // when view_kept is 1: the side's next order entry starts there (eord_create).
    int32_t view_anchor[2][2];
    uint8_t view_kept[2];
};

struct BVF {
    // Resources, set at start-up (main, init) and kept until the program ends.
    Bitmap* img[NUM_IMAGES];       // by ImageSlot, from the resource archive (init_rd_chk)
    uint8_t img_due[NUM_IMAGES];   // 1: checked at start-up, to be read on first use (init_img)
    Font* fonts[NUM_FONTS];        // init_fonts, in the order of font_sizes
    Control* okbutton;             // the button that ends the screen ("START", "END TURN",
                                   // "OK"), or null: made and deleted by each screen
    Control* vscroll;              // vertical scroll bar of the order entry map or the scenario
                                   // description, or null
    int32_t scry;                  // its last value: the map row (curr at eord_prepare), or the
                                   // first description line shown
    Control* hscroll;              // horizontal scroll bar of the order entry map, or null
    int32_t scrx;                  // its last value: the map column (curc at eord_prepare)
    Cursor* cursors[NUM_CURSORS];  // arrow, "Assault", "Bomb", "Go", no action
    App* app;                      // the toolkit application (main)
    Window* window;                // the main window (main)
    MenuBar* menubar;              // its menu bar (init_menus)

    GameData g;

    // Work areas, set at start-up.
    RingTable* even;  // ring tables of even and odd centre columns (init, ring_load)
    RingTable* odd;
    PathRec* cdmat;      // the pool of CDMAT_MAX path records of the reach marks
    GRID* cty_grid;      // pixel grids: the map view for an odd anchor column,
    GRID* odd_grid;      // for an even one,
    GRID* smp_grid;      // the strategic map,
    GRID* osmp_grid;     // and a strategic grid made like the others but unused
    int32_t hovr, hovc;  // grid cell whose hex summary is shown (sum_hover): -2 at each order
                         // entry start and after an order click, hovr -1 forces the next one
    int32_t scrw, scrh;  // screen width and height in pixels (main)
    int32_t st;          // phase state, ST_*: main, end_hndlr, the "New Game" and "Load
                         // Game" menu items

    int32_t vicmode;   // what the victory box shows: VIC_NONE, VIC_SAVE or a result (100 up)
    int32_t lastsign;  // id of the signpost opened last; 0 keeps the tutorial prompt up
    // Sound turns: two moves or two shots in a row of the same kind sound different.
    int32_t move_vehicle_turn, move_foot_turn;      // 0 or 1, flipped by move_sound_name
    int32_t fire_vehicle_turn, fire_infantry_turn;  // flipped by atk_sound_name
    const Show* show;   // how the rules' steps are shown; null shows nothing
    OrderWatch* watch;  // asked before each order is carried out (rules/watch.h); null
                        // lets every order go ahead
    // The order entry's guards against presses meant for something else.
    uint32_t orders_ms;    // when the person's order entry began: END TURN waits 500 ms
    uint32_t recentre_ms;  // when a press last recentred the view (recentred 1)
    int32_t recentred;
    int32_t handover;  // 1 while the hand-over screen hides the map before a person's orders
};

// Font table order: SERIF at these sizes, then ARIAL at the same sizes; all bold.
constexpr int font_sizes[12] = {48, 32, 28, 72, 24, 18, 16, 8, 12, 20, 14, 22};
enum { FONT_SERIF = 0, FONT_ARIAL = 12 };

// The program-wide reference to the one game state record.
extern BVF* globvf;

// ---- Shared operations -------------------------------------------------------

int unl_find(UnitList* ul, int id);
// (r, c) lies on the map in play: rows 0..dmax-1, columns 0..omax-1, within the board.
inline bool brd_on_map(const Board& b, int r, int c)
{
    // The set-up copies the dimensions from parms, which the reader keeps within the board.
    assert(b.dmax >= 0 && b.dmax <= MAX_ROWS && b.omax >= 0 && b.omax <= MAX_COLS);
    return r >= 0 && c >= 0 && r < b.dmax && c < b.omax && r < MAX_ROWS && c < MAX_COLS;
}
inline bool brd_on_map(const BVF* bvf, int r, int c) { return brd_on_map(bvf->g.brd, r, c); }
Unit* move_get_uni(BVF* bvf, int r, int c);
// Frees the game state record; globvf becomes null.
void game_free();
// Ends the program. The App of the record goes first (app_exit), and with it, through the
// release the game gave app_on_exit, what the record holds and the record itself.
[[noreturn]] void game_exit(int code);
