// The data and the player's directories.
#include "state/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The value "." doubles as the mark of a run directory: path_data compares against it and then
// hands names back unchanged.
std::string data_dir = ".";
std::string start_dir;
bool moved = false;  // the working directory is no longer where the command was typed

bool regular(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A program directly under the root, "/vestmark", gives an empty string, so appending "/../share"
// still yields an absolute path.
std::string folder_of(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string path_xdg(const char* var, const char* home_sub)
{
    const char* dir = std::getenv(var);
    // A relative value is ignored and the HOME fallback is used instead.
    if (dir != nullptr && dir[0] == '/')
        return std::string(dir) + "/vestmark";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != 0)
        return std::string(home) + "/" + home_sub + "/vestmark";
    return std::string();
}

int path_make_folders(const std::string& path)
{
    // Each prefix ending before a slash, then the whole path, is made in turn, parents first:
    // "/a/b" makes "/a", then "/a/b". Starting at 1 keeps a leading slash from giving an empty
    // name.
    for (size_t i = 1; i <= path.size(); i++) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string dir = path.substr(0, i);
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            return -1;
    }
    return 0;
}

std::string path_compose_cache(unsigned uid)
{
    if (uid == 0 || std::getenv("XCOMPOSECACHE") != nullptr)
        return std::string();
    const char* home = std::getenv("HOME");
    struct stat st;
    if (home != nullptr && home[0] != 0 &&
        stat((std::string(home) + "/.compose-cache").c_str(), &st) == 0)
        return std::string();
    const std::string game = path_xdg("XDG_CACHE_HOME", ".cache");
    if (game.empty() || path_make_folders(game + "/compose") != 0)
        return std::string();
    return game + "/compose";
}

std::string path_from_start(const char* path)
{
    // Before any move a relative path still resolves correctly, so it is returned untouched; null
    // becomes an empty string.
    if (path == nullptr || path[0] == '/' || !moved || start_dir.empty())
        return path ? std::string(path) : std::string();
    return start_dir + "/" + path;
}

std::string path_program(const char* argv0)
{
    char buf[4096];
    // readlink writes no terminator, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        buf[n] = 0;
        return buf;
    }
    return argv0 ? std::string(argv0) : std::string();
}

int paths_init(const std::string& program_path)
{
    char cwd[4096];
    // This must come before the chdir below, since path_from_start needs the folder the command
    // was typed in.
    if (getcwd(cwd, sizeof cwd) != nullptr)
        start_dir = cwd;
    data_dir = ".";
    moved = false;
    if (regular("ring"))
        return 0;
    const std::string installed = folder_of(program_path) + "/../share/vestmark";
    if (!regular(installed + "/ring"))
        return 0;  // neither: the start-up says what is missing, from here
    // Set before the steps that can fail, so that after a -1 the installed data is still found.
    data_dir = installed;
    const std::string user = path_xdg("XDG_DATA_HOME", ".local/share");
    if (user.empty() || path_make_folders(user) != 0 || chdir(user.c_str()) != 0)
        return -1;
    moved = true;
    return 0;
}

std::string path_data(const char* name)
{
    std::string n = name ? name : "";
    // The regular file test runs against the current working directory at each call, so a player's
    // file added later takes precedence from then on.
    if (data_dir == "." || n.find('/') != std::string::npos || regular(n))
        return n;
    return data_dir + "/" + n;
}

const std::string& path_data_dir() { return data_dir; }
