// The real program on the headless platform over the orders fixture map, run in a work
// directory of its own: a copy of the run directory whose tutor1.map is the fixture.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/grid.h"
#include "orders_fixture.h"

class ScriptedRun : public OrdersTest {
protected:
    static constexpr int ROWS = 10, COLS = 14;  // the orders fixture map

    // `prefix` names the work directory in the temporary folder.
    explicit ScriptedRun(const char* prefix) : prefix(prefix) {}

    void SetUp() override
    {
        namespace fs = std::filesystem;
        OrdersTest::SetUp();
        const fs::path run = VM_RUN_DIR;
        if (!fs::exists(run / "vestmark") || !fs::exists(run / "ring"))
            GTEST_SKIP() << "no program file and ring in " << run;
        dir = fs::temp_directory_path() /
              (prefix + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& e : fs::directory_iterator(run))
            fs::copy(e.path(), dir / e.path().filename(), fs::copy_options::recursive);
        fs::copy_file(fs::path(VM_TEST_DATA) / "orders.map", dir / "tutor1.map",
                      fs::copy_options::overwrite_existing);
        board(ROWS, COLS);
    }
    void TearDown() override
    {
        if (!dir.empty() && !HasFailure() && !std::getenv("VM_KEEP"))
            std::filesystem::remove_all(dir);
        else if (!dir.empty())
            std::cerr << "work directory kept at " << dir << "\n";
        OrdersTest::TearDown();
    }

    // "click X Y" on the centre of hex (r, c) while the view is anchored at (ar, ac).
    std::string click_hex(int ar, int ac, int r, int c)
    {
        bvf->g.curr = ar;
        bvf->g.curc = ac;
        int gr, gc;
        EXPECT_TRUE(cell_of(r, c, &gr, &gc)) << r << "," << c << " not in view";
        const GridCell& cell = eord_grid(bvf)->cell[gr][gc];
        return "click " + std::to_string(cell.x) + " " + std::to_string(cell.y + cell.h / 2);
    }

    // A new game of the fixture with both sides played by persons. The view starts on the
    // first US unit, the tank; a right click brings it back to (5, 5), where the orders of
    // the tests are worked out from.
    std::string new_game() { return "menu File \"New Game\"\nclick 52 568\nbutton START\n"; }
    std::string view_at_5_5() { return click_hex(5, 3, 5, 5) + " right\n"; }

    // Writes the lines to the script `name`.vms, paced or as they are, runs it with `env`
    // before the program and returns the exit status. Paced, each press waits out the
    // double-click time after the one before, and END TURN the half second after the
    // orders began.
    int run_script(const std::string& name, const std::string& head,
                   const std::vector<std::string>& lines, bool paced, const char* env = "")
    {
        std::ofstream s(dir / (name + ".vms"));
        s << head;
        for (const auto& l : lines) {
            if (paced && (l.rfind("click ", 0) == 0 || l == "button \"END TURN\""))
                s << "wait 500\n";
            s << l << "\n";
        }
        s.close();
        const std::string cmd = "cd '" + dir.string() + "' && " + env +
                                "timeout 120 ./vestmark --headless --seed 5 --script " + name +
                                ".vms > " + name + ".out 2>&1";
        int st = std::system(cmd.c_str());
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }

    std::filesystem::path dir;

private:
    std::string prefix;
};
