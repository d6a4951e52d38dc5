// The scenario file reader and writer: result codes, comment and keyword rules, text
// mode, long lines, capacities, the range of every number and the board's units, what a
// refusal says, and a write-then-read round trip.
#include <cctype>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "state/scnfile.h"
#include "state_test_util.h"

namespace {

// Each test gets a fresh fixture, so it starts with its own folder, a zeroed record and an
// unchanged copy of the good scenario text. Most tests change one place in that text, pass it
// through read_text, and then look at the return code, the filled record or the fault left by that
// read. The round-trip tests go the other way as well, through write_scnfile and back.
struct ScnFile : ::testing::Test {
    TempDir dir;
    // One record serves all reads within a test, so a later read runs over what an earlier one
    // left. The reader must therefore set every field the checks look at, even where the file
    // gives no value for it.
    std::unique_ptr<Scn, FreeDeleter> scn = zalloc_record<Scn>();
    // Kept as the base text: the tests build changed copies from it, and many expected counts and
    // line numbers below depend on its exact layout.
    std::string good = fixture_text("good.map");

    // Writes the text to the same t.map each time and returns the reader's code, so only the
    // latest text is on disk. The results land in scn.
    int read_text(const std::string& text)
    {
        std::string p = dir.file("t.map");
        put_file(p, text);
        return read_scnfile(p.c_str(), scn.get());
    }
};

std::string repeat_lines(const std::string& line, int n)
{
    std::string s;
    for (int i = 0; i < n; i++)
        s += line + "\n";
    return s;
}

// Builds a whole SIGN section with one item, number 501 and n text lines. With n = 30 the item is
// exactly full, and with n = 31 the reader refuses the file with -42.
std::string sign_with_lines(int n)
{
    return "SIGN\nONE\n501\n" + repeat_lines("text", n) + "ENDONE\nENDSIGN\n";
}

// Must equal the section in good.map character for character, because tests use it as the text to
// be replaced. It yields three sign lines: both comments are skipped, while the empty line counts
// as text.
std::string good_sign_section()
{
    return "SIGN\nONE\n# Sign (unit) num, followed by sign text\n501\n<C>Welcome\n"
           "# a comment inside a sign\n\nMove the tank.\nENDONE\nENDSIGN\n";
}

TEST_F(ScnFile, ReadsEverySection)
{
    // The checks on the record mean nothing if the read failed, hence ASSERT here and on each
    // count before its list is indexed.
    ASSERT_EQ(read_text(good), 0);
    EXPECT_STREQ(scn->name, "Border Skirmish");
    // Two lines are made by the reader, the title behind its format codes and an empty line. The
    // file adds three, so the file's first description line is at index 2.
    ASSERT_EQ(scn->desc.dmax, 5);
    EXPECT_STREQ(scn->desc.line[0], "<C><L><g>Border Skirmish");
    EXPECT_STREQ(scn->desc.line[1], "");
    EXPECT_STREQ(scn->desc.line[2], "<C>A short fight at the border.");
    EXPECT_STREQ(scn->desc.line[3], "");  // an empty line is an empty text line
    EXPECT_STREQ(scn->desc.line[4], " A line beginning with a blank is text.");

    const Parms& p = scn->parms;
    EXPECT_EQ(p.rows, 3);
    EXPECT_EQ(p.cols, 4);
    EXPECT_EQ(p.turn, 1);
    EXPECT_EQ(p.end, 6);
    EXPECT_EQ(p.comp, 's');
    EXPECT_EQ(p.baseter, 3);
    EXPECT_STREQ(p.name, "tutorial");
    EXPECT_EQ(p.ai, 'h');

    // The map has 3 rows of 4, listed row by row, so hex (down, over) is entry down * 4 + over.
    // Entry 6 is hex 1,2 and entry 11 is hex 2,3.
    ASSERT_EQ(scn->mpl.dmax, 12);
    EXPECT_EQ(scn->mpl.e[1].unid, 501);
    EXPECT_EQ(scn->mpl.e[1].obj, 'u');
    EXPECT_EQ(scn->mpl.e[6].obj, 'x');
    EXPECT_EQ(scn->mpl.e[11].down, 2);
    EXPECT_EQ(scn->mpl.e[11].over, 3);
    EXPECT_EQ(scn->mpl.e[11].terrain, 11);
    EXPECT_EQ(scn->mpl.e[11].rd, -1);

    ASSERT_EQ(scn->unl.dmax, 3);
    const Unit& u = scn->unl.u[1];
    EXPECT_EQ(u.id, 20);
    EXPECT_EQ(u.side, 's');
    EXPECT_EQ(u.sp, 9);
    EXPECT_EQ(u.ef, 5);
    EXPECT_EQ(u.facing, 5);
    EXPECT_EQ(u.type, 4);
    EXPECT_EQ(u.cmove, 6);
    EXPECT_EQ(u.mmove, 6);
    EXPECT_EQ(u.mode, 't');
    EXPECT_EQ(u.range, 4);
    // A unit line has ten fields and none of them holds fire, smove or barrage. The reader fills
    // these in itself with 'n', 0 and 0.
    EXPECT_EQ(u.fire, 'n');
    EXPECT_EQ(u.smove, 0);
    EXPECT_EQ(u.barrage, 0);
    EXPECT_EQ(scn->unl.u[2].mode, '\0');  // empty mode field

    ASSERT_EQ(scn->signl.dmax, 1);
    const SignItem& s = scn->signl.s[0];
    EXPECT_EQ(s.number, 501);
    ASSERT_EQ(s.cmax, 3);
    EXPECT_STREQ(s.line[0], "<C>Welcome");
    EXPECT_STREQ(s.line[1], "");
    EXPECT_STREQ(s.line[2], "Move the tank.");

    ASSERT_EQ(scn->reinl.dmax, 2);
    const RGroup& g = scn->reinl.g[0];
    EXPECT_EQ(g.side, 's');
    EXPECT_EQ(g.startturn, 3);
    EXPECT_EQ(g.endturn, 5);
    EXPECT_EQ(g.probarriv, 80);
    EXPECT_EQ(g.down, 2);
    EXPECT_EQ(g.over, 3);
    ASSERT_EQ(g.sunl.dmax, 2);
    EXPECT_EQ(g.sunl.u[1].id, 31);
    EXPECT_EQ(g.sunl.u[1].fire, 'n');
    // A group may be empty; it still counts as a group.
    EXPECT_EQ(scn->reinl.g[1].sunl.dmax, 0);
}

// One file text with the code the reader must return, 0 included where the file is to be taken.
// The label is printed on a mismatch, as the texts are too long to tell apart.
struct BadCase {
    const char* what;
    std::string text;
    int code;
};

// The tens digit of a code mostly follows the section: 1 for PARMS, 2 for MAP, 3 for UNIT, 4 for
// SIGN and 5 for REIN. NAME shares its codes with MAP, and DESC shares the forties with SIGN, so a
// code alone does not always name the section. The last digit is 2 for a bad line, 3 for a missing
// header and usually 4 for a file that ends too soon. An item or group cut short inside its
// section gives the 2 form instead.
TEST_F(ScnFile, MalformedFilesGiveTheirCodes)
{
    const std::string g = good;
    // Ends right where the MAP header is due, so the line added after it is judged as that header.
    const std::string upto_parms = cut_after(g, "ENDPARMS\n");
    const std::string upto_sign = cut_after(g, "ENDSIGN\n");
    std::vector<BadCase> cases = {
        {"empty file", "", -23},
        {"empty line where NAME is due", "\n" + g, -23},
        {"NAME header misspelt", edit(g, "NAME\n", "NAMR\n"), -23},
        {"no title line", "NAME\n", -24},
        {"NAME then only comments", "NAME\n# nothing\n", -24},
        {"DESC header missing", edit(g, "DESC\n", "DSC\n"), -43},
        {"empty line where DESC is due", edit(g, "DESC\n", "\nDESC\n"), -43},
        {"no ENDDESC", edit(g, "ENDDESC\n", ""), -45},
        {"PARMS header missing", edit(g, "PARMS\n", "PARM\n"), -13},
        {"PARMS line missing", cut_after(g, "PARMS\n# rows:cols:turn:end:comp:baseter:name:ai\n"),
         -14},
        {"PARMS with 7 fields", edit(g, "3:4:1:6:s:3:tutorial:h", "3:4:1:6:s:3:tutorial"), -12},
        {"PARMS with 9 fields", edit(g, "3:4:1:6:s:3:tutorial:h", "3:4:1:6:s:3:tutorial:h:x"), -12},
        {"ENDPARMS missing at end of file", cut_after(g, "tutorial:h\n"), -14},
        {"ENDPARMS misspelt", edit(g, "ENDPARMS", "ENDPARM"), -15},
        {"MAP header missing", upto_parms + "MPA\n", -23},
        {"empty line where MAP is due", edit(g, "ENDPARMS\n", "ENDPARMS\n\n"), -23},
        {"map line with 5 fields", edit(g, "1:2:6:0:0:x", "1:2:6:0:0"), -22},
        {"map line with 7 fields", edit(g, "1:2:6:0:0:x", "1:2:6:0:0:x:"), -22},
        {"no ENDMAP", cut_after(g, "1:1:5:0:10:s\n"), -24},
        {"UNIT header missing", edit(g, "UNITS\n", "UNT\n"), -33},
        {"unit line with 9 fields", edit(g, "10:u:12:7:2:1:8:8:n:1", "10:u:12:7:2:1:8:8:n"), -32},
        {"no ENDUNIT", cut_after(g, "20:s:9:5:5:4:6:6:t:4\n"), -34},
        {"SIGN header missing", edit(g, "SIGN\n", "SIG\n"), -43},
        {"sign line not ONE", edit(g, "SIGN\nONE\n", "SIGN\nTWO\n"), -42},
        {"sign item cut short", cut_after(g, "Move the tank.\n"), -42},
        {"sign with 31 lines", edit(g, good_sign_section(), sign_with_lines(31)), -42},
        {"sign without its number line", cut_after(g, "ONE\n"), -42},
        {"no ENDSIGN", cut_after(g, "ENDONE\n"), -44},
        {"REIN section missing", upto_sign, -53},
        {"REIN header misspelt", edit(g, "REIN\n", "RAIN\n"), -53},
        {"REIN line not RGROUP", edit(g, "REIN\nRGROUP\n", "REIN\nGROUP\n"), -52},
        {"group line with 5 fields", edit(g, "s:3:5:80:2:3", "s:3:5:80:2"), -52},
        {"group without UNIT section", edit(g, "s:3:5:80:2:3\nUNIT\n", "s:3:5:80:2:3\nUNTI\n"),
         -52},
        {"group unit line with 11 fields",
         edit(g, "30:s:12:7:5:1:8:8:n:1", "30:s:12:7:5:1:8:8:n:1:0"), -52},
        {"group end shorter than ENDRGROU", edit(g, "ENDRGROUPS and more", "ENDRGRO"), -52},
        {"group cut after its units", cut_after(g, "31:s:10:6:5:6:4:4:n:1\nENDUNIT\n"), -52},
        {"no ENDREIN", edit(g, "ENDREIN\n", ""), -54},
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows all wrong codes.
    for (const BadCase& c : cases) {
        EXPECT_EQ(read_text(c.text), c.code) << c.what;
    }
    // A file that cannot be opened gives -1, apart from the two-digit codes for bad contents.
    EXPECT_EQ(read_scnfile(dir.file("none.map").c_str(), scn.get()), -1);
}

TEST_F(ScnFile, KeywordPrefixesAndComments)
{
    // "UNIT" and "UNITS" headers, keyword lines with trailing characters, comments
    // between ONE and the number line and before section headers.
    std::string t = edit(good, "UNITS\n", "UNIT\n");
    t = edit(t, "ENDMAP\n", "ENDMAP trailing words\n");
    // Eight characters of this keyword are enough. The good file carries a longer line here, and
    // "ENDRGRO", one character shorter, is refused with -52 in the malformed cases.
    t = edit(t, "ENDRGROUPS and more", "ENDRGROU");
    t = edit(t, "REIN\n", "# before REIN\nREIN is here\n");
    t = edit(t, "ENDDESC\n", "ENDDESCRIPTION\n");
    ASSERT_EQ(read_text(t), 0);
    EXPECT_EQ(scn->unl.dmax, 3);
    EXPECT_EQ(scn->signl.s[0].number, 501);  // the comment before it was skipped
    EXPECT_EQ(scn->reinl.dmax, 2);

    // "UNITS" is taken as "UNIT" inside a group too.
    ASSERT_EQ(read_text(edit(good, "s:3:5:80:2:3\nUNIT\n", "s:3:5:80:2:3\nUNITS\n")), 0);
    EXPECT_EQ(scn->reinl.g[0].sunl.dmax, 2);
}

TEST_F(ScnFile, TextModeAndLongLines)
{
    // Carriage returns before line feeds are dropped everywhere.
    std::string crlf;
    // Turns each "\n" into "\r\n". A carriage return left in place would show up at the end of the
    // title and the sign text, and would keep an empty line from being empty.
    for (char ch : good) {
        if (ch == '\n')
            crlf += '\r';
        crlf += ch;
    }
    ASSERT_EQ(read_text(crlf), 0);
    EXPECT_STREQ(scn->name, "Border Skirmish");
    EXPECT_STREQ(scn->signl.s[0].line[2], "Move the tank.");
    EXPECT_EQ(scn->parms.ai, 'h');

    // A line of 698 characters is one line; a longer one comes in pieces of 698, each a
    // line of its own, and each text is cut to its slot.
    std::string exact(698, 'a');
    // These 708 characters are read as two lines, 698 of 'b' and then 10 of 'c'.
    std::string longer = std::string(698, 'b') + std::string(10, 'c');
    ASSERT_EQ(
        read_text(edit(good, "<C>A short fight at the border.\n", exact + "\n" + longer + "\n")),
        0);
    // One of the three description lines in the file is replaced by two, and the second of those
    // splits: 2 made lines + 1 + 2 + the 2 lines left unchanged = 7.
    ASSERT_EQ(scn->desc.dmax, 7);
    // Splitting comes first and cutting second: the 698 characters arrive as one line, of which 95
    // are kept and the rest dropped. The dropped part does not spill into the next slot.
    EXPECT_EQ(std::string(scn->desc.line[2]), std::string(95, 'a'));
    EXPECT_EQ(std::string(scn->desc.line[3]), std::string(95, 'b'));
    EXPECT_EQ(std::string(scn->desc.line[4]), std::string(10, 'c'));
    EXPECT_STREQ(scn->desc.line[5], "");

    // A long comment's second piece is no comment: in MAP it is a bad data line.
    std::string comment = "#" + std::string(800, 'x');
    // The comment has 801 characters. The first 698 begin with '#' and are skipped; the other 103
    // begin with 'x' and are one field where six are due.
    EXPECT_EQ(read_text(edit(good, "0:0:0:1:0:0\n", comment + "\n0:0:0:1:0:0\n")), -22);
}

TEST_F(ScnFile, DescriptionKeeps118FileLines)
{
    std::string lines;
    for (int i = 0; i < 130; i++)
        lines += "line " + std::to_string(i) + "\n";
    // The replaced block covers all the description text in the file, so only the 130 numbered
    // lines follow the two made ones.
    ASSERT_EQ(read_text(edit(good,
                             "<C>A short fight at the border.\n\n"
                             "# comments inside the description are skipped\n"
                             " A line beginning with a blank is text.\n",
                             lines)),
              0);
    ASSERT_EQ(scn->desc.dmax, MAX_DESC);
    EXPECT_STREQ(scn->desc.line[2], "line 0");
    EXPECT_STREQ(scn->desc.line[119], "line 117");
    EXPECT_EQ(scn->unl.dmax, 3);  // the rest of the file reads normally
    EXPECT_EQ(scn->reinl.dmax, 2);
}

TEST_F(ScnFile, ThirtySignLinesFit)
{
    ASSERT_EQ(read_text(edit(good, good_sign_section(), sign_with_lines(30))), 0);
    // The largest item that fits; the same section with one line more is among the malformed
    // cases.
    EXPECT_EQ(scn->signl.s[0].cmax, MAX_SIGNLINE);
}

TEST_F(ScnFile, TextsAreCutToTheirSlots)
{
    std::string t = edit(good, "Border Skirmish\n", std::string(200, 'T') + "\n");
    t = edit(t, "Move the tank.", std::string(100, 'm'));
    t = edit(t, ":tutorial:", ":" + std::string(50, 'n') + ":");
    ASSERT_EQ(read_text(t), 0);
    EXPECT_EQ(std::string(scn->name), std::string(95, 'T'));
    // The made line is 9 characters of format codes plus the title already cut to 95, which is 104
    // and is cut again to 95. It ends with 86 of the 200 'T's.
    EXPECT_EQ(std::strlen(scn->desc.line[0]), 95u);  // "<C><L><g>" and the title, cut
    EXPECT_EQ(std::string(scn->signl.s[0].line[2]), std::string(79, 'm'));
    EXPECT_EQ(std::string(scn->parms.name), std::string(31, 'n'));
}

// Lists each hex of a rows x cols map once, row by row, with 0 in all other fields, so no hex
// names a unit.
std::string map_lines(int rows, int cols)
{
    std::string s;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
            s += std::to_string(r) + ":" + std::to_string(c) + ":0:0:0:0\n";
    return s;
}

// The ids run on from first_id without repeats, as two units in the UNIT section with one id would
// be refused. Each line is within all ranges, so only the number of lines can matter.
std::string unit_lines(int n, int first_id)
{
    std::string s;
    for (int i = 0; i < n; i++)
        s += std::to_string(first_id + i) + ":u:12:7:1:1:8:8:n:1\n";
    return s;
}

// The good file with a map of rows x cols listing the given map lines.
std::string with_map(const std::string& g, int rows, int cols, const std::string& lines)
{
    std::string t = edit(g, "3:4:1:6:s:3:tutorial:h",
                         std::to_string(rows) + ":" + std::to_string(cols) + ":1:6:s:3:tutorial:h");
    // The old map lines go together with their column comment, found by its exact text. PARMS and
    // MAP must change together, since an entry outside the stated rows and columns is refused. The
    // units stay listed though the new map may name none of them, which the reader allows.
    size_t a = t.find("# down:over:terrain:rd:unid:obj\n");
    size_t b = t.find("ENDMAP\n");
    return t.substr(0, a) + lines + t.substr(b);
}

TEST_F(ScnFile, CapacitiesRefuseTheFile)
{
    const std::string g = good;
    // The signpost of the map stays among the units.
    auto units_section = [&](int n) {
        size_t a = g.find("# id:side");
        size_t b = g.find("ENDUNIT\n");
        return g.substr(0, a) + unit_lines(n - 1, 1) + "501:u:1:1:1:8:0:0::0\n" + g.substr(b);
    };
    // Each group starts its ids at 100 again, so the accepted cases also show that different
    // groups may repeat ids. The entry hex 0,0 lies on the map.
    auto groups = [&](int n, int units) {
        std::string rein = "REIN\n";
        for (int i = 0; i < n; i++)
            rein += "RGROUP\nu:2:2:100:0:0\nUNIT\n" + unit_lines(units, 100) +
                    "ENDUNIT\nENDRGROUP\n";
        return cut_after(g, "ENDSIGN\n") + rein + "ENDREIN\n";
    };
    // Numbers the items from 501 upward. Only 501 is a unit of the good file, so a sign may have a
    // number that no unit carries.
    auto signs = [&](int n) {
        std::string s = "SIGN\n";
        for (int i = 0; i < n; i++)
            s += "ONE\n" + std::to_string(501 + i) + "\nline\nENDONE\n";
        return edit(g, good_sign_section(), s + "ENDSIGN\n");
    };
    // Most limits come as a pair, the largest value taken and the first one refused. Rows and
    // columns are each bounded by 80 and their product by 2000: 40 x 51 passes the first rule and
    // fails the second with 2040. The 2001st map entry repeats hex 0,0, which is allowed in
    // itself, so only the count can refuse it. A map that lists no hexes at all is taken.
    std::vector<BadCase> cases = {
        {"80 rows", with_map(g, 80, 25, ""), 0},
        {"81 rows", with_map(g, 81, 1, ""), -12},
        {"81 columns", with_map(g, 1, 81, ""), -12},
        {"negative rows", with_map(g, -1, 4, ""), -12},
        {"rows x cols 2000", with_map(g, 40, 50, map_lines(40, 50)), 0},
        {"rows x cols 2040", with_map(g, 40, 51, ""), -12},
        {"2001 map entries", with_map(g, 40, 50, map_lines(40, 50) + "0:0:0:0:0:0\n"), -22},
        {"map entry below the map", with_map(g, 3, 4, "3:0:0:0:0:0\n"), -22},
        {"map entry right of the map", with_map(g, 3, 4, "0:4:0:0:0:0\n"), -22},
        {"map entry at a negative row", with_map(g, 3, 4, "-1:0:0:0:0:0\n"), -22},
        {"200 units", units_section(200), 0},
        {"201 units", units_section(201), -32},
        {"40 sign items", signs(40), 0},
        {"41 sign items", signs(41), -42},
        {"120 groups", groups(120, 1), 0},
        {"121 groups", groups(121, 1), -52},
        {"20 units in a group", groups(1, 20), 0},
        {"21 units in a group", groups(1, 21), -52},
    };
    for (const BadCase& c : cases)
        EXPECT_EQ(read_text(c.text), c.code) << c.what;
}

TEST_F(ScnFile, NumbersAndCodesAreTakenAsWritten)
{
    // Leading blanks and a sign are taken, digits up to the first other character, no
    // digits gives 0; an empty character field gives the zero character.
    ASSERT_EQ(read_text(edit(good, "10:u:12:7:2:1:8:8:n:1", " +10:u: 12x:-0:+2:1:8:8::abc")), 0);
    // The changed line, field by field: " +10" gives 10, " 12x" stops at the 'x' and gives 12,
    // "-0" gives 0, "+2" gives 2, and "abc" has no digits and gives 0. The results must still lie
    // in range, or the file would be refused.
    const Unit& u = scn->unl.u[0];
    EXPECT_EQ(u.id, 10);
    EXPECT_EQ(u.sp, 12);
    EXPECT_EQ(u.ef, 0);
    EXPECT_EQ(u.facing, 2);
    EXPECT_EQ(u.mode, '\0');
    EXPECT_EQ(u.range, 0);
    // A number the game does not compute with wraps, and never traps.
    ASSERT_EQ(read_text(edit(good, "3:4:1:6:s:3:", "3:4:1:6:s:99999999999:")), 0);
    // 99999999999 less 23 times 2^32 leaves 1215752191, which fits in 32 bits with its sign.
    // Numbers that have a range are checked before any wrapping, so 4294967299 rows are refused
    // and not taken as 3.
    EXPECT_EQ(scn->parms.baseter, int32_t(99999999999LL % 4294967296LL));
}

// Compares just the ten fields that a unit line holds. Fire, smove and barrage are left out
// because a save drops them. The caller must first check that both lists have at least n units.
void expect_same_units(const Unit* a, const Unit* b, int n)
{
    for (int i = 0; i < n; i++) {
        EXPECT_EQ(a[i].id, b[i].id);
        EXPECT_EQ(a[i].type, b[i].type);
        EXPECT_EQ(a[i].side, b[i].side);
        EXPECT_EQ(a[i].sp, b[i].sp);
        EXPECT_EQ(a[i].ef, b[i].ef);
        EXPECT_EQ(a[i].cmove, b[i].cmove);
        EXPECT_EQ(a[i].mmove, b[i].mmove);
        EXPECT_EQ(a[i].facing, b[i].facing);
        EXPECT_EQ(a[i].mode, b[i].mode);
        EXPECT_EQ(a[i].range, b[i].range);
    }
}

TEST_F(ScnFile, WriteThenReadKeepsTheRecord)
{
    ASSERT_EQ(read_text(good), 0);
    // The copy is taken before the working values are changed, so it holds what the file said and
    // stands as the expected record.
    auto first = zalloc_record<Scn>();
    *first = *scn;
    // Working values that are not written come back as 0, 0 and 'n'.
    scn->unl.u[0].smove = 5;
    scn->unl.u[0].barrage = 2;
    scn->unl.u[0].fire = 'r';

    std::string p1 = dir.file("one.sav");
    ASSERT_EQ(write_scnfile(p1.c_str(), scn.get()), 0);
    // Reads into the record that still holds 5, 2 and 'r', so the checks for 0, 0 and 'n' fail if
    // the reader leaves those fields alone.
    ASSERT_EQ(read_scnfile(p1.c_str(), scn.get()), 0);

    EXPECT_STREQ(scn->name, first->name);
    ASSERT_EQ(scn->desc.dmax, first->desc.dmax);  // no longer grows by two lines
    for (int i = 0; i < first->desc.dmax; i++)
        EXPECT_STREQ(scn->desc.line[i], first->desc.line[i]);
    // A byte comparison takes in the unused bytes behind the name too, so two reads of the same
    // values must also agree there.
    EXPECT_EQ(std::memcmp(&scn->parms, &first->parms, sizeof(Parms)), 0);
    ASSERT_EQ(scn->mpl.dmax, first->mpl.dmax);
    EXPECT_EQ(std::memcmp(scn->mpl.e, first->mpl.e, sizeof(MapEntry) * size_t(first->mpl.dmax)), 0);
    ASSERT_EQ(scn->unl.dmax, first->unl.dmax);
    expect_same_units(scn->unl.u, first->unl.u, first->unl.dmax);
    EXPECT_EQ(scn->unl.u[0].smove, 0);
    EXPECT_EQ(scn->unl.u[0].barrage, 0);
    EXPECT_EQ(scn->unl.u[0].fire, 'n');
    EXPECT_EQ(scn->unl.u[2].mode, '\0');
    // Covers the whole list with its unused items, while the map comparison above stops at the
    // entries in use.
    EXPECT_EQ(std::memcmp(&scn->signl, &first->signl, sizeof(SignList)), 0);
    ASSERT_EQ(scn->reinl.dmax, first->reinl.dmax);
    for (int i = 0; i < first->reinl.dmax; i++) {
        const RGroup& a = scn->reinl.g[i];
        const RGroup& b = first->reinl.g[i];
        EXPECT_EQ(a.side, b.side);
        EXPECT_EQ(a.startturn, b.startturn);
        EXPECT_EQ(a.endturn, b.endturn);
        EXPECT_EQ(a.probarriv, b.probarriv);
        EXPECT_EQ(a.down, b.down);
        EXPECT_EQ(a.over, b.over);
        ASSERT_EQ(a.sunl.dmax, b.sunl.dmax);
        // Group units go through the same comparison as units on the map, after their counts are
        // known to agree.
        expect_same_units(a.sunl.u, b.sunl.u, b.sunl.dmax);
    }

    // Writing what was read back gives the same file, byte for byte.
    std::string p2 = dir.file("two.sav");
    ASSERT_EQ(write_scnfile(p2.c_str(), scn.get()), 0);
    std::string a, b;
    {
        // Binary mode keeps the carriage returns as they are in the file, so the texts compared
        // below are the true bytes.
        std::ifstream i1(p1, std::ios::binary), i2(p2, std::ios::binary);
        std::stringstream s1, s2;
        s1 << i1.rdbuf();
        s2 << i2.rdbuf();
        a = s1.str();
        b = s2.str();
    }
    EXPECT_EQ(a, b);
    // With a start position of 0, rfind can match only at the beginning, so this checks how the
    // file starts. The description begins with the file's own first line: the writer leaves out
    // the two made lines, and the reader makes them again.
    EXPECT_EQ(a.rfind("NAME\r\nBorder Skirmish\r\nDESC\r\n<C>A short", 0), 0u);
    EXPECT_NE(a.find("UNITS\r\n# id:side:sp:ef:face:type:cmove:mmove:mode:range\r\n"),
              std::string::npos);
    // The zero mode is written as an empty field, giving "0::0". Printing it as a character would
    // put a zero byte into the text, which the last check of this test rules out.
    EXPECT_NE(a.find("\r\n501:u:1:1:1:8:0:0::0\r\n"), std::string::npos);
    EXPECT_NE(a.find("\r\n3:4:1:6:s:3:tutorial:h\r\n"), std::string::npos);
    EXPECT_EQ(a.find('\0'), std::string::npos);
}

TEST_F(ScnFile, TheExpertLevelIsSavedInTheIntelligenceField)
{
    ASSERT_EQ(read_text(good), 0);
    scn->parms.ai = AI_EXPERT;
    std::string p = dir.file("expert.sav");
    ASSERT_EQ(write_scnfile(p.c_str(), scn.get()), 0);
    // Sets another level before reading, so the check passes only if the level comes from the file
    // and not from the record.
    scn->parms.ai = AI_HIGH;
    ASSERT_EQ(read_scnfile(p.c_str(), scn.get()), 0);
    EXPECT_EQ(scn->parms.ai, AI_EXPERT);
}

TEST_F(ScnFile, OldFormFilesStillRead)
{
    // Saves of the old writer repeat the two generated description lines first; they are
    // not taken a second time.
    std::string p = dir.file("old.sav");
    put_file(p, fixture_text("old_form.sav"));
    ASSERT_EQ(read_scnfile(p.c_str(), scn.get()), 0);
    // Five, not seven: the repeated pair in the file is dropped and the reader's own pair is kept.
    ASSERT_EQ(scn->desc.dmax, 5);
    EXPECT_STREQ(scn->desc.line[0], "<C><L><g>Border Skirmish");
    EXPECT_STREQ(scn->desc.line[1], "");
    EXPECT_STREQ(scn->desc.line[2], "<C>A short fight at the border.");

    // A description that merely starts with the title line keeps it.
    ASSERT_EQ(read_text(edit(good, "DESC\n", "DESC\n<C><L><g>Border Skirmish\nmore\n")), 0);
    // The title line here is followed by "more" and not by an empty line, so it is no repeated
    // pair and stays: 2 made lines + 2 added + 3 from the good file = 7.
    ASSERT_EQ(scn->desc.dmax, 7);
    EXPECT_STREQ(scn->desc.line[2], "<C><L><g>Border Skirmish");
    EXPECT_STREQ(scn->desc.line[3], "more");
}

TEST_F(ScnFile, WriteFailuresAreReported)
{
    ASSERT_EQ(read_text(good), 0);
    // The writer does not create missing folders; a file that cannot be opened gives -1.
    EXPECT_EQ(write_scnfile(dir.file("no/such/folder.sav").c_str(), scn.get()), -1);
    // On Linux this device opens normally and then fails every write for lack of space, which
    // gives the separate code -2. Where it does not exist or may not be written, the check is left
    // out.
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_EQ(write_scnfile("/dev/full", scn.get()), -2);
    }
}

}  // namespace

namespace {

// A file the reader refuses (code below 0) or takes (0): the good file with one line
// changed, and for a refusal the section, line and words of its fault.
struct RangeCase {
    const char* what;
    const char* from;
    const char* to;
    int code;
    const char* section;
    // Counted from 1 over the whole file, not within the section. It is unused when code is 0, as
    // are section and says.
    int line;
    // Looked for anywhere in the fault's words, so a case may give only the part that matters.
    const char* says;
};

const char kParms[] = "3:4:1:6:s:3:tutorial:h";
// For a unit on the map, -1 marks one that is destroyed and 0 is refused, since a hex uses 0 to
// say that it holds no unit.
const char kTank[] = "10:u:12:7:2:1:8:8:n:1";
// The entry hex is checked twice, against 0..79 and then against the map itself: row 3 passes the
// first check but lies off a map whose rows are 0 to 2. The turns are checked one by one, so a
// first turn after the last is taken.
const char kGroup[] = "s:3:5:80:2:3";
// An arriving unit has an id range of its own: 0 is taken here and -1 is refused, the reverse of
// the UNIT section.
const char kArriving[] = "30:s:12:7:5:1:8:8:n:1";

// Each row changes one field, so a refusal can come only from that field. The values sit on both
// sides of a bound, such as strength 12 in the good line against 13. The very large ones test the
// width of the check: 4294967306 is 2^32 + 10 and would pass as id 10 if it were wrapped first, so
// the fault must show the number as written.
const RangeCase kRangeCases[] = {
    {"turn 0", kParms, "3:4:0:6:s:3:tutorial:h", -12, "PARMS", 12, "turn 0 is outside 1..999"},
    {"turn 999", kParms, "3:4:999:999:s:3:tutorial:h", 0, "", 0, ""},
    {"turn 1000", kParms, "3:4:1000:6:s:3:tutorial:h", -12, "PARMS", 12, "turn 1000 is outside"},
    {"last turn 0", kParms, "3:4:1:0:s:3:tutorial:h", -12, "PARMS", 12, "last turn 0 is outside"},
    {"last turn 1000", kParms, "3:4:1:1000:s:3:tutorial:h", -12, "PARMS", 12,
     "last turn 1000 is outside 1..999"},
    {"rows too long for 32 bits", kParms, "4294967299:4:1:6:s:3:tutorial:h", -12, "PARMS", 12,
     "rows 4294967299 is outside 0..80"},
    {"hex unit -1", "0:1:1:1:501:u", "0:1:1:1:-1:u", -22, "MAP", 17, "unit -1 is outside 0..9999"},
    {"hex unit 10000", "0:1:1:1:501:u", "0:1:1:1:10000:u", -22, "MAP", 17, "unit 10000 is outside"},
    {"strength -1", kTank, "10:u:-1:7:2:1:8:8:n:1", -32, "UNIT", 31,
     "strength -1 is outside 0..12"},
    {"strength 0", kTank, "10:u:0:7:2:1:8:8:n:1", 0, "", 0, ""},
    {"strength 13", kTank, "10:u:13:7:2:1:8:8:n:1", -32, "UNIT", 31,
     "strength 13 is outside 0..12"},
    {"efficiency -1", kTank, "10:u:12:-1:2:1:8:8:n:1", -32, "UNIT", 31, "efficiency -1 is outside"},
    {"efficiency 8", kTank, "10:u:12:8:2:1:8:8:n:1", -32, "UNIT", 31,
     "efficiency 8 is outside 0..7"},
    {"efficiency of 2^31 - 1", kTank, "10:u:12:2147483647:2:1:8:8:n:1", -32, "UNIT", 31,
     "efficiency 2147483647 is outside 0..7"},
    {"facing 0", kTank, "10:u:12:7:0:1:8:8:n:1", -32, "UNIT", 31, "facing 0 is outside 1..6"},
    {"facing 6", kTank, "10:u:12:7:6:1:8:8:n:1", 0, "", 0, ""},
    {"facing 7", kTank, "10:u:12:7:7:1:8:8:n:1", -32, "UNIT", 31, "facing 7 is outside 1..6"},
    {"movement left -1", kTank, "10:u:12:7:2:1:-1:8:n:1", -32, "UNIT", 31, "movement left -1"},
    {"movement left 100", kTank, "10:u:12:7:2:1:100:8:n:1", -32, "UNIT", 31,
     "movement left 100 is outside 0..99"},
    {"movement 99", kTank, "10:u:12:7:2:1:99:99:n:1", 0, "", 0, ""},
    {"movement -1", kTank, "10:u:12:7:2:1:8:-1:n:1", -32, "UNIT", 31, "movement -1 is outside"},
    {"movement of 2^31 - 1", kTank, "10:u:12:7:2:1:8:2147483647:n:1", -32, "UNIT", 31,
     "movement 2147483647 is outside 0..99"},
    {"range -1", kTank, "10:u:12:7:2:1:8:8:n:-1", -32, "UNIT", 31, "range -1 is outside 0..20"},
    {"range 20", kTank, "10:u:12:7:2:1:8:8:n:20", 0, "", 0, ""},
    {"range 21", kTank, "10:u:12:7:2:1:8:8:n:21", -32, "UNIT", 31, "range 21 is outside 0..20"},
    {"mode f", kTank, "10:u:12:7:2:1:8:8:f:1", 0, "", 0, ""},
    {"mode x", kTank, "10:u:12:7:2:1:8:8:x:1", -32, "UNIT", 31, "mode 'x' is none of n, f and t"},
    {"id 0 on the map", kTank, "0:u:12:7:2:1:8:8:n:1", -32, "UNIT", 31, "id 0 names no unit"},
    {"id -2", kTank, "-2:u:12:7:2:1:8:8:n:1", -32, "UNIT", 31, "id -2 is outside -1..9999"},
    {"id 10000", kTank, "10000:u:12:7:2:1:8:8:n:1", -32, "UNIT", 31, "id 10000 is outside"},
    {"id that wraps to 10", kTank, "4294967306:u:12:7:2:1:8:8:n:1", -32, "UNIT", 31,
     "id 4294967306 is outside"},
    {"first turn -1, never", kGroup, "s:-1:-1:80:2:3", 0, "", 0, ""},
    {"first turn -2", kGroup, "s:-2:5:80:2:3", -52, "REIN", 52, "first turn -2 is outside -1..999"},
    {"first turn 1000", kGroup, "s:1000:5:80:2:3", -52, "REIN", 52, "first turn 1000 is outside"},
    {"first turn after the last", kGroup, "s:5:3:80:2:3", 0, "", 0, ""},
    {"group last turn 1000", kGroup, "s:3:1000:80:2:3", -52, "REIN", 52,
     "last turn 1000 is outside"},
    {"turns -1 to 2^31 - 1", kGroup, "s:-1:2147483647:80:2:3", -52, "REIN", 52,
     "last turn 2147483647 is outside -1..999"},
    {"turns -2^31 to 2^31 - 1", kGroup, "s:-2147483648:2147483647:80:2:3", -52, "REIN", 52,
     "first turn -2147483648 is outside"},
    {"chance -1", kGroup, "s:3:5:-1:2:3", -52, "REIN", 52, "chance -1 is outside 0..100"},
    {"chance 0", kGroup, "s:3:5:0:2:3", 0, "", 0, ""},
    {"chance 101", kGroup, "s:3:5:101:2:3", -52, "REIN", 52, "chance 101 is outside 0..100"},
    {"entry row -1", kGroup, "s:3:5:80:-1:3", -52, "REIN", 52, "row -1 is outside 0..79"},
    {"entry row of 2^31 - 1", kGroup, "s:3:5:80:2147483647:3", -52, "REIN", 52,
     "row 2147483647 is outside 0..79"},
    {"entry column 80", kGroup, "s:3:5:80:2:80", -52, "REIN", 52, "column 80 is outside 0..79"},
    {"entry hex below the map", kGroup, "s:3:5:80:3:3", -52, "REIN", 52,
     "entry hex 3,3 lies off the map of 3 by 4"},
    {"entry hex right of the map", kGroup, "s:3:5:80:2:4", -52, "REIN", 52,
     "entry hex 2,4 lies off the map"},
    {"arriving id 0", kArriving, "0:s:12:7:5:1:8:8:n:1", 0, "", 0, ""},
    {"arriving id -1", kArriving, "-1:s:12:7:5:1:8:8:n:1", -52, "REIN", 54,
     "id -1 is outside 0..9999"},
    {"arriving strength 13", kArriving, "30:s:13:7:5:1:8:8:n:1", -52, "REIN", 54,
     "strength 13 is outside 0..12"},
    {"arriving movement 100", kArriving, "30:s:12:7:5:1:8:100:n:1", -52, "REIN", 54,
     "movement 100 is outside"},
};

// Joins the fixture with the table, so each row runs as a test of its own with a fresh folder and
// record.
class ScnRanges : public ScnFile, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ScnRanges, RefusedWithTheSectionsCodeAndWhere)
{
    const RangeCase& c = GetParam();
    // Stops at a wrong code, because the fault checked next would then belong to some other
    // outcome.
    ASSERT_EQ(read_text(edit(good, c.from, c.to)), c.code);
    if (c.code == 0)
        return;
    // The fault describes the latest read, so it has to be looked at before the next one.
    const ScnFault* f = read_scnfile_fault();
    EXPECT_STREQ(f->section, c.section);
    EXPECT_EQ(f->line, c.line);
    EXPECT_NE(std::string(f->what).find(c.says), std::string::npos) << f->what;
}

// GoogleTest takes only letters, digits and underscores in these names and needs each to be
// unique. Other characters become '_', so "hex unit -1" turns into "hex_unit__1", and two labels
// that differ only in such characters would clash.
INSTANTIATE_TEST_SUITE_P(EveryBound, ScnRanges, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) {
                             std::string n;
                             for (const char* p = info.param.what; *p; p++)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST_F(ScnFile, TheBoardMustNameEachUnitOnce)
{
    struct Case {
        const char* what;
        std::string text;
        int code, line;
        const char* says;
    };
    std::string g = good;
    const Case cases[] = {
        {"a hex names a unit the UNIT section lacks", edit(g, "0:2:2:1:0:0", "0:2:2:1:77:0"), -22,
         18, "hex 0,2 holds unit 77, which the UNIT section lacks"},
        {"a unit destroyed but on a hex", edit(g, kTank, "-1:u:12:7:2:1:8:8:n:1"), -22, 21,
         "hex 1,1 holds unit 10, which"},
        {"one unit on two hexes", edit(g, "0:0:0:1:0:0", "0:0:0:1:10:0"), -22, 21,
         "unit 10 stands on two hexes, also on line 16"},
        {"two units with one id",
         edit(edit(g, "2:2:10:0:20:0", "2:2:10:0:0:0"), "20:s:9:5:5:4:6:6:t:4",
              "10:s:9:5:5:4:6:6:t:4"),
         -32, 32, "id 10 is used twice, also on line 31"},
        // A later entry for a hex wins, as in the set-up: the unit stands there once.
        {"a hex listed twice",
         edit(edit(g, "0:0:0:1:0:0", "0:0:0:1:10:0"), "ENDMAP\n", "0:0:0:1:0:0\nENDMAP\n"), 0, 0,
         ""},
        // Destroyed units keep the id -1, as many as there are.
        {"two destroyed units",
         edit(g, "501:u:1:1:1:8:0:0::0",
              "501:u:1:1:1:8:0:0::0\n-1:u:0:0:1:1:0:8:n:1\n"
              "-1:s:0:3:1:1:0:8:f:1"),
         0, 0, ""},
    };
    for (const Case& c : cases) {
        // A wrong code ends the test here, since the fault of that read could not be compared with
        // the expected one.
        ASSERT_EQ(read_text(c.text), c.code) << c.what;
        if (c.code == 0)
            continue;
        const ScnFault* f = read_scnfile_fault();
        EXPECT_EQ(f->line, c.line) << c.what;
        EXPECT_NE(std::string(f->what).find(c.says), std::string::npos)
            << c.what << ": " << f->what;
    }
}

TEST_F(ScnFile, TheFaultNamesTheFileSectionAndLine)
{
    char why[192];
    ASSERT_EQ(read_text(edit(good, kTank, "10:u:13:7:2:1:8:8:n:1")), -32);
    // The name in the message is the one passed in, not the path that was read: the file on disk
    // is t.map throughout.
    read_scnfile_why("first.map", why, sizeof why);
    EXPECT_STREQ(why, "'first.map', UNIT section, line 31: strength 13 is outside 0..12");
    ASSERT_EQ(read_text(edit(good, "ENDREIN\n", "")), -54);
    read_scnfile_why("game.sav", why, sizeof why);
    // When the file ends too soon there is no line to blame, so the message gives the section and
    // leaves out the number.
    EXPECT_STREQ(why, "'game.sav', REIN section: the file ends before \"ENDREIN\"");
    ASSERT_EQ(read_text(edit(good, "3:4:1:6:s:3:tutorial:h", "3:4:1:6:s:3:tutorial")), -12);
    read_scnfile_why("x.map", why, sizeof why);
    EXPECT_STREQ(why, "'x.map', PARMS section, line 12: 7 fields where 8 are due");
    // Comment lines count: the fault names the line of the file.
    ASSERT_EQ(read_text("# one\n# two\n" + edit(good, kTank, "10:u:12:7:9:1:8:8:n:1")), -32);
    EXPECT_EQ(read_scnfile_fault()->line, 33);
    ASSERT_EQ(read_scnfile(dir.file("none.map").c_str(), scn.get()), -1);
    read_scnfile_why("none.map", why, sizeof why);
    // A file that did not open has neither section nor line, so only the system's reason follows
    // the name.
    EXPECT_STREQ(why, "'none.map': No such file or directory");
}

TEST_F(ScnFile, OnlyRegularFilesAreRead)
{
    // A pipe with no writer would block an ordinary open for ever.
    std::string fifo = dir.file("pipe.map");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string folder = dir.file("folder.map");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // The null device could be opened and would read as an empty file, giving -23. The result -1
    // shows that the kind of file is checked before any contents count.
    for (const std::string& p : {fifo, folder, std::string("/dev/null")}) {
        EXPECT_EQ(read_scnfile(p.c_str(), scn.get()), -1) << p;
        EXPECT_STREQ(read_scnfile_fault()->what, "not a regular file") << p;
    }
    // A link to a good file reads as the file.
    std::string real = dir.file("real.map");
    put_file(real, good);
    std::string link = dir.file("link.map");
    // The check must look at what the link points to; judging the link itself would refuse this
    // good file.
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    EXPECT_EQ(read_scnfile(link.c_str(), scn.get()), 0);
}

}  // namespace
