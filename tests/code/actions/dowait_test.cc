// DoWait: a message to a named being and a console line; nothing for a name nobody has.
#include "actions/behaviour/dowait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gametestclasses.h"
#include "gameworld.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/console.h"

namespace
{
using Strings = std::vector<std::string>;

class DoWaitTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->console = UI::Console::Create();
    }
    void TearDown() override
    {
        this->console = nullptr;
        gametest::GameWorldTest::TearDown();
    }
    Ptr<Actions::DoWait> Make(const char* text)
    {
        return static_cast<Actions::DoWait*>(Actions::Action::CreateActionFromString(text));
    }
    Ptr<UI::Console> console;
    Strings heard;
};

TEST_F(DoWaitTest, ItIsSentToTheNamedBeingAndNotedOnTheConsole)
{
    Ptr<Game::Entity> mara =
        this->Named("Mara", {gametest::HearingProperty::Make(&this->heard, {&Actions::DoWait::Id})});
    Ptr<Actions::DoWait> wait = Make("DoWait who=Mara time=2.5 additive=true");
    EXPECT_TRUE(wait->IsAdditive());
    EXPECT_FALSE(wait->Trigger()) << "a one-shot";
    EXPECT_EQ(mara.get(), wait->GetEntity());
    EXPECT_EQ((Strings{"Actions::DoWait"}), this->heard);
    EXPECT_NE(std::string::npos, this->engineLog.text.find("The being who=Mara is waiting seconds=2.500000\n"))
        << this->engineLog.text;
}

TEST_F(DoWaitTest, ANameNobodyHasDoesNothingAndPrintsNothing)
{
    Make("DoWait who=Nobody time=1")->Execute();
    EXPECT_EQ(std::string::npos, this->engineLog.text.find("is waiting"));
}

TEST_F(DoWaitTest, AnEmptyNameStopsAndNeitherNameNorEntityIsReported)
{
    EXPECT_ENGINE_DEATH(Make("DoWait who=\"\""), "w.IsValid\\(\\)");
    Ptr<Actions::DoWait> nobody = Make("DoWait time=1");
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    EXPECT_FALSE(nobody->Validate(log));
    ASSERT_EQ(5, log->GetLines().Size());
    EXPECT_NE(nullptr, strstr(log->GetLines()[2].Get(), "No valid Who Name!"));
    EXPECT_ENGINE_DEATH(nobody->Execute(), "this->who.IsValid\\(\\)");
}

TEST_F(DoWaitTest, TheNameAndTimeAreSavedButNotAdditive)
{
    Ptr<Actions::DoWait> wait = Make("DoWait who=Mara time=1.5 additive=true");
    Story::ActionReader writer;
    wait->Write(writer);
    EXPECT_EQ("Actions::DoWait;none*;0.000000;Mara*;1.500000;", std::string(writer.GetText().Get()));
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    Actions::DoWait* back = static_cast<Actions::DoWait*>(read.get());
    EXPECT_STREQ("Mara", back->GetWho().Get());
    EXPECT_DOUBLE_EQ(1.5, back->GetTime());
    EXPECT_FALSE(back->IsAdditive());
}
}
