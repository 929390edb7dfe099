// The whole program's classes against the class list: every record with its parent, the
// factory's names exactly (the list's registered classes and the extras below, each with its
// reason), every registered class made by name and freed, and the message ids shared with an
// ancestor.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "actions/vekaction.h"
#include "corvane2/kernel/kernelfixture.h"
#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "message/msg.h"
#include "registrationtables.h"
#include "story/condition.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vegetation/grasspatchentity.h"

using registrationtables::Records;
using registrationtables::NumRecords;

namespace
{
// What the program has beyond the class list, each with the reason it is there: registrations
// of listed records, and records the list does not have. A row whose reason is gone goes with it.
struct ExtraRow
{
    const char* name;
    bool registered;
    const char* reason;
};
const ExtraRow Extras[] = {
    // The UI factory manager builds the elements of a GUI resource by their type word, through
    // the factory (its table of type words in pelluvia/ui/factorymanager.cc).
    {"UI::AdvancedTooltip", true, "the UI factory manager builds it for \"AdvancedTooltip\""},
    {"UI::Button", true, "the UI factory manager builds it for \"Button\""},
    {"UI::Canvas", true, "the UI factory manager builds it for \"Canvas\""},
    {"UI::CheckButton", true, "the UI factory manager builds it for \"CheckButton\""},
    {"UI::CheckButtonGroup", true, "the UI factory manager builds it for \"CheckButtonGroup\""},
    {"UI::DirectoryFrame", true, "the UI factory manager builds it for \"DirectoryFrame\""},
    {"UI::DirectoryLister", true, "the UI factory manager builds it for \"DirectoryLister\""},
    {"UI::DropDownList", true, "the UI factory manager builds it for \"DropDownList\""},
    {"UI::DynamicLabel", true, "the UI factory manager builds it for \"DynamicLabel\""},
    {"UI::Frame", true, "the UI factory manager builds it for \"Frame\""},
    {"UI::Icon", true, "the UI factory manager builds it for \"Icon\""},
    {"UI::Label", true, "the UI factory manager builds it for \"Label\""},
    {"UI::List", true, "the UI factory manager builds it for \"List\""},
    {"UI::OverHeadTextLabel", true, "the UI factory manager builds it for \"OverHeadTextLabel\""},
    {"UI::ProgressBar", true, "the UI factory manager builds it for \"ProgressBar\""},
    {"UI::Slider", true, "the UI factory manager builds it for \"Slider\", \"VSlider\" and \"HSlider\""},
    {"UI::Tab", true, "the UI factory manager builds it for \"Tab\""},
    {"UI::TabLayout", true, "the UI factory manager builds it for \"TabLayout\""},
    {"UI::TextButton", true, "the UI factory manager builds it for \"TextButton\""},
    {"UI::TextEntry", true, "the UI factory manager builds it for \"TextEntry\""},
    {"UI::TextLabel", true, "the UI factory manager builds it for \"TextLabel\""},
    {"UI::TextView", true, "the UI factory manager builds it for \"TextView\""},
    {"UI::TiledLabel", true, "the UI factory manager builds it for \"TiledLabel\""},
    {"UI::Tooltip", true, "the UI factory manager builds it for \"Tooltip\""},
    // a record only
    {"Vegetation::GrassPatchEntity", false,
     "a grass patch makes its own kind of graphics entity through the class's Create"},
};

bool IsExtraRegistration(const char* name)
{
    for (const ExtraRow& extra : Extras)
    {
        if (extra.registered && (std::string(extra.name) == name))
        {
            return true;
        }
    }
    return false;
}

// The console's record keeps its creator: the game state makes its console by the class itself.
const char* const KeptCreators[] = {"UI::Console"};

std::map<std::string, const Foundation::Rtti*> RecordsByName()
{
    std::map<std::string, const Foundation::Rtti*> byName;
    for (int i = 0; i < NumRecords; i++)
    {
        byName[Records[i].name] = Records[i].rtti;
    }
    return byName;
}

int Depth(const Foundation::Rtti* rtti)
{
    int depth = 0;
    for (const Foundation::Rtti* r = rtti->GetParent(); r; r = r->GetParent())
    {
        depth++;
    }
    return depth;
}
}

TEST(ClassRegister, EveryClassHasOneRecordWithItsNameParentAndCreator)
{
    const std::map<std::string, const Foundation::Rtti*> byName = RecordsByName();
    ASSERT_EQ(size_t(NumRecords), byName.size()) << "every name once";
    EXPECT_EQ(597, NumRecords);
    std::set<const Foundation::Rtti*> addresses;
    int roots = 0;
    for (int i = 0; i < NumRecords; i++)
    {
        const registrationtables::RecordRow& row = Records[i];
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(addresses.insert(row.rtti).second) << "a record of its own";
        EXPECT_STREQ(row.name, row.rtti->GetName().Get());
        const bool kept = std::string(KeptCreators[0]) == row.name;
        EXPECT_EQ(row.abstract && !kept, row.rtti->IsAbstract());
        if (0 == row.parent)
        {
            roots++;
            EXPECT_EQ(nullptr, row.rtti->GetParent());
            continue;
        }
        const auto parent = byName.find(row.parent);
        ASSERT_NE(byName.end(), parent) << "the parent " << row.parent << " has a record";
        EXPECT_EQ(parent->second, row.rtti->GetParent()) << "the parent is " << row.parent;
        EXPECT_TRUE(row.rtti->IsDerivedFrom(Foundation::RefCounted::RTTI));
    }
    EXPECT_EQ(1, roots);
    EXPECT_EQ(&Foundation::RefCounted::RTTI, byName.at("Foundation::RefCounted"));
}

TEST(ClassRegister, TheDeepestClassesLieSixLevelsBelowTheRoot)
{
    const std::set<std::string> deepest = {
        "Actions::PlayAnimation",
        "Actions::TimedSequenceAction",
        "Actions::WaitForCondition",
        "Properties::ClickPhysicsProperty",
        "Properties::StatePhysicsProperty",
        "Properties::VekActorGraphicsProperty",
        "Properties::VekActorPhysicsProperty",
        "Properties::VekCollideObjectPhysicsProperty",
        "Properties::VekItemPhysicsProperty",
    };
    std::set<std::string> found;
    for (int i = 0; i < NumRecords; i++)
    {
        const int depth = Depth(Records[i].rtti);
        EXPECT_LE(depth, 6) << Records[i].name;
        if (6 == depth)
        {
            found.insert(Records[i].name);
        }
    }
    EXPECT_EQ(deepest, found);

    const std::map<std::string, const Foundation::Rtti*> byName = RecordsByName();
    const Foundation::Rtti* actor = byName.at("Properties::VekActorPhysicsProperty");
    for (const char* ancestor : {"Properties::ActorPhysicsProperty", "Properties::AbstractPhysicsProperty",
                                 "Properties::TransformableProperty", "Game::Property", "Message::Port",
                                 "Foundation::RefCounted"})
    {
        EXPECT_TRUE(actor->IsDerivedFrom(*byName.at(ancestor))) << ancestor;
    }
    EXPECT_FALSE(actor->IsDerivedFrom(*byName.at("Message::Msg")));
    // a condition carries a message id, but its record is no message's
    EXPECT_FALSE(byName.at("Conditions::IsTalkable")->IsDerivedFrom(*byName.at("Message::Msg")));
    EXPECT_TRUE(byName.at("Actions::SetForcedActionScript")->GetParent() == byName.at("Actions::Action"));
}

// The factory holds the registered classes of the list under their record's name and, beside
// them, only the extras above; the classes with a record only are unknown to it.
TEST(ClassRegister, TheFactoryHoldsTheListedNamesAndOnlyTheExtrasWithTheirReasons)
{
    Foundation::Factory* factory = Foundation::Factory::Instance();
    std::set<std::string> expected;
    int registered = 0;
    for (int i = 0; i < NumRecords; i++)
    {
        const registrationtables::RecordRow& row = Records[i];
        SCOPED_TRACE(row.name);
        if (row.registered)
        {
            registered++;
            expected.insert(row.name);
            EXPECT_EQ(row.rtti, factory->FindClass(row.name));
        }
        else if (!IsExtraRegistration(row.name))
        {
            EXPECT_FALSE(factory->ClassExists(row.name)) << "a record only";
        }
    }
    EXPECT_EQ(311, registered);
    for (const ExtraRow& extra : Extras)
    {
        SCOPED_TRACE(extra.name);
        EXPECT_GT(strlen(extra.reason), 10u);
        // a registration beyond the list is of a listed record; a record beyond it is not listed
        EXPECT_EQ(extra.registered ? 1u : 0u, RecordsByName().count(extra.name));
        EXPECT_EQ(extra.registered, factory->ClassExists(extra.name));
        if (extra.registered)
        {
            expected.insert(extra.name);
        }
    }
    EXPECT_STREQ("Vegetation::GrassPatchEntity", Vegetation::GrassPatchEntity::RTTI.GetName().Get());

    const zArray<zString>& names = factory->GetClassNames();
    std::set<std::string> held;
    for (int i = 0; i < names.Size(); i++)
    {
        EXPECT_TRUE(held.insert(names[i].Get()).second) << names[i].Get() << " held once";
    }
    EXPECT_EQ(expected, held);
}

// Every class the factory knows is made by its name, is of its class, and is freed again; the
// GUI elements find their scene classes in the engine's kernel.
class ClassRegisterKernel : public kerneltest::KernelTest
{
};

TEST_F(ClassRegisterKernel, EveryRegisteredNameIsMadeAndFreed)
{
    Foundation::Factory* factory = Foundation::Factory::Instance();
    const zArray<zString>& names = factory->GetClassNames();
    ASSERT_GT(names.Size(), 311);
    for (int i = 0; i < names.Size(); i++)
    {
        SCOPED_TRACE(names[i].Get());
        if (names[i] == "UI::ConsoleImpl")
        {
            // the console opens its text view in the GUI server's root window, which only the
            // running program has (made there by the game's program tests)
            EXPECT_FALSE(factory->FindClass(names[i])->IsAbstract());
            continue;
        }
        // a stop names the class it happened with
        fprintf(stderr, "made by name: %s\n", names[i].Get());
        Ptr<Foundation::RefCounted> made = factory->Create(names[i]);
        ASSERT_TRUE(made.isvalid());
        EXPECT_EQ(factory->FindClass(names[i]), made->GetRtti());
        EXPECT_EQ(1, made->GetRefCount());
    }
}

// A class that has no message id of its own answers with its nearest ancestor's that has one;
// every other message, action and condition answers with its own.
TEST(ClassRegister, EighteenClassesAnswerWithTheirAncestorsMessageId)
{
    const std::map<std::string, const Foundation::Rtti*> byName = RecordsByName();
    std::map<std::string, const Message::Id*> ids;
    std::map<std::string, const registrationtables::RecordRow*> rows;
    int sharing = 0;
    for (int i = 0; i < NumRecords; i++)
    {
        const registrationtables::RecordRow& row = Records[i];
        rows[row.name] = &row;
        const bool message = row.rtti->IsDerivedFrom(*byName.at("Message::Msg")) ||
                             row.rtti->IsDerivedFrom(Conditions::Condition::RTTI);
        if (!message || row.abstract)
        {
            EXPECT_FALSE(row.inheritsId) << row.name;
            continue;
        }
        Ptr<Foundation::RefCounted> made = row.rtti->Create();
        ids[row.name] = static_cast<Message::Msg*>(made.get())->GetId();
        sharing += row.inheritsId ? 1 : 0;
    }
    EXPECT_EQ(18, sharing);
    EXPECT_EQ(&Actions::VekAction::Id, ids.at("Actions::PerformGoto"));
    EXPECT_EQ(&Conditions::Condition::Id, ids.at("Conditions::IsTalkable"));
    EXPECT_EQ(ids.at("Conditions::Condition"), ids.at("Conditions::IsTalkable"));
    for (const auto& [name, id] : ids)
    {
        SCOPED_TRACE(name);
        // the nearest ancestor that declares its own
        const registrationtables::RecordRow* owner = rows.at(name);
        while (owner->inheritsId)
        {
            owner = rows.at(owner->parent);
        }
        if (rows.at(name)->inheritsId)
        {
            ASSERT_EQ(1u, ids.count(owner->name)) << owner->name << " is made";
            EXPECT_EQ(ids.at(owner->name), id) << "answers with " << owner->name << "'s id";
        }
        else if (ids.count(rows.at(name)->parent))
        {
            EXPECT_NE(ids.at(rows.at(name)->parent), id) << "an id of its own";
        }
    }
}

TEST(ClassRegisterDeathTest, AClassWithARecordOnlyIsUnknownByName)
{
    EXPECT_TRUE(Actions::VekAction::RTTI.IsDerivedFrom(Actions::Action::RTTI));
    EXPECT_ENGINE_DEATH(Foundation::Factory::Instance()->Create("Actions::VekAction"),
                        testenv::EscapeRegex("Factory::Create('Actions::VekAction'): unknown class name!"));
    EXPECT_ENGINE_DEATH(Foundation::Factory::Instance()->Create("Message::TransferToMarker"),
                        testenv::EscapeRegex("Factory::Create('Message::TransferToMarker'): unknown class name!"));
}
