// The game state record BVF and the records it holds: the board, units, the scenario
// with its description, map list, signs and reinforcement groups, and the codes and
// capacities they share. One BVF per program, zero-filled at start-up.
#pragma once

#include <cstdint>

// The toolkit's objects are only held here, never used: the state layer draws nothing.
struct App;
struct Bitmap;
struct Control;
struct Cursor;
struct Font;
struct MenuBar;
struct Window;
struct Show;

// ---- Capacities ------------------------------------------------------------

constexpr int MAX_ROWS = 80;
constexpr int MAX_COLS = 80;
constexpr int MAX_MAPHEX = 2000;     // hexes listed in a file; rows x cols may not exceed it
constexpr int MAX_UN = 200;          // units on the map and in a file
constexpr int MAX_DESC = 120;        // description lines, two of them generated
constexpr int DESC_LEN = 96;         // 95 characters and the terminator
constexpr int TITLE_LEN = 96;        // 95 characters
constexpr int PNAME_LEN = 32;        // the name of parms: 31 characters
constexpr int MAX_SIGN = 40;
constexpr int MAX_SIGNLINE = 30;
constexpr int SIGNLINE_LEN = 80;     // 79 characters
constexpr int MAX_RGROUP = 120;
constexpr int MAX_GRPUN = 20;
constexpr int MAX_SCN = 50;
constexpr int SCN_FILE_LEN = 25;     // 24 characters
constexpr int MAX_REIN_ID = 499;     // ids given to reinforcements: 1..499
constexpr int SIGN_ID_BASE = 500;    // signpost id 501 is shown as sign #1
constexpr int NUM_IMAGES = 215;
constexpr int NUM_FONTS = 24;
constexpr int NUM_CURSORS = 5;
constexpr int CDMAT_MAX = 500;       // path records in the pool
constexpr int PATH_LEN = 100;        // positions in a path record, the last one is (-1, -1)
constexpr int MAX_RING = 21;         // rings 0..20
constexpr int RING_MAX = 140;        // offsets a ring can hold

// ---- Codes -----------------------------------------------------------------

constexpr char SIDE_US = 'u';
constexpr char SIDE_SOV = 's';
constexpr char COMP_NONE = '0';
constexpr char COMP_BOTH = 'b';
constexpr char AI_MEDIUM = 'm';
constexpr char AI_HIGH = 'h';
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
    IMG_BOM1 = 4,           // 4..6
    IMG_TERRAIN = 7,        // 7..28 in pairs of a tile and its marked form
    IMG_BRDR = 29,
    IMG_RDCEN = 30,
    IMG_BLAST = 31,
    IMG_MDFIRE = 32,
    IMG_MDMOVE = 33,
    IMG_MDTRAN = 34,
    IMG_MTE_TERRAIN = 35,   // 35..42
    IMG_FIRE = 43,          // 43..102: five families of twelve (r, w for each facing)
    IMG_MTE_UNITS = 103,    // 103..109
    IMG_RD = 110,           // 110..115: rd1..rd6
    IMG_BRCEN = 116,
    IMG_BR = 117,           // 117..122: br1..br6
    IMG_MTE_WATER = 123,    // 123..131
    IMG_SIGN = 132,         // 132..137
    IMG_US_UNITS = 138,     // 138..173: six families of six
    IMG_SV_UNITS = 174,     // 174..209
    IMG_OBJUS = 210,
    IMG_OBJSV = 211,
    IMG_OBJUN = 212,
    IMG_OBJBRDR = 213,
    IMG_SARROW = 214,
};

extern const char* const image_files[NUM_IMAGES];

// ---- Records ---------------------------------------------------------------

struct PathPos {
    int32_t r, c;
};

// A path from position 0 (the start) to position dmax-1 (the end), (-1, -1) after the last.
// mvcost -1 marks the record free in the pool.
struct PathRec {
    PathPos pos[PATH_LEN];
    int32_t dmax;
    int32_t mvcost;
};

struct RingOffset {
    int32_t dr, dc;
};

struct Ring {
    RingOffset off[RING_MAX];
    int32_t dmax;
};

struct RingTable {
    Ring ring[MAX_RING];
    int32_t dmax;
};

struct Unit {
    int32_t id;
    int32_t type;
    char side;
    int32_t sp;
    int32_t ef;
    int32_t cmove;
    int32_t smove;
    int32_t mmove;
    int32_t barrage;
    int32_t facing;
    char mode;
    char fire;
    int32_t range;
};

struct BoardHex {
    int8_t terrain;
    int8_t rd;
    int32_t unid;
    int32_t zoc;
    int32_t firing;
    int32_t canfire;
    char obj;
    int32_t sgt;
    int32_t infl;
    PathRec* path;
};

struct Board {
    BoardHex hex[MAX_ROWS][MAX_COLS];
    int32_t dmax;  // rows in use
    int32_t omax;  // columns in use
};

struct UnitList {
    Unit u[MAX_UN];
    int16_t dmax;
};

struct GroupUnits {
    Unit u[MAX_GRPUN];
    int16_t dmax;
};

struct Parms {
    int32_t rows;
    int32_t cols;
    int32_t turn;
    int32_t end;
    char comp;
    int32_t baseter;
    char name[PNAME_LEN];
    char ai;
};

struct Desc {
    char line[MAX_DESC][DESC_LEN];
    int16_t dmax;
};

struct MapEntry {
    int32_t down;
    int32_t over;
    int8_t terrain;
    int8_t rd;
    int32_t unid;
    char obj;
};

struct MapList {
    MapEntry e[MAX_MAPHEX];
    int16_t dmax;
};

struct SignItem {
    int32_t number;
    char line[MAX_SIGNLINE][SIGNLINE_LEN];
    int32_t cmax;
};

struct SignList {
    SignItem s[MAX_SIGN];
    int16_t dmax;
};

struct RGroup {
    char side;
    int32_t startturn;
    int32_t endturn;
    int32_t probarriv;
    int32_t down;
    int32_t over;
    GroupUnits sunl;
};

struct RGroupList {
    RGroup g[MAX_RGROUP];
    int16_t dmax;
};

struct Scn {
    Parms parms;
    char name[TITLE_LEN];
    Desc desc;
    MapList mpl;
    UnitList unl;
    SignList signl;
    RGroupList reinl;
};

struct ScnInfo {
    char file[SCN_FILE_LEN];
    char title[TITLE_LEN];
    Desc desc;
};

struct ScnList {
    ScnInfo si[MAX_SCN];
    int32_t dmax;
};

struct GRID;

// The game data block: replaced as a whole when a game is set up or loaded.
struct GameData {
    Board brd;
    int32_t curr, curc;
    int32_t selr, selc;
    char curside;
    Scn scn;
    UnitList unl;
    int32_t scnsel;
    ScnList scnl;
    uint8_t save_flg;
    uint8_t gameover;
    char compside;
};

struct BVF {
    // Resources, set at start-up.
    Bitmap* img[NUM_IMAGES];
    Font* fonts[NUM_FONTS];
    Control* okbutton;
    Control* vscroll;
    int32_t scry;
    Control* hscroll;
    int32_t scrx;
    Cursor* cursors[NUM_CURSORS];  // arrow, "Assault", "Bomb", "Go", no action
    App* app;
    Window* window;
    MenuBar* menubar;

    GameData g;

    // Work areas, set at start-up.
    RingTable* even;
    RingTable* odd;
    PathRec* cdmat;
    GRID* cty_grid;
    GRID* odd_grid;
    GRID* smp_grid;
    GRID* osmp_grid;
    int32_t hovr, hovc;
    int32_t scrw, scrh;
    int32_t st;

    int32_t vicmode;   // what the victory box shows: VIC_NONE, VIC_SAVE or a result (100 up)
    int32_t lastsign;  // id of the signpost opened last; 0 keeps the tutorial prompt up
    // Sound turns: two moves or two shots in a row of the same kind sound different.
    int32_t move_vehicle_turn, move_foot_turn;
    int32_t fire_vehicle_turn, fire_infantry_turn;
    const Show* show;  // how the rules' steps are shown; null shows nothing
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
    return r >= 0 && c >= 0 && r < b.dmax && c < b.omax && r < MAX_ROWS && c < MAX_COLS;
}
inline bool brd_on_map(const BVF* bvf, int r, int c)
{
    return brd_on_map(bvf->g.brd, r, c);
}
Unit* move_get_uni(BVF* bvf, int r, int c);
[[noreturn]] void game_exit(int code);
