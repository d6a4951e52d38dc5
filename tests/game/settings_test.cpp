// The remembered settings file: read back what was written, a damaged file ignored whole
// with a warning, and where the file lives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/settings.h"

namespace fs = std::filesystem;

namespace {

struct SettingsFile : ::testing::Test {
    fs::path dir;
    void SetUp() override
    {
        char t[] = "/tmp/vm_settings_XXXXXX";
        ASSERT_NE(mkdtemp(t), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& text)
    {
        std::string p = (dir / "vestmark.conf").string();
        std::ofstream(p) << text;
        return p;
    }
    // What settings_read says on its warning stream.
    static std::string read(const std::string& path, Settings* s, int* rc)
    {
        char* buf = nullptr;
        size_t len = 0;
        FILE* err = open_memstream(&buf, &len);
        *rc = settings_read(path, s, err);
        std::fclose(err);
        std::string out(buf, len);
        std::free(buf);
        return out;
    }
};

TEST_F(SettingsFile, WrittenSettingsReadBackAndTheFolderIsMade)
{
    const std::string path = (dir / "deeper" / "vestmark" / "vestmark.conf").string();
    Settings s;
    s.window_width = 1600;
    s.window_height = 1200;
    s.fullscreen = 1;
    s.sound = 0;
    s.speed = 4;
    s.hand_over = 1;
    ASSERT_EQ(settings_write(path, s), 0);
    Settings back;
    int rc = 0;
    EXPECT_EQ(read(path, &back, &rc), "");
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(back.window_width, 1600);
    EXPECT_EQ(back.window_height, 1200);
    EXPECT_EQ(back.fullscreen, 1);
    EXPECT_EQ(back.sound, 0);
    EXPECT_EQ(back.speed, 4);
    EXPECT_EQ(back.hand_over, 1);
    // Nothing is left beside it.
    int files = 0;
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsFile, DamagedFileIsIgnoredWholeWithAWarning)
{
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"speed = 2\nsound\n", 2},  // no "="
        {"speed = 9\n", 1},         // out of range
        {"speed = 0\n", 1},        {"sound = 2\n", 1},
        {"hand_over = 2\n", 1},    {"window_width = -1\n", 1},
        {"speed = 2x\n", 1},                                       // no number
        {"speed =\n", 1},          {"# fine\n\nvolume = 3\n", 3},  // unknown key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = write(c.text);
        Settings s;
        s.speed = 3;  // what the caller had stays
        int rc = 0;
        EXPECT_EQ(read(path, &s, &rc), "vestmark: the settings file " + path +
                                           " is damaged at line " + std::to_string(c.line) +
                                           "; using the defaults\n");
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(s.speed, 3);
        EXPECT_EQ(s.sound, 1);
    }
}

TEST_F(SettingsFile, MissingFileIsSilentAndAFolderInItsPlaceIsRefused)
{
    Settings s;
    int rc = 1;
    EXPECT_EQ(read((dir / "none.conf").string(), &s, &rc), "");
    EXPECT_EQ(rc, 0);
    fs::create_directory(dir / "vestmark.conf");
    const std::string path = (dir / "vestmark.conf").string();
    EXPECT_EQ(read(path, &s, &rc),
              "vestmark: cannot read the settings file " + path + "; using the defaults\n");
    EXPECT_EQ(settings_write(path, s), -1);
}

TEST(SettingsPath, ConfigHomeThenHome)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::string keep_config = config ? config : "", keep_home = home ? home : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(settings_path(), "/cfg/vestmark/vestmark.conf");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(settings_path(), "/home/p/.config/vestmark/vestmark.conf");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(settings_path(), "");
    if (config)
        setenv("XDG_CONFIG_HOME", keep_config.c_str(), 1);
    if (home)
        setenv("HOME", keep_home.c_str(), 1);
}

}  // namespace
