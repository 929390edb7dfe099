#pragma once
// The managers of the story's scripts, counters and timers, the pick-ups' animation scripts and the
// story's action manager (which the garden's path trigger rings the bell with), attached to the game
// as the game state attaches them, for the fixtures whose tests walk the garden.
#include "game/server.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/story/actionmanager.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vektimermanager.h"

namespace uitest
{
struct StoryManagers
{
    void Attach(Game::Server* game)
    {
        this->scripts = Managers::BehaviourScriptManager::Create();
        game->AttachManager(this->scripts);
        this->counters = Managers::CounterManager::Create();
        game->AttachManager(this->counters);
        this->timers = Managers::VekTimerManager::Create();
        game->AttachManager(this->timers);
        this->animScripts = Managers::VekAnimScriptManager::Create();
        game->AttachManager(this->animScripts);
        this->actions = Managers::ActionManager::Create();
        game->AttachManager(this->actions);
    }
    // before the game goes
    void Release()
    {
        this->actions = 0;
        this->animScripts = 0;
        this->timers = 0;
        this->counters = 0;
        this->scripts = 0;
    }

    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Managers::CounterManager> counters;
    Ptr<Managers::VekTimerManager> timers;
    Ptr<Managers::VekAnimScriptManager> animScripts;
    Ptr<Managers::ActionManager> actions;
};
}
