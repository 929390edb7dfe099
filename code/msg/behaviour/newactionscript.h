#pragma once
//------------------------------------------------------------------------------
//  Message::NewActionScript: hands an entity an on-action script attached at
//  run time (Actions::AttachActionScript, carried out by the attaching
//  entity's script property): the action class it is for and the limited
//  script record (script name, target text, charges, the sequence built
//  from the script). The script property accepts it; what the receiver does
//  with the record is its own.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "message/msg.h"
#include "story/action.h"
#include "util/zstring.h"

namespace Message
{
class NewActionScript : public Msg
{
    FOUNDATION_DECLARE_CLASS(NewActionScript);
    MESSAGE_DECLARE_ID;

public:
    // a limited on-action script: runs "charges" times (negative: without limit)
    struct Script
    {
        zString scriptName;
        zString target;   // the target text, may be empty
        int charges = 0;
        Ptr<Actions::Action> sequence;
    };

    // the action class name the script is for ("createdOnType")
    void SetScriptName(const zString& s);
    const zString& GetScriptName() const;
    void SetScript(const Script& s);
    const Script& GetScript() const;

private:
    zString scriptName;
    Script script;
};

//------------------------------------------------------------------------------
inline void NewActionScript::SetScriptName(const zString& s)
{
    this->scriptName = s;
}

inline const zString& NewActionScript::GetScriptName() const
{
    return this->scriptName;
}

inline void NewActionScript::SetScript(const Script& s)
{
    this->script = s;
}

inline const NewActionScript::Script& NewActionScript::GetScript() const
{
    return this->script;
}
}
FOUNDATION_REGISTER_CLASS(Message::NewActionScript);
