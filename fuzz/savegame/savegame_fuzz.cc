// Save games: the input is a save file of a profile; loading it checks it, copies it over the
// current game and opens it (its attribute catalogue and every table's layout are read), and
// every table of an opened save is then read whole, as the category manager and the loaders
// read them. A save that is damaged, no database, or edited with cells of the wrong type must
// be refused with a logged reason, never stop the program.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzzinput.h"

#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/server.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "loader/userprofile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // the kernel of the previous input: a save that loads or is refused leaves nothing in it
    // (the database server is given back below); a stop makes it anew
    fuzz::Engine engine(fuzz::Engine::Shared);
    zFileServer2* fileServer = zFileServer2::Instance();
    fileServer->SetAssign("user", fuzz::Folder().c_str());
    Loader::UserProfile::SetApplicationNames("Fuzz", "Saves");
    Ptr<Loader::UserProfile> profile = Loader::UserProfile::Create();
    profile->SetName("default");
    fileServer->MakePath(profile->GetSaveGameDirectory());
    const std::string save = fileServer->ManglePath(profile->GetSaveGamePath("input")).Get();
    // moved, not copied, into the save folder: a copy would sync a whole save to disk each time
    const std::string written = fuzz::WriteInput(data, size, "input");
    if (0 != rename(written.c_str(), save.c_str()))
    {
        perror("fuzz: cannot move the input into the save folder");
        abort();
    }
    Ptr<Db2::Server> server = Db2::Server::Create();
    int result = fuzz::Run([&] {
        if (server->LoadGame(profile, "input"))
        {
            Db2::Database* db = server->GetDatabase();
            for (int i = 0; i < db->GetNumTables(); i++)
            {
                Ptr<Db2::Dataset> dataset = db->GetTableAt(i)->CreateDataset();
                dataset->AddAllTableColumns();
                dataset->PerformQuery(false);
                fuzz::Consume(&dataset, sizeof(dataset));
            }
            server->CloseDatabase();
        }
    });
    if (server->IsOpen())
    {
        server->CloseDatabase();
    }
    server = 0;
    return result;
}
