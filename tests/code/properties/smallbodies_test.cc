// The small physics properties and the waypoint property on the item tests' world: a collide
// object switched by the story says so once per change; a body that follows "Active"; a waypoint
// that joins its path on activation and stays listed when it is deactivated. The bodies' switches
// are counted by test doubles over the properties (this world has no physics level).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/item/setactivecollidestate.h"
#include "actions/trigger/setactive.h"
#include "itemworld.h"
#include "managers/player/waypointmanager.h"
#include "properties/collideobject/vekcollideobjectphysicsproperty.h"
#include "properties/location/clickphysicsproperty.h"
#include "properties/location/waypointproperty.h"

namespace smallbodiestest
{
// counts the switches and keeps the enabled flag as the framework does, without a body
template<class P> class Counted : public P
{
public:
    void EnablePhysics() override
    {
        this->enables++;
        Properties::AbstractPhysicsProperty::EnablePhysics();
    }
    void DisablePhysics() override
    {
        this->disables++;
        Properties::AbstractPhysicsProperty::DisablePhysics();
    }
    // as the factory makes a property: its accepted messages registered
    static Ptr<Counted> Made()
    {
        Ptr<Counted> p = new Counted;
        p->OnCreated();
        return p;
    }
    int enables = 0;
    int disables = 0;
};
using CountedCollider = Counted<Properties::VekCollideObjectPhysicsProperty>;
using CountedClicker = Counted<Properties::ClickPhysicsProperty>;
}

namespace
{
using smallbodiestest::CountedClicker;
using smallbodiestest::CountedCollider;

class SmallBodiesTest : public itemtest::ItemWorldTest
{
protected:
    // an attached entity of the category on a new row holding the attributes, with the property
    Ptr<Game::Entity> WithAttrs(const char* category, const zArray<Attr::Attribute>& attrs, Game::Property* prop)
    {
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs(category, attrs);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity(category, entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        entity->AttachProperty(prop);
        return entity;
    }
};

TEST_F(SmallBodiesTest, ACollideObjectSaysOncePerChangeAndNothingWhenTheStateMatches)
{
    Ptr<CountedCollider> collider = CountedCollider::Made();
    Ptr<Game::Entity> gate = this->Entity("Item", "Gate Leaf", "", {collider});
    collider->DisablePhysics();
    const int enabledBefore = collider->enables;   // the activation's
    const int before = collider->disables;
    this->console->lines.clear();
    const struct
    {
        bool on;
        const char* said;   // empty: nothing
    } rows[] = {
        {true, "The physics of being Gate Leaf has been enabled!"},
        {true, ""},
        {false, "The physics of being Gate Leaf has been disabled!"},
        {false, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.on);
        this->console->lines.clear();
        Ptr<Actions::SetActiveCollideState> action = Actions::SetActiveCollideState::Create();
        action->SetCollideActive(row.on);
        gate->HandleMessage(action);
        EXPECT_EQ(row.on, collider->IsEnabled());
        if (*row.said)
        {
            ASSERT_EQ(1u, this->console->lines.size());
            EXPECT_NE(std::string::npos, this->console->lines[0].find(row.said)) << this->console->lines[0];
        }
        else
        {
            EXPECT_TRUE(this->console->lines.empty());
        }
    }
    EXPECT_EQ(enabledBefore + 1, collider->enables) << "enabled once";
    EXPECT_EQ(before + 1, collider->disables) << "disabled once";
}

TEST_F(SmallBodiesTest, AClickBodyFollowsActiveAndAnEntityWithoutItIgnoresTheAction)
{
    Ptr<CountedClicker> without = CountedClicker::Made();
    Ptr<Game::Entity> plain = this->Entity("Item", "Plain", "", {without});
    const int enables = without->enables;
    const int disables = without->disables;
    Ptr<Actions::SetActive> off = Actions::SetActive::Create();
    off->SetStatus(false);
    plain->HandleMessage(off);
    EXPECT_EQ(enables, without->enables);
    EXPECT_EQ(disables, without->disables) << "no \"Active\": ignored";
    EXPECT_FALSE(plain->HasAttr(Attr::Active));

    Ptr<CountedClicker> clicker = CountedClicker::Made();
    zArray<Attr::Attribute> attrs;
    attrs.Append(Attr::Attribute(Attr::Name, zString("Lever")));
    attrs.Append(Attr::Attribute(Attr::Active, true));
    Ptr<Game::Entity> lever = this->WithAttrs("Item", attrs, clicker);
    this->entityManager->AttachEntity(lever);
    clicker->OnStart();
    EXPECT_TRUE(clicker->IsEnabled());
    lever->HandleMessage(off);
    EXPECT_FALSE(clicker->IsEnabled());
    EXPECT_FALSE(lever->GetBool(Attr::Active)) << "the state is kept in the attribute, and saved with it";
    Ptr<Actions::SetActive> on = Actions::SetActive::Create();
    on->SetStatus(true);
    lever->HandleMessage(on);
    EXPECT_TRUE(clicker->IsEnabled());
    EXPECT_TRUE(lever->GetBool(Attr::Active));
}

TEST_F(SmallBodiesTest, AWaypointJoinsItsPathAndStaysListedWhenDeactivated)
{
    Ptr<Managers::WaypointManager> waypoints = Managers::WaypointManager::Create();
    this->gameServer->AttachManager(waypoints);
    zArray<Attr::Attribute> attrs;
    attrs.Append(Attr::Attribute(Attr::Name, zString("Round 0")));
    attrs.Append(Attr::Attribute(Attr::WaypointPathName, zString("MaraRound")));
    Ptr<Game::Entity> point = this->WithAttrs("Marker", attrs, Properties::WaypointProperty::Create());
    EXPECT_EQ(-1, waypoints->GetNumWaypoints("MaraRound"));
    this->entityManager->AttachEntity(point);
    EXPECT_EQ(1, waypoints->GetNumWaypoints("MaraRound"));
    this->entityManager->RemoveEntity(point);
    EXPECT_EQ(1, waypoints->GetNumWaypoints("MaraRound")) << "the path keeps its shape";
    this->gameServer->RemoveManager(waypoints);
}
}
