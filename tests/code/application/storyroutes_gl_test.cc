// Routes through "The Keeper's Cottage" other than the play-through's, each a script of the sample
// (sample/scripts/) played headless by the program itself through its window's mouse and keys;
// then what the game saved is read back from its "world.db4". Like the play-through they run for
// minutes, so they run with it ("make playthrough").
#include <gtest/gtest.h>

#include <string>

#include "programrun.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::RunProgram;
using programtest::SavedWorld;

namespace
{
std::string Carried(const ProgramRun& run, const char* id)
{
    return SavedWorld(run, std::string("SELECT Inventory || '|' || InventoryHide FROM _Instance_Item WHERE Id = '") +
                               id + "'");
}

// The key dug up in the garden and oiled in the cottage, the rusty key used on the can (the other
// order than the play-through's): the oiled key is given there, goes back into the garden with
// Tobin and opens the gate, and stays in the lock. On the way the rusty key tried on the gate and
// the journal tell the player that it wants oil.
TEST(StoryRoutesTest, TheKeyOiledInTheCottageOpensTheGateInTheGarden)
{
    const ProgramRun run =
        RunProgram("OilKeyInCottage",
                   {"-level", "cottage", "-inputscript", BRINHOLT_DATA_DIR "/export/scripts/oilkeyincottage.txt"}, 600);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("oilkeyincottage.txt' played to its end")) << run.log;
    EXPECT_EQ(std::string::npos, run.log.find("There is no entity with name")) << run.log;

    EXPECT_EQ("garden", SavedWorld(run, "SELECT CurrentLevel FROM _Globals"));
    EXPECT_EQ("open", SavedWorld(run, "SELECT State FROM _Instance_Gate WHERE Id = 'garden_gate'"));
    for (const char* task : {"FindKey", "OilKey", "OpenGate"})
    {
        EXPECT_EQ("closed", SavedWorld(run, std::string("SELECT TaskState FROM _Story_Tasks WHERE TaskId = '") +
                                                task + "'"))
            << task;
    }
    // the can and both keys used up: carried, hidden
    EXPECT_EQ("1|1", Carried(run, "oil_can"));
    EXPECT_EQ("1|1", Carried(run, "rusty_key"));
    EXPECT_EQ("1|1", Carried(run, "oiled_key")) << "the key stays in the gate's lock";
}

// The oiled key used on the gate from the cottage doorstep: Tobin walks to the gate's lock before
// anything else happens, and stands there as the gate's cut-scene begins (the script waits for him
// there within half a second of its start); the gate then stands open, the key in its lock.
TEST(StoryRoutesTest, TheOiledKeyUsedOnTheGateFromTheDoorWalksTobinToTheGateBeforeItsCutscene)
{
    const ProgramRun run =
        RunProgram("GateFromDoor",
                   {"-level", "cottage", "-inputscript", BRINHOLT_DATA_DIR "/export/scripts/gatefromdoor.txt"}, 600);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("gatefromdoor.txt' played to its end")) << run.log;
    EXPECT_EQ("open", SavedWorld(run, "SELECT State FROM _Instance_Gate WHERE Id = 'garden_gate'"));
    EXPECT_EQ("1|1", Carried(run, "oiled_key")) << "the key stays in the gate's lock";
}
}
