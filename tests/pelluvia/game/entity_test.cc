/*
 * Checks how an entity drives its properties through activation, pool changes, callbacks and
 * removal, and how it reads and writes its attribute row. RecordingProperty objects write the
 * calls they get into a shared log; tests that compare it clear it after their setup, so just the
 * step under test counts, in exact order. The two property classes declared here misbehave on
 * purpose. After an expected death the tests go on with the same entities, so those calls must
 * leave them unchanged.
 */
#include "game/entity.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "pelluvia/managers/entityworld.h"
#include "message/movestop.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace entitytest
{
using Kind = Game::Property::CallbackType;

// A property that registers every callback kind but overrides none of them.
class ForgetfulProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(ForgetfulProperty);

public:
    void SetupCallbacks() override
    {
        // Relies on the kinds being numbered from 0 without gaps, so a kind added before
        // NumCallbackTypes is registered too.
        for (int kind = 0; kind < Game::Property::NumCallbackTypes; kind++)
        {
            this->GetEntity()->RegisterPropertyCallback(this, static_cast<Kind>(kind));
        }
    }
};

// A property that writes an attribute where it may only declare it.
class EagerProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(EagerProperty);

public:
    // Runs while the entity has its isInSetupDefaultAttrs flag set, which SetString asserts to be
    // clear.
    void SetupDefaultAttributes() override { this->GetEntity()->SetString(Attr::Name, "too early"); }
};

}

FOUNDATION_IMPLEMENT_CLASS(entitytest::ForgetfulProperty, "entitytest::ForgetfulProperty", Game::Property);
FOUNDATION_IMPLEMENT_CLASS(entitytest::EagerProperty, "entitytest::EagerProperty", Game::Property);

namespace
{
using namespace entitytest;
using namespace entityworld;

class EntityTest : public EntityWorldTest
{
protected:
    // an entity of "Item" without a row: it may go without being activated
    static Ptr<Game::Entity> Bare()
    {
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("Item");
        return entity;
    }
};

TEST_F(EntityTest, UniqueIdsCountUpAndAreNeverGivenAgain)
{
    Ptr<Game::Entity> first = this->AttachNew();
    int firstId = first->GetUniqueId();
    EXPECT_GE(firstId, 1);
    // Removal and the dropped pointer come before the next entity, so a scheme that handed freed
    // ids out again would show here. With a first id of 1 the second must be 2.
    this->entityManager->RemoveEntity(first);
    first = 0;
    Ptr<Game::Entity> second = this->AttachNew();
    EXPECT_EQ(firstId + 1, second->GetUniqueId());
}

TEST_F(EntityTest, AFreshEntityIsLiveInactiveAndHasNoRowYet)
{
    Ptr<Game::Entity> entity = Game::Entity::Create();
    EXPECT_TRUE(entity->IsLive());
    EXPECT_FALSE(entity->IsActive());
    // Row index -1 together with a null table means no row is bound; the dispatcher exists from
    // creation on.
    EXPECT_EQ(-1, entity->GetAttrTableRowIndex());
    EXPECT_EQ(nullptr, entity->GetAttrTable());
    EXPECT_NE(nullptr, entity->GetDispatcher());
}

TEST_F(EntityTest, ActivationMakesThePropertiesOfThePoolPortsAndBindsTheRowToTheEntity)
{
    RecordingProperty* both = RecordingProperty::Make("both", &this->log);
    RecordingProperty* live = RecordingProperty::Make("live", &this->log, Game::Entity::LivePool);
    both->RegisterMessage(Message::MoveStop::Id);
    // live listens for the same message as both, so its silence below comes from the pool and not
    // from a missing registration.
    live->RegisterMessage(Message::MoveStop::Id);
    Ptr<Game::Entity> entity = this->MakeEntity({both, live});
    // The pool is chosen before attaching because activation takes only the properties that belong
    // to it.
    entity->SetEntityPool(Game::Entity::SleepingPool);
    this->entityManager->AttachEntity(entity);

    EXPECT_TRUE(entity->IsActive());
    EXPECT_EQ(entity.get(), entity->GetAttrTable()->GetRowUserData(entity->GetAttrTableRowIndex()));
    EXPECT_TRUE(both->IsActive());
    EXPECT_FALSE(live->IsActive());
    EXPECT_TRUE(entity->GetDispatcher()->HasPort(both));
    EXPECT_FALSE(entity->GetDispatcher()->HasPort(live));

    // the property outside the pool gets neither messages nor the load, start and save calls
    this->log.clear();
    Ptr<Message::MoveStop> msg = Message::MoveStop::Create();
    entity->HandleMessage(msg);
    entity->OnLoad();
    entity->OnStart();
    entity->OnSave();
    EXPECT_EQ((CallLog{"both.Message::MoveStop", "both.load", "both.start", "both.save"}), this->log);
}

TEST_F(EntityTest, DeactivationRemovesThePropertiesLastFirstAndReleasesTheRow)
{
    RecordingProperty* a = RecordingProperty::Make("a", &this->log);
    RecordingProperty* b = RecordingProperty::Make("b", &this->log);
    // Removal empties the entity's property list, so this pointer keeps the property alive for the
    // HasEntity check.
    Ptr<RecordingProperty> keepA = a;
    Ptr<Game::Entity> entity = this->AttachNew({a, b});
    // Table and row are read now because removal resets both in the entity, to null and -1, and
    // the row's user data is checked afterwards.
    Attr::AttributeTable* table = entity->GetAttrTable();
    int row = entity->GetAttrTableRowIndex();
    this->log.clear();

    this->entityManager->RemoveEntity(entity);
    EXPECT_EQ((CallLog{"a.deactivate", "b.deactivate"}), this->log);
    EXPECT_TRUE(entity->GetProperties().IsEmpty());
    EXPECT_FALSE(keepA->HasEntity());
    EXPECT_EQ(nullptr, entity->GetAttrTable());
    EXPECT_EQ(-1, entity->GetAttrTableRowIndex());
    EXPECT_EQ(nullptr, table->GetRowUserData(row));
}

TEST_F(EntityTest, CallbacksRunInRegistrationOrderAndARepeatedRegistrationCountsOnce)
{
    RecordingProperty* a = RecordingProperty::Make("a", &this->log);
    RecordingProperty* b = RecordingProperty::Make("b", &this->log);
    a->liveCallbacks = {Game::Property::Render, Game::Property::Render};
    b->liveCallbacks = {Game::Property::Render};
    Ptr<Game::Entity> entity = this->MakeEntity({a, b});
    // b registers first although a was attached first
    b->name = "b";
    // This entry exists before activation, when a asks twice and b asks again. The list then holds
    // b, a: two entries from four requests, with b keeping its first place.
    entity->RegisterPropertyCallback(b, Game::Property::Render);
    this->entityManager->AttachEntity(entity);
    this->log.clear();

    entity->OnRender();
    EXPECT_EQ((CallLog{"b.render", "a.render"}), this->log);
    EXPECT_EQ(2, entity->GetPropertyCallbacks(Game::Property::Render).Size());
}

TEST_F(EntityTest, ConvertToLiveActivatesAllThenLoadsAllThenStartsAll)
{
    RecordingProperty* both = RecordingProperty::Make("both", &this->log);
    RecordingProperty* a = RecordingProperty::Make("a", &this->log, Game::Entity::LivePool);
    RecordingProperty* b = RecordingProperty::Make("b", &this->log, Game::Entity::LivePool);
    // Registered while asleep, so the entity can call it at the end of waking.
    both->sleepingCallbacks = {Game::Property::ConvertToLive};
    Ptr<Game::Entity> entity = this->MakeEntity({both, a, b});
    entity->SetEntityPool(Game::Entity::SleepingPool);
    this->entityManager->AttachEntity(entity);
    entity->ConvertToLive();
    this->log.clear();

    // asleep again, then awake: the property of both pools stays and only re-registers
    entity->ConvertToSleeping();
    EXPECT_EQ((CallLog{"both.setupcallbacks", "a.deactivate", "b.deactivate"}), this->log);
    this->log.clear();
    entity->ConvertToLive();
    // Each new property registers and activates in turn, then all are loaded, then all started, so
    // a load may count on every property being active. both has no setup entry here and gets its
    // call last.
    EXPECT_EQ((CallLog{"a.setupcallbacks", "a.activate", "b.setupcallbacks", "b.activate", "a.load", "b.load",
                   "a.start", "b.start", "both.converttolive"}),
              this->log);
    EXPECT_TRUE(a->IsActive());
    EXPECT_TRUE(entity->GetDispatcher()->HasPort(a));
}

TEST_F(EntityTest, ConvertToSleepingKeepsOnlyTheNewRegistrationsOfTheSurvivors)
{
    RecordingProperty* both = RecordingProperty::Make("both", &this->log);
    both->liveCallbacks = {Game::Property::Render};
    // Registered during the conversion itself and called before it ends, since setup comes first.
    both->sleepingCallbacks = {Game::Property::ConvertToSleeping};
    Ptr<Game::Entity> entity = this->AttachNew({both});
    this->log.clear();

    entity->ConvertToSleeping();
    EXPECT_EQ((CallLog{"both.setupcallbacks", "both.converttosleeping"}), this->log);
    // Render stood only in the live list, so the old registrations were dropped and not merged
    // with the new ones.
    EXPECT_TRUE(entity->GetPropertyCallbacks(Game::Property::Render).IsEmpty());
    EXPECT_TRUE(both->IsActive());
    EXPECT_TRUE(entity->GetDispatcher()->HasPort(both));
}

TEST_F(EntityTest, AddAttrGivesTheWholeCategoryTheColumnWithItsDefault)
{
    RecordingProperty* prop = RecordingProperty::Make("p", &this->log);
    prop->attrs = {Attr::RelVelocity, Attr::Name};
    // Attached before the property that declares RelVelocity, so its row already exists when the
    // column arrives and must be filled with the default, 1.0.
    Ptr<Game::Entity> other = this->AttachNew();
    Ptr<Game::Entity> entity = this->AttachNew({prop});

    EXPECT_TRUE(entity->HasAttr(Attr::RelVelocity));
    EXPECT_FLOAT_EQ(1.0f, entity->GetFloat(Attr::RelVelocity));
    EXPECT_FLOAT_EQ(1.0f, other->GetFloat(Attr::RelVelocity));
    EXPECT_TRUE(this->categoryManager->GetTemplateTable("Item")->HasColumn(Attr::RelVelocity));
    // The column is shared but the value is per row: 2.0 here leaves the other entity at 1.0.
    entity->SetFloat(Attr::RelVelocity, 2.0f);
    EXPECT_FLOAT_EQ(1.0f, other->GetFloat(Attr::RelVelocity));
}

TEST_F(EntityTest, GetAttrCopiesTheValueByItsType)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    zGuid guid;
    guid.Generate();
    entity->SetGuid(Attr::Guid, guid);
    entity->SetString(Attr::Name, "Oil Can");
    entity->SetMatrix44(Attr::Transform, At(1.0f, 2.0f, 3.0f));

    // Taken before the attribute is overwritten: g must still hold the old guid, which shows a
    // copy and not a view of the row.
    Attr::Attribute g = entity->GetAttr(Attr::Guid);
    entity->SetGuid(Attr::Guid, zGuid());
    EXPECT_EQ(guid, g.GetGuid());
    EXPECT_EQ(zString("Oil Can"), entity->GetAttr(Attr::Name).GetString());
    EXPECT_EQ(vector3(1.0f, 2.0f, 3.0f), entity->GetAttr(Attr::Transform).GetMatrix44().translation());
}

TEST_F(EntityTest, ARegisteredCallbackThePropertyDoesNotImplementStopsTheProgram)
{
    struct Case
    {
        void (Game::Entity::*call)();
        // Name of the property method in the death message, which differs from the entity's for
        // the conversions: ConvertToLive ends in OnConvertToLive.
        const char* name;
        // ConvertToLive needs a sleeping entity, as a live one stops with a different message.
        bool asleep;
    };
    const Case cases[] = {
        {&Game::Entity::OnBeginFrame, "OnBeginFrame", false},
        {&Game::Entity::OnMoveBefore, "OnMoveBefore", false},
        {&Game::Entity::OnMoveAfter, "OnMoveAfter", false},
        {&Game::Entity::OnRender, "OnRender", false},
        {&Game::Entity::OnRenderDebug, "OnRenderDebug", false},
        {&Game::Entity::OnLoseActivity, "OnLoseActivity", false},
        {&Game::Entity::OnGainActivity, "OnGainActivity", false},
        {&Game::Entity::ConvertToLive, "OnConvertToLive", true},
        {&Game::Entity::ConvertToSleeping, "OnConvertToSleeping", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ptr<Game::Entity> entity = this->MakeEntity({ForgetfulProperty::Create()});
        if (c.asleep)
        {
            entity->SetEntityPool(Game::Entity::SleepingPool);
        }
        this->entityManager->AttachEntity(entity);
        // The text is a regular expression, so the parentheses and the question mark are escaped.
        // For OnRender it matches "Property::OnRender() called (callback setup error?)".
        std::string text = std::string("Property::") + c.name + "\\(\\) called \\(callback setup error\\?\\)";
        EXPECT_ENGINE_DEATH(((*entity).*(c.call))(), text);
        this->entityManager->RemoveEntity(entity);
    }
}

TEST_F(EntityTest, RemovingAPropertyOfAnotherEntityNamesItsClass)
{
    RecordingProperty* prop = RecordingProperty::Make("p", &this->log);
    Ptr<Game::Entity> owner = Bare();
    owner->AttachProperty(prop);
    Ptr<Game::Entity> stranger = Bare();
    EXPECT_ENGINE_DEATH(stranger->RemoveProperty(prop),
                        "Entity::RemoveProperty: Property 'entityworld::RecordingProperty' does not exist on entity!");
    // owner was not given to the entity manager, so no RemoveEntity call will detach the property.
    owner->RemoveProperty(prop);
}

TEST_F(EntityTest, MisuseIsAnAssertion)
{
    RecordingProperty* prop = RecordingProperty::Make("p", &this->log);
    Ptr<Game::Entity> entity = this->AttachNew({prop});
    EXPECT_ENGINE_DEATH(entity->AttachProperty(RecordingProperty::Make("q", nullptr)),
                        testenv::AssertionRegex("!this->IsActive()", "game/entity.cc"));
    EXPECT_ENGINE_DEATH(entity->OnActivate(), testenv::AssertionRegex("!this->activated", "game/entity.cc"));
    EXPECT_ENGINE_DEATH(entity->ConvertToLive(), "Entity::ConvertToLive: Entity already in Livepool.");
    // Sleeping comes last because the check above needs a live entity, while OnRender must be
    // refused for one that is asleep.
    entity->ConvertToSleeping();
    EXPECT_ENGINE_DEATH(entity->OnRender(), testenv::AssertionRegex("this->IsLive()", "game/entity.cc"));

}

TEST_F(EntityTest, ASetterDuringSetupDefaultAttributesIsAnAssertion)
{
    Ptr<Game::Entity> entity = Bare();
    entity->AttachProperty(EagerProperty::Create());
    EXPECT_ENGINE_DEATH(this->entityManager->AttachEntity(entity),
                        testenv::AssertionRegex("!this->isInSetupDefaultAttrs", "game/entity.cc"));
    entity->RemoveProperty(entity->GetProperties()[0]);
}

TEST_F(EntityTest, AnEntityOfAnUnknownCategoryCannotBeActivated)
{
    Ptr<Game::Entity> entity = Game::Entity::Create();
    // The unknown name is accepted here; the check comes on activation, inside the category
    // manager.
    entity->SetCategory("Nowhere");
    EXPECT_ENGINE_DEATH(entity->OnActivate(),
                        testenv::AssertionRegex("this->HasCategory(categoryName)", "managers/categorymanager.cc"));
}
}
