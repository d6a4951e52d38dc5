// Where the game's files are: a run directory keeps everything where it is; an installed
// tree reads its data from <prefix>/share/vestmark and moves into the player's directory,
// where a file of the player's own comes before the installed one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "state/paths.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a throwaway tree: an installed prefix holding ring and first.map, an empty typed
// folder to start from, and XDG_DATA_HOME aimed at root/data, which does not exist yet. Working
// directory and environment belong to the whole process, so SetUp records both and TearDown puts
// them back.
struct Paths : ::testing::Test {
    fs::path root, keep_cwd;
    std::string keep_data;
    // Tells an unset XDG_DATA_HOME from one set to an empty string, since keep_data is empty in
    // both cases.
    bool had_data = false;
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X's in place.
        char t[] = "/tmp/vm_paths_XXXXXX";
        ASSERT_NE(mkdtemp(t), nullptr);
        root = t;
        keep_cwd = fs::current_path();
        const char* d = std::getenv("XDG_DATA_HOME");
        had_data = d != nullptr;
        keep_data = d ? d : "";
        fs::create_directories(root / "prefix/bin");
        fs::create_directories(root / "prefix/share/vestmark");
        fs::create_directories(root / "typed");
        touch(root / "prefix/share/vestmark/ring");
        touch(root / "prefix/share/vestmark/first.map");
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    }
    void TearDown() override
    {
        // Leaves the tree before it is deleted; the paths_init call below also starts from this
        // directory and the restored environment.
        fs::current_path(keep_cwd);
        if (had_data)
            setenv("XDG_DATA_HOME", keep_data.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        paths_init((keep_cwd / "vestmark").string());  // back to the run directory's ways
        fs::remove_all(root);
    }
    // Creates the file but not its parent folders, which must already exist.
    static void touch(const fs::path& p) { std::ofstream(p) << "x\n"; }
};

TEST_F(Paths, RunDirectoryKeepsEverythingHere)
{
    fs::current_path(root / "typed");
    // The ring file in the current directory is what makes this a run directory: the same program
    // path without it gives the installed behaviour of the next test.
    touch(root / "typed/ring");
    ASSERT_EQ(paths_init((root / "prefix/bin/vestmark").string()), 0);
    EXPECT_EQ(fs::current_path(), root / "typed");
    EXPECT_EQ(path_data_dir(), ".");
    EXPECT_EQ(path_data("first.map"), "first.map");
    EXPECT_EQ(path_from_start("s.txt"), "s.txt");
    EXPECT_FALSE(fs::exists(root / "data"));
}

TEST_F(Paths, InstalledTreeReadsItsDataAndMovesIntoThePlayersDirectory)
{
    fs::current_path(root / "typed");
    ASSERT_EQ(paths_init((root / "prefix/bin/vestmark").string()), 0);
    EXPECT_EQ(fs::current_path(), root / "data/vestmark");
    // Keeps the unresolved "bin/.." because the results are compared as text.
    const std::string data = (root / "prefix/bin/../share/vestmark").string();
    EXPECT_EQ(path_data_dir(), data);
    EXPECT_EQ(path_data("first.map"), data + "/first.map");
    EXPECT_EQ(path_data("ring"), data + "/ring");
    EXPECT_EQ(path_data("./x/first.map"), "./x/first.map");  // a path is taken as it is
    // Relative names resolve against the directory left behind by the move, so s.txt still means
    // the one in typed.
    EXPECT_EQ(path_from_start("s.txt"), (root / "typed/s.txt").string());
    EXPECT_EQ(path_from_start("/abs/s.txt"), "/abs/s.txt");
    // The player's own scenario of that name comes first.
    touch(root / "data/vestmark/first.map");
    // The bare name is enough because the current directory is now the player's. The file appeared
    // after paths_init, so the lookup happens at each call.
    EXPECT_EQ(path_data("first.map"), "first.map");
}

TEST_F(Paths, NeitherRunDirectoryNorInstalledTreeStaysHere)
{
    fs::current_path(root / "typed");
    // No share/vestmark lies beside this program path, yet that counts as success, not as an
    // error.
    ASSERT_EQ(paths_init((root / "elsewhere/vestmark").string()), 0);
    EXPECT_EQ(fs::current_path(), root / "typed");
    EXPECT_EQ(path_data("ring"), "ring");  // the start-up then says the ring is missing
}

TEST_F(Paths, PlayersDirectoryThatCannotBeMadeIsSaid)
{
    fs::current_path(root / "typed");
    touch(root / "data");  // a file where the folder would go
    // Failure affects only the move: the working directory stays put and the installed data is
    // still found.
    EXPECT_EQ(paths_init((root / "prefix/bin/vestmark").string()), -1);
    EXPECT_EQ(fs::current_path(), root / "typed");
    EXPECT_EQ(path_data("ring"), (root / "prefix/bin/../share/vestmark/ring").string());
}

// Each case: the environment a player starts in, and the folder libX11 is given for its
// compiled compose table (relative to the case's home, "" for none).
TEST(ComposeCache, TheGameGivesLibX11AFolderOnlyWhereThePlayerKeepsNone)
{
    struct Case {
        const char* what;
        // Passed to path_compose_cache as an argument, so the root case runs under any account.
        unsigned uid;
        bool xcomposecache, player_cache, xdg_cache, home, blocked;
        const char* folder;
    } cases[] = {
        {"a player with a home", 1000, false, false, false, true, false,
         "/home/.cache/vestmark/compose"},
        {"XDG_CACHE_HOME names the cache", 1000, false, false, true, true, false,
         "/xdg/vestmark/compose"},
        {"XCOMPOSECACHE is the player's", 1000, true, false, true, true, false, ""},
        {"~/.compose-cache is the player's", 1000, false, true, false, true, false, ""},
        {"root, for whom libX11 keeps none", 0, false, false, true, true, false, ""},
        {"neither a home nor XDG_CACHE_HOME", 1000, false, false, false, false, false, ""},
        {"a file where the folder would go", 1000, false, false, false, true, true, ""},
    };
    const char* vars[] = {"HOME", "XDG_CACHE_HOME", "XCOMPOSECACHE"};
    std::string kept[3];
    bool had[3];
    for (int i = 0; i < 3; i++) {
        const char* v = std::getenv(vars[i]);
        had[i] = v != nullptr;
        kept[i] = v ? v : "";
    }
    for (const Case& c : cases) {
        char t[] = "/tmp/vm_compose_XXXXXX";
        ASSERT_NE(mkdtemp(t), nullptr);
        const fs::path root = t;
        fs::create_directories(root / "home");
        c.home ? setenv("HOME", (root / "home").c_str(), 1) : unsetenv("HOME");
        c.xdg_cache ? setenv("XDG_CACHE_HOME", (root / "xdg").c_str(), 1)
                    : unsetenv("XDG_CACHE_HOME");
        c.xcomposecache ? setenv("XCOMPOSECACHE", (root / "own").c_str(), 1)
                        : unsetenv("XCOMPOSECACHE");
        if (c.player_cache)
            fs::create_directories(root / "home/.compose-cache");
        // A plain file named .cache stops the folders below it from being created, so the expected
        // answer is empty.
        if (c.blocked)
            std::ofstream(root / "home/.cache") << "x\n";
        const std::string got = path_compose_cache(c.uid);
        // Joined as strings because folder starts with a slash, and fs::path's / operator would
        // drop root before an absolute path.
        const std::string want = c.folder[0] ? (root.string() + c.folder) : "";
        EXPECT_EQ(got, want) << c.what;
        if (!want.empty()) {
            struct stat st;
            // The test never creates this folder itself, so finding it shows that
            // path_compose_cache did.
            ASSERT_EQ(stat(want.c_str(), &st), 0) << c.what;
            EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.what;
            // Masks the group and other bits: 0700 leaves 0, while 0755 would leave 055 and fail.
            EXPECT_EQ(st.st_mode & 077, 0u) << c.what << ": the folder is the player's alone";
        }
        fs::remove_all(root);
    }
    for (int i = 0; i < 3; i++)
        had[i] ? setenv(vars[i], kept[i].c_str(), 1) : unsetenv(vars[i]);
}

}  // namespace
