// The attack preview: what a bombardment or an assault ordered on a hex would do, worked
// out by the game's own combat code on a copy of the game for each of the four die
// values. The game itself, the random sequence and the trace stay as they were.
#pragma once

#include "rules/atk.h"

// Battles an assault can fight: one for each hex around the attacker.
constexpr int PREVIEW_BATTLES = ATK_LIST_MAX - 1;

// What became of a defender.
enum { PVW_HOLDS = 0, PVW_RETREATS = 1, PVW_DESTROYED = 2 };

// One battle of the assault, for each die value.
struct PreviewBattle {
    int32_t r, c;        // the defender's hex before the assault
    int32_t id, type;    // the defender's id and type
    char side;           // and side
    CombatRec rec[4];    // the battle's record when the die shows 0..3 (a_unit and
                         // d_unit point into the copy: not to be followed)
    int32_t outcome[4];  // PVW_* when the die shows 0..3
    int32_t moved[4];    // hexes the defender ended away from its hex
    // The rows were played with every earlier battle drawing the row's die. They were
    // played again with every way the earlier battles can go (checked 1, unless there
    // were too many ways), and depends is 1 when the battle then went otherwise.
    int32_t checked, depends;
};

struct AtkPreview {
    int32_t kind;     // 0 no attack on that hex, 1 an assault, 2 a bombardment
    int32_t ar, ac;   // the attacker's hex when it fires: its own, or the end of its move
    int32_t nbattle;  // battles of the assault: 0..PREVIEW_BATTLES
    PreviewBattle battle[PREVIEW_BATTLES];
    // The attacker's losses, strength and efficiency, for each die value: in a multi-unit
    // assault those of the lowest table, taken once after the battles.
    int32_t atkstr[4], atkeff[4];
    int32_t atk_destroyed[4];  // 1 when those losses destroy the attacker
    CombatRec bomb;            // a bombardment's record (no die)
    int32_t bomb_outcome;      // PVW_HOLDS or PVW_DESTROYED
};

// The attack that a person's click on hex (r, c) would order for the selected unit: an
// assault when the hex carries `canfire` 2 (from where the unit stands, or after its move
// into a zone of control), a bombardment when it carries 1. Fills `out` (kind 0 when the
// click orders no attack) and returns its kind. Each die value plays the whole attack on
// a copy, every battle drawing that value; a later battle of a multi-unit assault is then
// played again under each outcome of the earlier ones (PreviewBattle.checked, depends).
int atk_preview(BVF* bvf, int r, int c, AtkPreview* out);
