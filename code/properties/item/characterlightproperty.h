#pragma once
//------------------------------------------------------------------------------
//  Properties::CharacterLightProperty: a light that a character carries (a
//  lamp, a torch). It sits on the light item ("IsLight" true); its colour,
//  range, shadow and flicker come from the item's "_Template_LightSetup" row
//  (by "CorrespondingItemId"). Actions::ActivateCharLight hangs a point light
//  and the item's graphics on a hard point of the carrier, or takes both off
//  and shows the item in the inventory again. The carrier's "LightAttachment"
//  ("<resource>+Light+<hard point>") remembers it, so that a loaded game hands
//  the player character the lit lamp again.
//
//  An item without its row, a carrier name that finds no one or several, and
//  a carrier that shows no attachment are the level data's faults: logged,
//  and the request is ignored. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/property.h"
#include "util/lightflickerutil.h"
#include "util/zstring.h"

namespace Properties
{
class CharacterLightProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(CharacterLightProperty);

public:
    CharacterLightProperty();
    ~CharacterLightProperty() override;

    // the parent's, then Actions::ActivateCharLight
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the parent's, then the light attributes of an "IsLight" item
    void SetupDefaultAttributes() override;
    // the render list (flicker)
    void SetupCallbacks() override;
    // the item's "_Template_LightSetup" row; none: not a light
    void OnLoad() override;
    // the light the player character carried when the game was saved
    void OnStart() override;
    // the flicker
    void OnRender() override;

    bool IsLight() const;
    const zString& GetLightGraphicsResource() const;
    Game::Entity* GetCarrier() const;
    const Util::LightFlickerUtil& GetFlicker() const;

    // the hard point a carrier's "LightAttachment" names for the resource; empty when the text is
    // not "<resource>+Light+<hard point>[;...]"
    static zString HardpointOf(const zString& attachment, const zString& resource);

private:
    // the light and the item's graphics at the carrier's hard point
    void Attach(const zString& hardpoint);
    void Detach(const zString& hardpoint);
    // the carrier shows an attachment; logged when not
    bool CarrierHasAttachment();

    Util::LightFlickerUtil flicker;
    Ptr<Game::Entity> lightCarrierEntity;
    bool isLight;
    zString lightGraphicsResource;
};

//------------------------------------------------------------------------------
inline bool CharacterLightProperty::IsLight() const
{
    return this->isLight;
}

inline const zString& CharacterLightProperty::GetLightGraphicsResource() const
{
    return this->lightGraphicsResource;
}

inline Game::Entity* CharacterLightProperty::GetCarrier() const
{
    return this->lightCarrierEntity.get_unsafe();
}

inline const Util::LightFlickerUtil& CharacterLightProperty::GetFlicker() const
{
    return this->flicker;
}
}
FOUNDATION_REGISTER_CLASS(Properties::CharacterLightProperty);

namespace Attr
{
// the item is a carried light
extern const BoolAttributeDefinition IsLight;
// the "Id" of the light item a "_Template_LightSetup" row is for
extern const StringAttributeDefinition CorrespondingItemId;
// the graphics resource of the carried light
extern const StringAttributeDefinition LightGraphicRessource;
// a carrier's light: "<resource>+Light+<hard point>", empty for none
extern const StringAttributeDefinition LightAttachment;
}
