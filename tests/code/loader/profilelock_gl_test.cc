// The player's profile is one running copy's at a time. Copies of the program started on one
// home folder, each in a session of its own (as a desktop and a remote login are): a second
// copy ends at once with one line and writes nothing while the first plays on; a copy that was
// killed leaves no lock behind; a profile folder that cannot be written or a lock file that is
// no plain file of the folder is said in one line, never followed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "programrun.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::ReadLog;
using programtest::RunningProgram;
using programtest::StartProgram;
using programtest::WaitForProgram;

namespace
{
const char* const ProfilePath = "/data/Larkspan Interactive/Brinholt/profiles/default";
// written when the level has been set up and the player is in it
const char* const InGameLine = "SaveGameManager: level 'cottage' is set up";

// Every file below folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
        {
            files[entry.path().string()] = testenv::ReadFile(entry.path().string());
        }
    }
    return files;
}

// Waits until the copy's log holds line; false when the copy ended or a minute went by first.
bool WaitForLogLine(const RunningProgram& program, const std::string& line)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (ReadLog(program).find(line) != std::string::npos)
        {
            return true;
        }
        if (waitpid(program.pid, nullptr, WNOHANG) != 0)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool IsRunning(const RunningProgram& program)
{
    return waitpid(program.pid, nullptr, WNOHANG) == 0;
}
}

TEST(ProfileLockProgram, ASecondCopyOnTheProfileEndsAtOnceAndTheFirstPlaysOnUntouched)
{
    const std::string home = testenv::MakeTempDir("two");
    const std::string profile = home + ProfilePath;
    RunningProgram first = StartProgram(home, "first", {"-level", "cottage", "-quitafter", "120"});
    ASSERT_TRUE(WaitForLogLine(first, InGameLine)) << ReadLog(first);
    // the first copy writes its own current game (and its journal) while it plays: what the second
    // could touch is everything else of the profile, and that the game is still there
    const std::string game = profile + "/world.db4";
    std::map<std::string, std::string> before = Snapshot(profile);
    ASSERT_TRUE(before.count(game));

    const ProgramRun second = WaitForProgram(StartProgram(home, "second", {"-level", "cottage", "-quitafter", "5"}));
    EXPECT_EQ(0, second.exitCode);
    // one line: the first copy plays on the offscreen driver, so no screen shows its window and the
    // line names its process instead of raising a window
    const std::string line = "Application: the profile folder '" + profile +
                             "' is in use by another running copy without a window on any screen (process " +
                             std::to_string(first.pid) + ")";
    EXPECT_NE(std::string::npos, second.log.find(line)) << second.log;
    EXPECT_EQ(std::string::npos, second.log.find("Script server open")) << second.log;

    // the first copy is still playing, and not a byte of its profile changed
    EXPECT_TRUE(IsRunning(first));
    std::map<std::string, std::string> after = Snapshot(profile);
    ASSERT_TRUE(after.count(game));
    // the game and its journal are the first copy's to write
    for (std::map<std::string, std::string>* files : {&before, &after})
    {
        std::erase_if(*files, [&](const auto& file) { return file.first.rfind(game, 0) == 0; });
    }
    EXPECT_EQ(before, after);

    const ProgramRun firstRun = WaitForProgram(first);
    EXPECT_EQ(0, firstRun.exitCode) << firstRun.log;
    EXPECT_NE(std::string::npos,
              firstRun.log.find("Application: quitting after 120 frames, in state 'Game', level 'cottage'"))
        << firstRun.log;
    EXPECT_NE(std::string::npos, firstRun.log.find("Application: Foundation server closed")) << firstRun.log;
}

TEST(ProfileLockProgram, ACopyThatWasKilledLeavesNoLockAndTheNextStartPlays)
{
    const std::string home = testenv::MakeTempDir("killed");
    RunningProgram killed = StartProgram(home, "killed", {"-level", "cottage", "-quitafter", "1000"});
    ASSERT_TRUE(WaitForLogLine(killed, InGameLine)) << ReadLog(killed);
    kill(killed.pid, SIGKILL);
    waitpid(killed.pid, nullptr, 0);

    const ProgramRun next = WaitForProgram(StartProgram(home, "next", {"-level", "cottage", "-quitafter", "5"}));
    EXPECT_EQ(0, next.exitCode) << next.log;
    EXPECT_NE(std::string::npos, next.log.find("Application: quitting after 5 frames, in state 'Game', level 'cottage'"))
        << next.log;
}

TEST(ProfileLockProgram, AProfileFolderThatCannotBeMadeIsSaidInALineAndTheProgramRunsOn)
{
    const std::string home = testenv::MakeTempDir("nofolder");
    const std::string profile = home + ProfilePath;
    std::filesystem::create_directories(std::filesystem::path(profile).parent_path());
    ASSERT_TRUE(testenv::WriteFile(profile, "a file where the profile folder should be"));

    const ProgramRun run = WaitForProgram(StartProgram(home, "", {"-level", "cottage", "-quitafter", "5"}));
    EXPECT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("UserProfile: cannot make the profile folder '" + profile +
                                              "'; the program runs without its settings"))
        << run.log;
    // the new game is refused as a damaged one is: the program goes on without it
    EXPECT_NE(std::string::npos, run.log.find("SaveGameManager::NewGame(): no new game could be started")) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("Application: quitting after 5 frames, in state 'Game'")) << run.log;
    EXPECT_EQ("a file where the profile folder should be", testenv::ReadFile(profile));
}

TEST(ProfileLockProgram, ALockFileThatIsNoPlainFileOfTheFolderEndsTheStartWithALineNamingIt)
{
    struct Case
    {
        const char* name;
        void (*make)(const std::string& lock, const std::string& outside);
        const char* reason;
    };
    const Case cases[] = {
        {"folder", [](const std::string& lock, const std::string&) { std::filesystem::create_directory(lock); },
         "is a folder"},
        {"link out of the profile",
         [](const std::string& lock, const std::string& outside) { std::filesystem::create_symlink(outside, lock); },
         "is a symbolic link"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string home = testenv::MakeTempDir("badlock");
        const std::string profile = home + ProfilePath;
        const std::string outside = home + "/outside";
        std::filesystem::create_directories(profile);
        c.make(profile + "/profile.lock", outside);
        const std::map<std::string, std::string> before = Snapshot(home + "/data");

        const ProgramRun run = WaitForProgram(StartProgram(home, "", {"-level", "cottage", "-quitafter", "5"}));
        EXPECT_EQ(0, run.exitCode);
        EXPECT_NE(std::string::npos, run.log.find("Application: the profile folder '" + profile +
                                                  "' cannot be locked: the lock file '" + profile + "/profile.lock' " +
                                                  c.reason + "; Brinholt does not start"))
            << run.log;
        EXPECT_EQ(std::string::npos, run.log.find("Script server open")) << run.log;
        EXPECT_EQ(before, Snapshot(home + "/data"));
        EXPECT_FALSE(std::filesystem::exists(outside));
    }
}
