// Saved games, autosaves, exit saves, "Continue" and the turn log, played by the real
// program on the headless platform over the orders fixture map: state dumps taken when a
// game was saved are compared with the dumps after it is loaded back.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/grid.h"
#include "game/turnlog_window.h"
#include "orders_fixture.h"
#include "scripted_fixture.h"
#include "state/companion.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fields of the first record `key` of a dump text.
std::string rec(const std::string& dump, const std::string& key)
{
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, key.size() + 1, key + " ") == 0)
            return line.substr(key.size() + 1);
    return "";
}

// The unit record of id in a dump, split into its fields after "unit".
std::vector<int> unit_rec(const std::string& dump, int id)
{
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string kind;
        int uid;
        ls >> kind >> uid;
        if (kind != "unit" || uid != id)
            continue;
        std::string side;
        int type, r, c, sp;
        ls >> side >> type >> r >> c >> sp;
        return {r, c, sp};
    }
    return {};
}

// Key lines that type the text into the window that has the keyboard.
std::vector<std::string> type(const std::string& text)
{
    std::vector<std::string> out;
    for (char ch : text)
        out.push_back(ch == ' ' ? "key space" : std::string("key ") + ch);
    return out;
}

class SavesScripted : public ScriptedRun {
protected:
    SavesScripted() : ScriptedRun("vm_saves_") {}

    // The US orders of the orders fixture: the tank moves over an objective next to the
    // infantry and assaults it, the artillery bombards.
    std::vector<std::string> us_orders()
    {
        return {click_hex(5, 5, 5, 3), click_hex(5, 3, 5, 5), click_hex(5, 5, 1, 10),
                click_hex(1, 10, 1, 13)};
    }

    // Opens the saved games window, types the name and presses the button.
    static std::vector<std::string> in_window(const std::string& name, const char* button)
    {
        std::vector<std::string> out = {"menu File \"Saved Games...\""};
        for (const auto& k : type(name))
            out.push_back(k);
        out.push_back(std::string("button ") + button);
        return out;
    }

    // Runs the script (after a new game of the fixture with both sides played by persons,
    // unless `fresh` is 0); returns the exit status.
    int run(const std::string& name, const std::vector<std::string>& lines, bool fresh = true)
    {
        return run_script(name, fresh ? new_game() + view_at_5_5() : "", lines, true,
                          "VESTMARK_TRACE=1 ");
    }

    std::string file(const std::string& f) { return slurp(dir / f); }
};

}  // namespace

TEST_F(SavesScripted, EverySavedGameLoadsBackToItsDump)
{
    std::vector<std::string> l = us_orders();
    l.push_back("dump d_mid.txt");
    for (const auto& x : in_window("mid game", "Save"))
        l.push_back(x);
    l.push_back("button OK");
    l.push_back("button \"END TURN\"");
    l.push_back("dump d_sov.txt");  // autosave2: the start of the Soviet orders
    l.push_back("button \"END TURN\"");
    l.push_back("dump d_us2.txt");  // autosave3: US turn 2
    for (const auto& x : in_window("mid game", "Load"))
        l.push_back(x);
    l.push_back("dump d_mid_loaded.txt");
    for (const auto& x : in_window("autosave2", "Load"))
        l.push_back(x);
    l.push_back("dump d_sov_loaded.txt");
    for (const auto& x : in_window("autosave3", "Load"))
        l.push_back(x);
    l.push_back("dump d_us2_loaded.txt");
    ASSERT_EQ(run("load", l), 0) << file("load.out");
    EXPECT_EQ(rec(file("d_mid.txt"), "st"), "3");
    EXPECT_EQ(file("d_mid_loaded.txt"), file("d_mid.txt"));
    EXPECT_EQ(rec(file("d_sov.txt"), "st"), "4");
    EXPECT_EQ(file("d_sov_loaded.txt"), file("d_sov.txt"));
    EXPECT_EQ(file("d_us2_loaded.txt"), file("d_us2.txt"));

    // The program ended with US turn 2 on the screen: "Continue" goes on from there.
    ASSERT_TRUE(fs::exists(dir / "exit.sav"));
    ASSERT_EQ(run("cont", {"button Continue", "dump d_cont.txt"}, false), 0) << file("cont.out");
    EXPECT_EQ(file("d_cont.txt"), file("d_us2.txt"));
    // Every saved game is in the saved-game format: copied to game.sav it loads with
    // "Load Game", which starts its turn.
    fs::copy_file(dir / "mid game.sav", dir / "game.sav");
    ASSERT_EQ(run("plain", {"menu File \"Load Game\"", "dump d_plain.txt"}, false), 0);
    EXPECT_EQ(rec(file("d_plain.txt"), "st"), "3");
    EXPECT_EQ(rec(file("d_plain.txt"), "turn"), "1 5");
}

TEST_F(SavesScripted, AutosavesRotateAndContinueTakesTheNewest)
{
    std::vector<std::string> l;
    for (int i = 0; i < 4; i++)
        l.push_back("button \"END TURN\"");
    l.push_back("dump d_last.txt");
    ASSERT_EQ(run("rotate", l), 0) << file("rotate.out");
    // Five order entries: autosave1, 2, 3, 1, 2.
    std::vector<std::string> order;
    std::istringstream log(file("log"));
    std::string line;
    while (std::getline(log, line))
        if (line.rfind("saves_entry_start: autosave '", 0) == 0)
            order.push_back(line.substr(29, 13));
    EXPECT_EQ(order, (std::vector<std::string>{"autosave1.sav", "autosave2.sav", "autosave3.sav",
                                               "autosave1.sav", "autosave2.sav"}));
    // autosave1 holds the Soviet orders of turn 2, autosave3 the US orders of turn 2.
    static Companion c;
    ASSERT_EQ(companion_read((dir / "autosave1.sav").c_str(), &c), 0);
    EXPECT_EQ(c.res.st, 4);
    ASSERT_EQ(companion_read((dir / "autosave3.sav").c_str(), &c), 0);
    EXPECT_EQ(c.res.st, 3);
    EXPECT_NE(file("autosave1.sav").find("10:14:2:5:"), std::string::npos);

    // The newest of exit.sav and the autosaves is continued: make autosave3 the newest.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(dir / "exit.sav", now - std::chrono::hours(2));
    fs::last_write_time(dir / "autosave1.sav", now - std::chrono::hours(2));
    fs::last_write_time(dir / "autosave2.sav", now - std::chrono::hours(1));
    fs::last_write_time(dir / "autosave3.sav", now);
    ASSERT_EQ(run("cont", {"menu File Continue", "dump d_cont.txt"}, false), 0);
    EXPECT_EQ(rec(file("d_cont.txt"), "st"), "3");
    EXPECT_EQ(rec(file("d_cont.txt"), "turn"), "2 5");
    // A next run of the game goes on rotating after the newest autosave.
    ASSERT_EQ(run("again", {"button \"END TURN\""}, true), 0);
    std::string last;
    std::istringstream log2(file("log"));
    while (std::getline(log2, line))
        if (line.rfind("saves_entry_start: autosave '", 0) == 0)
            last = line.substr(29, 13);
    EXPECT_EQ(last, "autosave2.sav");
}

TEST_F(SavesScripted, NamesAreCheckedAndReplacingOrDeletingAsks)
{
    std::vector<std::string> l;
    // Refused names: the error box, and nothing is written.
    for (const char* bad :
         {"../evil", "a/b", "..", "dots.sav", "   ", "a name of forty-one characters, too long"}) {
        for (const auto& x : in_window(bad, "Save"))
            l.push_back(x);
        l.push_back("dump d_refused.txt");
        l.push_back("button Okay");
        l.push_back("button OK");
    }
    for (const auto& x : in_window("Keep-1_a b", "Save"))
        l.push_back(x);
    l.push_back("button OK");
    l.push_back("button \"END TURN\"");
    // Saving again under the name asks first; "No" keeps the old game.
    for (const auto& x : in_window("Keep-1_a b", "Save"))
        l.push_back(x);
    l.push_back("button No");
    // Deleting asks too: "No" keeps it, "Yes" removes the game and its companion.
    l.push_back("button Delete");
    l.push_back("button No");
    l.push_back("button OK");
    for (const auto& x : in_window("Keep-1_a b", "Save"))
        l.push_back(x);
    l.push_back("button No");
    l.push_back("dump d_kept.txt");
    ASSERT_EQ(run("names", l), 0) << file("names.out");
    EXPECT_FALSE(fs::exists(dir.parent_path() / "evil.sav"));
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        EXPECT_TRUE(n.find("evil") == std::string::npos && n.find("dots") == std::string::npos &&
                    n.find("forty") == std::string::npos && n != "   .sav" && n != "...sav")
            << n;
    }
    ASSERT_TRUE(fs::exists(dir / "Keep-1_a b.sav"));
    EXPECT_NE(file("Keep-1_a b.sav").find("10:14:1:5:"), std::string::npos);
    static Companion c;
    ASSERT_EQ(companion_read((dir / "Keep-1_a b.sav").c_str(), &c), 0);
    EXPECT_EQ(c.res.curside, 'u');  // the US orders, not the Soviet ones of the second try

    ASSERT_EQ(
        run("delete",
            {"menu File \"Saved Games...\"", "key K", "key e", "key e", "key p", "key -", "key 1",
             "key _", "key a", "key space", "key b", "button Delete", "button Yes", "button OK"},
            false),
        0)
        << file("delete.out");
    EXPECT_FALSE(fs::exists(dir / "Keep-1_a b.sav"));
    EXPECT_FALSE(fs::exists(dir / "Keep-1_a b.turns"));
}

TEST_F(SavesScripted, TurnLogListsTheMovesAndBattlesWithTheDumpsNumbers)
{
    std::vector<std::string> l = us_orders();
    l.push_back("dump d_after.txt");
    l.push_back("menu Reports \"Turn Log\"");
    l.push_back("shot turnlog.png");
    l.push_back("button OK");
    for (const auto& x : in_window("logged", "Save"))
        l.push_back(x);
    ASSERT_EQ(run("log", l), 0) << file("log.out");
    static Companion c;
    ASSERT_EQ(companion_read((dir / "logged.sav").c_str(), &c), 0);
    const TlogSide& us = c.log.s[0];
    EXPECT_EQ(us.side, 'u');
    EXPECT_EQ(us.turn, 1);
    const std::string d = file("d_after.txt");
    std::vector<std::string> lines;
    const TlogEntry *move = nullptr, *battle = nullptr, *bomb = nullptr;
    for (int i = 0; i < us.n; i++) {
        char text[320];
        tlog_line(us.e[i], text, sizeof text);
        lines.push_back(text);
        if (us.e[i].kind == TL_MOVE)
            move = &us.e[i];
        if (us.e[i].kind == TL_BATTLE)
            battle = &us.e[i];
        if (us.e[i].kind == TL_BOMBARD)
            bomb = &us.e[i];
    }
    ASSERT_TRUE(move && battle && bomb);
    // The victory check opens the order entry; then the move, the objective it takes on the
    // way, the battle, the bombardment.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "<U>Victory check: US holds 1, Sov 2 of 3 objectives");
    EXPECT_EQ(lines[1], "<U>Objective 5,4 taken by US from Sov (US Tank 1)");
    EXPECT_EQ(lines[2], "Move: US Tank 1 from 5,3 to 5,5");
    EXPECT_EQ(battle->unit, 1);
    EXPECT_EQ(battle->table, 3);
    EXPECT_EQ(battle->atkstr, 3);
    EXPECT_EQ(battle->atkeff, 1);
    EXPECT_EQ(battle->defstr, 1);
    EXPECT_EQ(battle->defeff, 1);
    // The strengths the entries leave are the dump's.
    const std::vector<int> tank = unit_rec(d, battle->unit);
    const std::vector<int> inf = unit_rec(d, battle->other);
    const std::vector<int> hit = unit_rec(d, bomb->other);
    ASSERT_EQ(tank.size(), 3u);
    EXPECT_EQ((std::vector<int>{move->r2, move->c2, battle->atksp}), tank);
    EXPECT_EQ(inf[2], battle->defsp);
    EXPECT_EQ(hit[2], bomb->defsp);
    EXPECT_EQ(bomb->r1, 1);
    EXPECT_EQ(bomb->c1, 10);
    EXPECT_EQ(bomb->r2, 1);
    EXPECT_EQ(bomb->c2, 13);
    EXPECT_GE(battle->die, 0);
    EXPECT_LE(battle->die, 3);
}

TEST_F(SavesScripted, ReplayPlaysTheOtherSidesOrdersAndLeavesTheGameAsItWas)
{
    std::vector<std::string> l = us_orders();
    l.push_back("button \"END TURN\"");
    l.push_back("dump d_before.txt");
    l.push_back("menu Reports \"Turn Log\"");
    l.push_back("button Replay");
    l.push_back("wait 60000");
    l.push_back("dump d_after.txt");
    // Escape stops a replay at once, and the game is as it was too.
    l.push_back("menu Reports \"Turn Log\"");
    l.push_back("button Replay");
    l.push_back("key escape");
    l.push_back("wait 60000");
    l.push_back("dump d_stopped.txt");
    ASSERT_EQ(run("replay", l), 0) << file("replay.out");
    EXPECT_EQ(rec(file("d_before.txt"), "st"), "4");
    EXPECT_EQ(file("d_after.txt"), file("d_before.txt"));
    EXPECT_EQ(file("d_stopped.txt"), file("d_before.txt"));
    // The replay's own log of the order entry (every move with its path's ends, every
    // battle with its die and losses) is the one the order entry wrote.
    const std::string log = file("log");
    EXPECT_NE(log.find("replay_run: 3 of 3 orders of u turn 1, the same as the order entry"),
              std::string::npos);
    EXPECT_NE(log.find("orders of u turn 1, stopped"), std::string::npos);

    // Kept with the game: after the program has ended, Continue and the replay again.
    ASSERT_EQ(run("again",
                  {"button Continue", "dump d_cont.txt", "menu Reports \"Turn Log\"",
                   "button Replay", "wait 60000", "dump d_cont_after.txt"},
                  false),
              0)
        << file("again.out");
    EXPECT_EQ(rec(file("d_cont.txt"), "st"), "4");
    EXPECT_EQ(file("d_cont.txt"), file("d_before.txt"));
    EXPECT_EQ(file("d_cont_after.txt"), file("d_cont.txt"));
    EXPECT_NE(file("log").find("replay_run: 3 of 3 orders of u turn 1, the same as the order"),
              std::string::npos)
        << file("log");

    // Leaving the program in the middle of a replay saves the game, not the replay's board.
    ASSERT_EQ(run("leave",
                  {"button Continue", "menu Reports \"Turn Log\"", "button Replay", "wait 700",
                   "shot leave.png", "quit"},
                  false),
              0)
        << file("leave.out");
    ASSERT_EQ(run("back", {"button Continue", "dump d_back.txt"}, false), 0);
    EXPECT_EQ(file("d_back.txt"), file("d_before.txt"));
}

TEST_F(SavesScripted, AMoveTakenBackLeavesNoTraceInTheTurnLog)
{
    std::vector<std::string> l = {click_hex(5, 5, 5, 3), click_hex(5, 3, 5, 4), "dump d_moved.txt",
                                  "key u", "dump d_undone.txt"};
    for (const auto& x : in_window("undone", "Save"))
        l.push_back(x);
    ASSERT_EQ(run("undo", l), 0) << file("undo.out");
    EXPECT_EQ(unit_rec(file("d_moved.txt"), 1), (std::vector<int>{5, 4, 10}));
    EXPECT_EQ(unit_rec(file("d_undone.txt"), 1), (std::vector<int>{5, 3, 10}));
    static Companion c;
    ASSERT_EQ(companion_read((dir / "undone.sav").c_str(), &c), 0);
    ASSERT_EQ(c.log.s[0].n, 1);
    EXPECT_EQ(c.log.s[0].e[0].kind, TL_VICTORY);
    EXPECT_EQ(c.log.s[0].norders, 0);
}
