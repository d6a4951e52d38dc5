// The remembered settings file: read back what was written, a damaged file ignored whole
// with a warning, and where the file lives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/keys.h"
#include "game/settings.h"
#include "toolkit/toolkit.h"

namespace fs = std::filesystem;

namespace {

// Runs settings_read, settings_write and settings_path against real files and the environment, and
// checks the key bindings that a settings file can change. Each fixture test gets a fresh folder
// under /tmp, which write() fills with a vestmark.conf and TearDown deletes with its contents.
// read() hands settings_read a memory stream, so a test can compare the warning word for word,
// while the result comes back through rc: 1 for a file taken over, 0 for none. The key tests ask a
// KeyMap filled by keys_default, and one of them lays the bindings of a file over it with
// settings_apply_keys.
struct SettingsFile : ::testing::Test {
    fs::path dir;
    void SetUp() override
    {
        char t[] = "/tmp/vm_settings_XXXXXX";
        // mkdtemp writes the chosen name over the X's, so t has to be a writable array and not a
        // pointer to a literal.
        ASSERT_NE(mkdtemp(t), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& text)
    {
        std::string p = (dir / "vestmark.conf").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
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
        // buf and len are only valid once the stream is flushed or closed, so the close comes
        // before the copy. The buffer then belongs to this function and is freed after copying.
        std::fclose(err);
        std::string out(buf, len);
        std::free(buf);
        return out;
    }
};

TEST_F(SettingsFile, WrittenSettingsReadBackAndTheFolderIsMade)
{
    // Neither "deeper" nor "vestmark" exists yet, so settings_write has to make two levels of
    // folders.
    const std::string path = (dir / "deeper" / "vestmark" / "vestmark.conf").string();
    Settings s;
    s.window_width = 1600;
    s.window_height = 1200;
    s.fullscreen = 1;
    // A fresh Settings has sound at 1, so reading back 0 shows that the value came from the file.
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
        {"speed = 0\n", 1},
        {"sound = 2\n", 1},
        {"hand_over = 2\n", 1},
        {"window_width = -1\n", 1},
        {"speed = 2x\n", 1},  // no number
        {"speed =\n", 1},
        {"# fine\n\nvolume = 3\n", 3},  // unknown key
        {"key.jump = j\n", 1},          // no such action
        {"key.hint = ctrl+f1\n", 1},    // Ctrl with a letter only
        {"key.hint = a b c\n", 1},      // two keys at most
        {"key.hint =\n", 1},
        {"key.up = meta+w\n", 1},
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

TEST_F(SettingsFile, KeysAreReboundAndWrittenBackAsTheFileNamesThem)
{
    const std::string path = write("speed = 2\nkey.hint = ctrl+k\nkey.up = w  Up\n");
    Settings s;
    int rc = 0;
    EXPECT_EQ(read(path, &s, &rc), "");
    ASSERT_EQ(rc, 1);
    KeyMap km;
    keys_default(&km);
    // The defaults must be in the map first: this call replaces the keys of the actions named in
    // the file and leaves the other actions as they are.
    settings_apply_keys(s, &km);
    EXPECT_EQ(keys_action(&km, 'k', KEYMOD_CTRL), KA_HINT);
    EXPECT_EQ(keys_action(&km, 'h', 0), -1);  // the old key is let go
    EXPECT_EQ(keys_action(&km, 'W', KEYMOD_SHIFT), KA_UP);
    // A blank separates two keys for one action, so both w and the Up arrow give KA_UP.
    EXPECT_EQ(keys_action(&km, KEY_UP, 0), KA_UP);
    EXPECT_EQ(keys_action(&km, KEY_TAB, 0), KA_NEXT);  // the others keep theirs
    ASSERT_EQ(settings_write(path, s), 0);
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text comes back as typed, with its two blanks and capital U. The leading line break in
    // the search makes sure that the entry starts a line.
    EXPECT_NE(all.find("\nkey.up = w  Up\n"), std::string::npos) << all;
    EXPECT_NE(all.find("\nkey.hint = ctrl+k\n"), std::string::npos) << all;
    // An action that was not rebound is left out of the file, so it goes on following the default
    // keys.
    EXPECT_EQ(all.find("key.next"), std::string::npos) << all;
}

TEST(Keys, DefaultKeysAndHowAKeyMatches)
{
    KeyMap km;
    keys_default(&km);
    // An action of -1 means that the key does nothing. Shift is ignored for letters but counts for
    // named keys: Shift+C still centres, while Shift+Enter finds no action and Shift+Tab has one
    // of its own.
    const struct {
        int key, mods, action;
    } cases[] = {
        {KEY_LEFT, 0, KA_LEFT},
        {KEY_RIGHT, 0, KA_RIGHT},
        {KEY_UP, 0, KA_UP},
        {KEY_DOWN, 0, KA_DOWN},
        {KEY_ENTER, 0, KA_CLICK},
        {' ', 0, KA_CLICK},
        {'c', 0, KA_CENTRE},
        {'C', KEYMOD_SHIFT, KA_CENTRE},  // a letter, whatever Shift
        {KEY_TAB, 0, KA_NEXT},
        {KEY_TAB, KEYMOD_SHIFT, KA_PREVIOUS},
        {KEY_ESCAPE, 0, KA_DESELECT},
        {'e', KEYMOD_CTRL, KA_END_TURN},
        {'e', 0, -1},  // Ctrl is part of the key
        {'h', KEYMOD_CTRL, -1},
        {KEY_F1, 0, KA_HELP},
        {KEY_F1 + 1, 0, -1},
        {'q', KEYMOD_CTRL, KA_EXIT},
        {'H', 0, KA_HINT},
        {'f', 0, KA_FINISH},
        {KEY_ENTER, KEYMOD_SHIFT, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys_action(&km, c.key, c.mods), c.action) << c.key << " mods " << c.mods;
    // Name and lookup must be inverse for every action; if two shared a name, one of them would
    // come back as the other's number.
    for (int a = 0; a < KA_COUNT; a++)
        EXPECT_EQ(keys_action_of(keys_action_name(a)), a);
}

TEST(Keys, KeyNames)
{
    // Case does not matter, and ctrl+E is stored as the small letter. Function keys are numbered
    // in a row from KEY_F1, so f12 is KEY_F1 + 11.
    const struct {
        const char* text;
        int key, mods;
    } good[] = {
        {"enter", KEY_ENTER, 0},
        {"Return", KEY_ENTER, 0},
        {"shift+tab", KEY_TAB, KEYMOD_SHIFT},
        {"ctrl+E", 'e', KEYMOD_CTRL},
        {"f12", KEY_F1 + 11, 0},
        {"space", ' ', 0},
        {"pagedown", KEY_PAGE_DOWN, 0},
        {"+", '+', 0},
    };
    for (const auto& g : good) {
        KeyBind kb{};
        ASSERT_TRUE(keys_parse(g.text, &kb)) << g.text;
        EXPECT_EQ(kb.key, g.key) << g.text;
        EXPECT_EQ(kb.mods, g.mods) << g.text;
    }
    // Function keys run from 1 to 12, Ctrl needs a letter after it, and alt is no known modifier.
    // A plus sign alone is a key, but after ctrl with nothing behind it, it is refused.
    for (const char* bad : {"", "f13", "f0", "ctrl+", "alt+x", "ctrl+1", "ctrl+enter", "xy"}) {
        KeyBind kb{};
        EXPECT_FALSE(keys_parse(bad, &kb)) << bad;
    }
}

TEST_F(SettingsFile, MissingFileIsSilentAndAFolderInItsPlaceIsRefused)
{
    Settings s;
    // Starts at 1 so that the 0 expected below must have been set by settings_read.
    int rc = 1;
    EXPECT_EQ(read((dir / "none.conf").string(), &s, &rc), "");
    EXPECT_EQ(rc, 0);
    // Unlike a missing file, something that exists but cannot be read gives a warning, here
    // without a line number, and writing to it reports -1.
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
    // Copied before the first setenv, which may invalidate the pointers from getenv. Afterwards
    // config and home serve only to tell whether the variable was set at all.
    const std::string keep_config = config ? config : "", keep_home = home ? home : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(settings_path(), "/cfg/vestmark/vestmark.conf");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(settings_path(), "/home/p/.config/vestmark/vestmark.conf");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(settings_path(), "");
    // Both variables are unset by now, so only one that existed before is put back. The
    // environment is shared by the whole process, and later tests would see a change left here.
    if (config)
        setenv("XDG_CONFIG_HOME", keep_config.c_str(), 1);
    if (home)
        setenv("HOME", keep_home.c_str(), 1);
}

}  // namespace
