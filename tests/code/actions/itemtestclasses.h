#pragma once
// What the item and interaction action tests put on their entities, in place of the game's item
// properties:
//
//   itemtest::ItemProperty   gives its entity the item attributes ("Inventory", "InventoryHide",
//                            "Full", "Combineable", "Visible", "ShowHotspot"), accepts the ids
//                            it is given and notes each action it hears as
//                            "<entity name>:<class> Visible=<0|1>" (the "Visible" its entity
//                            has while it hears it); an Actions::Interact it hears gets one
//                            choice labelled with its label, when it has one
//   itemtest::MessageLog     the engine log with its message output kept as well
//   itemtest::TemplateFactory  the factory manager with the entity tests' bare entities: an
//                            entity made from a template row gets one ItemProperty noting
//                            Message::SetTransform into heard
#include <string>
#include <vector>

#include "game/property.h"
#include "managers/factorymanager.h"
#include "support/capturinglog.h"

namespace itemtest
{
class ItemProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(ItemProperty);

public:
    static ItemProperty* Make(std::vector<std::string>* heard, std::vector<const Message::Id*> ids,
                              const char* label = "");

    void SetupDefaultAttributes() override;
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;

    std::vector<std::string>* heard = nullptr;
    std::vector<const Message::Id*> ids;
    std::string label;
};

class MessageLog : public testenv::CapturingLog
{
public:
    void Message(const char* msg, va_list args) override
    {
        char buf[8192];
        vsnprintf(buf, sizeof(buf), msg, args);
        this->messages.push_back(buf);
    }
    std::vector<std::string> messages;   // each message, in order
};

class TemplateFactory : public Managers::FactoryManager
{
    FOUNDATION_DECLARE_CLASS(TemplateFactory);

public:
    Game::Entity* CreateEntityByCategory(const zString& categoryName, Attr::AttributeTable* table, int row,
                                         int pool) const override;

    std::vector<std::string>* heard = nullptr;
};
}
