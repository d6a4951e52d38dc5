// The base of the fixtures that play on a headless main window (ts_scene_open) with the
// screen's Show record: a test's SetUp calls open_scene first and then lays out its own
// small game.
#pragma once

#include <gtest/gtest.h>

#include "support/play_test.h"
#include "support/scene.h"
#include "toolkit/toolkit.h"

class SceneTest : public PlayTest {
protected:
    void open_scene(const char* app_name)
    {
        const int rings = ts_scene_open(&scene, app_name);
        app = scene.app;
        win = scene.win;
        bvf = scene.bvf;
        ASSERT_EQ(rings, 0) << "the ring file is made by the build in " VM_RUN_DIR;
    }
    void TearDown() override { ts_scene_close(&scene); }

    App* app = nullptr;
    Window* win = nullptr;

private:
    TsScene scene;
};
