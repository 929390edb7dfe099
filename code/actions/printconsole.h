#pragma once
//------------------------------------------------------------------------------
//  Actions::PrintConsole: one line on the game console. Saved: the text (a
//  save made before it was kept reads back with none and prints an empty
//  line). Main thread only.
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
    // the base's part, then the text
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
