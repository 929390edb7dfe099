/*
 * Reads the kernel and the environment afresh on each call, with no state kept between calls. A
 * user folder comes from an environment variable when that holds an absolute path, else from a
 * default under the home folder or /tmp. Looking a folder up does not create it; MakeFolders does
 * that separately.
 */
#include "platform/sys/sysfolders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return (home && *home) ? home : "/tmp";
}

// An XDG variable counts only when it holds an absolute path.
std::string XdgOr(const char* variable, const std::string& fallback)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
    {
        return value;
    }
    return fallback;
}
}

std::string ExecutablePath()
{
    char buffer[4096];
    // readlink adds no terminating zero, so one byte is held back for it.
    ssize_t len = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (len <= 0)
    {
        return std::string();
    }
    buffer[len] = 0;
    return buffer;
}

std::string ExecutableFolder()
{
    std::string path = ExecutablePath();
    std::string::size_type slash = path.rfind('/');
    return (slash == std::string::npos) ? std::string(".") : path.substr(0, slash);
}

std::string HostName()
{
    char buffer[256];
    if (gethostname(buffer, sizeof(buffer)) != 0)
    {
        return "localhost";
    }
    buffer[sizeof(buffer) - 1] = 0;
    return buffer;
}

std::string GetUserFolder(UserFolder folder)
{
    std::string path;
    switch (folder)
    {
    case UserFolder::Data: path = XdgOr("XDG_DATA_HOME", HomeFolder() + "/.local/share"); break;
    case UserFolder::State: path = XdgOr("XDG_STATE_HOME", HomeFolder() + "/.local/state"); break;
    case UserFolder::Config: path = XdgOr("XDG_CONFIG_HOME", HomeFolder() + "/.config"); break;
    case UserFolder::Temp: path = XdgOr("TMPDIR", "/tmp"); break;
    }
    // "/data//" becomes "/data", while the root "/" keeps its only slash.
    while (path.size() > 1 && path.back() == '/')
    {
        path.pop_back();
    }
    return path;
}

bool MakeFolders(const std::string& path)
{
    if (path.empty())
    {
        return false;
    }
    std::string::size_type pos = 0;
    while (true)
    {
        // Searching from pos + 1 passes over a leading slash: "/a/b" gives "/a", then the whole
        // "/a/b" once find returns npos.
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
        {
            return false;
        }
        if (pos == std::string::npos)
        {
            break;
        }
    }
    // mkdir reports EEXIST for a plain file too, so only this check shows that the path is a
    // folder.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}
