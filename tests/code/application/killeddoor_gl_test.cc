// The program ended as a power cut ends it (SIGKILL) at moments of a door's change of level and
// after it, then started again and continued from the main menu, as a player does after a crash:
// the game goes on each time with Tobin standing in the level he was in, or was going to.
// One game through a chain of runs of the program itself, headless, played through its window's
// mouse and keys: each run continues the game the run before left, goes through the door of its
// level and is killed at the next moment; the doors take Tobin back and forth. The first run is a
// new game begun in the garden ("-level garden"), killed before anything of it was saved. Each run
// keeps the log of the killed run before it beside its own. Like the play-through it runs for
// minutes, so it runs with it ("make playthrough").
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "programrun.h"
#include "support/testenv.h"

using programtest::KillProgram;
using programtest::ProgramRun;
using programtest::RunningProgram;

namespace
{
// A moment to kill the program at: once its log says the text after the door's fade-out began,
// after the seconds. The fade-out lasts two seconds and the change of level comes at its end:
// killed in it, the game goes on in the level Tobin was leaving; from the loading of the next
// level on, in that level.
struct Moment
{
    const char* name;
    const char* logText;  // "%s": the level the door leads to
    double seconds;
    bool arrived;  // the game goes on in the level the door leads to
};

// the step of the scripts that follows the start of the door's fade-out
const char* const FadeOutBegun = "pause 0.05";

const Moment Moments[] = {
    {"in the door's fade-out", FadeOutBegun, 0.0, false},
    {"while the next level loads", "DialogManager: Open all Dialogs", 0.0, true},
    {"as the next level is set up", "level '%s' is set up", 0.0, true},
    {"in the next level's first frames", "level '%s' is set up", 0.3, true},
    {"three seconds into the next level", "level '%s' is set up", 3.0, true},
    {"ten seconds into the next level", "level '%s' is set up", 10.0, true},
};

const char* OtherLevel(const std::string& level)
{
    return (level == "cottage") ? "garden" : "cottage";
}

const char* DoorOf(const std::string& level)
{
    return (level == "cottage") ? "CottageDoor" : "GardenDoor";
}

// The steps of a run: the game continued from the main menu (unless it is the first run, which
// begins in the level), Tobin standing in the level, and then through its door, the run going
// on in the next level until it is killed
std::string Script(bool continued, const std::string& level)
{
    std::string text;
    if (continued)
    {
        text += "wait state MainScreen within 120\n"
                "wait enabled continuegame\n"
                "click ui continuegame\n";
    }
    text += "wait level " + level + " within 120\n";
    text += "wait idle within 60\n";
    text += std::string("wait onscreen entity ") + DoorOf(level) + "\n";
    text += std::string("click entity ") + DoorOf(level) + "\n";
    text += "wait fading within 60\n";
    text += std::string(FadeOutBegun) + "\n";
    text += std::string("wait level ") + OtherLevel(level) + " within 120\n";
    text += "pause 120\n"
            "end\n";
    return text;
}

std::string Format(const char* text, const std::string& level)
{
    char line[160];
    snprintf(line, sizeof(line), text, level.c_str());
    return line;
}

TEST(KilledDoorTest, AGameKilledAtAnyMomentOfADoorsChangeOfLevelContinuesWithTobinWhereHeWasGoing)
{
    const std::string home = testenv::MakeTempDir("KilledDoor");
    std::string level = "garden";
    std::string previousScript;
    for (size_t run = 0; run <= sizeof(Moments) / sizeof(Moments[0]); run++)
    {
        const bool last = run == sizeof(Moments) / sizeof(Moments[0]);
        const std::string label = "run " + std::to_string(run);
        SCOPED_TRACE(label + (last ? ", the last continue" : std::string(", killed ") + Moments[run].name));
        const std::string script = programtest::WriteScript("KilledDoorScript", Script(run > 0, level));
        std::vector<std::string> words = {"-inputscript", script};
        if (run == 0)
        {
            words.insert(words.begin(), {"-level", level});
        }
        const RunningProgram program = programtest::StartProgram(home, "", words);
        // the log is the killed run's until this run starts it afresh, naming its own script
        ASSERT_TRUE(programtest::WaitForLog(program, "InputScript: '" + script + "'"));
        if (run > 0)
        {
            // the game goes on where Tobin stands: his level's door is on the screen, and the log
            // says nowhere that the game had to be moved to him
            const std::string arrived = Format("level '%s' is set up", level);
            ASSERT_TRUE(programtest::WaitForLog(program, arrived)) << "the game continues in " << level;
            ASSERT_TRUE(programtest::WaitForLog(program, std::string("click entity ") + DoorOf(level)))
                << "Tobin stands in " << level;
            const std::string log = programtest::ReadLog(program);
            EXPECT_EQ(std::string::npos, log.find("but its player stands in")) << log;
            const std::string previousLog = testenv::ReadFile(programtest::PreviousLogPath(program));
            EXPECT_NE(std::string::npos, previousLog.find(previousScript))
                << "the killed run's log is kept beside the new one:\n" << previousLog;
        }
        if (last)
        {
            programtest::KillProgram(program);
            break;
        }
        const Moment& moment = Moments[run];
        const std::string next = OtherLevel(level);
        ASSERT_TRUE(programtest::WaitForLog(program, Format(moment.logText, next), FadeOutBegun));
        std::this_thread::sleep_for(std::chrono::milliseconds(int(moment.seconds * 1000)));
        const ProgramRun killed = KillProgram(program);
        ASSERT_EQ(-1, killed.exitCode) << "the program was still running when it was killed\n" << killed.log;
        if (moment.arrived)
        {
            level = next;
        }
        previousScript = script;
    }
}
}
