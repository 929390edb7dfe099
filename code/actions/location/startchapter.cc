/*
 * Starts a story chapter by passing a level name to the save-game manager. The name comes from the
 * constructor or from a saved action, not from the command text.
 */
#include "actions/location/startchapter.h"

#include "managers/location/veksavegamemanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::StartChapter, "Actions::StartChapter", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::StartChapter);

namespace Actions
{
//------------------------------------------------------------------------------
StartChapter::StartChapter() :
    levelName("wendmoor_all")
{
}

StartChapter::~StartChapter()
{
}

//------------------------------------------------------------------------------
void StartChapter::ParseArgs(const Util::CmdLineArgs& args)
{
    VekAction::ParseArgs(args);
}

void StartChapter::Execute()
{
    // An empty name, possible after Read, makes the action do nothing.
    if (this->levelName.IsValid())
    {
        Managers::VekSaveGameManager::Instance()->StartChapter(this->levelName);
    }
}

//------------------------------------------------------------------------------
void StartChapter::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->levelName);
}

void StartChapter::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Replaces the constructor's level, even when the saved name is empty.
    this->levelName = reader.ReadString();
}
}
