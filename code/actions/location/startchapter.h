#pragma once
//------------------------------------------------------------------------------
//  Actions::StartChapter: starts the chapter of the story that begins with
//  its level, through the save-game manager (which waits for the camera's
//  fade-out). The command text gives no level: a new action starts
//  "wendmoor_all", and only a saved action read back carries another.
//
//  Saves the level name after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class StartChapter : public VekAction
{
    FOUNDATION_DECLARE_CLASS(StartChapter);
    MESSAGE_DECLARE_ID;

public:
    // the level "wendmoor_all"
    StartChapter();
    ~StartChapter() override;

    // nothing for an empty level name
    void Execute() override;
    // no keys of its own
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetLevelName() const;

private:
    zString levelName;
};

//------------------------------------------------------------------------------
inline const zString& StartChapter::GetLevelName() const
{
    return this->levelName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::StartChapter);
