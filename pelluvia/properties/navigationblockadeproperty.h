#pragma once
//------------------------------------------------------------------------------
//  Properties::NavigationBlockadeProperty: makes the entity a region that
//  path searches avoid while it is active.
//
//  The entity's "BlockadeShape" names the shape: "box" or "sphere", exactly;
//  anything else gives no blockade, and the property then ignores the
//  actions. The blockade takes the entity's "Transform" at start and
//  "BlockadeIsActive" as its active flag; Actions::ActivateBlockade and
//  Actions::DeactivateBlockade switch it, and saving writes the flag back.
//  Without a blockade saving leaves "BlockadeIsActive" as it was loaded.
//
//  Live and sleeping pools. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/property.h"

namespace Navigation
{
class Blockade;
}

namespace Properties
{
class NavigationBlockadeProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(NavigationBlockadeProperty);

public:
    NavigationBlockadeProperty();
    ~NavigationBlockadeProperty() override;

    // the two blockade actions, then the property's
    void SetupAcceptedMessages() override;
    // the blockade actions switch the blockade; nothing is passed on
    void HandleMessage(Message::Msg* msg) override;
    // takes the blockade out of the navigation server, then the property's
    void OnDeactivate() override;
    // makes, places and registers the blockade, then the property's
    void OnStart() override;
    // writes "BlockadeIsActive" when there is a blockade, then the property's
    void OnSave() override;

    // the blockade, null without one
    Navigation::Blockade* GetBlockade() const;

private:
    void SetBlockadeActive(bool active);

    Ptr<Navigation::Blockade> blockade;
};

//------------------------------------------------------------------------------
inline Navigation::Blockade* NavigationBlockadeProperty::GetBlockade() const
{
    return this->blockade.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Properties::NavigationBlockadeProperty);
