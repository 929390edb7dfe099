/*
 * Asks the save-game manager for a save under one fixed name each time it is executed, after its
 * own validity check, and keeps no state of its own between runs.
 */
#include "actions/savegame/autosavegame.h"

#include "managers/location/veksavegamemanager.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::AutosaveGame, "Actions::AutosaveGame", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::AutosaveGame);

namespace Actions
{
//------------------------------------------------------------------------------
AutosaveGame::AutosaveGame()
{
}

AutosaveGame::~AutosaveGame()
{
}

//------------------------------------------------------------------------------
void AutosaveGame::Execute()
{
    this->AssertValid();
    Managers::VekSaveGameManager::Instance()->AutoSave("AutoSave");
}
}
