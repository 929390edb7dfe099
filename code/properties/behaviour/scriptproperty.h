#pragma once
//------------------------------------------------------------------------------
//  Properties::ScriptProperty: the on-action and can-action scripts that
//  level designers attach to an entity per kind of action.
//
//  So far: Actions::AttachActionScript. The property builds a sequence from
//  the action script "createdOnScript" and hands it, as a limited script
//  record for the action class "createdOnType" (with its charges and
//  target text), in a Message::NewActionScript to the behaviour script
//  manager's hook target entity; without a hook target the request is
//  logged and dropped. Message::NewActionScript is accepted and dropped.
//  The bindings read from "ScriptPreset", "ScriptOverride" and
//  "LimitedScript" and the messages that ask them follow with their
//  senders; until then "LimitedScript" is left as it is. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"

namespace Properties
{
class ScriptProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(ScriptProperty);

public:
    ScriptProperty();
    ~ScriptProperty() override;

    // Actions::AttachActionScript, Message::NewActionScript
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // "ScriptPreset", "ScriptOverride", "LimitedScript"
    void SetupDefaultAttributes() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::ScriptProperty);

namespace Attr
{
// a preset name of "_VEK_Preset"
extern const StringAttributeDefinition ScriptPreset;
// "type:action:scripts;" entries that override the preset
extern const StringAttributeDefinition ScriptOverride;
// "action:script:charges[:target];" entries of the limited scripts
extern const StringAttributeDefinition LimitedScript;
}
