// The game's messages in one table: each one's record name, whether the factory makes it by that
// name, and the defaults a new one carries; then the assertions of the fields that must be set,
// and the AND- and OR-combined answers of the questions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/factory.h"
#include "msg/anim/getanimsetdata.h"
#include "msg/behaviour/actionstart.h"
#include "msg/behaviour/actionstop.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "msg/behaviour/getbehaviourinfo.h"
#include "msg/behaviour/getcurrentanimstateof.h"
#include "msg/behaviour/gotoposition.h"
#include "msg/behaviour/newactionscript.h"
#include "msg/behaviour/playstepsound.h"
#include "msg/behaviour/setstartbaseblending.h"
#include "msg/behaviour/setstopbaseblending.h"
#include "msg/behaviour/stopstepsound.h"
#include "msg/character/triggerblobshadows.h"
#include "msg/interaction/isclicked.h"
#include "msg/interaction/isdoubleclicked.h"
#include "msg/item/additem.h"
#include "msg/item/candrop.h"
#include "msg/item/canpickup.h"
#include "msg/item/closeui.h"
#include "msg/item/dropitem.h"
#include "msg/item/openui.h"
#include "msg/location/transfertolocation.h"
#include "msg/location/transfertomarker.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// one message class: its record's name, whether data can make it by that name, and a check of
// the defaults of a new one
struct Row
{
    // Serves both as the expected RTTI name and as the factory key. It is written out per row
    // because some classes register with the "Message::" prefix and others without it.
    const char* name;
    // Checked in both directions: with false, the factory must not know the name.
    bool byName;
    // Uses the class's own Create, so messages the factory does not know can be tested as well.
    std::function<Ptr<Message::Msg>()> create;
    // Takes the base pointer so that rows of different classes fit into one vector; Of wraps the
    // typed check to match.
    std::function<void(Message::Msg*)> defaults;
};

// Erases the type T: both lambdas are built for the same class, and after that a Row no longer
// shows which one it was.
template <class T> Row Of(const char* name, bool byName, std::function<void(T*)> defaults = nullptr)
{
    return Row{name, byName, [] { return Ptr<Message::Msg>(T::Create()); },
               [defaults](Message::Msg* msg) {
                   // Rows without a check carry an empty std::function, and calling that would
                   // throw std::bad_function_call.
                   if (defaults)
                   {
                       // The cast is unchecked. It holds because a row's create and defaults come
                       // from the same T, so a message must only be passed to the check of its own
                       // row.
                       defaults(static_cast<T*>(msg));
                   }
               }};
}

// Only the recipes are built here; a message comes into being when the loop calls create. A new
// message class needs one more row.
std::vector<Row> Messages()
{
    return {
        // clicks
        Of<Message::IsClicked>("Message::IsClicked", false, [](Message::IsClicked* m) { EXPECT_TRUE(m->IsLeftButton()); }),
        Of<Message::IsDoubleClicked>("Message::IsDoubleClicked", false),
        // movement and behaviour
        Of<Message::GotoPosition>("Message::GotoPosition", false,
                                  [](Message::GotoPosition* m) {
                                      EXPECT_EQ(0.0f, m->position.len());
                                      // Exact comparison works because 0.5 has an exact float
                                      // representation.
                                      EXPECT_EQ(0.5f, m->distance);
                                      EXPECT_TRUE(m->stopmove);
                                      EXPECT_FALSE(m->fast);
                                      EXPECT_FALSE(m->additive);
                                      EXPECT_TRUE(m->keep);
                                  }),
        Of<Message::GetBehaviourInfo>("Message::GetBehaviourInfo", false,
                                      [](Message::GetBehaviourInfo* m) {
                                          EXPECT_TRUE(m->GetBehaviour().IsEmpty());
                                          EXPECT_TRUE(m->GetState().IsEmpty());
                                      }),
        // character animation
        Of<Message::SetStartBaseBlending>("SetStartBaseBlending", true),
        Of<Message::SetStopBaseBlending>("SetStopBaseBlending", true),
        Of<Message::GetCurrentAnimStateOf>("Message::GetCurrentAnimStateOf", false,
                                           [](Message::GetCurrentAnimStateOf* m) {
                                               EXPECT_TRUE(m->GetState().IsEmpty());
                                               // HasCurrent is the question to ask before
                                               // GetCurrent, which asserts as long as nothing is
                                               // set.
                                               EXPECT_FALSE(m->HasCurrent());
                                           }),
        Of<Message::GetAnimSetData>("Message::GetAnimSetData", false,
                                    [](Message::GetAnimSetData* m) {
                                        // State and script id are left out on purpose: reading
                                        // them unset asserts, which the death test below covers.
                                        EXPECT_EQ(matrix44::identity, m->GetStartTransform());
                                        EXPECT_EQ(matrix44::identity, m->GetStopTransform());
                                        EXPECT_FALSE(m->GetSingleMarker());
                                        EXPECT_FALSE(m->GetNotFound());
                                    }),
        // step sounds
        Of<Message::PlayStepSound>("Message::PlayStepSound", false,
                                   [](Message::PlayStepSound* m) { EXPECT_TRUE(m->animation.IsEmpty()); }),
        Of<Message::StopStepSound>("Message::StopStepSound", false),
        // scripts
        Of<Message::NewActionScript>("Message::NewActionScript", true,
                                     [](Message::NewActionScript* m) {
                                         EXPECT_TRUE(m->GetScriptName().IsEmpty());
                                         EXPECT_FALSE(m->GetScript().sequence.isvalid());
                                     }),
        // action player
        Of<Message::ActionStart>("Message::ActionStart", true,
                                 [](Message::ActionStart* m) { EXPECT_EQ(nullptr, m->GetAction()); }),
        Of<Message::ActionStop>("Message::ActionStop", true),
        Of<Message::GetActionPlayerInfo>("Message::GetActionPlayerInfo", false,
                                         [](Message::GetActionPlayerInfo* m) { EXPECT_TRUE(m->GetActionClass().IsEmpty()); }),
        // items and inventory
        Of<Message::CanPickUp>("Message::CanPickUp", true,
                               [](Message::CanPickUp* m) {
                                   // The result is false before anyone has answered, so false
                                   // alone does not tell a refusal from silence; the two flags
                                   // below do.
                                   EXPECT_FALSE(m->GetResult());
                                   EXPECT_TRUE(m->GetFirstAnswer());
                                   EXPECT_TRUE(m->GetNoAnswerYet());
                               }),
        Of<Message::CanDrop>("Message::CanDrop", true,
                             [](Message::CanDrop* m) {
                                 EXPECT_FALSE(m->GetResult());
                                 EXPECT_TRUE(m->GetFirstAnswer());
                             }),
        Of<Message::OpenUI>("Message::OpenUI", true),
        Of<Message::CloseUI>("Message::CloseUI", true),
        Of<Message::AddItem>("Message::AddItem", true),
        Of<Message::DropItem>("Message::DropItem", true),
        // location
        Of<Message::TransferToMarker>("TransferToMarker", true,
                                      [](Message::TransferToMarker* m) { EXPECT_FALSE(m->marker.isvalid()); }),
        Of<Message::TransferToLocation>("TransferToLocation", true,
                                        [](Message::TransferToLocation* m) {
                                            EXPECT_TRUE(m->locationName.IsEmpty());
                                            EXPECT_TRUE(m->entryName.IsEmpty());
                                        }),
        Of<Message::TriggerBlobShadows>("TriggerBlobShadows", true),
    };
}

TEST(GameMessagesTest, EveryMessageHasItsRecordItsDefaultsAndIsMadeByNameOnlyWhereDataMayName)
{
    // Collects the ids of the rows already done. Each new message is compared with all earlier
    // ones, so every pair of classes is checked once.
    std::vector<const Message::Id*> ids;
    for (const Row& row : Messages())
    {
        // All rows share the same assertion lines, so the trace is what names the failing class.
        SCOPED_TRACE(row.name);
        Ptr<Message::Msg> msg = row.create();
        // ASSERT rather than EXPECT, since the lines below dereference the pointer; a failure here
        // ends the test and leaves the later rows unchecked.
        ASSERT_TRUE(msg.isvalid());
        EXPECT_STREQ(row.name, msg->GetRtti()->GetName().Get());
        EXPECT_TRUE(msg->GetRtti()->IsDerivedFrom(Message::Msg::RTTI));
        // Equality with the flag catches a missing registration as well as one that should not
        // exist.
        EXPECT_EQ(row.byName, Foundation::Factory::Instance()->ClassExists(row.name));
        if (row.byName)
        {
            Ptr<Foundation::RefCounted> made = Foundation::Factory::Instance()->Create(row.name);
            ASSERT_TRUE(made.isvalid());
            // Comparing the RTTI pointers proves that the name leads to this very class, not
            // merely to some message.
            EXPECT_EQ(msg->GetRtti(), made->GetRtti());
        }
        row.defaults(msg);
        // one id per class, told apart by its address alone
        for (const Message::Id* other : ids)
        {
            EXPECT_NE(other, msg->GetId());
        }
        // Added after the comparison, otherwise the message would be compared with its own id and
        // fail.
        ids.push_back(msg->GetId());
    }
}

TEST(GameMessagesTest, FieldsThatMustBeSetAssertWhenReadUnsetOrSetEmpty)
{
    Ptr<Message::GetAnimSetData> animSet = Message::GetAnimSetData::Create();
    // The expected text is a regular expression, so the brackets of the asserted condition are
    // escaped, with the backslash doubled for the string literal.
    EXPECT_ENGINE_DEATH(animSet->GetState(), "!this->state.IsEmpty\\(\\)");
    EXPECT_ENGINE_DEATH(animSet->GetScriptId(), "!this->scriptId.IsEmpty\\(\\)");
    // Since the setter refuses an empty string, an empty field can only mean that it was not set.
    EXPECT_ENGINE_DEATH(animSet->SetState(""), "!s.IsEmpty\\(\\)");
    EXPECT_ENGINE_DEATH(animSet->SetScriptId(""), "!s.IsEmpty\\(\\)");
    Ptr<Message::GetCurrentAnimStateOf> current = Message::GetCurrentAnimStateOf::Create();
    EXPECT_ENGINE_DEATH(current->GetCurrent(), "!this->current.IsEmpty\\(\\)");
    EXPECT_ENGINE_DEATH(current->SetState(""), "!s.IsEmpty\\(\\)");
    Ptr<Message::AddItem> add = Message::AddItem::Create();
    EXPECT_ENGINE_DEATH(add->GetItem(), "this->item.isvalid\\(\\)");
    Ptr<Message::DropItem> drop = Message::DropItem::Create();
    // Index 0 is a proper item, so a new message has to start with a negative index to count as
    // unset.
    EXPECT_ENGINE_DEATH(drop->GetItemIndex(), "this->itemIndex >= 0");
}

// AND-combined: true only when at least one answer was given and every answer was true, in any
// order; one property may answer several times
template <class T> void CheckAndCombined()
{
    struct Case
    {
        // The answers in the order in which they are given; empty stands for a question nobody
        // answered.
        std::vector<bool> answers;
        bool result;
    };
    // The empty case matters because a plain AND over nothing would be true. The pair true, false
    // fails if the first answer wins, and false, true fails if the last one does.
    const Case cases[] = {
        {{}, false},
        {{true}, true},
        {{false}, false},
        {{true, true}, true},
        {{true, false}, false},
        {{false, true}, false},
        {{true, true, false}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.answers));
        // A new message for each case, because answers add up inside it and would leak into the
        // next case.
        Ptr<T> ask = T::Create();
        for (bool answer : c.answers)
        {
            // Each call combines with what is already there: after true, a false turns the result
            // to false, and a later true does not bring it back.
            ask->SetResult(answer);
        }
        EXPECT_EQ(c.result, ask->GetResult());
        // Only the case without answers expects true; a single answer, even false, clears the
        // flag.
        EXPECT_EQ(c.answers.empty(), ask->GetFirstAnswer()) << "firstAnswer: no answer yet";
        EXPECT_EQ(ask->GetFirstAnswer(), ask->GetNoAnswerYet());
    }
}

TEST(GameMessagesTest, TheItemQuestionsAnswerTrueOnlyWhenEveryGivenAnswerWasTrue)
{
    {
        // The braces end this trace before the next block starts, so a failure in CanDrop is not
        // reported under CanPickUp too.
        SCOPED_TRACE("CanPickUp");
        CheckAndCombined<Message::CanPickUp>();
    }
    {
        SCOPED_TRACE("CanDrop");
        CheckAndCombined<Message::CanDrop>();
    }
}
}
