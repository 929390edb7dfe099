// The few header functions that decide something: the sequence's mark of its effective action
// and its duration, how a drop question combines its answers, the default speaker of an
// off-voice text and the in-game cut-scene's getter.
#include <gtest/gtest.h>

#include "actions/sequenceaction.h"
#include "actions/story/printofftext.h"
#include "actions/vekaction.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// a game action of the duration, as a saved one comes back
Ptr<Actions::Action> Lasting(float seconds)
{
    zString text;
    text.Format("Actions::VekAction;none*;%f;", seconds);
    Story::ActionReader reader;
    reader.SetText(text);
    // a plain game action is made by its class: data never names it
    Ptr<Actions::Action> action = Actions::VekAction::Create();
    action->Read(reader);
    EXPECT_FALSE(reader.HasFailed());
    return action;
}

TEST(SequenceHeaderTest, AMarkOnTheSecondOfThreeMakesItTheEffectiveAction)
{
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->AppendAction(Lasting(1.0f), false);
    sequence->AppendAction(Lasting(2.0f), true);
    sequence->AppendAction(Lasting(4.0f), false);
    EXPECT_EQ(1, sequence->GetEffectiveIndex());
    EXPECT_EQ(3, sequence->GetActions().Size());
}

TEST(SequenceHeaderTest, AnIdleSequenceLastsAsLongAsAllItsChildren)
{
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    EXPECT_EQ(0.0, sequence->GetDuration());
    sequence->AppendAction(Lasting(1.0f), false);
    sequence->AppendAction(Lasting(2.5f), false);
    sequence->AppendAction(Lasting(4.0f), false);
    ASSERT_EQ(-1, sequence->GetCurrentIndex());
    EXPECT_DOUBLE_EQ(7.5, sequence->GetDuration());
}

TEST(PrintOffTextHeaderTest, WithoutASpeakerTobinSpeaksAndStaysTheSpeaker)
{
    Ptr<Actions::PrintOffText> text = Actions::PrintOffText::Create();
    EXPECT_STREQ("Tobin", text->GetNpcName().Get());
    Story::ActionReader writer;
    text->Write(writer);
    EXPECT_NE(std::string::npos, std::string(writer.GetText().Get()).find("Tobin*")) << writer.GetText().Get();
}

TEST(CutsceneManagerHeaderTest, TheInGameCutsceneGetterAssertsThatOneIsHeld)
{
    Ptr<Managers::VekCutsceneManager> cutscenes = Managers::VekCutsceneManager::Create();
    EXPECT_ENGINE_DEATH(cutscenes->GetIngameCutscene(), "this->ingameCutscene.isvalid\\(\\)");
}
}
