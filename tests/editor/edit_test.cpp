// The editor's document: the shipped scenarios go through it unchanged, a scenario built by
// commands saves and reads back into the editor and the game, every check refuses its case
// and never writes, and undo and redo give back the exact earlier files.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "editor/edit.h"
#include "state/scnfile.h"
#include "state/setup.h"

namespace {

// Binary mode leaves carriage returns as they are, which the byte-for-byte comparisons need. A
// file that cannot be opened gives an empty string and no error.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Splits a command line on spaces, with double quotes holding a word together. The quotes
// themselves are dropped and there is no way to escape one. A backslash followed by n passes
// through as two characters, so turning it into a line break is left to ed_command.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> w;
    std::string cur;
    // The any flag remembers that the current word had quotes, so an empty pair still counts as a
    // word: title "" gives two words, the second empty. Without it the case of the empty title
    // would reach ed_command with its argument missing.
    bool quoted = false, any = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            any = true;
        } else if (ch == ' ' && !quoted) {
            // Several spaces in a row make no empty words, since cur is empty and any is false at
            // the second one.
            if (any || !cur.empty())
                w.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += ch;
        }
    }
    // The last word has no space after it and is stored here. An unclosed quote also ends here,
    // taking the rest of the line with its spaces.
    if (any || !cur.empty())
        w.push_back(cur);
    return w;
}

// The file with its carriage returns and comment lines taken out: what the writer
// normalises.
std::string without_comments(const std::string& text)
{
    // Blank lines are kept, so a blank line gained or lost still shows as a difference. Each line
    // is written back with a line feed, so a missing one at the very end of the file does not.
    std::string out, line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        // The carriage return goes first, so a line holding nothing else is empty by the time of
        // the comment test, which is why that test checks for empty again.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '#')
            continue;
        out += line + "\n";
    }
    return out;
}

// Gives each test a fresh document and a temporary folder of its own, so tests may use the same
// file names and files() sees just what the test itself wrote.
class Edit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array and not a pointer to a literal, because mkdtemp puts the real name in
        // place of the X characters.
        char tmpl[] = "/tmp/vm_edit_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        doc = ed_doc_new();
    }
    void TearDown() override
    {
        ed_doc_free(doc);
        // The removal is recursive because a test may have made folders inside, as the save to
        // own/d.map does.
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string file(const std::string& name) const { return dir + "/" + name; }
    // Runs commands, each of which must succeed.
    void run(const std::vector<std::string>& lines)
    {
        // A failed ASSERT returns from this helper and not from the test that called it; the test
        // goes on with the commands run so far, so the first failure reported is the one to look
        // at.
        for (const std::string& l : lines) {
            char msg[ED_TEXT_MSG];
            ASSERT_EQ(ed_command(doc, words(l), msg, sizeof msg), 0) << l << ": " << msg;
        }
    }
    // Lists the folder without names that begin with a dot, which also drops the "." and ".."
    // entries. The order is whatever readdir gives, so a test expecting more than one name would
    // have to sort them first.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        DIR* d = opendir(dir.c_str());
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
        return names;
    }

    std::string dir;
    EdDoc* doc = nullptr;
};

// A small battle: what a scenario author makes first.
const std::vector<std::string> small_battle = {
    "title \"Border Crossing\"",
    "desc \"<g>Tasks\\nTake the village.\\n\\nHold it to the end.\"",
    "turns 1 9",
    "comp s",
    "ai m",
    "kind battle",
    "base 0",
    "paint 4 1 1 1 2 2 2",
    "paint 2 0 5 1 5 2 5 3 5 4 5 5 5",
    "paint 6 6 8",
    "road 3 0 3 1 3 2 3 3 3 4",
    "road 3 5",
    "objective u 3 1",
    "objective s 6 8",
    "objective n 4 4",
    "unit 3 1 u 1",
    "unit 4 2 u 6",
    "unit 6 8 s 5",
    "unit 5 7 s 4",
    "unit-set 5 7 sp 10",
    "unit-set 5 7 mode t",
    "unit-set 4 2 facing 2",
    "unit 2 1 u 8",
    "sign 2 1 \"<C>Sign #1\\nCross the river by the bridge.\"",
    "unit-move 4 2 4 3",
    "group u 3 5 80 0 0",
    "group-unit 1 1",
    "group-unit 1 2",
    "group-unit-set 1 2 sp 7",
    "group-unit-set 1 2 mode t",
    "group s 4 4 100 7 9",
    "group-unit 2 6",
};

}  // namespace

// Every shipped scenario opened and saved unchanged is the file again, but for the lines
// the writer normalises: its line ends (a carriage return before each line feed) and its
// comments (the generator's are dropped, the writer's own are written).
TEST_F(Edit, ShippedScenariosSaveUnchanged)
{
    for (const char* name : {"tutor1.map", "first.map", "tutor2.map", "small.map", "contact.map",
                             "charge.map", "rdf.map", "baltic.map", "test.map"}) {
        SCOPED_TRACE(name);
        const std::string src = std::string(VM_SOURCE_DIR) + "/data/" + name;
        char msg[ED_TEXT_MSG] = "";
        ASSERT_EQ(ed_open(doc, src.c_str(), msg, sizeof msg), 0) << msg;
        // Reading a file is no change: the document counts as clean until a command is run.
        EXPECT_FALSE(ed_dirty(doc));
        ASSERT_EQ(ed_save(doc, file(name).c_str(), msg, sizeof msg), 0) << msg;
        const std::string saved = read_file(file(name));
        EXPECT_EQ(without_comments(saved), without_comments(read_file(src)));
        // Saved once more, the file stays byte for byte what it is.
        ASSERT_EQ(ed_open(doc, file(name).c_str(), msg, sizeof msg), 0) << msg;
        // With a null path the document is saved to its own path, here the copy opened on the line
        // before and not the shipped file.
        ASSERT_EQ(ed_save(doc, nullptr, msg, sizeof msg), 0) << msg;
        EXPECT_EQ(read_file(file(name)), saved);
    }
}

TEST_F(Edit, BuiltScenarioReadsBackIntoTheEditorAndTheGame)
{
    char msg[ED_TEXT_MSG] = "";
    ASSERT_EQ(ed_blank(doc, file("border.map").c_str(), 10, 12, msg, sizeof msg), 0) << msg;
    // A blank document has no file behind it yet, so it counts as unsaved before the first
    // command.
    EXPECT_TRUE(ed_dirty(doc));
    run(small_battle);
    ASSERT_EQ(ed_command(doc, words("save"), msg, sizeof msg), 0) << msg;
    EXPECT_FALSE(ed_dirty(doc));
    const std::string text = read_file(file("border.map"));
    // What ed_save writes is exactly what ed_text returns. The other tests rely on this when they
    // compare texts in memory instead of files.
    EXPECT_EQ(text, ed_text(&doc->scn));

    EdDoc* again = ed_doc_new();
    ASSERT_EQ(ed_open(again, file("border.map").c_str(), msg, sizeof msg), 0) << msg;
    EXPECT_EQ(ed_text(&again->scn), text);
    // Stricter than the text comparison: every byte of the record counts, with unused array slots
    // and any padding, so reading a file has to leave the same bytes there as building the
    // scenario by commands did.
    EXPECT_EQ(std::memcmp(&again->scn, &doc->scn, sizeof(Scn)), 0);
    ed_doc_free(again);

    // The game's set-up of the same file.
    auto* bvf = static_cast<BVF*>(std::calloc(1, sizeof(BVF)));
    ASSERT_EQ(scnscr_setup_game(bvf, file("border.map").c_str()), 0);
    const GameData& g = bvf->g;
    EXPECT_STREQ(g.scn.name, "Border Crossing");
    // The size is given as rows, then columns, and hexes are indexed the same way:
    // hex[down][over].
    EXPECT_EQ(g.brd.dmax, 10);
    EXPECT_EQ(g.brd.omax, 12);
    EXPECT_EQ(g.scn.parms.end, 9);
    EXPECT_EQ(g.scn.parms.ai, 'm');
    // From "paint 4 1 1 1 2 2 2": the terrain number comes first, then pairs of row and column,
    // here 1,1 then 1,2 then 2,2.
    EXPECT_EQ(g.brd.hex[1][2].terrain, TER_FOREST);
    EXPECT_EQ(g.brd.hex[4][5].terrain, TER_WATER);
    EXPECT_EQ(g.brd.hex[3][4].rd, 1);
    // Hex 3,5 was painted as water before the road was laid on it, so a road is accepted across
    // the river.
    EXPECT_EQ(g.brd.hex[3][5].rd, 1);
    EXPECT_EQ(g.brd.hex[3][1].obj, 'u');
    EXPECT_EQ(g.brd.hex[4][4].obj, 'n');
    // Four fighting units and the signpost, which is kept in the same list. The units of the
    // reinforcement groups are not counted here.
    ASSERT_EQ(g.unl.dmax, 5);
    // The list follows the order of the unit commands, so index 3 is the fourth one, "unit 5 7 s
    // 4".
    const Unit& art = g.unl.u[3];
    EXPECT_EQ(g.brd.hex[5][7].unid, art.id);
    EXPECT_EQ(art.type, UT_ARTILLERY);
    EXPECT_EQ(art.sp, 10);
    // No command in the battle sets a range; the 6 comes with the unit type, unlike the strength
    // of 10 and the mode, which unit-set gave.
    EXPECT_EQ(art.range, 6);
    EXPECT_EQ(art.mode, 't');
    // The unit was moved from 4,2 to 4,3. An id of 0 marks a hex without a unit, so the old hex
    // must be cleared as well as the new one filled.
    EXPECT_EQ(g.brd.hex[4][2].unid, 0);
    EXPECT_NE(g.brd.hex[4][3].unid, 0);
    EXPECT_EQ(g.brd.hex[2][1].unid, SIGN_ID_BASE + 1);
    ASSERT_EQ(g.scn.signl.dmax, 1);
    EXPECT_EQ(g.scn.signl.s[0].number, SIGN_ID_BASE + 1);
    // The one line break in the sign command makes two lines.
    EXPECT_EQ(g.scn.signl.s[0].cmax, 2);
    EXPECT_STREQ(g.scn.signl.s[0].line[1], "Cross the river by the bridge.");
    ASSERT_EQ(g.scn.reinl.dmax, 2);
    EXPECT_EQ(g.scn.reinl.g[0].probarriv, 80);
    EXPECT_EQ(g.scn.reinl.g[0].sunl.dmax, 2);
    // Groups and their units are numbered from 1 in commands and from 0 in the arrays, so
    // "group-unit-set 1 2 sp 7" lands in g[0] and u[1]. In "group-unit 1 2" the second number is
    // instead the unit type to add.
    EXPECT_EQ(g.scn.reinl.g[0].sunl.u[1].sp, 7);
    EXPECT_EQ(g.scn.reinl.g[0].sunl.u[1].mode, 't');
    EXPECT_EQ(g.scn.reinl.g[0].sunl.u[1].type, UT_APC);
    EXPECT_EQ(g.scn.reinl.g[1].side, 's');
    ASSERT_EQ(g.scn.desc.dmax, 6);
    EXPECT_STREQ(g.scn.desc.line[0], "<C><L><g>Border Crossing");
    EXPECT_STREQ(g.scn.desc.line[3], "Take the village.");
    std::free(bvf);
}

TEST_F(Edit, UndoAndRedoGiveBackTheExactFiles)
{
    char msg[ED_TEXT_MSG] = "";
    ASSERT_EQ(ed_blank(doc, file("u.map").c_str(), 10, 12, msg, sizeof msg), 0);
    // Here texts[0] is the blank map and texts[i] the state after step i, made by done[i - 1].
    // Both loops below depend on this offset of one.
    std::vector<std::string> texts{ed_text(&doc->scn)};
    std::vector<std::string> done;
    for (const std::string& l : small_battle) {
        // The field at counts the steps in force, so comparing it before and after shows whether
        // the command was recorded.
        size_t at = doc->at;
        run({l});
        // A command that changes nothing ("base 0", "comp s", "kind battle" on a new map) is no
        // step.
        if (doc->at == at)
            continue;
        texts.push_back(ed_text(&doc->scn));
        done.push_back(l);
    }
    // Of the 32 commands, 29 become steps.
    EXPECT_EQ(done.size(), small_battle.size() - 3);
    // A refused command is no step.
    EXPECT_EQ(ed_command(doc, words("unit 3 1 s 1"), msg, sizeof msg), -1);
    EXPECT_EQ(doc->at, done.size());
    for (size_t i = texts.size() - 1; i > 0; i--) {
        ASSERT_EQ(ed_undo(doc), 0);
        ASSERT_TRUE(ed_text(&doc->scn) == texts[i - 1]) << "undo of: " << done[i - 1];
    }
    // With all the steps undone, another undo returns -1; redo does the same once the last step is
    // back.
    EXPECT_EQ(ed_undo(doc), -1);
    for (size_t i = 1; i < texts.size(); i++) {
        ASSERT_EQ(ed_redo(doc), 0);
        ASSERT_TRUE(ed_text(&doc->scn) == texts[i]) << "redo of: " << done[i - 1];
    }
    EXPECT_EQ(ed_redo(doc), -1);
    // Undone back to a save, the document is clean again; a new step after undoing drops
    // the steps undone.
    ASSERT_EQ(ed_save(doc, nullptr, msg, sizeof msg), 0) << msg;
    // This step and its undo show that the clean state belongs to the saved position: leaving it
    // makes the document dirty and coming back makes it clean.
    run({"paint 8 0 0"});
    EXPECT_TRUE(ed_dirty(doc));
    ASSERT_EQ(ed_undo(doc), 0);
    EXPECT_FALSE(ed_dirty(doc));
    run({"road 0 0"});
    EXPECT_EQ(ed_redo(doc), -1);
    // The road step takes the place of the undone paint step, so the list has 29 + 1 = 30 steps
    // and not 31.
    EXPECT_EQ(doc->steps.size(), done.size() + 1);
}

// Every check refuses its case with a message that names it, and leaves the old file as
// it was.
TEST_F(Edit, ChecksRefuseAndNeverWrite)
{
    struct Case {
        const char* name;
        // Changes the record directly, past the commands, because ed_command would refuse many of
        // these values itself and ed_save's own check would not be reached.
        std::function<void(EdDoc*)> spoil;
        const char* says;
    };
    // The cases are written against small_battle on a map of 10 rows by 12 columns. Map entries
    // are stored row by row, so hex 3,1 is entry 3 * 12 + 1 = 37. A change to the battle or the
    // map size can break the indexes, ids and messages here.
    const std::vector<Case> cases = {
        {"unit on water", [](EdDoc* d) { d->scn.mpl.e[3 * 12 + 1].terrain = TER_WATER; },
         "stands on water at 3,1"},
        {"two units on a hex",
         [](EdDoc* d) {
             // Hex 0,0's entry names hex 3,1 once more, with the unit of hex 4,3.
             d->scn.mpl.e[4 * 12 + 3].unid = 0;
             // Each entry carries its own row and column, so two entries can claim the same hex.
             // Hex 4,3 gave up its unit first, which leaves u[1] named by one entry and makes the
             // shared hex the fault to be found.
             d->scn.mpl.e[0].down = 3;
             d->scn.mpl.e[0].over = 1;
             d->scn.mpl.e[0].unid = d->scn.unl.u[1].id;
         },
         "holds two units"},
        {"reinforcement off the map", [](EdDoc* d) { d->scn.reinl.g[1].down = 10; },
         "Group 2 arrives at 10,9, off the map"},
        {"reinforcement on water",
         [](EdDoc* d) {
             // Hex 2,5 is part of the river painted in the battle.
             d->scn.reinl.g[0].over = 5;
             d->scn.reinl.g[0].down = 2;
         },
         "Group 1 arrives on water"},
        {"no objective",
         [](EdDoc* d) {
             for (int i = 0; i < d->scn.mpl.dmax; i++)
                 d->scn.mpl.e[i].obj = OBJ_NONE;
         },
         "no objective"},
        {"description too long", [](EdDoc* d) { d->scn.desc.dmax = MAX_DESC + 1; },
         "more than the 118 the scenario screen takes"},
        {"description line read as a comment",
         [](EdDoc* d) { std::strcpy(d->scn.desc.line[3], "# not text"); },
         "Line 2 of the description"},
        {"sign line ending the sign",
         [](EdDoc* d) { std::strcpy(d->scn.signl.s[0].line[1], "ENDONE"); },
         "Line 2 of signpost 501"},
        {"too many units",
         [](EdDoc* d) {
             // Adds groups 3 to 12 as copies of the first, each filled up with its first unit so
             // that every counted slot holds a valid one. The battle has 8 units at most to add to
             // these, so going past 200 needs MAX_GRPUN to be at least 20.
             for (int g = 0; g < 10; g++) {
                 RGroup& rg = d->scn.reinl.g[d->scn.reinl.dmax++];
                 rg = d->scn.reinl.g[0];
                 for (int k = 0; k < MAX_GRPUN; k++)
                     rg.sunl.u[k] = rg.sunl.u[0];
                 rg.sunl.dmax = MAX_GRPUN;
             }
         },
         "more than the 200 the game takes"},
        {"unit id beyond the reinforcements' ids",
         [](EdDoc* d) {
             // The hex and the unit change together, so the link between them still holds and the
             // id's range is what gets refused. The value 500 lies just between the units' ids, up
             // to 499, and the signposts', from 501.
             d->scn.mpl.e[3 * 12 + 1].unid = 500;
             d->scn.unl.u[0].id = 500;
         },
         "id outside 1..499"},
        {"signpost id below the signposts'",
         [](EdDoc* d) {
             // A signpost's id is held in three places: its hex, its unit and its text. All three
             // are changed so that no broken link is reported in place of the range.
             d->scn.mpl.e[2 * 12 + 1].unid = 77;
             d->scn.unl.u[4].id = 77;
             d->scn.signl.s[0].number = 77;
         },
         "Signpost 77 has an id outside 501..9999"},
        {"two units with one id", [](EdDoc* d) { d->scn.unl.u[1].id = d->scn.unl.u[0].id; },
         "Two units have the id 1"},
        {"unit on no hex", [](EdDoc* d) { d->scn.mpl.e[6 * 12 + 8].unid = 0; },
         "Sov Garrison 3 stands on no hex"},
        {"hex naming no unit", [](EdDoc* d) { d->scn.mpl.e[0].unid = 42; },
         "Hex 0,0 names unit 42"},
        {"sign text without its signpost", [](EdDoc* d) { d->scn.signl.s[0].number = 502; },
         "Sign text 502 belongs to no signpost"},
        {"too many sign lines", [](EdDoc* d) { d->scn.signl.s[0].cmax = MAX_SIGNLINE + 1; },
         "more than 30"},
        {"no title", [](EdDoc* d) { d->scn.name[0] = '\0'; }, "no title"},
        {"turns the wrong way", [](EdDoc* d) { d->scn.parms.turn = 9; }, "from turn 9 to turn 9"},
        {"kind with a colon", [](EdDoc* d) { std::strcpy(d->scn.parms.name, "a:b"); },
         "holds a ':'"},
        {"unknown computer side", [](EdDoc* d) { d->scn.parms.comp = 'x'; }, "computer plays"},
        {"unknown terrain", [](EdDoc* d) { d->scn.mpl.e[5].terrain = 12; },
         "Hex 0,5 has terrain 12"},
        {"group without a side", [](EdDoc* d) { d->scn.reinl.g[0].side = 'x'; },
         "Group 1 has no side"},
        {"a refusal of the reader: a unit out of range", [](EdDoc* d) { d->scn.unl.u[0].sp = 13; },
         "UNIT section, line"},
        {"a refusal of the reader: a group unit out of range",
         [](EdDoc* d) { d->scn.reinl.g[0].sunl.u[0].facing = 7; }, "REIN section, line"},
    };
    char msg[ED_TEXT_MSG] = "";
    ASSERT_EQ(ed_blank(doc, file("c.map").c_str(), 10, 12, msg, sizeof msg), 0);
    run(small_battle);
    // The unspoiled battle must pass first, or a refusal below would prove nothing about the case
    // that was spoiled.
    ASSERT_EQ(ed_check(doc, msg, sizeof msg), 0) << msg;
    ASSERT_EQ(ed_save(doc, nullptr, msg, sizeof msg), 0) << msg;
    const std::string good = read_file(file("c.map"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One step back and forward at the head of each round shows that the previous case and its
        // refused save left the steps usable. The text must then equal the good file before the
        // next case spoils it.
        ASSERT_EQ(ed_undo(doc), 0);
        ASSERT_EQ(ed_redo(doc), 0);
        ASSERT_TRUE(ed_text(&doc->scn) == good);
        c.spoil(doc);
        // Emptied so that a message left from the case before cannot satisfy the search below.
        msg[0] = '\0';
        EXPECT_EQ(ed_save(doc, nullptr, msg, sizeof msg), -1);
        EXPECT_NE(std::strstr(msg, c.says), nullptr) << msg;
        EXPECT_TRUE(read_file(file("c.map")) == good);
        // The spoiled record is put back as the last step left it.
        std::memcpy(&doc->scn, &doc->base, sizeof(Scn));
    }
    // One file after all the refused saves: none left another beside it.
    EXPECT_EQ(files(), std::vector<std::string>{"c.map"});
}

// The operations refuse what the game does not take, with a message, and leave nothing
// of a refused command.
TEST_F(Edit, CommandsRefuseWhatTheGameDoesNotTake)
{
    char msg[ED_TEXT_MSG] = "";
    ASSERT_EQ(ed_blank(doc, file("r.map").c_str(), 10, 12, msg, sizeof msg), 0);
    // These two commands give the ids the messages below quote: unit 1 at 3,3 and signpost 501 at
    // 4,4.
    run({"unit 3 3 u 1", "unit 4 4 u 8"});
    struct Case {
        const char* line;
        const char* says;
    };
    // Each line is tried on the same unchanged document. In "paint 1 0 0 10 0" the first hex is
    // valid and the second is not, so the text comparison also shows that a command is refused as
    // a whole, with hex 0,0 left unpainted.
    const Case cases[] = {
        {"paint 12 0 0", "Terrain 12"},
        {"paint 1 0 0 10 0", "Hex 10,0 lies off the map"},
        {"objective x 0 0", "An objective is"},
        {"unit 3 3 s 1", "holds unit 1 already"},
        {"unit 0 0 x 1", "side is u or s"},
        {"unit 0 0 u 9", "type is 1 to 8"},
        {"unit-move 0 0 1 1", "holds no unit"},
        {"unit-move 3 3 4 4", "holds unit 501 already"},
        {"unit-set 3 3 sp 13", "sp is 1 to 12"},
        {"unit-set 3 3 facing 0", "facing is 1 to 6"},
        {"unit-set 3 3 range 21", "range is 0 to 20"},
        {"unit-set 3 3 mode x", "mode is n"},
        {"unit-set 3 3 type 8", "signpost stays a signpost"},
        {"unit-set 3 3 speed 1", "no field 'speed'"},
        {"sign 3 3 \"text\"", "holds no signpost"},
        {"sign 4 4 \"#hidden\"", "begins with '#'"},
        {"group u 5 4 100 0 0", "first turn not after the last"},
        {"group u 1 2 101 0 0", "chance of arrival"},
        {"group u 1 2 50 0 12", "Hex 0,12 lies off the map"},
        {"group-unit 1 1", "There is no group 1"},
        {"group-unit-set 1 1 sp 5", "There is no group 1"},
        {"turns 5 5", "A game runs"},
        {"ai x", "intelligence"},
        {"kind a:b", "no ':'"},
        {"desc \"ENDDESC now\"", "which ends it early"},
        {"title \"\"", "needs a title"},
        {"undo-all", ""},
    };
    const std::string before = ed_text(&doc->scn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        int rc = ed_command(doc, words(c.line), msg, sizeof msg);
        // An empty text marks a word that is no command. For it ed_command returns 1, as against 0
        // for done and -1 for refused.
        if (c.says[0] == '\0') {
            EXPECT_EQ(rc, 1);
            continue;
        }
        EXPECT_EQ(rc, -1);
        EXPECT_NE(std::strstr(msg, c.says), nullptr) << msg;
        EXPECT_EQ(ed_text(&doc->scn), before);
    }
    // The two units placed at the start are the only steps; no refused line added one.
    EXPECT_EQ(doc->at, 2u);
    // A blank map of a size the game cannot hold.
    EXPECT_EQ(ed_blank(doc, "x.map", 50, 50, msg, sizeof msg), -1);
    EXPECT_EQ(ed_blank(doc, "x.map", 81, 10, msg, sizeof msg), -1);
    EXPECT_EQ(ed_blank(doc, "x.map", 3, 10, msg, sizeof msg), -1);
}

// The small complete example of the format guide reads, passes the checks and sets up a
// game.
TEST_F(Edit, TheGuidesExampleReads)
{
    const std::string guide = read_file(std::string(VM_SOURCE_DIR) + "/docs/scenario-format.md");
    size_t at = guide.find("## A small complete example");
    ASSERT_NE(at, std::string::npos);
    // The search begins at the heading, so an indented NAME line earlier in the guide is not
    // taken. The position found is that of the indent, which lets the first line pass the loop's
    // test.
    at = guide.find("    NAME\n", at);
    ASSERT_NE(at, std::string::npos);
    std::string text;
    std::istringstream in(guide.substr(at));
    std::string line;
    // Takes lines for as long as they begin with four spaces and cuts those off. An empty line
    // ends the example, so a blank line inside it in the guide has to keep its indent.
    while (std::getline(in, line) && line.rfind("    ", 0) == 0)
        text += line.substr(4) + "\n";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before ed_open reads it.
    std::ofstream(file("example.map")) << text;
    char msg[ED_TEXT_MSG] = "";
    ASSERT_EQ(ed_open(doc, file("example.map").c_str(), msg, sizeof msg), 0) << msg;
    EXPECT_EQ(ed_check(doc, msg, sizeof msg), 0) << msg;
    auto* bvf = static_cast<BVF*>(std::calloc(1, sizeof(BVF)));
    ASSERT_EQ(scnscr_setup_game(bvf, file("example.map").c_str()), 0);
    EXPECT_STREQ(bvf->g.scn.name, "River Line");
    EXPECT_EQ(bvf->g.brd.hex[1][2].rd, 1);
    EXPECT_EQ(bvf->g.unl.dmax, 2);
    EXPECT_EQ(bvf->g.scn.reinl.dmax, 1);
    std::free(bvf);
}

// Deleting a signpost takes its text with it; saving over a file leaves no temporary file.
TEST_F(Edit, DeleteAndSaveOverAnOldFile)
{
    char msg[ED_TEXT_MSG] = "";
    ASSERT_EQ(ed_blank(doc, file("d.map").c_str(), 10, 12, msg, sizeof msg), 0);
    run(small_battle);
    ASSERT_EQ(ed_save(doc, nullptr, msg, sizeof msg), 0) << msg;
    run({"unit-delete 2 1"});
    EXPECT_EQ(doc->scn.signl.dmax, 0);
    // The signpost was one of five units, so four are left.
    EXPECT_EQ(doc->scn.unl.dmax, 4);
    ASSERT_EQ(ed_save(doc, nullptr, msg, sizeof msg), 0) << msg;
    EXPECT_EQ(files(), std::vector<std::string>{"d.map"});
    EXPECT_EQ(read_file(file("d.map")), ed_text(&doc->scn));
    const std::string before = read_file(file("d.map"));
    // A missing folder is made; a place that cannot be written keeps the old file and says
    // so.
    ASSERT_EQ(ed_save(doc, (dir + "/own/d.map").c_str(), msg, sizeof msg), 0) << msg;
    EXPECT_EQ(read_file(dir + "/own/d.map"), ed_text(&doc->scn));
    // The path uses the regular file d.map as if it were a folder, so nothing can be created below
    // it.
    EXPECT_EQ(ed_save(doc, (file("d.map") + "/x.map").c_str(), msg, sizeof msg), -1);
    EXPECT_NE(std::strstr(msg, "Cannot write"), nullptr) << msg;
    // The path still names the last save that succeeded; the refused one did not change it, so a
    // later save without a path goes to own/d.map.
    EXPECT_EQ(doc->path, dir + "/own/d.map");
}
