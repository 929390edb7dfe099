// The character animation messages: the talk and shut-up requests and the animation request
// made by their bare names from data, the animation request's defaults, and the question for an
// alternative, which must be asked with a name and read only once answered.
#include <gtest/gtest.h>

#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "msg/anim/getalternativeanimstateof.h"
#include "msg/anim/setshutup.h"
#include "msg/anim/settalking.h"
#include "msg/anim/startanimation.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
TEST(CharacterMessages, TheTalkShutUpAndAnimationRequestsAreMadeByTheirBareNames)
{
    const struct
    {
        const char* name;
        const Message::Id* id;
    } rows[] = {{"SetTalking", &Message::SetTalking::Id},
                {"SetShutUp", &Message::SetShutUp::Id},
                {"StartAnimation", &Message::StartAnimation::Id}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ptr<Message::Msg> msg = static_cast<Message::Msg*>(Foundation::Factory::Instance()->Create(row.name));
        ASSERT_TRUE(msg.isvalid());
        EXPECT_TRUE(msg->CheckId(*row.id));
        EXPECT_STREQ(row.name, msg->GetRtti()->GetName().Get());
    }
}

TEST(CharacterMessages, AnAnimationRequestStartsWithTheTablesFadeAndNoOffset)
{
    Ptr<Message::StartAnimation> msg = Message::StartAnimation::Create();
    EXPECT_TRUE(msg->animation.IsEmpty());
    EXPECT_DOUBLE_EQ(0.0, msg->timeOffset);
    EXPECT_FALSE(msg->overlay);
    EXPECT_FLOAT_EQ(-1.0f, msg->fadeTime);
    EXPECT_FLOAT_EQ(0.0f, msg->randomValue);
}

TEST(CharacterMessages, TheAlternativeQuestionNeedsANameAndAnAnswerToBeRead)
{
    Ptr<Message::GetAlternativeAnimStateOf> ask = Message::GetAlternativeAnimStateOf::Create();
    EXPECT_FALSE(ask->HasCurrent());
    EXPECT_ENGINE_DEATH(ask->SetOriginal(""), "!s.IsEmpty\\(\\)");
    EXPECT_ENGINE_DEATH(ask->GetOriginal(), "!this->original.IsEmpty\\(\\)");
    EXPECT_ENGINE_DEATH(ask->GetCurrent(), "!this->current.IsEmpty\\(\\)");
    ask->SetOriginal("Stretch");
    ask->SetCurrent("Stretch_B");
    EXPECT_STREQ("Stretch", ask->GetOriginal().Get());
    EXPECT_STREQ("Stretch_B", ask->GetCurrent().Get());
}
}
