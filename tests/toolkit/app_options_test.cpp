// The toolkit's own options: --no-sound keeps every sound from the platform, --speed N
// cuts every wait to 1/N.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/platform.h"
#include "toolkit/records.h"
#include "toolkit/toolkit.h"

namespace {

int g_sounds = 0;
void count_sound(Platform*, const char*) { g_sounds++; }

App* app_with(std::initializer_list<const char*> args)
{
    static std::vector<std::string> keep;
    static std::vector<char*> argv;
    keep.assign(args.begin(), args.end());
    argv.clear();
    for (std::string& s : keep)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    return app_new(int(argv.size()) - 1, argv.data());
}

TEST(AppOptions, NoSoundAndSpeed)
{
    struct Case {
        std::initializer_list<const char*> args;
        int sounds;       // sound_play calls that reach the platform, of two
        uint32_t waited;  // clock ticks of app_delay(800)
    };
    const Case cases[] = {
        {{"t", "--headless"}, 2, 800},
        {{"t", "--headless", "--no-sound"}, 0, 800},
        {{"t", "--headless", "--speed", "4"}, 2, 200},
        {{"t", "--headless", "--speed", "8", "--no-sound"}, 0, 100},
        {{"t", "--headless", "--speed", "20"}, 2, 100},  // at most 8
    };
    for (const Case& c : cases) {
        App* app = app_with(c.args);
        g_sounds = 0;
        app->plat->sound_play = count_sound;
        sound_play(app, "tkmove1.wav");
        sound_play(app, "scrm.wav");
        EXPECT_EQ(g_sounds, c.sounds);
        const uint32_t t0 = app->plat->ticks(app->plat);
        app_delay(app, 800);
        EXPECT_EQ(app->plat->ticks(app->plat) - t0, c.waited);
        app_delete(app);
    }
}

}  // namespace
