/*
 * Writes a gate scene object and its physics file on top of the base fixture, then turns table
 * rows into live entities. SetUp has to run first, since the rows from Gate name what it puts in
 * place. Make adds a row and passes its index to MakeOnRow, which builds the entity from the
 * fixture's table, factory and entity manager. A counter attached to an entity's dispatcher
 * tallies from then on.
 */
#include "propertyworld.h"

#include <filesystem>
#include <string>

#include "message/updatetransform.h"

FOUNDATION_IMPLEMENT_CLASS(propertytest::NoticeCounter, "propertytest::NoticeCounter", Message::Port);

namespace propertytest
{
void NoticeCounter::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::UpdateTransform::Id);
}

void NoticeCounter::HandleMessage(Message::Msg*)
{
    // Counts without looking at the message, so a second id registered above would be counted too.
    this->notices++;
}

void PropertyWorldTest::SetUp()
{
    enventitytest::EnvWorldTest::SetUp();
    // Given no options, copy_file throws if the target already exists.
    std::filesystem::copy_file(std::string(BRINHOLT_DATA_DIR "/export/physics/gate.xml"),
                               this->physicsDir + "/scenery/gate.xml");
    // the pieces stand where the composite's bodies start, as in the sample's gate
    std::string gate = "new ztransformnode model\nsel model\n";
    for (const char* state : {"closed", "opening", "open"})
    {
        // The state stays selected, so the attributes below land on it and the pieces become its
        // children, as in model/closed/left.
        gate += std::string("new ztransformnode ") + state + "\nsel " + state + "\n.setboolattr ysStateObject true\n";
        // as the sample's gate: shut, it opens through "opening", which creaks for 1.5 s
        if (std::string(state) == "closed")
        {
            gate += ".setstringattr ysTransitions opening>open\n";
        }
        else if (std::string(state) == "opening")
        {
            gate += ".setstringattr ysSound gate_creak\n.setfloatattr ysTransitionTime 1.5\n";
        }
        for (const char* piece : {"left", "right", "latch"})
        {
            // Without the step back up, "right" would nest under "left".
            gate += std::string("new ztransformnode ") + piece + "\nsel " + piece +
                    "\n.setlocalbox 0 0 0 0.2 0.2 0.2\nsel ..\n";
        }
        gate += "sel ..\n";
    }
    gate += "sel ..\n";
    this->WriteObject("scenery/gate", gate);
}

Game::Entity* PropertyWorldTest::Make(const enventitytest::Row& row, std::initializer_list<const char*> properties)
{
    return this->MakeOnRow(this->AddRow(row), properties);
}

Game::Entity* PropertyWorldTest::MakeOnRow(int rowIndex, std::initializer_list<const char*> properties)
{
    Ptr<Game::Entity> entity = this->factory->CreateEntity("Entity");
    entity->SetCategory("_Environment");
    entity->SetAttrTable(this->table);
    entity->SetAttrTableRowIndex(rowIndex);
    entity->SetDispatcher(this->factory->CreateDispatcher());
    entity->SetEntityPool(Game::Entity::LivePool);
    for (const char* name : properties)
    {
        entity->AttachProperty(this->factory->CreateProperty(name));
    }
    // Attached last, with row, dispatcher and properties in place. The local Ptr ends on return,
    // so the raw pointer handed out relies on the manager's hold.
    this->entities->AttachEntity(entity);
    return entity;
}

NoticeCounter* PropertyWorldTest::CountNotices(Game::Entity* entity)
{
    Ptr<NoticeCounter> counter = NoticeCounter::Create();
    entity->GetDispatcher()->AttachPort(counter);
    return counter;
}

enventitytest::Row PropertyWorldTest::Gate(const matrix44& place)
{
    enventitytest::Row row{"gate", "scenery/gate", "", place};
    row.physics = "scenery/gate";
    return row;
}

enventitytest::Row PropertyWorldTest::Crate(const matrix44& place)
{
    enventitytest::Row row{"crate_1", "scenery/crate", "", place};
    row.physics = "scenery/crate";
    return row;
}
}
