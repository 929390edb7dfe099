#pragma once
// The entity tests' small world with what the game actions need besides: a game clock the test
// advances, and the engine log captured.
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "game/gametimesource.h"
#include "story/action.h"
#include "story/actionreader.h"
#include "pelluvia/managers/entityworld.h"
#include "support/capturinglog.h"

namespace gametest
{
class GameWorldTest : public entityworld::EntityWorldTest
{
protected:
    void SetUp() override
    {
        entityworld::EntityWorldTest::SetUp();
        this->ks->SetLogHandler(&this->engineLog);
        this->clock = Game::GameTimeSource::Create();
        // the cottage's oil can and letter; loading also lets the category find entities by GUID
        this->LoadLevel("cottage");
    }
    void TearDown() override
    {
        this->clock = nullptr;
        entityworld::EntityWorldTest::TearDown();
    }

    // an attached entity of the name with a GUID of its own (saved actions name it by that),
    // with the properties
    Ptr<Game::Entity> Named(const char* name, const std::vector<Game::Property*>& props = {})
    {
        // given with the new row, so that the category's lookup by GUID finds the entity
        zGuid guid;
        guid.Generate();
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Guid, guid));
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Item", attrs);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity("Item", entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        for (Game::Property* prop : props)
        {
            entity->AttachProperty(prop);
        }
        this->entityManager->AttachEntity(entity);
        return entity;
    }
    static std::string GuidOf(Game::Entity* entity) { return entity->GetGuid(Attr::Guid).AsString().Get(); }

    // the action of the command text (none is a test failure)
    static Ptr<Actions::Action> MakeAction(const char* cmd)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd);
        EXPECT_TRUE(action.isvalid()) << cmd;
        return action;
    }
    // the action written and read back
    static Ptr<Actions::Action> RoundTrip(Actions::Action* action)
    {
        Story::ActionReader writer;
        action->Write(writer);
        Story::ActionReader reader;
        reader.SetText(writer.GetText());
        Ptr<Actions::Action> read = reader.ReadAction();
        EXPECT_TRUE(read.isvalid()) << reader.GetFailure().Get();
        return read;
    }

    // game time passes by the seconds
    void Advance(double seconds) { this->clock->UpdateTime(seconds); }

    testenv::CapturingLog engineLog;
    Ptr<Game::GameTimeSource> clock;
};
}
