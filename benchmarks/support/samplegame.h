#pragma once
// What the save benchmarks share: the sample's game as a new game starts it, in a bench folder
// of its own (the current game copied from the sample's world database; the category,
// global-attributes, entity, set-up and save-game managers on the game server; the cottage's
// instance rows loaded), and a copy of a file as "cp" makes it. Header only; the including
// benchmark links the framework and uses the sample data.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "db2/server.h"
#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "game/server.h"
#include "kernel/zkernelserver.h"
#include "loader/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/savegamemanager.h"
#include "managers/setupmanager.h"
#include "platform/sys/sysfolders.h"

namespace benchsupport
{
struct SampleGame
{
    // the game in the state folder's "brinholt-bench-<label>", its profile's application named
    explicit SampleGame(const char* label, const char* vendorName, const char* appName)
    {
        this->kernel = new zKernelServer;
        zFileServer2* fs = zFileServer2::Instance();
        fs->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
        fs->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
        const std::string folder =
            platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench-" + label + "/";
        fs->SetAssign("user", folder.c_str());
        fs->MakePath("user:");
        Loader::UserProfile::SetApplicationNames(vendorName, appName);

        this->db = Db2::Server::Create();
        this->loader = Loader::Server::Create();
        this->loader->Open();
        this->db->NewGame(this->loader->GetUserProfile());

        this->game = Game::Server::Create();
        this->game->Open();
        this->categories = Managers::CategoryManager::Create();
        this->game->AttachManager(this->categories);
        this->game->AttachManager(Managers::GlobalAttrsManager::Create());
        this->game->AttachManager(Managers::EntityManager::Create());
        this->game->AttachManager(Managers::SetupManager::Create());
        this->saveGames = Managers::SaveGameManager::Create();
        this->game->AttachManager(this->saveGames);

        Loader::UserProfile* profile = this->loader->GetUserProfile();
        fs->MakePath(profile->GetSaveGameDirectory());
        this->gamePath = fs->ManglePath(profile->GetDatabasePath()).Get();
        this->copyPath = fs->ManglePath(profile->GetSaveGamePath("copy")).Get();
        this->fileSize = fs->GetFileSize(profile->GetDatabasePath());
    }
    // the cottage's instance rows, after the managers a benchmark adds
    void LoadCottage() { this->categories->LoadInstances("cottage"); }

    zKernelServer* kernel;
    Ptr<Db2::Server> db;
    Ptr<Loader::Server> loader;
    Ptr<Game::Server> game;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::SaveGameManager> saveGames;
    std::string gamePath;
    std::string copyPath;
    long fileSize = 0;
};

// what "cp" does: the file's bytes into a truncated target (copy_file_range), nothing synced;
// false when the copy failed
inline bool CopyLikeCp(const std::string& fromPath, const std::string& toPath)
{
    const int from = open(fromPath.c_str(), O_RDONLY);
    const int to = open(toPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ssize_t copied = 0;
    while ((copied = copy_file_range(from, nullptr, to, nullptr, 1 << 20, 0)) > 0)
    {
    }
    close(to);
    close(from);
    return copied >= 0;
}
}
