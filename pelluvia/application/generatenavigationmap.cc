#include "application/generatenavigationmap.h"

#include <cmath>
#include <cstdio>

#include "application/app.h"
#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "file/zfileserver2.h"
#include "game/server.h"
#include "graphics/server.h"
#include "input2/inputserver.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "loader/entityloader.h"
#include "loader/environmentloader.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/enventitymanager.h"
#include "managers/focusmanager.h"
#include "managers/savegamemanager.h"
#include "managers/setupmanager.h"
#include "managers/timemanager.h"
#include "navigation/map.h"
#include "particle/zparticleserver2.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/meshshape.h"
#include "physics/server.h"
#include "ui/progressbarwindow.h"
#include "util/navigationmaptool.h"

FOUNDATION_IMPLEMENT_CLASS(Application::GenerateNavigationMap, "Application::GenerateNavigationMap",
                           Application::StateHandler);

namespace Application
{
const char* const GenerateNavigationMap::WorkProfileName = "navmapgen";
const char* const GenerateNavigationMap::ProgressResourceName = "gui/progressbar";

namespace
{
// the tool's progress (0..1) is shown in these steps
const int ProgressSteps = 1000;

// one tuning option of the command line and the settings field it sets
struct TuningOption
{
    const char* name;
    float Util::NavMapSettings::*floatField;
    int Util::NavMapSettings::*intField;
};

const TuningOption TuningOptions[] = {
    {"-rayCheckStepSize", &Util::NavMapSettings::stepSize, nullptr},
    {"-sphereCheckRadius", &Util::NavMapSettings::radius, nullptr},
    {"-sphereGroundClearance", &Util::NavMapSettings::groundClearance, nullptr},
    {"-maxNodeSlope", &Util::NavMapSettings::maxNodeSlope, nullptr},
    {"-maxConnectSlope", &Util::NavMapSettings::maxConnectSlope, nullptr},
    {"-minNodeCount", nullptr, &Util::NavMapSettings::minNodeCount},
    {"-numReduceSteps", nullptr, &Util::NavMapSettings::numReduceSteps},
};

// reads one option into settings; an absent option (or one without a value after it)
// leaves the field as it is
void ReadOption(const zCmdLineArgs& args, const TuningOption& option, Util::NavMapSettings& settings)
{
    if (option.floatField)
    {
        settings.*option.floatField = args.GetFloatArg(option.name, settings.*option.floatField);
    }
    else
    {
        settings.*option.intField = args.GetIntArg(option.name, settings.*option.intField);
    }
}

// the link distance follows the step size: it reaches a node's diagonal neighbours with
// a margin
void DeriveLinkDistance(Util::NavMapSettings& settings)
{
    settings.maxLinkDist = std::sqrt(2.0f) * settings.stepSize * 1.1f;
}
}

//------------------------------------------------------------------------------
GenerateNavigationMap::GenerateNavigationMap() :
    finished(false),
    mapWritten(false),
    exitState("Exit")
{
}

GenerateNavigationMap::~GenerateNavigationMap() = default;

//------------------------------------------------------------------------------
//  Each option is checked on its own against the defaults, so the log names
//  the option the developer typed wrongly rather than a settings field.
//------------------------------------------------------------------------------
bool GenerateNavigationMap::ReadSettings(const zCmdLineArgs& args, Util::NavMapSettings& settings)
{
    settings = Util::NavMapSettings();
    bool ok = true;
    for (const TuningOption& option : TuningOptions)
    {
        Util::NavMapSettings alone;
        ReadOption(args, option, alone);
        DeriveLinkDistance(alone);
        if (!Util::NavigationMapTool::CheckSettings(alone))
        {
            LogPrintf("GenerateNavigationMap: option '%s' has a value out of the generation tool's limits: '%s'\n",
                      option.name, args.GetStringArg(option.name, zString()).Get());
            ok = false;
        }
        ReadOption(args, option, settings);
    }
    DeriveLinkDistance(settings);
    return ok;
}

zString GenerateNavigationMap::WorkMapFileName(const zString& levelName)
{
    zString path("proj:work/navigation/");
    path.Append(levelName);
    path.Append(".map");
    return path;
}

Util::NavigationMapTool* GenerateNavigationMap::GetTool() const
{
    return this->tool.get_unsafe();
}

//------------------------------------------------------------------------------
void GenerateNavigationMap::OnStateEnter(const zString& /*prevState*/)
{
    this->finished = false;
    this->mapWritten = false;
    this->failure = zString();
    this->tool = 0;

    Managers::TimeManager::Instance()->Reset();
    Managers::TimeManager::Instance()->Update();
    zParticleServer2::Instance()->Open();

    this->envEntityManager = Managers::EnvEntityManager::Create();
    Game::Server::Instance()->AttachManager(this->envEntityManager);

    // the level's static environment only: no game entity joins the physics world
    Loader::Server* loaderServer = Loader::Server::Instance();
    loaderServer->RemoveAllLoaders();
    loaderServer->AttachLoader(Loader::EnvironmentLoader::Create());

    this->StartWorkGame();

    Graphics::Server::Instance()->Trigger();
    if (Input2::InputServer::HasInstance() && Input2::InputServer::Instance()->IsOpen())
    {
        Input2::InputServer::Instance()->Reset();
    }
    Managers::FocusManager::Instance()->OnFrame();

    this->progressWindow = UI::ProgressBarWindow::Create();
    this->progressWindow->SetResourceName(ProgressResourceName);
    this->progressWindow->Open();
}

//------------------------------------------------------------------------------
//  A new game replaces the profile's current game database. The loader
//  server's profile is the player's, so for the length of the call it goes
//  by the work profile's name: the database copy lands in a folder of its
//  own and the player's game and saves keep every byte. The open database
//  stays the work copy until the next state opens its own.
//------------------------------------------------------------------------------
void GenerateNavigationMap::StartWorkGame()
{
    Loader::UserProfile* profile = Loader::Server::Instance()->GetUserProfile();
    Managers::SaveGameManager* saveGameManager = Managers::SaveGameManager::Instance();
    const zString playerProfileName = profile->GetName();
    const zString startLevelOverride = saveGameManager->GetStartLevelOverride();

    profile->SetName(WorkProfileName);
    saveGameManager->SetStartLevelOverride(this->levelName);
    saveGameManager->NewGame();
    saveGameManager->SetStartLevelOverride(startLevelOverride);
    profile->SetName(playerProfileName);
}

//------------------------------------------------------------------------------
void GenerateNavigationMap::OnLoadAfter()
{
    this->AttachNoGoArea();

    Util::NavMapSettings settings;
    if (!ReadSettings(App::Instance()->GetCmdLineArgs(), settings))
    {
        zString why;
        why.Format("no navigation map generated for level '%s'", this->levelName.Get());
        this->Refuse(why);
        return;
    }
    this->tool = Util::NavigationMapTool::Create();
    if (!this->tool->Setup(settings))
    {
        this->tool = 0;
        this->Refuse("the generation tool refused its settings");
    }
}

//------------------------------------------------------------------------------
void GenerateNavigationMap::AttachNoGoArea()
{
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName("_Instance_Levels");
    reader->AddFilterAttribute(Attr::Attribute(Attr::Id, Managers::SetupManager::Instance()->GetCurrentLevel()));
    if (!reader->Open())
    {
        return;
    }
    // a level table without the column has no no-go areas
    if (reader->GetNumRows() > 0 && reader->HasAttr(Attr::NoGoArea))
    {
        reader->SetToRow(0);
        const zString& meshName = reader->GetString(Attr::NoGoArea);
        if (meshName.IsValid())
        {
            Physics::Server* physicsServer = Physics::Server::Instance();
            Ptr<Physics::MeshShape> shape = physicsServer->CreateMeshShape(
                matrix44(), Physics::MaterialTable::StringToMaterial("NoGoArea"), meshName, 0);
            if (shape.isvalid())
            {
                if (reader->HasAttr(Attr::NoGoAreaTransform))
                {
                    shape->SetTransform(reader->GetMatrix44(Attr::NoGoAreaTransform));
                }
                physicsServer->GetLevel()->AttachShape(shape);
            }
        }
    }
    reader->Close();
}

//------------------------------------------------------------------------------
zString GenerateNavigationMap::OnFrame()
{
    Managers::TimeManager::Instance()->Update();
    const bool windowRunning = Graphics::Server::Instance()->Trigger();

    // refused tuning options: nothing to generate
    if (!this->tool.isvalid())
    {
        return this->exitState;
    }

    // a closed window ends generation before another slice, so it never writes a map
    if (windowRunning && !this->finished)
    {
        this->finished = this->tool->Step();
        if (this->finished)
        {
            this->mapWritten = this->WriteMap();
        }
    }

    this->UpdateProgressWindow();

    if (this->tool->GetStatusText() == "Finished" || !windowRunning)
    {
        return this->exitState;
    }
    zKernelServer::Instance()->Trigger();
    return this->GetName();
}

//------------------------------------------------------------------------------
//  The map is written to the project's work folder first and only a map that
//  was written whole is copied over the exported one the game loads. A map
//  without nodes or one that failed its check would replace a good map with
//  one the game cannot walk on: neither file is touched then.
//------------------------------------------------------------------------------
bool GenerateNavigationMap::WriteMap()
{
    zFileServer2* fileServer = zFileServer2::Instance();
    const zString workFile = WorkMapFileName(this->levelName);
    zString exportFile("export:navigation/");
    exportFile.Append(this->levelName);
    exportFile.Append(".map");

    zString why;
    const Navigation::Map* navMap = this->tool->GetNavMap();
    if (navMap->IsEmpty())
    {
        why.Format("the navigation map of level '%s' has no nodes; '%s' and '%s' are kept", this->levelName.Get(),
                   workFile.Get(), exportFile.Get());
        return this->Refuse(why);
    }
    // the map logs the first rule it breaks
    if (!navMap->Validate())
    {
        why.Format("the navigation map of level '%s' failed its check; '%s' and '%s' are kept", this->levelName.Get(),
                   workFile.Get(), exportFile.Get());
        return this->Refuse(why);
    }
    fileServer->MakePath("proj:work/navigation");
    if (!navMap->Save(workFile))
    {
        why.Format("could not write the navigation map '%s'; nothing exported", workFile.Get());
        return this->Refuse(why);
    }
    if (!fileServer->MakePath("export:navigation"))
    {
        why.Format("cannot create the folder of '%s'; the map stays in '%s'", exportFile.Get(), workFile.Get());
        return this->Refuse(why);
    }
    if (!fileServer->CopyFile(workFile, exportFile))
    {
        why.Format("could not copy '%s' to '%s'", workFile.Get(), exportFile.Get());
        return this->Refuse(why);
    }
    return true;
}

//------------------------------------------------------------------------------
bool GenerateNavigationMap::Refuse(const zString& why)
{
    LogPrintf("GenerateNavigationMap: %s\n", why.Get());
    if (!this->failure.IsValid())
    {
        this->failure = why;
    }
    return false;
}

//------------------------------------------------------------------------------
void GenerateNavigationMap::UpdateProgressWindow()
{
    this->progressWindow->SetText(this->tool->GetStatusText());
    this->progressWindow->SetMaxProgress(ProgressSteps);
    const int progress = static_cast<int>(this->tool->GetProgress() * ProgressSteps);
    this->progressWindow->SetProgress(progress < ProgressSteps ? progress : ProgressSteps);
    this->progressWindow->Render();
}

//------------------------------------------------------------------------------
void GenerateNavigationMap::OnStateLeave(const zString& /*nextState*/)
{
    // A build runs the program for its maps: one line on the terminal says why it got none, as
    // the exit code tells it that it got none.
    if (!this->mapWritten)
    {
        const zString why = this->failure.IsValid() ? this->failure : zString("the window was closed first");
        fprintf(stderr, "GenerateNavigationMap: no navigation map written for level '%s': %s\n",
                this->levelName.Get(), why.Get());
    }
    if (this->progressWindow.isvalid())
    {
        if (this->progressWindow->IsOpen())
        {
            this->progressWindow->Close();
        }
        this->progressWindow = 0;
    }
    this->tool = 0;

    Managers::SetupManager::Instance()->CleanupWorld();

    Game::Server::Instance()->RemoveManager(this->envEntityManager);
    this->envEntityManager = 0;

    zParticleServer2::Instance()->Close();

    Loader::Server* loaderServer = Loader::Server::Instance();
    loaderServer->RemoveAllLoaders();
    loaderServer->AttachLoader(Loader::EntityLoader::Create());
    loaderServer->AttachLoader(Loader::EnvironmentLoader::Create());
}
}
