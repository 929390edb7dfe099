// The program playing an input script ("-inputscript"), started as a player starts it: a script
// with a malformed line ends it before it opens, with 2 and the file and line in its log; a wait
// that times out ends the run with 1, naming the step; a script played to its end ends it with 0.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "programrun.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::RunProgram;

namespace
{
// the text as a script file of its own
std::string WriteScript(const std::string& label, const std::string& text)
{
    const std::string path = testenv::MakeTempDir(label) + "/script.txt";
    std::ofstream(path) << text;
    return path;
}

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
}
