#pragma once
//------------------------------------------------------------------------------
//  Actions::DoStartDialog: asks the player character to start a dialog with
//  a speaker, as a message to the player character's entity. No property of
//  the game takes this message: a player's talk starts through the talk
//  interaction, and the behaviour property's list of messages has no dialog
//  start, so this one reaches no handler and the action only keeps story
//  rows that name it running. The speaker must still be a live entity (fatal otherwise), looked up before anything
//  else. Without a player character only a console line is written.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "game/entity.h"

namespace Actions
{
class DoStartDialog : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoStartDialog);
    MESSAGE_DECLARE_ID;

public:
    DoStartDialog();
    ~DoStartDialog() override;

    void Execute() override;
    void AssertValid() override;
    // "speaker" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the speaker's name; the entity is found anew when the action runs
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetSpeaker(const zString& s);
    const zString& GetSpeaker() const;
    // the speaker's entity, set when the action runs; null before
    Game::Entity* GetSpeakerEntity() const;

private:
    zString speaker;
    Ptr<Game::Entity> speakerEntity;
};
}
FOUNDATION_REGISTER_CLASS(Actions::DoStartDialog);
