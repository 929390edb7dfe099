#pragma once
//------------------------------------------------------------------------------
//  Actions::OnScript: runs named action scripts of the behaviour-script
//  manager at once ("scriptNames", names joined by ","), each action once,
//  in order. While they run, the manager's hook user and hook target are
//  this action's (its empty defaults included); afterwards the previous ones
//  are back. An action a script posts to run over frames runs after that.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/script/scripthookaction.h"

namespace Actions
{
class OnScript : public ScriptHookAction
{
    FOUNDATION_DECLARE_CLASS(OnScript);
    MESSAGE_DECLARE_ID;

public:
    OnScript();
    ~OnScript() override;

    void Execute() override;
    // "scriptNames" required and not empty; then the hook's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // "No srcipt names specified!" without names
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetScriptNames(const zString& s);
    const zString& GetScriptNames() const;

private:
    zString scriptNames;
};

//------------------------------------------------------------------------------
inline const zString& OnScript::GetScriptNames() const
{
    return this->scriptNames;
}
}
FOUNDATION_REGISTER_CLASS(Actions::OnScript);
