// Setting up, saving and loading a game: the game data block replaced whole or left
// exactly as it was, and a save that never leaves half a file.
#include <algorithm>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "state/scnfile.h"
#include "state/setup.h"
#include "state_test_util.h"

namespace {

// Each test works on real files in its own temporary folder and on a zeroed BVF from the heap.
// Most tests write the text of good.map, whole or edited, load it with scnscr_setup_game, change a
// few fields by hand and then save, so that a later read can tell the new state from the old.
// Comparing the folder's listing shows whether a save left extra files behind. Where a test needs
// a file size limit or another user, a forked child makes the save and hands its result back as
// the exit status.
struct Setup : ::testing::Test {
    TempDir dir;
    std::unique_ptr<BVF, FreeDeleter> bvf = zalloc_record<BVF>();
    std::string good = fixture_text("good.map");

    std::string put(const std::string& name, const std::string& text)
    {
        std::string p = dir.file(name);
        put_file(p, text);
        return p;
    }

    // readdir gives names in no set order, so they are sorted to compare with a fixed list. Names
    // starting with a dot are left out, which drops "." and "..", and subfolders are listed like
    // files. A folder that cannot be opened gives an empty list.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        DIR* d = opendir(dir.path().c_str());
        while (dirent* e = d ? readdir(d) : nullptr)
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        if (d)
            closedir(d);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Setup, NewGameFromScenario)
{
    // Stale values go in first, so the zeros checked below prove that setup cleared them: curr 5,
    // save_flg 1, gameover 1 and scnl.dmax 9 must all be gone.
    bvf->g.curr = 5;
    bvf->g.save_flg = 1;
    bvf->g.gameover = 1;
    bvf->g.scnl.dmax = 9;
    ASSERT_EQ(scnscr_setup_game(bvf.get(), put("good.map", good).c_str()), 0);
    const GameData& g = bvf->g;
    EXPECT_EQ(g.brd.dmax, 3);
    EXPECT_EQ(g.brd.omax, 4);
    EXPECT_EQ(g.compside, 's');
    EXPECT_EQ(g.gameover, 0);
    EXPECT_EQ(g.curr, 0);
    EXPECT_EQ(g.save_flg, 0);
    EXPECT_EQ(g.scnl.dmax, 0);
    EXPECT_EQ(g.brd.hex[0][1].terrain, 1);
    EXPECT_EQ(g.brd.hex[0][1].unid, 501);
    EXPECT_EQ(g.brd.hex[0][1].obj, 'u');
    EXPECT_EQ(g.brd.hex[2][3].terrain, 11);
    EXPECT_EQ(g.brd.hex[2][3].rd, -1);
    // The test stops here on a wrong count, as the next check reads the second unit.
    ASSERT_EQ(g.unl.dmax, 3);
    EXPECT_EQ(g.unl.u[1].id, 20);
    EXPECT_EQ(g.scn.reinl.dmax, 2);
}

TEST_F(Setup, FailedLoadLeavesTheBlockUntouched)
{
    ASSERT_EQ(scnscr_setup_game(bvf.get(), put("good.map", good).c_str()), 0);
    bvf->g.scn.parms.turn = 4;
    bvf->g.brd.hex[1][1].infl = 17;  // working fields too
    bvf->g.selr = 2;
    // The copy is taken after the fields above were changed, so a failed load that reset them or
    // reread good.map would show up in the byte comparison.
    auto before = zalloc_record<GameData>();
    *before = bvf->g;

    std::string cut = good.substr(0, good.find("#\n# Reinforcement"));  // no REIN section
    EXPECT_EQ(scnscr_setup_game(bvf.get(), put("cut.sav", cut).c_str()), -53);
    EXPECT_EQ(std::memcmp(before.get(), &bvf->g, sizeof(GameData)), 0);
    // A file that is not there gives -1, while the cut one above gives -53; the block must survive
    // both.
    EXPECT_EQ(scnscr_setup_game(bvf.get(), dir.file("none.sav").c_str()), -1);
    EXPECT_EQ(std::memcmp(before.get(), &bvf->g, sizeof(GameData)), 0);
}

TEST_F(Setup, SaveAndLoadKeepTheGame)
{
    // A scenario that lists only some hexes: the others are objectives held by nobody.
    std::string partial = edit(good, "1:2:6:0:0:x\n", "");
    ASSERT_EQ(scnscr_setup_game(bvf.get(), put("part.map", partial).c_str()), 0);
    // The hex whose line was removed has obj '\0'. The save still writes an entry for it, and the
    // loop below checks that '\0' comes back unchanged.
    ASSERT_EQ(bvf->g.brd.hex[1][2].obj, '\0');
    GameData& g = bvf->g;
    // Play a little: a unit moves, the turn goes on, a group was cancelled.
    g.brd.hex[1][1].unid = 0;
    g.brd.hex[1][0].unid = 10;
    g.unl.u[0].cmove = 3;
    g.scn.parms.turn = 5;
    g.scn.parms.comp = 'b';
    g.compside = 'b';
    // A start and end turn of -1 mark the cancelled group. It has to stay in the save at its place
    // in the list, with its two units, as checked further down.
    g.scn.reinl.g[0].startturn = -1;
    g.scn.reinl.g[0].endturn = -1;

    std::string sav = dir.file("game.sav");
    ASSERT_EQ(scnscr_save_game(bvf.get(), sav.c_str()), 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"game.sav", "part.map"}));  // no temporary left

    // The save is loaded into a second, zeroed record, so no value can match merely because it was
    // still there from before.
    auto loaded = zalloc_record<BVF>();
    ASSERT_EQ(scnscr_setup_game(loaded.get(), sav.c_str()), 0);
    const GameData& l = loaded->g;
    EXPECT_STREQ(l.scn.name, g.scn.name);
    EXPECT_EQ(l.scn.desc.dmax, g.scn.desc.dmax);
    EXPECT_EQ(l.scn.parms.turn, 5);
    EXPECT_EQ(l.compside, 'b');
    // The board is 3 x 4, so 12 entries are expected although the scenario just loaded had one
    // line taken out.
    EXPECT_EQ(l.scn.mpl.dmax, 12);  // the saved map names every hex
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++) {
            const BoardHex& a = l.brd.hex[r][c];
            const BoardHex& b = g.brd.hex[r][c];
            EXPECT_EQ(a.terrain, b.terrain);
            EXPECT_EQ(a.rd, b.rd);
            EXPECT_EQ(a.unid, b.unid);
            EXPECT_EQ(a.obj, b.obj) << r << "," << c;
        }
    EXPECT_EQ(l.brd.hex[1][0].unid, 10);
    ASSERT_EQ(l.unl.dmax, 3);
    EXPECT_EQ(l.unl.u[0].cmove, 3);
    EXPECT_EQ(l.scn.reinl.g[0].startturn, -1);
    EXPECT_EQ(l.scn.reinl.g[0].sunl.dmax, 2);

    // Saving again replaces the save whole.
    g.scn.parms.turn = 6;
    ASSERT_EQ(scnscr_save_game(bvf.get(), sav.c_str()), 0);
    ASSERT_EQ(scnscr_setup_game(loaded.get(), sav.c_str()), 0);
    EXPECT_EQ(loaded->g.scn.parms.turn, 6);
}

TEST_F(Setup, FailedSaveKeepsTheOldSave)
{
    ASSERT_EQ(scnscr_setup_game(bvf.get(), put("good.map", good).c_str()), 0);
    std::string sav = dir.file("game.sav");
    ASSERT_EQ(scnscr_save_game(bvf.get(), sav.c_str()), 0);
    std::ifstream in(sav, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string old = ss.str();
    // With turn 9 in memory a successful save would differ from the old text, so the comparison at
    // the end notices a replaced file.
    bvf->g.scn.parms.turn = 9;

    // A disk that fills up: writes past a few bytes fail.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Going over the file size limit raises SIGXFSZ, which ends a process by default. Ignored,
        // it lets the write fail with an error that the save can report.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is 100 bytes for any file the process writes. It is set in the child, so the
        // parent can go on writing.
        rlimit lim{100, 100};
        setrlimit(RLIMIT_FSIZE, &lim);
        // An exit status holds 0 to 255, so the negative code is negated here and turned back by
        // the parent. _exit skips the fixture's destructors, which would otherwise delete the
        // folder while the parent is still using it.
        _exit(-scnscr_save_game(bvf.get(), sav.c_str()));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(-WEXITSTATUS(status), SAVE_ERR_WRITE);

    // A map larger than a map list: nothing is written.
    bvf->g.brd.dmax = 80;
    // 80 x 80 makes 6400 hexes to list. This save runs in the parent, without the size limit, so
    // the map is the sole reason for it to fail.
    bvf->g.brd.omax = 80;
    EXPECT_EQ(scnscr_save_game(bvf.get(), sav.c_str()), SAVE_ERR_MAP);

    std::ifstream again(sav, std::ios::binary);
    std::stringstream now;
    now << again.rdbuf();
    EXPECT_EQ(now.str(), old);
    // The two files are good.map and game.sav.
    EXPECT_EQ(files().size(), 2u) << "a temporary file was left behind";
}

TEST_F(Setup, ReadOnlyFolderRefusesTheSave)
{
    ASSERT_EQ(scnscr_setup_game(bvf.get(), put("good.map", good).c_str()), 0);
    std::string sav = dir.file("game.sav");
    // The folder cannot take new entries from here on, so good.map had to be written before. Mode
    // 0555 also opens the folder, which mkdtemp made private, to the other user the child may
    // become.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    // The superuser writes anywhere: save as an ordinary user then.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Permission bits do not stop user 0, so a child running as root changes its user first.
        // Status 100 tells the parent that this failed, and it is checked before the status is
        // read as a save code.
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(100);
        _exit(-scnscr_save_game(bvf.get(), sav.c_str()));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Write permission returns before the first ASSERT that could leave the test early.
    chmod(dir.path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "could not drop privileges";
    EXPECT_EQ(-WEXITSTATUS(status), SAVE_ERR_CREATE);
    EXPECT_EQ(files(), std::vector<std::string>{"good.map"});
}

TEST_F(Setup, SaveThroughALinkReplacesWhatItPointsTo)
{
    ASSERT_EQ(scnscr_setup_game(bvf.get(), put("good.map", good).c_str()), 0);
    bvf->g.scn.parms.turn = 4;
    ASSERT_EQ(mkdir(dir.file("saves").c_str(), 0755), 0);
    put("saves/real.sav", "the old game\n");
    // game.sav -> link.sav -> saves/real.sav, both links relative to their folder.
    ASSERT_EQ(symlink("saves/real.sav", dir.file("link.sav").c_str()), 0);
    ASSERT_EQ(symlink("link.sav", dir.file("game.sav").c_str()), 0);
    std::string sav = dir.file("game.sav");
    ASSERT_EQ(scnscr_save_game(bvf.get(), sav.c_str()), 0);
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report the regular file behind it.
    ASSERT_EQ(lstat(sav.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    auto back = zalloc_record<Scn>();
    // The target is read by its own path, not through the links. Turn 4 shows that the new game
    // replaced the old text there.
    ASSERT_EQ(read_scnfile(dir.file("saves/real.sav").c_str(), back.get()), 0);
    EXPECT_EQ(back->parms.turn, 4);
    EXPECT_EQ(files(), (std::vector<std::string>{"game.sav", "good.map", "link.sav", "saves"}));
    DIR* d = opendir(dir.file("saves").c_str());
    int in_saves = 0;
    while (dirent* e = d ? readdir(d) : nullptr)
        in_saves += e->d_name[0] != '.';
    closedir(d);
    EXPECT_EQ(in_saves, 1) << "a temporary file was left beside the target";

    // A link to a file not there yet makes the file; a loop of links saves nothing.
    std::string dangling = dir.file("new.sav");
    ASSERT_EQ(symlink("saves/fresh.sav", dangling.c_str()), 0);
    // saves/fresh.sav does not exist yet, so the save has to follow the link to a missing name and
    // create the file there.
    ASSERT_EQ(scnscr_save_game(bvf.get(), dangling.c_str()), 0);
    EXPECT_EQ(read_scnfile(dir.file("saves/fresh.sav").c_str(), back.get()), 0);
    ASSERT_EQ(symlink("loop.sav", dir.file("loop.sav").c_str()), 0);
    EXPECT_EQ(scnscr_save_game(bvf.get(), dir.file("loop.sav").c_str()), SAVE_ERR_CREATE);
}

TEST_F(Setup, TemporarySavesOfKilledRunsAreRemoved)
{
    // Process ids stop far below 999999999; process 1 always runs.
    const std::string own = "game.sav." + std::to_string(getpid()) + ".tmp";
    // The first name belongs to a process that cannot exist, the second to one that runs. The rest
    // miss the pattern: an id that is no number, no id, an empty id, a further ending, another
    // save's name, and the save itself.
    for (const char* name :
         {"game.sav.999999999.tmp", "game.sav.1.tmp", "game.sav.12x.tmp", "game.sav.tmp",
          "game.sav..tmp", "game.sav.5.tmp.bak", "other.sav.5.tmp", "game.sav"})
        put(name, "x\n");
    // A temporary under the caller's own id is removed too, although that process is running.
    put(own, "x\n");
    // This folder and the link after it carry ids of processes that cannot exist, yet both must
    // stay.
    ASSERT_EQ(mkdir(dir.file("game.sav.999999998.tmp").c_str(), 0755), 0);
    ASSERT_EQ(symlink("game.sav", dir.file("game.sav.999999997.tmp").c_str()), 0);
    // The two removed are the one with id 999999999 and the one with this process's own id.
    EXPECT_EQ(scnscr_clear_stale_saves(dir.path().c_str()), 2);
    // The order is that of the bytes: a dot sorts before digits, and digits before letters.
    EXPECT_EQ(files(), (std::vector<std::string>{"game.sav", "game.sav..tmp", "game.sav.1.tmp",
                                                 "game.sav.12x.tmp", "game.sav.5.tmp.bak",
                                                 "game.sav.999999997.tmp", "game.sav.999999998.tmp",
                                                 "game.sav.tmp", "other.sav.5.tmp"}));
    // A folder that does not exist counts as nothing removed, not as an error.
    EXPECT_EQ(scnscr_clear_stale_saves(dir.file("none").c_str()), 0);
}

TEST_F(Setup, BoardSetupStaysOnTheBoard)
{
    auto mpl = zalloc_record<MapList>();
    auto brd = zalloc_record<Board>();
    brd->dmax = 2;
    brd->omax = 2;
    // Two entries lie on the 2 x 2 board. The other four are off it: row 2, column 2, row -1, and
    // 80 for both.
    const MapEntry entries[] = {
        {0, 0, 4, 1, 7, 'u'}, {1, 1, 5, 0, 0, '0'},  {2, 0, 1, 0, 0, '0'},
        {0, 2, 1, 0, 0, '0'}, {-1, 0, 1, 0, 0, '0'}, {80, 80, 1, 0, 0, '0'},
    };
    for (const MapEntry& e : entries)
        mpl->e[mpl->dmax++] = e;
    // The result is the number of entries skipped, and the valid ones are still placed.
    EXPECT_EQ(scnscr_brd_setup(brd.get(), mpl.get()), 4);
    EXPECT_EQ(brd->hex[0][0].terrain, 4);
    EXPECT_EQ(brd->hex[0][0].unid, 7);
    EXPECT_EQ(brd->hex[1][1].terrain, 5);
    EXPECT_EQ(brd->hex[2][0].terrain, 0);

    // Storing replaces the six entries with 2 x 2 = 4, row by row: hex (r, c) lands at r * 2 + c,
    // so (0, 1) is entry 1 and (1, 1) is entry 3.
    EXPECT_EQ(scnscr_brd_store(brd.get(), mpl.get()), 0);
    ASSERT_EQ(mpl->dmax, 4);
    EXPECT_EQ(mpl->e[1].down, 0);
    EXPECT_EQ(mpl->e[1].over, 1);
    EXPECT_EQ(mpl->e[3].terrain, 5);
    // 41 x 50 is 2050 hexes, more than the list takes. The refusal also empties the list, so no
    // part of a map is left in it.
    brd->dmax = 41;
    brd->omax = 50;
    EXPECT_EQ(scnscr_brd_store(brd.get(), mpl.get()), -1);
    EXPECT_EQ(mpl->dmax, 0);
}

}  // namespace
