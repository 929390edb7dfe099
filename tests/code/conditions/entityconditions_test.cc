// The entity, behaviour, trigger and graphics-quality conditions on the entity tests' small world:
// ranges at the border, categories, attributes of named entities, a behaviour asked through its
// message, triggers live and asleep, the graphics setting's exact words, and what a save keeps.
#include <gtest/gtest.h>

#include "actions/trigger/settriggeractive.h"
#include "conditions/behaviour/isinbehaviourstate.h"
#include "conditions/entity/isentity.h"
#include "conditions/entity/isexplored.h"
#include "conditions/entity/isinrange.h"
#include "conditions/entity/isstate.h"
#include "conditions/entity/istalkable.h"
#include "conditions/trigger/istriggeractive.h"
#include "conditions/trigger/istriggerempty.h"
#include "game/property.h"
#include "gameworld.h"
#include "loader/userprofile.h"
#include "msg/behaviour/getbehaviourinfo.h"
#include "properties/dialog/talkproperty.h"
#include "properties/stateproperty.h"
#include "support/testenv.h"

namespace
{
// Answers the behaviour question with a fixed state and the trigger questions with fixed answers.
class AnsweringProperty : public Game::Property
{
public:
    // The property is built with plain new, so OnCreated is called here by hand. Tests keep the
    // raw pointer to change the answers after the entity has been given the property.
    static AnsweringProperty* Make()
    {
        AnsweringProperty* prop = new AnsweringProperty;
        prop->OnCreated();
        return prop;
    }
    // The class has no RTTI of its own and reports its base's, so a type check sees a plain
    // Game::Property.
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    // The ids registered here must match the branches of HandleMessage; the base adds its own
    // afterwards.
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::GetBehaviourInfo::Id);
        this->RegisterMessage(Conditions::IsTriggerEmpty::Id);
        this->RegisterMessage(Conditions::IsTriggerActive::Id);
        Game::Property::SetupAcceptedMessages();
    }
    // the attributes the conditions read, which the small world's items lack
    void SetupDefaultAttributes() override
    {
        // The attributes are added without values, so a test that sets none of them sees the
        // conditions answer false until it does.
        Game::Property::SetupDefaultAttributes();
        this->GetEntity()->AddAttr(Attr::Explored);
        this->GetEntity()->AddAttr(Attr::State);
        this->GetEntity()->AddAttr(Attr::Talkable);
        this->GetEntity()->AddAttr(Attr::TriggerActive);
    }
    // The answer is written into the message itself, where the asking condition can read it once
    // the message has been handled. Any other message goes on to the base class.
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::GetBehaviourInfo::Id))
        {
            static_cast<Message::GetBehaviourInfo*>(msg)->SetState(this->state);
        }
        else if (msg->CheckId(Conditions::IsTriggerEmpty::Id))
        {
            static_cast<Conditions::IsTriggerEmpty*>(msg)->SetAnswer(this->empty);
        }
        else if (msg->CheckId(Conditions::IsTriggerActive::Id))
        {
            static_cast<Conditions::IsTriggerActive*>(msg)->SetAnswer(this->active);
        }
        else
        {
            Game::Property::HandleMessage(msg);
        }
    }
    // Left empty, this answers a state that only a condition with state="" matches.
    zString state;
    bool empty = false;
    bool active = false;
};

class EntityConditionTest : public gametest::GameWorldTest
{
protected:
    Ptr<Conditions::Condition> Make(const char* text)
    {
        Ptr<Conditions::Condition> c = Conditions::Condition::CreateConditionFromString(text);
        EXPECT_TRUE(c.isvalid()) << text;
        return c;
    }
    // Writes the condition with one ActionReader and reads it back with another, so nothing but
    // the text passes between them. What the returned condition still knows is what a save keeps;
    // if reading fails, the reader's own reason is shown.
    Ptr<Conditions::Condition> RoundTrip(Conditions::Condition* c)
    {
        Story::ActionReader writer;
        c->Write(writer);
        Story::ActionReader reader;
        reader.SetText(writer.GetText());
        Ptr<Conditions::Condition> read = reader.ReadCondition();
        EXPECT_TRUE(read.isvalid()) << reader.GetFailure().Get();
        return read;
    }
    // a live entity of the category and name at x on the ground
    Ptr<Game::Entity> Placed(const char* category, const char* name, float x)
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        // The instance is made as an Item with nothing but its name given, and the bare entity is
        // then built from that row's values and index.
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Item", attrs);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity("Item", entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        matrix44 at;
        // Only x is set, so the distance between two placed entities is the difference of their x
        // values.
        at.set_translation(vector3(x, 0, 0));
        entity->SetMatrix44(Attr::Transform, at);
        this->entityManager->AttachEntity(entity);
        // the small world knows items only: the category the test asks about comes afterwards
        entity->SetCategory(category);
        return entity;
    }
};

//------------------------------------------------------------------------------
TEST_F(EntityConditionTest, InRangeIsStrictlyNearerThanTheRangeAndNotTurnsItRound)
{
    // With Mara at 0, Tobin at 9.99 is in range and Gate at 10 is not when no range is given, so
    // the default behaves as 10 with the border left out. A range of 10.5 takes Gate in.
    Ptr<Game::Entity> mara = this->Placed("NPC", "Mara", 0.0f);
    this->Placed("PC", "Tobin", 9.99f);
    this->Placed("Item", "Gate", 10.0f);
    // An entity named in the text goes before the one passed to Evaluate: from Tobin to Gate is
    // about 0.01, within 0.02, while from Mara it would be 10. A name nobody bears, on either
    // side, gives false and does not stop the program.
    const struct
    {
        const char* text;
        bool expected;
    } rows[] = {
        {"IsInRange target=Tobin", true},
        {"IsInRange target=Gate", false},
        {"IsInRange target=Tobin not=true", false},
        {"IsInRange target=Gate not=yes", true},
        {"IsInRange target=Gate range=10.5", true},
        {"IsInRange entity=Tobin target=Gate range=0.02", true},
        {"IsInRange entity=Nobody target=Gate", false},
        {"IsInRange target=Nobody", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.expected, this->Make(row.text)->Evaluate(mara));
    }
}

TEST_F(EntityConditionTest, ASavedInRangeKeepsItsNegation)
{
    Ptr<Game::Entity> mara = this->Placed("NPC", "Mara", 0.0f);
    this->Placed("PC", "Tobin", 3.0f);
    // Tobin at 3 is within 5, so the plain test is true and the negated one false. Were the
    // negation lost in the save, the condition read back would answer true.
    Ptr<Conditions::Condition> away = this->Make("IsInRange target=Tobin not=true range=5");
    // The entity is given by SetEntity because the condition is written before any Evaluate hands
    // it one.
    away->SetEntity(mara);
    Ptr<Conditions::Condition> read = this->RoundTrip(away);
    // This must stop the test on failure, as the cast below relies on the type.
    ASSERT_TRUE(read->IsA(Conditions::IsInRange::RTTI));
    EXPECT_TRUE(static_cast<Conditions::IsInRange*>(read.get())->GetNegate());
    EXPECT_FALSE(read->Evaluate(mara)) << "Tobin is within 5: 'not' answers false, before and after the save";
}

//------------------------------------------------------------------------------
TEST_F(EntityConditionTest, IsEntityIsTheNameButNeverTheActionManagersDummy)
{
    Ptr<Game::Entity> mara = this->Placed("NPC", "Mara", 0.0f);
    // The dummy shares Mara's name and place, so only its category can turn the answer to false.
    Ptr<Game::Entity> dummy = this->Placed("ActionDummy", "Mara", 0.0f);
    EXPECT_TRUE(this->Make("IsEntity entity=Mara")->Evaluate(mara));
    EXPECT_FALSE(this->Make("IsEntity entity=Tobin")->Evaluate(mara));
    EXPECT_FALSE(this->Make("IsEntity entity=Mara")->Evaluate(dummy));
    Ptr<Conditions::Condition> read = this->RoundTrip(this->Make("IsEntity entity=Mara"));
    EXPECT_TRUE(read->Evaluate(mara));
}

TEST_F(EntityConditionTest, BeingsAndThePlayerCharacterAreTheirCategories)
{
    // The lower-case "pc" row shows that categories are compared by exact case: it counts neither
    // as a being nor as the player character.
    const struct
    {
        const char* category;
        bool being, pc;
    } rows[] = {{"PC", true, true}, {"NPC", true, false}, {"Monster", true, false}, {"Item", false, false},
                {"pc", false, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.category);
        // Entities of earlier rows stay in the world under the same name; that does no harm, as
        // these conditions judge the entity passed to them.
        Ptr<Game::Entity> e = this->Placed(row.category, "Someone", 0.0f);
        EXPECT_EQ(row.being, this->Make("IsBeing")->Evaluate(e));
        EXPECT_EQ(row.pc, this->Make("IsPc")->Evaluate(e));
    }
}

TEST_F(EntityConditionTest, ExploredStateAndTalkableAskTheNamedEntitysAttributeAndKeepIt)
{
    // Bench is a bare item without the three attributes; each condition must answer false rather
    // than stop on the missing one.
    this->Placed("Item", "Bench", 0.0f);
    EXPECT_FALSE(this->Make("IsExplored itemName=Bench")->Evaluate()) << "no Explored attribute";
    EXPECT_FALSE(this->Make("IsState object=Bench state=open")->Evaluate()) << "no State attribute";
    EXPECT_FALSE(this->Make("IsTalkable who=Bench")->Evaluate()) << "no Talkable attribute";
    // Gate gets the attributes through the property's SetupDefaultAttributes, still unset, so the
    // first answers below are false for want of a value, not of an attribute.
    Ptr<Game::Entity> gate = this->Named("Gate", {AnsweringProperty::Make()});
    Ptr<Conditions::Condition> explored = this->Make("IsExplored itemName=Gate");
    Ptr<Conditions::Condition> open = this->Make("IsState object=Gate state=open");
    Ptr<Conditions::Condition> talkable = this->Make("IsTalkable who=Gate");
    EXPECT_FALSE(explored->Evaluate());
    EXPECT_FALSE(open->Evaluate());
    EXPECT_FALSE(talkable->Evaluate());
    // Evaluate was called without an entity, so the one held now was found by the name in the text
    // and kept.
    EXPECT_EQ(gate.get(), explored->GetEntity());
    EXPECT_EQ(gate.get(), open->GetEntity());
    // The same condition objects are asked again after these changes: they keep the entity, but
    // read its attribute anew at each Evaluate.
    gate->SetBool(Attr::Explored, true);
    gate->SetString(Attr::State, "open");
    gate->SetBool(Attr::Talkable, true);
    EXPECT_TRUE(explored->Evaluate());
    EXPECT_TRUE(open->Evaluate());
    EXPECT_TRUE(talkable->Evaluate());
    EXPECT_FALSE(this->Make("IsState object=Gate state=Open")->Evaluate()) << "case matters";
    EXPECT_FALSE(this->Make("IsExplored itemName=Nobody")->Evaluate());
    EXPECT_TRUE(this->RoundTrip(open)->Evaluate());
}

//------------------------------------------------------------------------------
TEST_F(EntityConditionTest, BehaviourStateIsAskedOfTheNamedActorAndWithoutWhoOfNotSet)
{
    AnsweringProperty* answering = AnsweringProperty::Make();
    answering->state = "greeting";
    Ptr<Game::Entity> mara = this->Named("Mara", {answering});
    EXPECT_TRUE(this->Make("IsInBehaviourState who=Mara state=greeting")->Evaluate());
    EXPECT_FALSE(this->Make("IsInBehaviourState who=Mara state=idle")->Evaluate());
    // Mara is passed and would answer "greeting", yet the result is false: the entity given to
    // Evaluate does not replace a missing who.
    EXPECT_FALSE(this->Make("IsInBehaviourState state=greeting")->Evaluate(mara))
        << "no who: the actor named 'notSet', who is not there";
    // Once an actor of that name exists it is asked like any other; its property's state is empty,
    // so state="" matches.
    this->Named("notSet", {AnsweringProperty::Make()});
    EXPECT_TRUE(this->Make("IsInBehaviourState state=\"\"")->Evaluate(mara)) << "the stand-in answers no state";
    Ptr<Conditions::Condition> read = this->RoundTrip(this->Make("IsInBehaviourState who=Mara state=greeting"));
    EXPECT_TRUE(read->Evaluate());
}

//------------------------------------------------------------------------------
TEST_F(EntityConditionTest, ALiveTriggerAnswersItselfAnAsleepOneFromItsAttributeOrTheLastAnswer)
{
    // The property says active while the stored attribute says inactive, so each answer shows
    // which of the two was read: true from the live trigger's message, false from the attribute.
    AnsweringProperty* answering = AnsweringProperty::Make();
    answering->empty = true;
    answering->active = true;
    Ptr<Game::Entity> trigger = this->Named("BellTrigger", {answering});
    trigger->SetBool(Attr::TriggerActive, false);
    Ptr<Conditions::Condition> empty = this->Make("IsTriggerEmpty trigger=BellTrigger");
    Ptr<Conditions::Condition> active = this->Make("IsTriggerActive trigger=BellTrigger");
    EXPECT_TRUE(empty->Evaluate());
    EXPECT_TRUE(active->Evaluate());

    this->entityManager->MakeEntitySleeping(trigger);
    // Changed only after the trigger sleeps: the condition still answers true, so it repeats its
    // last answer and does not ask the property again.
    answering->empty = false;
    EXPECT_TRUE(empty->Evaluate()) << "asleep: the last answer";
    EXPECT_FALSE(active->Evaluate()) << "asleep: its stored TriggerActive";
    // The stored attribute, unlike the remembered answer, is read afresh, so changing it during
    // sleep changes the result.
    trigger->SetBool(Attr::TriggerActive, true);
    EXPECT_TRUE(active->Evaluate());
}

TEST_F(EntityConditionTest, ATriggerTestKeepsItsTriggersNameWhenSaved)
{
    this->Named("BellTrigger", {AnsweringProperty::Make()});
    Ptr<Conditions::Condition> named = this->RoundTrip(this->Make("IsTriggerActive trigger=BellTrigger"));
    // The property's active is false by default, so false is the right answer from BellTrigger;
    // the point is that the condition read back can still be evaluated by its trigger's name.
    EXPECT_FALSE(named->Evaluate());
    // one made in code without a name still writes a record that reads back
    Ptr<Conditions::IsTriggerEmpty> bare = Conditions::IsTriggerEmpty::Create();
    Story::ActionReader writer;
    bare->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    EXPECT_TRUE(reader.ReadCondition().isvalid()) << reader.GetFailure().Get();
    // an unknown trigger stops the program naming it, not any stop on the way
    EXPECT_ENGINE_DEATH(this->Make("IsTriggerEmpty trigger=Nobody")->Evaluate(),
                        "GetEntityByAttr failed, no entity found \\(attr: Name=Nobody\\)");
}

//------------------------------------------------------------------------------
TEST_F(EntityConditionTest, QualityConditionsCompareTheExactWordOfTheProfile)
{
    Loader::UserProfile::SetApplicationNames("V", "A");
    Ptr<Loader::UserProfile> profile = Loader::UserProfile::Create();
    profile->SetName("default");
    ASSERT_TRUE(profile->Load());
    // The quality conditions are given neither entity nor profile, so the setting has to reach
    // them through the current profile.
    Loader::UserProfile::SetCurrent(profile);
    const struct
    {
        const char* setting;   // null: the profile has none
        // No setting at all counts as high, but a word that matches none exactly, such as "high",
        // makes all three false. The null row must come first: later rows overwrite the setting
        // and nothing takes it out again.
        bool ultra, high, low;
    } rows[] = {{nullptr, false, true, false},
                {"UltraHigh", true, false, false},
                {"High", false, true, false},
                {"Low", false, false, true},
                {"high", false, false, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.setting ? row.setting : "none");
        if (row.setting)
        {
            profile->GetStream().SetString("GraphicsSetting", row.setting);
        }
        EXPECT_EQ(row.ultra, this->Make("IsUltraHigh")->Evaluate());
        EXPECT_EQ(row.high, this->Make("IsHigh")->Evaluate());
        EXPECT_EQ(row.low, this->Make("IsLow")->Evaluate());
    }
    // The current profile is shared by the whole program, so it is cleared lest a later test find
    // this one. A failed Load leaves the test before SetCurrent, with nothing to undo.
    Loader::UserProfile::SetCurrent(0);
}
}
