// The expert intelligence: a plan of its own for the side on the move, made over the turns
// left (a side that holds enough objectives to win defends them, one that does not
// attacks), carried out through the orders a person gives: a move along the path a click
// would take (ending next to enemies it assaults them, as a person's move does), a
// bombardment of a marked enemy, an assault from where a unit stands. It draws no die of
// its own: its estimates read the combat factors, and only the battles it orders draw.
// Like the other levels it works in small steps on the game's timer; one step plans or
// carries out one order.
#pragma once

#include <cstdint>

#include "state/bvf.h"

constexpr int EX_ORDER_MAX = 24;        // orders of one plan: spotters, bombardments, the lead
constexpr int EX_REACH_MAX = 400;       // hexes one unit's reach keeps
constexpr int EX_FLOODS_PER_STEP = 24;  // reaches worked out by one step of an attack plan
constexpr int EX_GOAL_MAX = 32;         // objectives the way to which is mapped
constexpr int EX_GOALS_PER_STEP = 4;    // of them mapped by one step of the survey
constexpr int EX_STORM_TABLE = 4;       // the least table of the high level's attacks in the
                                        // storming turn

enum ExOrderKind : int32_t {
    EXO_MOVE = 1,     // move to (tr, tc); a move that ends next to enemies assaults them
    EXO_BOMBARD = 2,  // bombard the enemy on (tr, tc) from where the unit stands
    EXO_ASSAULT = 3,  // assault every enemy next to the unit from where it stands
};

// One order of a plan, carried out by its unit id, wherever the unit stands by then.
struct ExOrder {
    int32_t kind;    // EXO_*
    int32_t id;      // the unit given the order
    int32_t tr, tc;  // the move's end, or the bombardment's target
    int32_t need;    // the lead's move or assault: the least table it must still reach
                     // against every enemy next to (tr, tc), else it is called off; 0 none
};

// The stages of a turn, in order.
enum ExStage : int32_t {
    EXS_SURVEY = 1,  // counts the objectives, chooses to attack or defend, marks holders
    EXS_ATTACK,      // the best bombarded assault, again and again while one is worth it
    EXS_TAKE,        // empty objectives the side does not hold, by plain moves
    EXS_HOLD,        // empty objectives of the side within the enemy's reach get a unit
    EXS_FIRE,        // artillery bombards what it can reach from where it stands
    EXS_POSITION,    // every other unit moves to its best hex, one unit a step
    // The storming turn (ex_storming) runs survey, hold, then these, then fire:
    EXS_STORM,  // a side short of objectives bombards the enemies about an objective it lacks
                // and assaults them, moving onto it when it is empty
    EXS_MARCH,  // short of objectives (from its second turn when short by more than one), it
                // sends its nearest units to a lightly held focus
    EXS_HIGH,   // the high level's three phases, the holders and marchers left out
    EXS_DONE,
};

// One hex a unit can reach this turn, and what it costs.
struct ExReachHex {
    int16_t r, c;
    int16_t cost;
};

// Where one unit of the side can go this turn (ex_flood).
struct ExReach {
    int32_t id;  // the unit's id, 0 for none
    int16_t r, c;
    ExReachHex hex[EX_REACH_MAX];
    int32_t n;  // hexes in use: 0..EX_REACH_MAX, its own hex first
};

// The plan of the side on the move, program-wide like the other levels' lists.
struct ExPlan {
    int32_t stage;          // ExStage
    int32_t defend;         // 1 the side holds enough objectives to win and defends them
    int32_t short_by;       // objectives the side lacks to win, 0 or less when it defends
    int32_t hphase;         // the high level's phase during EXS_HIGH (co_phases_step)
    int32_t guard;          // enemy strength about the focus, -1 before EXS_MARCH weighs it
    int32_t sent;           // strength sent to the focus by EXS_MARCH
    int32_t turns_left;     // turns before the game's last
    int32_t index;          // the next unit of `units` for EXS_POSITION and EXS_FIRE
    int32_t units[MAX_UN];  // unit ids of the side, in the order the stage handles them
    int32_t nunits;
    uint8_t holder[UNIT_ID_MAX + 1];    // 1: the unit holds an objective of its side that the
                                        // enemy can reach, and stays on it
    uint8_t tried[UNIT_ID_MAX + 1];     // 1: the unit was given its move this turn
    uint8_t led[UNIT_ID_MAX + 1];       // 1: the unit was given an assault this turn
    uint8_t gun_used[UNIT_ID_MAX + 1];  // 1: the unit's bombardment is given to a storm
    ExOrder queue[EX_ORDER_MAX];        // the orders still to carry out, from `next`
    int32_t nq, next;
    int16_t goal_r[EX_GOAL_MAX], goal_c[EX_GOAL_MAX];  // the objectives of the map
    int32_t ngoals, goals_done;  // mapped by the survey, EX_GOALS_PER_STEP a step
    int32_t focus;               // the goal the attack masses on: the objective not held that the
                                 // side's units reach soonest against the least defence; -1 none
    uint16_t goal_map[EX_GOAL_MAX][MAX_ROWS][MAX_COLS];  // ex_goal_map of each
    ExReach reach[MAX_UN];  // the reaches an attack plan works on, made EX_FLOODS_PER_STEP
    int32_t nreach;         // a step; valid while `reach_done` equals nreach
    int32_t reach_done;
};

extern ExPlan ex_plan;

// The posture the survey takes: by the objectives held (a side that holds enough to win
// defends), or always the one given.
enum ExPosture : int32_t { EXP_BY_COUNT = 0, EXP_ATTACK, EXP_DEFEND };
extern int ex_posture;
// 1 while the stages play the storming turn: the holders (and, when winning, the guards
// beside threatened objectives), storms, a march on the focus, the high level's phases
// with those units left out, then artillery fire (expert_storm.cpp).
extern int ex_storming;

// One step of the expert's turn: first, a slice of the look ahead that chooses the turn's
// policy (expert_look.cpp), then a step of the chosen policy; sets co_plan.cotimer as
// co_entry does (COT_FINISHED when the turn is done).
void ex_entry(BVF* bvf);
// One step of the expert's own stages (EXS_*): carries out the next order of its plan, or
// plans the next ones; a new plan starts when co_plan.cophase is 1.
void ex_stages_step(BVF* bvf);

// The combat table (0..8) the unit `a` standing on (ar, ac) reaches in an assault of `d`
// on (dr, dc) after `barrage` bombardments, with the sighting counts given: the battle's
// own arithmetic without its die. `a` may stand elsewhere now.
int ex_table(BVF* bvf, const Unit* a, int ar, int ac, const Unit* d, int dr, int dc, int barrage,
             int asight, int dsight);
// The enemy of the side on the move on the hex in direction `dir` (1..6) of (r, c), that
// hex in (*nr, *nc); nullptr when the hex is off the map, empty, a friend or a signpost.
Unit* ex_enemy_beside(BVF* bvf, int r, int c, int dir, int* nr, int* nc);
// The worst table the unit `u` standing on (ur, uc) would reach from (r, c) against the
// enemies next to (r, c), their barrage as it is now; 99 when there are none.
int ex_worst_table(BVF* bvf, const Unit* u, int ur, int uc, int r, int c);
// Distance from (r, c) to the nearest HQ of `side`, 99 when it has none.
int ex_hq_dist(BVF* bvf, int r, int c, char side);
// The hexes the unit on (r, c) can reach this turn along the paths a person's click
// would take: empty hexes (and its own) by the cheapest cost within its movement points.
void ex_flood(BVF* bvf, int r, int c, ExReach* out);
// Movement points from every hex of the map to (r, c) over the terrain alone, units left
// out, fast along roads: the way round rivers and across bridges. 65535 where none leads.
void ex_goal_map(BVF* bvf, int r, int c, uint16_t out[MAX_ROWS][MAX_COLS]);
// The best table an enemy can reach next turn against `u` if it stood on (r, c): the
// enemy units within a move of it, softened by the enemy's artillery in range.
int ex_threat(BVF* bvf, const Unit* u, int r, int c);
// What a unit is worth to its side, per point of strength.
double ex_worth(const Unit* u);
// The objectives: held by `side`, held by its enemy, all of them.
void ex_count_obj(BVF* bvf, char side, int* mine, int* theirs, int* tot);
// 1 when an enemy of `side` can reach (r, c) or a hex next to it next turn.
int ex_enemy_near(BVF* bvf, int r, int c, char side);
// Plans the next step of the turn into the queue, or moves the stage on.
void ex_plan_step(BVF* bvf);
// Helpers of the stages' plans: a unit that can take orders; an order queued; the
// reaches of the side's units, EX_FLOODS_PER_STEP a step (true when all are made); the
// reach of the cheapest unit that can stand on (r, c) this turn, -1 none.
bool ex_movable(const Unit* u);
void ex_push_order(int kind, int id, int tr, int tc, int need);
bool ex_reaches_ready(BVF* bvf);
int ex_cheapest_to(BVF* bvf, int r, int c);
// The storming turn's own stages (expert_storm.cpp): EXS_STORM and EXS_MARCH plan one
// step; 1 when (r, c) is next to an objective of `side` the enemy can reach.
void ex_storm_step(BVF* bvf);
void ex_march_step(BVF* bvf);
bool ex_guards_objective(BVF* bvf, int r, int c, char side);
// Carries out the next order of the queue.
void ex_do_order(BVF* bvf);
// Finds where every unit stands; ex_where answers from it until the board changes, and
// ex_entry finds them again at each step.
void ex_locate(BVF* bvf);
// Where the unit with this id stood at the last ex_locate, 0 when on no hex.
int ex_where(BVF* bvf, int id, int* r, int* c);
