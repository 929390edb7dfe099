#pragma once
//------------------------------------------------------------------------------
//  Actions::PrintConsole: one line on the game console. The text is not
//  saved: an action read back prints an empty line.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class PrintConsole : public VekAction
{
    FOUNDATION_DECLARE_CLASS(PrintConsole);
    MESSAGE_DECLARE_ID;

public:
    PrintConsole();
    ~PrintConsole() override;

    void Execute() override;
    void AssertValid() override;
    // "msg" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's only: the text is not saved
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetMsg(const zString& s);
    const zString& GetMsg() const;

private:
    zString msg;
};
}
FOUNDATION_REGISTER_CLASS(Actions::PrintConsole);
