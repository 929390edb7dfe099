#pragma once
//------------------------------------------------------------------------------
//  Actions::PrintOffText: a narrator line of an id, spoken by npcName (the
//  player character "Tobin" when empty), with follow-up actions (a
//  ";"-separated command text) run when the line has been spoken. Handed as
//  a message to the off-voice manager.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class PrintOffText : public VekAction
{
    FOUNDATION_DECLARE_CLASS(PrintOffText);
    MESSAGE_DECLARE_ID;

public:
    PrintOffText();
    ~PrintOffText() override;

    void Execute() override;
    void AssertValid() override;
    // "id" required; "npcName", "onFinishAction" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetTextId(const zString& s);
    // fatal while empty
    const zString& GetTextId() const;
    // not empty
    void SetNpcName(const zString& s);
    // not empty
    void SetOnFinishAction(const zString& s);
    const zString& GetOnFinishAction() const;
    // the speaker; an empty name becomes the player character's, "Tobin"
    const zString& GetNpcName();

private:
    zString id;
    zString npcName;
    zString onFinishAction;
};
}
FOUNDATION_REGISTER_CLASS(Actions::PrintOffText);
