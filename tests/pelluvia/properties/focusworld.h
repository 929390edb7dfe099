#pragma once
// The environment query manager's world (envqueryworld.h) with a focus manager and an input time
// source of the test's own, and an attribute table holding the input and camera properties'
// columns, as a category's table would: the test's entities get rows of it.
#include <initializer_list>

#include "attr/attributetable.h"
#include "envqueryworld.h"
#include "game/inputtimesource.h"
#include "game/property.h"
#include "input2/inputevent.h"
#include "managers/focusmanager.h"
#include "properties/cameraproperty.h"
#include "properties/inputproperty.h"

namespace focustest
{
class FocusWorldTest : public envquerytest::EnvQueryWorldTest
{
protected:
    void SetUp() override
    {
        envquerytest::EnvQueryWorldTest::SetUp();
        this->inputTime = Game::InputTimeSource::Create();
        this->focus = Managers::FocusManager::Create();
        this->table = Attr::AttributeTable::Create();
        this->table->AddColumn(Attr::InputFocus);
        this->table->AddColumn(Attr::CameraFocus);
        this->table->AddColumn(Attr::FieldOfView);
    }
    // the test's own holders of entities go first
    void TearDown() override
    {
        this->focus->SetFocusEntity(nullptr);
        this->entities->RemoveAllEntities();
        this->focus = 0;
        this->inputTime = 0;
        this->table = 0;
        envquerytest::EnvQueryWorldTest::TearDown();
    }
    // a live entity of the category "Thing" on a row of its own, with the properties in order
    Game::Entity* MakeEntity(std::initializer_list<Game::Property*> properties)
    {
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("Thing");
        entity->SetAttrTable(this->table);
        entity->SetAttrTableRowIndex(this->table->AddRow());
        for (Game::Property* property : properties)
        {
            entity->AttachProperty(property);
        }
        this->entities->AttachEntity(entity);
        return entity;
    }
    // a key going down or up on the framework input
    void Key(int key, bool down = true)
    {
        Input2::InputEvent e;
        e.SetType(down ? Input2::InputEvent::KeyDown : Input2::InputEvent::KeyUp);
        e.SetKey(key);
        this->input->PutEvent(e);
    }

    Ptr<Game::InputTimeSource> inputTime;
    Ptr<Managers::FocusManager> focus;
    Ptr<Attr::AttributeTable> table;
};
}
