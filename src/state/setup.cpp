/*
 * Moves a game between a scenario record on disk and the live game data block. A set-up reads the
 * file into the block's scn record, then fills the board and the unit list from it; a save goes
 * the other way, copying that record and putting the live map and units in place of its own. Each
 * direction works in one static buffer, so two set-ups or two saves must not overlap. Saves reach
 * their target name through save_atomic, and scnscr_clear_stale_saves removes what a killed save
 * left behind.
 */
#include "state/setup.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "state/debuglog.h"
#include "state/paths.h"
#include "state/scnfile.h"

// The game data block as it was before a set-up, to undo a failed one.
static GameData setup_backup;
// The record being saved, assembled from the live board and units.
static Scn save_buffer;

// brd->dmax and brd->omax must be set beforehand. When two entries name the same hex, the later
// one wins.
int scnscr_brd_setup(Board* brd, const MapList* mpl)
{
    int skipped = 0;
    int n = mpl->dmax < MAX_MAPHEX ? mpl->dmax : MAX_MAPHEX;
    for (int i = 0; i < n; i++) {
        const MapEntry& e = mpl->e[i];
        // A set-up takes the board size from the file, so the fixed limits are tested too: a dmax
        // above MAX_ROWS would otherwise let through a row that lies past them.
        if (e.down < 0 || e.down >= brd->dmax || e.over < 0 || e.over >= brd->omax ||
            e.down >= MAX_ROWS || e.over >= MAX_COLS) {
            skipped++;
            continue;
        }
        BoardHex& h = brd->hex[e.down][e.over];
        h.terrain = e.terrain;
        h.rd = e.rd;
        h.unid = e.unid;
        h.obj = e.obj;
    }
    return skipped;
}

int scnscr_brd_store(const Board* brd, MapList* mpl)
{
    mpl->dmax = 0;
    // The sign tests matter for the product: -2 rows by -3 columns would multiply to 6 and pass.
    if (brd->dmax < 0 || brd->omax < 0 || brd->dmax > MAX_ROWS || brd->omax > MAX_COLS ||
        brd->dmax * brd->omax > MAX_MAPHEX)
        return -1;
    int n = 0;
    for (int r = 0; r < brd->dmax; r++) {
        for (int c = 0; c < brd->omax; c++) {
            const BoardHex& h = brd->hex[r][c];
            MapEntry& e = mpl->e[n++];
            e.down = r;
            e.over = c;
            e.terrain = h.terrain;
            e.rd = h.rd;
            e.unid = h.unid;
            e.obj = h.obj;
        }
    }
    mpl->dmax = int16_t(n);
    return 0;
}

static char terrain_letter(int t)
{
    switch (t) {
    case TER_CLEAR: return '.';
    case TER_DESERT: return 'd';
    case TER_FOREST: return 'f';
    case TER_MOUNTAIN: return 'm';
    case TER_SWAMP: return 's';
    case TER_HILL: return 'r';
    case TER_OIL: return 'o';
    case TER_AIRFIELD: return 'a';
    case TER_FARM: return ';';
    default: return '?';
    }
}

void scnscr_log_brd(const Board* brd)
{
    if (!debuglog_on)
        return;
    DebugLog("\nscnscr_log_brd: dmax= %d, omax= %d\n", brd->dmax, brd->omax);
    int rows = brd->dmax < MAX_ROWS ? brd->dmax : MAX_ROWS;
    int cols = brd->omax < MAX_COLS ? brd->omax : MAX_COLS;
    char line[2 * MAX_COLS + 2];
    for (int r = 0; r < rows; r++) {
        int n = 0;
        for (int c = 0; c < cols; c++) {
            line[n++] = ' ';
            line[n++] = terrain_letter(brd->hex[r][c].terrain);
        }
        line[n] = '\0';
        DebugLog("Row %d:  %s\n", r, line);
    }
    DebugLog("scnscr_log_brd: End of map\n");
}

int scnscr_setup_game(BVF* bvf, const char* file)
{
    GameData* g = &bvf->g;
    // Copied whole before the block is cleared, since read_scnfile writes into the block itself.
    setup_backup = *g;
    std::memset(g, 0, sizeof *g);
    // A scenario may come from the data directory; the saved game is the player's own.
    const std::string path = std::strcmp(file, SAVE_FILE) == 0 ? file : path_data(file);
    int rc = read_scnfile(path.c_str(), &g->scn);
    DebugLog("scnscr_rdscn:2: read_scnfile(%s) returned %d\n", file, rc);
    if (rc != 0) {
        *g = setup_backup;
        return rc;
    }
    g->gameover = 0;
    g->compside = g->scn.parms.comp;
    // The size must be in place before scnscr_brd_setup: on the cleared board, 0 by 0, it would
    // skip every entry.
    g->brd.dmax = g->scn.parms.rows;
    g->brd.omax = g->scn.parms.cols;
    scnscr_brd_setup(&g->brd, &g->scn.mpl);
    scnscr_log_brd(&g->brd);
    g->unl = g->scn.unl;
    return 0;
}

// Flushes what was renamed or written in the folder of file to the disk.
static void sync_folder(const std::string& file)
{
    // "saves/game.sav" gives "saves", "/game.sav" gives "/", and a bare "game.sav" gives ".".
    size_t slash = file.rfind('/');
    std::string dir = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
    // A failure here is not reported, because the rename has already taken place.
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// The file that path names once its symbolic links are followed, so that a save through a
// link replaces the game the link points to and keeps the link; "" for a loop of links.
static std::string link_target(const char* path)
{
    std::string p = path;
    for (int hops = 0; hops < 40; hops++) {
        struct stat st;
        // A name that does not exist ends the walk as well, so a first save, or one through a
        // dangling link, gets a path to create.
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        char to[4096];
        ssize_t n = readlink(p.c_str(), to, sizeof to - 1);
        if (n < 0)
            return p;
        to[n] = '\0';
        // A relative link counts from the folder of the link: "saves/game.sav" pointing to "a.sav"
        // becomes "saves/a.sav".
        size_t slash = p.rfind('/');
        if (to[0] == '/' || slash == std::string::npos)
            p = to;
        else
            p = p.substr(0, slash + 1) + to;
    }
    return "";
}

static int save_atomic(const char* file, const Scn* scn)
{
    std::string target = link_target(file);
    if (target.empty())
        return SAVE_ERR_CREATE;
    std::string tmp = target + "." + std::to_string(getpid()) + ".tmp";
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST) {
        // left by an earlier run of this process id that crashed mid-save
        unlink(tmp.c_str());
        fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL, 0666);
    }
    if (fd < 0)
        return SAVE_ERR_CREATE;
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(tmp.c_str());
        return SAVE_ERR_CREATE;
    }
    // The writer flushes the stream's buffer, which has to come before fsync, as that covers only
    // what the kernel has received.
    int rc = write_scnfile_fp(f, scn) == 0 ? 0 : SAVE_ERR_WRITE;
    if (rc == 0 && fsync(fileno(f)) != 0)
        rc = SAVE_ERR_WRITE;
    if (std::fclose(f) != 0 && rc == 0)
        rc = SAVE_ERR_WRITE;
    // Renaming only after a successful flush and close keeps the old save in place on each earlier
    // failure.
    if (rc == 0 && std::rename(tmp.c_str(), target.c_str()) != 0)
        rc = SAVE_ERR_RENAME;
    if (rc != 0) {
        unlink(tmp.c_str());
        return rc;
    }
    sync_folder(target);
    return 0;
}

int scnscr_save_game(BVF* bvf, const char* file) { return scnscr_save_data(&bvf->g, file); }

int scnscr_save_data(const GameData* g, const char* file)
{
    std::memset(&save_buffer, 0, sizeof save_buffer);
    // Carries over what the board and the unit list do not hold, such as the parameters, signs and
    // reinforcements.
    save_buffer = g->scn;
    scnscr_log_brd(&g->brd);
    int rc = 0;
    if (scnscr_brd_store(&g->brd, &save_buffer.mpl) != 0)
        rc = SAVE_ERR_MAP;
    else {
        save_buffer.unl = g->unl;
        rc = save_atomic(file, &save_buffer);
    }
    DebugLog("scnscr_wrtscn:2: write_scnfile returned %d\n", rc);
    return rc;
}

// The process id of a temporary save's name "game.sav.<pid>.tmp", or -1 for another name.
static long stale_save_pid(const char* name)
{
    size_t base = std::strlen(SAVE_FILE);
    if (std::strncmp(name, SAVE_FILE, base) != 0 || name[base] != '.')
        return -1;
    const char* p = name + base + 1;
    long pid = 0;
    int digits = 0;
    // Sticks at LONG_MAX instead of overflowing; the caller takes a number above INT_MAX for no
    // running process. "game.sav.123.tmp" gives 123, while "game.sav..tmp" has no digits and gives
    // -1.
    for (; *p >= '0' && *p <= '9'; p++, digits++)
        pid = pid < LONG_MAX / 10 ? pid * 10 + (*p - '0') : LONG_MAX;
    return digits > 0 && std::strcmp(p, ".tmp") == 0 ? pid : -1;
}

int scnscr_clear_stale_saves(const char* dir)
{
    DIR* d = opendir(dir);
    if (!d)
        return 0;
    int removed = 0;
    while (const dirent* e = readdir(d)) {
        // Signal 0 in the kill below sends nothing and only tests whether the process exists;
        // EPERM means that it does but belongs to another user. This process's own number skips
        // the test, as it would always be found running.
        long pid = stale_save_pid(e->d_name);
        if (pid < 0)
            continue;
        // Another game of this folder may be saving right now: its file stays.
        if (pid != getpid() && pid <= INT_MAX && (kill(pid_t(pid), 0) == 0 || errno == EPERM))
            continue;
        std::string path = std::string(dir) + "/" + e->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (unlink(path.c_str()) == 0) {
            DebugLog("scnscr_clear_stale_saves: removed '%s'\n", e->d_name);
            removed++;
        }
    }
    closedir(d);
    return removed;
}
