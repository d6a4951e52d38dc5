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

struct Paths : ::testing::Test {
    fs::path root, keep_cwd;
    std::string keep_data;
    bool had_data = false;
    void SetUp() override
    {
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
        fs::current_path(keep_cwd);
        if (had_data)
            setenv("XDG_DATA_HOME", keep_data.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        paths_init((keep_cwd / "vestmark").string());  // back to the run directory's ways
        fs::remove_all(root);
    }
    static void touch(const fs::path& p) { std::ofstream(p) << "x\n"; }
};

TEST_F(Paths, RunDirectoryKeepsEverythingHere)
{
    fs::current_path(root / "typed");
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
    const std::string data = (root / "prefix/bin/../share/vestmark").string();
    EXPECT_EQ(path_data_dir(), data);
    EXPECT_EQ(path_data("first.map"), data + "/first.map");
    EXPECT_EQ(path_data("ring"), data + "/ring");
    EXPECT_EQ(path_data("./x/first.map"), "./x/first.map");  // a path is taken as it is
    EXPECT_EQ(path_from_start("s.txt"), (root / "typed/s.txt").string());
    EXPECT_EQ(path_from_start("/abs/s.txt"), "/abs/s.txt");
    // The player's own scenario of that name comes first.
    touch(root / "data/vestmark/first.map");
    EXPECT_EQ(path_data("first.map"), "first.map");
}

TEST_F(Paths, NeitherRunDirectoryNorInstalledTreeStaysHere)
{
    fs::current_path(root / "typed");
    ASSERT_EQ(paths_init((root / "elsewhere/vestmark").string()), 0);
    EXPECT_EQ(fs::current_path(), root / "typed");
    EXPECT_EQ(path_data("ring"), "ring");  // the start-up then says the ring is missing
}

TEST_F(Paths, PlayersDirectoryThatCannotBeMadeIsSaid)
{
    fs::current_path(root / "typed");
    touch(root / "data");  // a file where the folder would go
    EXPECT_EQ(paths_init((root / "prefix/bin/vestmark").string()), -1);
    EXPECT_EQ(fs::current_path(), root / "typed");
    EXPECT_EQ(path_data("ring"), (root / "prefix/bin/../share/vestmark/ring").string());
}

}  // namespace
