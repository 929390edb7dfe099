// The fixed texts the game shares: the actor's movement names, which the animation property
// binds and the move-and-turn action plays, and the version's last word.
#include <gtest/gtest.h>

#include <string>

#include "application/vekapp.h"
#include "properties/character/vekactoranimationproperty.h"

TEST(GameConstants, TheThirteenMovementNamesStandInStateOrder)
{
    typedef Properties::VekActorAnimationProperty Anim;
    const struct
    {
        Anim::State state;
        const char* name;
    } rows[] = {
        {Anim::Idle, "Idle"},
        {Anim::Walk, "Gehen"},
        {Anim::Run, "Laufen"},
        {Anim::Talk, "Sprechen"},
        {Anim::TalkIdle, "Sprechen_Idle"},
        {Anim::IdleAlternative, "Idle_Alternative"},
        {Anim::TurnRight90, "Drehung_90_rechts"},
        {Anim::TurnLeft90, "Drehung_90_links"},
        {Anim::TurnRight180, "Drehung_180_rechts"},
        {Anim::TurnLeft180, "Drehung_180_links"},
        {Anim::TurnRight45, "Drehung_45_rechts"},
        {Anim::TurnLeft45, "Drehung_45_links"},
        {Anim::SmallSteps, "Trippelschritte"},
    };
    // Guards the loop, which runs to NumStates and would read past the table if it had fewer rows.
    ASSERT_EQ(int(sizeof(rows) / sizeof(rows[0])), int(Anim::NumStates));
    for (int i = 0; i < Anim::NumStates; i++)
    {
        // Each state's value must be its row number, so that the name is looked up at the same
        // place: Run is row 2, and StateNames[2] is "Laufen".
        EXPECT_EQ(i, int(rows[i].state));
        EXPECT_STREQ(rows[i].name, Anim::StateNames[rows[i].state]) << i;
    }
}

TEST(GameConstants, TheVersionTextEndsWithTheReleaseWord)
{
    Application::VekApp app;
    const std::string version = app.GetAppVersion().Get();
    // "-Release" has eight characters. With a shorter text size() - 8 would wrap around and substr
    // would throw; exactly eight would leave no version before the word.
    ASSERT_GT(version.size(), 8u);
    EXPECT_EQ("-Release", version.substr(version.size() - 8)) << version;
}
