#pragma once
//------------------------------------------------------------------------------
//  Where the program and the user's files live on Linux: the executable's own
//  path, the host name, and the user folders of the XDG base-directory rules
//  that stand in for the Windows shell folders.
//------------------------------------------------------------------------------
#include <string>

namespace platform
{
enum class UserFolder
{
    Data,    // $XDG_DATA_HOME, else ~/.local/share  (the engine's "user:")
    State,   // $XDG_STATE_HOME, else ~/.local/state (log files)
    Config,  // $XDG_CONFIG_HOME, else ~/.config     (preferences)
    Temp,    // $TMPDIR, else /tmp                   (the engine's "temp:")
};

// Absolute path of the running executable; empty when it cannot be read.
std::string ExecutablePath();
// The folder of the running executable, without a trailing slash.
std::string ExecutableFolder();
// This machine's host name; "localhost" when it cannot be read.
std::string HostName();
// The user folder, without a trailing slash (not created).
std::string GetUserFolder(UserFolder folder);
// Creates a folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);
}
