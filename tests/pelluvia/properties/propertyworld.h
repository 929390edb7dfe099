#pragma once
// Entities with the placement, graphics and physics properties in a level being built: the
// environment-entity manager's fixture (graphics and physics levels, the "_Environment" rows,
// a game time source), whose rows here become entities of any properties the test names.
//
// Besides the fixture's scene objects: "scenery/gate", a state object of the states "closed",
// "opening" and "open" (each a node with the pieces "left", "right" and "latch") over the
// sample gate's composite file ("physics:scenery/gate.xml"); as the sample's, "closed" opens
// through "opening" ("ysTransitions" "opening>open"), which lasts 1.5 s and sounds "gate_creak".
#include <initializer_list>

#include "foundation/ptr.h"
#include "game/entity.h"
#include "graphics/entity.h"
#include "message/port.h"
#include "pelluvia/managers/envworldfixture.h"
#include "propertyqueries.h"
#include "util/zarray.h"

namespace propertytest
{
// counts the UpdateTransform notices its entity handles
class NoticeCounter : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(NoticeCounter);

public:
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;

    int notices = 0;
};

class PropertyWorldTest : public enventitytest::EnvWorldTest
{
protected:
    void SetUp() override;

    // an entity of the category "_Environment" on a new row, with the properties (class names
    // without "Properties::") attached in order, attached to the entity manager
    Game::Entity* Make(const enventitytest::Row& row, std::initializer_list<const char*> properties);
    // the same on a row of the table already filled in
    Game::Entity* MakeOnRow(int rowIndex, std::initializer_list<const char*> properties);
    // a counter of the entity's notices, from now on
    NoticeCounter* CountNotices(Game::Entity* entity);
    // the gate row at place
    static enventitytest::Row Gate(const matrix44& place);
    // a crate row at place: the fixture's "scenery/crate", its composite as "Physics"
    static enventitytest::Row Crate(const matrix44& place);
};
}
