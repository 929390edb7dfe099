#pragma once
// The entity tests' small world with the cut-scene manager and what it works with: the time,
// timer and action managers, the behaviour scripts, a recording console, and a
// "_Template_CutScenes" of three movies: "intro" (a file that is not there), "bell" (noting "a" and
// "b" when it ends) and "logo" (the sample's logo movie, noting "logo"). The action script "GateScene" is an in-game cut-scene with Mara that ends
// on the clock at one second; "TobinScene" names Tobin and a nobody.
#include <string>
#include <vector>

#include "game/cutscene/cutscene.h"
#include "game/systemtimesource.h"
#include "gametestclasses.h"
#include "gameworld.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/story/actionmanager.h"
#include "managers/timemanager.h"
#include "managers/variables/vektimermanager.h"
#include "recordingconsole.h"

namespace cutscenetest
{
class CutsceneWorldTest : public gametest::GameWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("CREATE TABLE '_Template_CutScenes' ( \"Id\" TEXT, \"Name\" TEXT, \"FinishActions\" TEXT)");
        statements.push_back("INSERT INTO _Template_CutScenes VALUES ('intro', 'intro.mpg', '')");
        statements.push_back("INSERT INTO _Template_CutScenes VALUES ('bell', 'bell.mpg', "
                             "'TestNote label=a; ;TestNote label=b')");
        statements.push_back("INSERT INTO _Template_CutScenes VALUES ('logo', 'quorrel.mpg', 'TestNote label=logo')");
        statements.push_back("CREATE TABLE '_Scripts_ActionScripts' ( \"ScriptName\" TEXT,\"StatementRef\" BLOB,"
                             "\"StatementBlock\" BLOB)");
        statements.push_back("CREATE TABLE '_Scripts_Statements' ( \"StatementBlockGUID\" BLOB,"
                             "\"StatementGUID\" BLOB,\"StatementContent\" TEXT,\"StatementType\" TEXT)");
        Script(statements, "GateScene", "10",
               "AddToCutscene entities=Mara;TestNote label=opening;TestNote label=kept executeafter=true;"
               "CutsceneWaitForTimer time=1");
        Script(statements, "TobinScene", "20", "AddToCutscene entities=Tobin,Nobody;CutsceneWaitForTimer time=1");
    }
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        gametest::NoteAction::notes.clear();
        this->console = new gametest::RecordingConsole;
        this->systemTime = Game::SystemTimeSource::Create();
        this->time = Managers::TimeManager::Create();
        this->gameServer->AttachManager(this->time);
        this->time->AttachTimeSource(this->clock);
        this->globals = Managers::GlobalAttrsManager::Create();
        this->gameServer->AttachManager(this->globals);
        this->actions = Managers::ActionManager::Create();
        this->gameServer->AttachManager(this->actions);
        // the action manager's hidden entity, which the scripts it runs belong to
        this->Named("Stagehand")->SetCategory("ActionDummy");
        this->actions->OnStart();
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        this->timers = Managers::VekTimerManager::Create();
        this->cutscenes = Managers::VekCutsceneManager::Create();
        this->cutscenes->OnActivate();
        this->cutscenes->OnLoad();
    }
    void TearDown() override
    {
        this->cutscenes->OnDeactivate();
        this->cutscenes = 0;
        this->timers = 0;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        this->gameServer->RemoveManager(this->actions);
        this->gameServer->RemoveManager(this->globals);
        this->time->RemoveTimeSource(this->clock);
        this->gameServer->RemoveManager(this->time);
        this->actions = 0;
        this->globals = 0;
        this->time = 0;
        this->console = 0;
        this->systemTime = 0;
        gametest::NoteAction::notes.clear();
        gametest::GameWorldTest::TearDown();
    }
    // one frame of the cut-scene work: the clocks move on, the timers count, the action
    // manager triggers its actions, then the cut-scene manager's frame
    void Frame(double seconds = 0.1)
    {
        this->systemTime->Game::TimeSource::UpdateTime(seconds);
        this->clock->UpdateTime(seconds);
        this->timers->OnFrame();
        this->actions->OnFrame();
        this->cutscenes->OnFrame();
    }
    static std::vector<std::string> Notes()
    {
        std::vector<std::string> notes = gametest::NoteAction::notes;
        gametest::NoteAction::notes.clear();
        return notes;
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<Game::SystemTimeSource> systemTime;
    Ptr<Managers::TimeManager> time;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::ActionManager> actions;
    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Managers::VekTimerManager> timers;
    Ptr<Managers::VekCutsceneManager> cutscenes;

private:
    // an action script of one statement block; key makes its two GUIDs its own
    static void Script(std::vector<std::string>& statements, const char* name, const char* key, const char* texts)
    {
        const std::string ref = std::string("X'8E01000000000000000000000000") + key + "01'";
        const std::string block = std::string("X'8E01000000000000000000000000") + key + "00'";
        statements.push_back(std::string("INSERT INTO _Scripts_ActionScripts VALUES ('") + name + "', " + ref + ", " +
                             block + ")");
        statements.push_back("INSERT INTO _Scripts_Statements VALUES (" + block + ", " + ref + ", '" + texts +
                             "', 'Action')");
    }
};
}
