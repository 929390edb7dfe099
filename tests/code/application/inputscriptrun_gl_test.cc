// The program playing an input script ("-inputscript"), started as a player starts it: a script
// with a malformed line ends it before it opens, with 2 and the file and line in its log; a wait
// that times out ends the run with 1, naming the step; a script played to its end ends it with 0,
// also when its last step quit the program through the main menu; a capture step leaves the frame
// on the screen as a named picture in the program's capture folder; a close step closes the window
// as a player does, and the program ends with 0. (The way through the cottage's wall safe is
// played in safewheels_gl_test.cc.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::ReadCapture;
using programtest::RunProgram;
using programtest::WriteScript;

namespace
{
// the text as a script file of its own
TEST(InputScriptRunTest, AMalformedLineEndsTheProgramBeforeItOpensWithTwoNamingFileAndLine)
{
    const std::string path = WriteScript("badscript", "wait level cottage\nclick entity\n");
    const ProgramRun run = RunProgram("BadScript", {"-level", "cottage", "-inputscript", path});
    EXPECT_EQ(2, run.exitCode);
    EXPECT_NE(std::string::npos, run.log.find("InputScript: refused: " + path + ":2: a target is")) << run.log;
    EXPECT_EQ(std::string::npos, run.log.find("Game State")) << "no game was started";
}

TEST(InputScriptRunTest, AMissingScriptFileEndsTheProgramWithTwo)
{
    const ProgramRun run = RunProgram("NoScript", {"-level", "cottage", "-inputscript", "/nonexistent/script.txt"});
    EXPECT_EQ(2, run.exitCode);
    EXPECT_NE(std::string::npos, run.log.find("/nonexistent/script.txt: cannot be read")) << run.log;
}

TEST(InputScriptRunTest, AWaitThatTimesOutEndsTheRunWithOneNamingTheStep)
{
    const std::string path = WriteScript("waitscript", "wait level cottage within 60\n"
                                                       "wait state Nowhere within 1\n"
                                                       "key J\n");
    const ProgramRun run = RunProgram("WaitFails", {"-level", "cottage", "-inputscript", path});
    EXPECT_EQ(1, run.exitCode);
    EXPECT_NE(std::string::npos,
              run.log.find(path + ":2: step \"wait state Nowhere within 1\" failed: not so within 1 s"))
        << run.log;
    EXPECT_EQ(std::string::npos, run.log.find("line 3: key J")) << "nothing after the failed step";
    EXPECT_NE(std::string::npos, run.log.find("Application: Foundation server closed")) << "a quit, not a crash";
}

// "wait onscreen" holds for what the view shows and waits out what it does not: Mara stands in the
// cottage's first view; a place fifty metres over the roof never comes onto the screen
TEST(InputScriptRunTest, AWaitForATargetOnTheScreenHoldsForOneInViewAndTimesOutForOneThatNeverIs)
{
    const std::string path = WriteScript("onscreenscript", "wait level cottage within 60\n"
                                                           "wait onscreen entity Mara within 60\n"
                                                           "wait onscreen place 0 50 0 within 2\n"
                                                           "key J\n");
    const ProgramRun run = RunProgram("OnScreen", {"-level", "cottage", "-inputscript", path});
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(std::string::npos, run.log.find(path + ":2: step")) << run.log;
    EXPECT_NE(std::string::npos,
              run.log.find(path + ":3: step \"wait onscreen place 0 50 0 within 2\" failed: not so within 2 s"))
        << run.log;
}

// I opens the inventory bar and shuts it again, the mouse far from the bar's strip
TEST(InputScriptRunTest, TheIKeyOpensAndShutsTheInventoryBar)
{
    const std::string path = WriteScript("inventorykey", "wait level cottage within 60\n"
                                                         "move at 0.5 0.3\n"
                                                         "wait noinventory\n"
                                                         "key I\n"
                                                         "wait inventory\n"
                                                         "key I\n"
                                                         "wait noinventory\n");
    const ProgramRun run = RunProgram("InventoryKey", {"-level", "cottage", "-inputscript", path});
    EXPECT_EQ(0, run.exitCode) << run.log;
}

TEST(InputScriptRunTest, AClickOnAnEntityOfNoNameEndsTheRunWithOne)
{
    const std::string path = WriteScript("nobodyscript", "wait level cottage within 60\nclick entity Nobody\n");
    const ProgramRun run = RunProgram("ClickNobody", {"-level", "cottage", "-inputscript", path});
    EXPECT_EQ(1, run.exitCode);
    EXPECT_NE(std::string::npos, run.log.find("no entity of the level is named \"Nobody\"")) << run.log;
}

TEST(InputScriptRunTest, AScriptPlayedToItsEndEndsTheProgramWithZero)
{
    const std::string path =
        WriteScript("shortscript", "wait level cottage within 60\nkey J\nwait gamestate Journal\nkey J\n"
                                   "wait gamestate Normal\n");
    const ProgramRun run = RunProgram("ShortScript", {"-level", "cottage", "-inputscript", path});
    EXPECT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("played to its end (5 steps)")) << run.log;
}

TEST(InputScriptRunTest, ACloseStepEndsTheProgramAsItsWindowsCloseButtonDoesWithZeroAndTheGameKept)
{
    const std::string path = WriteScript("closescript", "wait level cottage within 60\n"
                                                        "wait idle\n"
                                                        "close\n"
                                                        "key J\n");
    const ProgramRun run = RunProgram("CloseScript", {"-level", "cottage", "-inputscript", path});
    EXPECT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("played to its end (3 steps), the program ended by its window's close"))
        << run.log;
    EXPECT_EQ(std::string::npos, run.log.find("line 4: key J")) << "nothing after the close is played";
    EXPECT_NE(std::string::npos, run.log.find("Application: Foundation server closed")) << "a quit, not a crash";
    EXPECT_TRUE(std::filesystem::exists(programtest::ProfileFolder(run.home) + "world.db4"))
        << "the game left is kept";
}

// A script whose last step quits the program through the main menu (its "Quit" and the question's
// "Ok") was played to its end, with or without an "end" after that step; a step still to play
// when the program ends fails, naming it.
TEST(InputScriptRunTest, TheMenusQuitAsTheLastStepEndsAScriptPlayedToItsEnd)
{
    struct Row
    {
        const char* label;
        const char* tail;        // the lines after the quit's "Ok"
        int exitCode;
        const char* logged;      // a line of the log
    };
    const Row rows[] = {
        {"QuitThenEnd", "end\nkey J\n", 0, "played to its end (4 steps)"},
        {"QuitLast", "", 0, "played to its end (4 steps)"},
        {"QuitThenKey", "key J\n", 1, ":5: step \"key J\" failed: the program ended before the step was done"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        const std::string path = WriteScript(row.label, std::string("wait state MainScreen within 60\n"
                                                                    "click ui Quit\n"
                                                                    "wait shown Ok\n"
                                                                    "click ui Ok\n") +
                                                            row.tail);
        const ProgramRun run = RunProgram(row.label, {"-inputscript", path});
        EXPECT_EQ(row.exitCode, run.exitCode) << run.log;
        EXPECT_NE(std::string::npos, run.log.find(row.logged)) << run.log;
    }
}

TEST(InputScriptRunTest, ACaptureStepWritesTheFrameOnTheScreenAsANamedPicture)
{
    const std::string path = WriteScript("capturescript", "wait level cottage within 60\n"
                                                          "wait idle\n"
                                                          "capture cottage\n"
                                                          "key J\n"
                                                          "wait gamestate Journal\n"
                                                          "pause 1\n"
                                                          "capture journal-open\n");
    const ProgramRun run = RunProgram("CaptureScript", {"-level", "cottage", "-w", "640", "-h", "480",
                                                        "-inputscript", path});
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos,
              run.log.find("the frame saved as '" + run.home + "/data/Larkspan Interactive/Brinholt/capture/cottage.png'"))
        << run.log;
    const platform::gfx::DecodedImage cottage = ReadCapture(run, "cottage");
    const platform::gfx::DecodedImage journal = ReadCapture(run, "journal-open");
    ASSERT_EQ(640, cottage.width);
    ASSERT_EQ(480, cottage.height);
    ASSERT_EQ(cottage.bgra.size(), journal.bgra.size());
    // the journal covers much of the room: each picture is the frame of its moment
    size_t changed = 0;
    for (size_t i = 0; i + 3 < cottage.bgra.size(); i += 4)
    {
        const int difference = std::abs(cottage.bgra[i] - journal.bgra[i]) +
                               std::abs(cottage.bgra[i + 1] - journal.bgra[i + 1]) +
                               std::abs(cottage.bgra[i + 2] - journal.bgra[i + 2]);
        changed += (difference > 48) ? 1 : 0;
    }
    EXPECT_GT(changed, cottage.bgra.size() / 4 / 5) << "at least a fifth of the pixels differ";
}

// The sample's route of a held item (sample/scripts/helditem.txt): the oil can hung at the cursor is
// given up by a right click on the floor of the room, and by a talk with Mara begun while it hangs
// there; after each, Escape opens the in-game menu.
TEST(InputScriptRunTest, AHeldItemIsGivenUpByARightClickInTheRoomAndByATalk)
{
    const ProgramRun run = RunProgram(
        "HeldItem", {"-level", "cottage", "-inputscript", BRINHOLT_DATA_DIR "/export/scripts/helditem.txt"}, 300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("helditem.txt' played to its end")) << run.log;
}

// An item hung at the cursor stays hung while the journal or the quest log is open, but over them
// the cursor is the arrow alone, as over any window of theirs; the item is drawn at the cursor
// again once they are shut.
TEST(InputScriptRunTest, OverTheJournalAndTheQuestLogAHungItemLeavesTheArrowAlone)
{
    const std::string path = WriteScript("itemoverwindows", "wait level cottage within 60\n"
                                                            "wait idle within 60\n"
                                                            "click entity \"Oil Can\"\n"
                                                            "wait carried \"Oil Can\" within 60\n"
                                                            "wait idle within 60\n"
                                                            "move at 0.5 0.995\n"
                                                            "wait inventory\n"
                                                            "click item \"Oil Can\"\n"
                                                            "move at 0.5 0.4\n"
                                                            "wait cursor Item within 5\n"
                                                            "key J\n"
                                                            "wait gamestate Journal\n"
                                                            "move at 0.45 0.5\n"
                                                            "wait cursor Standard within 5\n"
                                                            "capture item-over-journal\n"
                                                            "key J\n"
                                                            "wait gamestate Normal\n"
                                                            "move at 0.5 0.4\n"
                                                            "wait cursor Item within 5\n"
                                                            "key L\n"
                                                            "wait shown ClosedTab\n"
                                                            "move at 0.45 0.5\n"
                                                            "wait cursor Standard within 5\n"
                                                            "capture item-over-questlog\n"
                                                            "key L\n"
                                                            "wait hidden ClosedTab\n"
                                                            "move at 0.5 0.4\n"
                                                            "wait cursor Item within 5\n");
    const ProgramRun run = RunProgram("ItemOverWindows", {"-level", "cottage", "-inputscript", path}, 300);
    ASSERT_EQ(0, run.exitCode) << run.log;
}

// The examine window closed by a click over the grass beyond the garden's fence, the mouse left
// there: the cursor is that of the grass where the mouse rests (no walk reaches it), not the walk
// cursor of the floor where the mouse last left the room for the inventory bar.
TEST(InputScriptRunTest, AWindowClosedUnderARestingMouseLeavesTheCursorOfWhereItRests)
{
    const std::string path = WriteScript("examineclosed", "wait level cottage within 60\n"
                                                          "wait idle\n"
                                                          "click entity \"Oil Can\"\n"
                                                          "wait carried \"Oil Can\"\n"
                                                          "wait idle\n"
                                                          "wait onscreen place 2.5 0 -0.5\n"
                                                          "click place 2.5 0 -0.5\n"
                                                          "wait idle\n"
                                                          "wait onscreen place 3.0 0 1.0\n"
                                                          "click place 3.0 0 1.0\n"
                                                          "wait idle\n"
                                                          "wait onscreen entity CottageDoor\n"
                                                          "click entity CottageDoor\n"
                                                          "wait level garden within 60\n"
                                                          "wait idle\n"
                                                          // the grass beyond the fence, left of the gate
                                                          "move at 0.15 0.42\n"
                                                          "wait cursor Standard within 5\n"
                                                          "move at 0.5 0.995\n"
                                                          "wait inventory\n"
                                                          "click right item \"Oil Can\"\n"
                                                          "wait gamestate ExamineItem\n"
                                                          "move at 0.15 0.42\n"
                                                          "click at 0.15 0.42\n"
                                                          "wait gamestate Normal\n"
                                                          "wait cursor Standard within 3\n"
                                                          "pause 0.5\n"
                                                          "wait cursor Standard within 1\n"
                                                          // and on the path before the cottage, the walk
                                                          "move at 0.3 0.9\n"
                                                          "wait cursor Walk within 5\n");
    const ProgramRun run = RunProgram("ExamineClosed", {"-level", "cottage", "-inputscript", path}, 300);
    ASSERT_EQ(0, run.exitCode) << run.log;
}
}
