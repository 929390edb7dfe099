#pragma once
//------------------------------------------------------------------------------
//  Properties::VekItemExamineProperty: a carried item can be examined.
//
//  - Actions::Interact: an item in the inventory ("Inventory" true) offers
//    "Examine" (Actions::ExamineItem).
//  - As it is activated, the item's "ExaminedLookAtText" and
//    "ExaminedTextSoundId" come from "_Template_LookAtTexts_Item" by its
//    "LookAtTextId" ("" when no row matches).
//  It declares the attributes the examine view reads: "Explored",
//  "ExplorationAngle", "OnExploredScript", "On3dOpeningScript",
//  "ExamineMinZoom", "ExamineMaxZoom", "StartRotationAngle", "StartZoom".
//  No state of its own. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"

namespace Properties
{
class VekItemExamineProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(VekItemExamineProperty);

public:
    VekItemExamineProperty();
    ~VekItemExamineProperty() override;

    // Actions::Interact, then the base's
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // the examine view's attributes
    void SetupDefaultAttributes() override;
    // the examined texts
    void OnActivate() override;
    void OnDeactivate() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekItemExamineProperty);

namespace Attr
{
// the examine view's: the turn after which the item counts as explored, the scripts run then
// and as it opens, the zoom range, and where it starts
extern const FloatAttributeDefinition ExplorationAngle;
extern const StringAttributeDefinition OnExploredScript;
extern const StringAttributeDefinition On3dOpeningScript;
extern const FloatAttributeDefinition ExamineMinZoom;
extern const FloatAttributeDefinition ExamineMaxZoom;
extern const Vector3AttributeDefinition StartRotationAngle;
extern const FloatAttributeDefinition StartZoom;
}
