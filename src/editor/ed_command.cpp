// The editor's commands in words, as scripts give them; each is one step of the history.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/edit.h"

namespace {

using Words = std::vector<std::string>;

// The whole word must be a decimal number: "12x" and an empty word fail, and *v is then left as it
// was. A value too large for strtol comes back as the largest long and fails the range test, which
// also keeps the later v - 1 from overflowing.
bool number(const std::string& s, int* v)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || n < -1000000 || n > 1000000)
        return false;
    *v = int(n);
    return true;
}

// The numbers of words[from..from+n-1].
bool numbers(const Words& w, size_t from, size_t n, int* out)
{
    // Only a shortage of words fails here. Commands that take a fixed number of words compare
    // w.size() themselves to refuse extra ones.
    if (w.size() < from + n)
        return false;
    for (size_t i = 0; i < n; i++)
        if (!number(w[from + i], &out[i]))
            return false;
    return true;
}

// A word that is not exactly one character becomes '?', so "us" is not taken for 'u'. No usage
// message is given for it; the '?' goes on to the operation.
char code(const std::string& s) { return s.size() == 1 ? s[0] : '?'; }

// "\n" in a script's text stands for a line feed.
std::string text_of(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        // Only a backslash followed by n is changed. Any other backslash, also one at the very
        // end, is kept as it is.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            i++;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Words from index 1 on, joined by spaces.
std::string rest(const Words& w, size_t from)
{
    // When from lies past the last word the result is an empty string, which is how "desc" without
    // a text passes on an empty one.
    std::string s;
    for (size_t i = from; i < w.size(); i++) {
        if (i > from)
            s += ' ';
        s += w[i];
    }
    return s;
}

// Returning -1 lets a caller report the usage and refuse in one statement, and makes ed_command
// restore the record.
int usage(const char* how, char* msg, int size)
{
    std::snprintf(msg, size_t(size), "usage: %s", how);
    return -1;
}

// An operation over the hexes given as row and column pairs from words[from] on.
template <typename Op>
int each_hex(EdDoc* d, const Words& w, size_t from, const char* how, char* msg, int size, Op op)
{
    // At least one pair is needed and no half pair may remain: "paint 3 4 5 6 7" leaves four
    // words, which are hexes 4,5 and 6,7. The first test also keeps the unsigned subtraction from
    // wrapping around.
    if (w.size() < from + 2 || (w.size() - from) % 2 != 0)
        return usage(how, msg, size);
    for (size_t i = from; i < w.size(); i += 2) {
        int rc[2];
        if (!numbers(w, i, 2, rc))
            return usage(how, msg, size);
        // The first hex that fails stops the loop, with msg left to the operation. Hexes before it
        // are already changed, and ed_command takes them back.
        if (op(rc[0], rc[1]) != 0)
            return -1;
    }
    return 0;
}

// Needs at least one word. Gives 0 when the command was carried out, a negative value when it was
// refused and 1 when its name is unknown. It changes only the working record and leaves the
// history to ed_command.
int run(EdDoc* d, const Words& w, char* msg, int size)
{
    const std::string& cmd = w[0];
    int v[8];
    if (cmd == "paint") {
        if (!numbers(w, 1, 1, v))
            return usage("paint TERRAIN ROW COL [ROW COL ...]", msg, size);
        int t = v[0];
        return each_hex(d, w, 2, "paint TERRAIN ROW COL [ROW COL ...]", msg, size,
                        [&](int r, int c) { return ed_paint(d, r, c, t, msg, size); });
    }
    if (cmd == "road")
        return each_hex(d, w, 1, "road ROW COL [ROW COL ...]", msg, size,
                        [&](int r, int c) { return ed_road(d, r, c, msg, size); });
    if (cmd == "objective") {
        if (w.size() < 2)
            return usage("objective 0|u|s|n ROW COL [ROW COL ...]", msg, size);
        char o = code(w[1]);
        return each_hex(d, w, 2, "objective 0|u|s|n ROW COL [ROW COL ...]", msg, size,
                        [&](int r, int c) { return ed_objective(d, r, c, o, msg, size); });
    }
    if (cmd == "base")
        return numbers(w, 1, 1, v) ? ed_base(d, v[0], msg, size) : usage("base TERRAIN", msg, size);
    if (cmd == "unit") {
        // The side letter stands between the numbers, so the type at w[4] is read separately into
        // v[2].
        if (w.size() != 5 || !numbers(w, 1, 2, v) || !number(w[4], &v[2]))
            return usage("unit ROW COL u|s TYPE", msg, size);
        return ed_unit_place(d, v[0], v[1], code(w[3]), v[2], msg, size);
    }
    if (cmd == "unit-move")
        return w.size() == 5 && numbers(w, 1, 4, v)
                   ? ed_unit_move(d, v[0], v[1], v[2], v[3], msg, size)
                   : usage("unit-move ROW COL ROW2 COL2", msg, size);
    if (cmd == "unit-delete")
        return w.size() == 3 && numbers(w, 1, 2, v) ? ed_unit_delete(d, v[0], v[1], msg, size)
                                                    : usage("unit-delete ROW COL", msg, size);
    if (cmd == "unit-set") {
        if (w.size() != 5 || !numbers(w, 1, 2, v))
            return usage("unit-set ROW COL FIELD VALUE", msg, size);
        const std::string& field = w[3];
        int value = 0;
        // Side and mode are given as letters and travel as the character's value in an int: "u"
        // arrives as 117. All other fields must be numbers.
        if (field == "side" || field == "mode")
            value = code(w[4]);
        else if (!number(w[4], &value))
            return usage("unit-set ROW COL FIELD VALUE", msg, size);
        return ed_unit_set_at(d, v[0], v[1], field.c_str(), value, msg, size);
    }
    if (cmd == "sign") {
        if (w.size() < 4 || !numbers(w, 1, 2, v))
            return usage("sign ROW COL TEXT", msg, size);
        return ed_sign_text(d, v[0], v[1], text_of(rest(w, 3)).c_str(), msg, size);
    }
    if (cmd == "group") {
        if (w.size() != 7 || !numbers(w, 2, 5, v))
            return usage("group u|s FIRST LAST CHANCE ROW COL", msg, size);
        return ed_group_add(d, code(w[1]), v[0], v[1], v[2], v[3], v[4], msg, size);
    }
    if (cmd == "group-set") {
        // The group number goes into v[5], so that v[0] to v[4] hold the same five values as in
        // "group". Scripts count groups from 1 and the operations from 0, hence v[5] - 1.
        if (w.size() != 8 || !number(w[1], &v[5]) || !numbers(w, 3, 5, v))
            return usage("group-set GROUP u|s FIRST LAST CHANCE ROW COL", msg, size);
        return ed_group_set(d, v[5] - 1, code(w[2]), v[0], v[1], v[2], v[3], v[4], msg, size);
    }
    if (cmd == "group-delete")
        return w.size() == 2 && numbers(w, 1, 1, v) ? ed_group_delete(d, v[0] - 1, msg, size)
                                                    : usage("group-delete GROUP", msg, size);
    if (cmd == "group-unit")
        return w.size() == 3 && numbers(w, 1, 2, v) ? ed_group_unit(d, v[0] - 1, v[1], msg, size)
                                                    : usage("group-unit GROUP TYPE", msg, size);
    if (cmd == "group-unit-delete")
        return w.size() == 3 && numbers(w, 1, 2, v)
                   ? ed_group_unit_delete(d, v[0] - 1, v[1] - 1, msg, size)
                   : usage("group-unit-delete GROUP UNIT", msg, size);
    if (cmd == "group-unit-set") {
        if (w.size() != 5 || !numbers(w, 1, 2, v))
            return usage("group-unit-set GROUP UNIT FIELD VALUE", msg, size);
        int value = 0;
        // Only the mode is a letter here. The side is given for the whole group, by "group" and
        // "group-set".
        if (w[3] == "mode")
            value = code(w[4]);
        else if (!number(w[4], &value))
            return usage("group-unit-set GROUP UNIT FIELD VALUE", msg, size);
        return ed_group_unit_set(d, v[0] - 1, v[1] - 1, w[3].c_str(), value, msg, size);
    }
    if (cmd == "title")
        return w.size() >= 2 ? ed_title(d, rest(w, 1).c_str(), msg, size)
                             : usage("title TEXT", msg, size);
    if (cmd == "desc")
        return ed_desc(d, text_of(rest(w, 1)).c_str(), msg, size);
    if (cmd == "turns")
        return w.size() == 3 && numbers(w, 1, 2, v) ? ed_turns(d, v[0], v[1], msg, size)
                                                    : usage("turns FIRST LAST", msg, size);
    if (cmd == "comp")
        return w.size() == 2 ? ed_comp(d, code(w[1]), msg, size) : usage("comp 0|u|s|b", msg, size);
    if (cmd == "ai")
        return w.size() == 2 ? ed_ai(d, code(w[1]), msg, size) : usage("ai m|h|e", msg, size);
    if (cmd == "kind")
        return ed_kind(d, rest(w, 1).c_str(), msg, size);
    // Reached only when no name matched; being neither 0 nor negative, it makes ed_command neither
    // commit nor restore.
    return 1;
}

}  // namespace

// Returns 0 on success, 1 for no words or an unknown command, and otherwise the error, with its
// reason in msg.
int ed_command(EdDoc* d, const std::vector<std::string>& w, char* msg, int size)
{
    // Emptied first, so that text from an earlier command cannot be taken for the result of this
    // one.
    msg[0] = '\0';
    if (w.empty())
        return 1;
    const std::string& cmd = w[0];
    // Undo, redo, check and save are handled before run, because they must not become steps of the
    // history themselves.
    if (cmd == "undo" || cmd == "redo") {
        if ((cmd == "undo" ? ed_undo(d) : ed_redo(d)) != 0) {
            std::snprintf(msg, size_t(size), "Nothing to %s", cmd.c_str());
            return -1;
        }
        return 0;
    }
    if (cmd == "check")
        return ed_check(d, msg, size);
    if (cmd == "save")
        return ed_save(d, w.size() > 1 ? w[1].c_str() : nullptr, msg, size);
    // A command over many hexes is committed once, so a single undo takes all of them back. If
    // nothing changed, ed_commit adds no step.
    int rc = run(d, w, msg, size);
    if (rc == 0)
        ed_commit(d);
    else if (rc < 0)
        // A refused command leaves no trace, also of the hexes it changed before it stopped.
        std::memcpy(&d->scn, &d->base, sizeof d->scn);
    return rc;
}
