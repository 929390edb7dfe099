#pragma once
// The item tests' world with what the user interaction needs besides: the categories "NPC" and
// "ClickExit", the designers' "defaultactions" (Actions::DoPickUp, Actions::Talk, Actions::Look,
// in that order), the cursor table "_Template_MouseCursor" (brushes "cursor0" .. "cursor10", and
// "small0" .. for a display 800 pixels wide; the hot spot of row i is (i / 10, i / 20)), the
// tooltip columns on the items, the user-interaction, mouse-cursor, combine and player-character
// managers, and entities that offer the interactions they are given and note what they hear.
#include <string>
#include <utility>
#include <vector>

#include "attr/attrid.h"
#include "game/property.h"
#include "itemworld.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/player/vekpcmanager.h"

namespace interactiontest
{
// Answers Actions::Interact with one item per offer: the action of the command text (its entity
// the property's), on the right button when the offer says so. Notes every other message it
// hears as "<entity name>:<class>".
class OfferingProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(OfferingProperty);

public:
    struct Offer
    {
        std::string cmd;
        bool rightClick = false;
        bool executable = true;
    };
    static OfferingProperty* Make(std::vector<std::string>* heard, std::vector<Offer> offers,
                                  std::vector<Attr::AttrId> attrs);

    // the attributes it is given
    void SetupDefaultAttributes() override;
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;

    std::vector<std::string>* heard = nullptr;
    std::vector<Offer> offers;
    std::vector<Attr::AttrId> attrs;
};

class InteractionWorldTest : public itemtest::ItemWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override;
    void SetUp() override;
    void TearDown() override;

    // an entity of the category and name offering the interactions, with the attributes
    Ptr<Game::Entity> Offering(const char* category, const char* name,
                               std::vector<OfferingProperty::Offer> offers, std::vector<Attr::AttrId> attrs = {});
    // the console's lines since the last call
    Strings TakeLines();

    Ptr<Managers::UserInteraction> ui;
    Ptr<Managers::MouseCursorManager> cursor;
    Ptr<Managers::VekCombineManager> combine;
    Ptr<Managers::VekPcManager> pcManager;
};
}
