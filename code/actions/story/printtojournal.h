#pragma once
//------------------------------------------------------------------------------
//  Actions::PrintToJournal: adds the journal entry of an id, handed as a
//  message to the journal manager. (The id's getter is GetTextId: GetId is
//  the message's own.)
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class PrintToJournal : public VekAction
{
    FOUNDATION_DECLARE_CLASS(PrintToJournal);
    MESSAGE_DECLARE_ID;

public:
    PrintToJournal();
    ~PrintToJournal() override;

    void Execute() override;
    void AssertValid() override;
    // "id" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetId(const zString& s);
    // fatal while empty
    const zString& GetTextId() const;

private:
    zString id;
};
}
FOUNDATION_REGISTER_CLASS(Actions::PrintToJournal);
