#include "properties/behaviour/scriptproperty.h"

#include "actions/script/attachactionscript.h"
#include "actions/sequenceaction.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "msg/behaviour/newactionscript.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ScriptProperty, "Properties::ScriptProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition ScriptPreset("ScriptPreset", ReadWrite, zString());
const StringAttributeDefinition ScriptOverride("ScriptOverride", ReadWrite, zString());
const StringAttributeDefinition LimitedScript("LimitedScript", ReadWrite, zString());
}

namespace Properties
{
ScriptProperty::ScriptProperty()
{
}

ScriptProperty::~ScriptProperty()
{
}

void ScriptProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::AttachActionScript::Id);
    this->RegisterMessage(Message::NewActionScript::Id);
    Game::Property::SetupAcceptedMessages();
}

void ScriptProperty::SetupDefaultAttributes()
{
    this->GetEntity()->AddAttr(Attr::ScriptPreset);
    this->GetEntity()->AddAttr(Attr::ScriptOverride);
    this->GetEntity()->AddAttr(Attr::LimitedScript);
    Game::Property::SetupDefaultAttributes();
}

//------------------------------------------------------------------------------
//  The hook target's handlers may drop it: it is held while it hears.
//------------------------------------------------------------------------------
void ScriptProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::AttachActionScript::Id))
    {
        Actions::AttachActionScript* attach = static_cast<Actions::AttachActionScript*>(msg);
        Managers::BehaviourScriptManager* scripts = Managers::BehaviourScriptManager::Instance();
        Ptr<Game::Entity> target = scripts->GetTargetEntity();
        if (!target.isvalid())
        {
            LogPrintf("Properties::ScriptProperty: '%s' attaches the script '%s' without a hook target; dropped\n",
                      this->GetEntity()->GetString(Attr::Name).Get(), attach->GetCreatedOnScript().Get());
            return;
        }
        Message::NewActionScript::Script record;
        record.scriptName = attach->GetCreatedOnScript();
        record.target = attach->GetCreatedOnTarget();
        record.charges = attach->GetCreatedOnCharges();
        record.sequence = scripts->CreateSequenceFromScripts(attach->GetCreatedOnScript()).get();
        Ptr<Message::NewActionScript> attached = Message::NewActionScript::Create();
        attached->SetScriptName(attach->GetCreatedOnType());
        attached->SetScript(record);
        target->HandleMessage(attached);
        return;
    }
    if (msg->CheckId(Message::NewActionScript::Id))
    {
        return;
    }
    Game::Property::HandleMessage(msg);
}
}
