// The editor's document: opening, the blank map, saving through a temporary file, and the
// history of steps, each the bytes of the record that a change altered.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <unistd.h>

#include "editor/edit.h"
#include "state/paths.h"
#include "state/scnfile.h"
#include "state/setup.h"

EdDoc* ed_doc_new()
{
    // The records are plain data: zero-filled, as the reader would leave them.
    void* mem = ::operator new(sizeof(EdDoc));
    std::memset(mem, 0, sizeof(EdDoc));
    return new (mem) EdDoc;
}

void ed_doc_free(EdDoc* d)
{
    if (!d)
        return;
    d->~EdDoc();
    ::operator delete(d);
}

static void start_history(EdDoc* d)
{
    d->steps.clear();
    d->at = 0;
    d->saved_at = 0;
    std::memcpy(&d->base, &d->scn, sizeof d->scn);
}

int ed_blank(EdDoc* d, const char* path, int rows, int cols, char* msg, int size)
{
    if (rows < ED_MIN_DIM || rows > MAX_ROWS || cols < ED_MIN_DIM || cols > MAX_COLS ||
        rows * cols > MAX_MAPHEX) {
        std::snprintf(msg, size_t(size),
                      "A map has %d to %d rows and %d to %d columns, %d hexes at most: %d by %d "
                      "will not do",
                      ED_MIN_DIM, MAX_ROWS, ED_MIN_DIM, MAX_COLS, MAX_MAPHEX, rows, cols);
        return -1;
    }
    Scn* s = &d->scn;
    std::memset(s, 0, sizeof *s);
    std::snprintf(s->name, TITLE_LEN, "New Scenario");
    s->parms = Parms{};
    s->parms.rows = rows;
    s->parms.cols = cols;
    s->parms.turn = 1;
    s->parms.end = 10;
    s->parms.comp = SIDE_SOV;
    s->parms.baseter = TER_CLEAR;
    std::snprintf(s->parms.name, PNAME_LEN, "battle");
    s->parms.ai = AI_HIGH;
    ed_title_line(s);
    s->desc.dmax = 2;
    int n = 0;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++) {
            MapEntry& e = s->mpl.e[n++];
            e.down = r;
            e.over = c;
            e.obj = OBJ_NONE;
        }
    s->mpl.dmax = int16_t(n);
    d->path = path ? path : "";
    start_history(d);
    // A new file is unsaved until it is written.
    d->saved_at = SIZE_MAX;
    return 0;
}

// The record just read, made whole: the map as the game's set-up makes it (a later entry
// for a hex wins, a hex left out is zero: clear, no road, an objective held by nobody),
// listed row by row.
static void opened(EdDoc* d, const char* path)
{
    Scn* s = &d->scn;
    static Board brd;
    std::memset(&brd, 0, sizeof brd);
    brd.dmax = s->parms.rows;
    brd.omax = s->parms.cols;
    scnscr_brd_setup(&brd, &s->mpl);
    scnscr_brd_store(&brd, &s->mpl);
    d->path = path;
    start_history(d);
}

int ed_open(EdDoc* d, const char* path, char* msg, int size)
{
    Scn* s = &d->scn;
    int rc = read_scnfile(path, s);
    if (rc != 0) {
        read_scnfile_why(path, msg, size);
        std::memcpy(s, &d->base, sizeof *s);
        return rc;
    }
    opened(d, path);
    return 0;
}

int ed_open_fp(EdDoc* d, FILE* f, const char* path, char* msg, int size)
{
    Scn* s = &d->scn;
    int rc = read_scnfile_fp(f, s);
    if (rc != 0) {
        read_scnfile_why(path, msg, size);
        std::memcpy(s, &d->base, sizeof *s);
        return rc;
    }
    opened(d, path);
    return 0;
}

std::string ed_text(const Scn* scn)
{
    char* buf = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&buf, &len);
    if (!f)
        return std::string();
    write_scnfile_fp(f, scn);
    std::fclose(f);
    std::string text(buf, len);
    std::free(buf);
    return text;
}

int ed_dirty(const EdDoc* d) { return d->at != d->saved_at; }

// Writes text to a temporary file beside path, flushed to the disk, then renames it over
// path, so that a failed save leaves the old file as it was.
static int write_through_temp(const std::string& path, const std::string& text, char* msg, int size)
{
    std::string tmp = path + "." + std::to_string(getpid()) + ".tmp";
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::snprintf(msg, size_t(size), "Cannot write '%s': %s", path.c_str(),
                      std::strerror(errno));
        return -1;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    int err = done < text.size() ? errno : 0;
    if (err == 0 && fsync(fd) != 0)
        err = errno;
    if (close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && std::rename(tmp.c_str(), path.c_str()) != 0)
        err = errno;
    if (err != 0) {
        unlink(tmp.c_str());
        std::snprintf(msg, size_t(size), "Cannot write '%s': %s", path.c_str(),
                      std::strerror(err ? err : EIO));
        return -1;
    }
    return 0;
}

int ed_save(EdDoc* d, const char* path, char* msg, int size)
{
    if (ed_check(d, msg, size) != 0)
        return -1;
    std::string target = path ? path : d->path;
    if (target.empty()) {
        std::snprintf(msg, size_t(size), "The scenario has no file name to save under");
        return -1;
    }
    // The player's scenario folder is made at the first save into it.
    size_t slash = target.rfind('/');
    if (slash != std::string::npos && slash > 0)
        path_make_folders(target.substr(0, slash));
    if (write_through_temp(target, ed_text(&d->scn), msg, size) != 0)
        return -1;
    d->path = target;
    d->saved_at = d->at;
    return 0;
}

// ---- History ---------------------------------------------------------------

int ed_commit(EdDoc* d)
{
    const auto* now = reinterpret_cast<const unsigned char*>(&d->scn);
    const auto* was = reinterpret_cast<const unsigned char*>(&d->base);
    constexpr size_t n = sizeof(Scn);
    // Runs closer than this many equal bytes are joined: fewer, slightly longer runs.
    constexpr size_t JOIN = 16;
    EdStep step;
    size_t i = 0;
    while (i < n) {
        // Most of the record is unchanged: equal blocks are passed over whole.
        constexpr size_t BLOCK = 256;
        if (i + BLOCK <= n && std::memcmp(now + i, was + i, BLOCK) == 0) {
            i += BLOCK;
            continue;
        }
        if (now[i] == was[i]) {
            i++;
            continue;
        }
        size_t start = i, last = i;
        while (i < n && i - last <= JOIN) {
            if (now[i] != was[i])
                last = i;
            i++;
        }
        size_t len = last + 1 - start;
        step.runs.push_back(EdRun{uint32_t(start),
                                  std::string(reinterpret_cast<const char*>(was + start), len),
                                  std::string(reinterpret_cast<const char*>(now + start), len)});
        i = last + 1;
    }
    if (step.runs.empty())
        return 0;
    std::memcpy(&d->base, &d->scn, sizeof d->scn);
    // A new step drops the steps undone; a save among them can no longer be reached.
    d->steps.resize(d->at);
    if (d->saved_at != SIZE_MAX && d->saved_at > d->at)
        d->saved_at = SIZE_MAX;
    d->steps.push_back(std::move(step));
    d->at++;
    return 1;
}

static void apply(EdDoc* d, const EdStep& step, bool forward)
{
    auto* rec = reinterpret_cast<char*>(&d->scn);
    for (const EdRun& run : step.runs) {
        const std::string& bytes = forward ? run.after : run.before;
        std::memcpy(rec + run.off, bytes.data(), bytes.size());
    }
    std::memcpy(&d->base, &d->scn, sizeof d->scn);
}

int ed_undo(EdDoc* d)
{
    // What was changed and not committed is dropped first.
    std::memcpy(&d->scn, &d->base, sizeof d->scn);
    if (d->at == 0)
        return -1;
    d->at--;
    apply(d, d->steps[d->at], false);
    return 0;
}

int ed_redo(EdDoc* d)
{
    std::memcpy(&d->scn, &d->base, sizeof d->scn);
    if (d->at >= d->steps.size())
        return -1;
    apply(d, d->steps[d->at], true);
    d->at++;
    return 0;
}
