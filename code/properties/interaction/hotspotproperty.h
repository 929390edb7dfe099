#pragma once
//------------------------------------------------------------------------------
//  Properties::HotspotProperty: where the player can interact. As far as it
//  exists yet it keeps whether its entity's hotspot may light up: the show
//  flag, which the mouse-cursor manager's global switch writes directly and
//  Actions::ActivateHotspotForEntity sets together with the entity's
//  "ShowHotspot" attribute (which is saved with the entity). The glow itself
//  comes with the hotspot display. The safe's hotspot ("Tresor") tells the
//  safe minigame, as it is activated, whether the safe's door is open: the
//  minigame keeps nothing in a saved game.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"

namespace Properties
{
class HotspotProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(HotspotProperty);

public:
    HotspotProperty();
    ~HotspotProperty() override;

    // Actions::ActivateHotspotForEntity, then the base's
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // the base's; on the safe ("Tresor") also the safe minigame's door-open flag, from whether
    // its "State" contains "Open", when there is a minigame
    void OnActivate() override;

    // this entity's hotspot may light up; true at first
    void SetShowHotspot(bool b);
    bool GetShowHotspot() const;

private:
    bool showHotspot;
};

//------------------------------------------------------------------------------
inline void HotspotProperty::SetShowHotspot(bool b)
{
    this->showHotspot = b;
}

inline bool HotspotProperty::GetShowHotspot() const
{
    return this->showHotspot;
}
}
FOUNDATION_REGISTER_CLASS(Properties::HotspotProperty);

namespace Attr
{
// the entity's hotspot may light up (set by the story)
extern const BoolAttributeDefinition ShowHotspot;
// where over the entity its hotspot shows, from its position
extern const Vector3AttributeDefinition HotspotOffset;
}
