#pragma once
//------------------------------------------------------------------------------
//  Properties::VekLightProperty: a light of a level (the framework light) that
//  story actions switch on and off (Actions::SetActive) and that chooses its
//  own state at the first start of a game: its "Name" is the last piece of
//  its "_ID" (pieces separated by "|"); a light whose name begins with
//  "first_" starts on, any other starts off. "FirstRun" records that the
//  choice was made, and "Active" holds the switch, so that a loaded game
//  keeps its lights as they were saved.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "properties/lightproperty.h"

namespace Properties
{
class VekLightProperty : public LightProperty
{
    FOUNDATION_DECLARE_CLASS(VekLightProperty);

public:
    VekLightProperty();
    ~VekLightProperty() override;

    // Actions::SetActive, then the framework's
    void SetupAcceptedMessages() override;
    // Actions::SetActive switches the light and "Active"; the rest goes to the framework
    void HandleMessage(Message::Msg* msg) override;
    // the framework's, then "Name", "Active" and "FirstRun"
    void SetupDefaultAttributes() override;
    // the framework's, then the name from "_ID"
    void OnActivate() override;
    // the base's, then the first start's choice, or the saved switch
    void OnStart() override;

    // the last piece of an id split at "|" (empty pieces dropped); empty for an empty id
    static zString NameFromId(const zString& id);
    // a light of the name is on at the first start of a game: its name begins with "first_"
    static bool IsOnAtFirstStart(const zString& name);

private:
    void Switch(bool on);
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekLightProperty);

namespace Attr
{
// a light has made the choice of its first start
extern const BoolAttributeDefinition FirstRun;
}
