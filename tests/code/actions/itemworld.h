#pragma once
// The entity tests' small world for the item and interaction actions: the game's inventory and
// off-voice managers, a factory that makes bare entities from template rows, a console that
// keeps its lines and an engine log that keeps its messages; items that note what they hear.
#include <string>
#include <vector>

#include "gameworld.h"
#include "itemtestclasses.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/story/vekoffmanager.h"
#include "recordingconsole.h"
#include "story/actionreader.h"

namespace itemtest
{
class ItemWorldTest : public gametest::GameWorldTest
{
protected:
    using Strings = std::vector<std::string>;

    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->ks->SetLogHandler(&this->messageLog);
        this->console = new gametest::RecordingConsole;
        this->off = Managers::VekOffManager::Create();
        this->inventory = Managers::VekInventoryManager::Create();
        // started as in a game, so that it has its bar and examine window
        this->inventory->OnActivate();
        this->inventory->OnStart();
        this->factory = TemplateFactory::Create();
        this->factory->heard = &this->heard;
    }
    void TearDown() override
    {
        this->factory = 0;
        // the bar holds the manager until it is let go
        if (this->inventory->IsActive())
        {
            this->inventory->OnDeactivate();
        }
        this->inventory = 0;
        this->off = 0;
        this->console = 0;
        gametest::GameWorldTest::TearDown();
    }

    // an attached entity of the category on a new row with the name (and id), with the properties
    Ptr<Game::Entity> Entity(const char* category, const char* name, const char* id,
                             const std::vector<Game::Property*>& props = {})
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        if (*id)
        {
            attrs.Append(Attr::Attribute(Attr::Id, zString(id)));
        }
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs(category, attrs);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity(category, entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        for (Game::Property* prop : props)
        {
            entity->AttachProperty(prop);
        }
        this->entityManager->AttachEntity(entity);
        return entity;
    }
    // an item of the name (and template id) that notes the actions of the ids it hears
    Ptr<Game::Entity> Item(const char* name, const char* id, std::vector<const Message::Id*> ids,
                           const char* label = "")
    {
        return this->Entity("Item", name, id, {ItemProperty::Make(&this->heard, std::move(ids), label)});
    }
    // an entity of the name in the marker category, which has no item attributes
    Ptr<Game::Entity> Marker(const char* name) { return this->Entity("Marker", name, ""); }
    // the action's token text
    static std::string Saved(Actions::Action* action)
    {
        Story::ActionReader writer;
        action->Write(writer);
        return writer.GetText().Get();
    }

    // the action of the command text is saved as the tokens, and read back saved alike
    void ExpectSaved(const char* cmd, const char* saved)
    {
        Ptr<Actions::Action> action = this->MakeAction(cmd);
        ASSERT_TRUE(action.isvalid());
        EXPECT_EQ(saved, Saved(action));
        Ptr<Actions::Action> read = this->RoundTrip(action);
        ASSERT_TRUE(read.isvalid());
        EXPECT_EQ(saved, Saved(read));
    }

    MessageLog messageLog;
    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::VekOffManager> off;
    Ptr<Managers::VekInventoryManager> inventory;
    Ptr<TemplateFactory> factory;
    Strings heard;
};
}
