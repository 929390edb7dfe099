// A write of the game that the profile's disk or folder does not take, at each write a player
// makes: a door, a save from the in-game Load / Save window, a new game, the options' OK and the
// close. The program itself plays, headless, driven by its own window's mouse and keys; the
// profile lies on a small disk of its own (a tmpfs), filled up (or made read-only) while the
// program runs. Each write ends in the game's own message and play going on, or in a clean end:
// exit 0, no crash report, the kept game's file as it was, no part of a file left behind.
// Mounting takes the rights CI and the developers' machines run with (root); without them the
// tests are skipped, saying so.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "programrun.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::RunningProgram;

namespace
{
const char* const GameDiskFull =
    "The game could not be saved: the disk is full. The game saved before stays as it was. Make room and save "
    "again.";
const char* const GameUnwritable =
    "The game could not be saved: its folder cannot be written. The game saved before stays as it was.";
const char* const SettingsDiskFull = "The options could not be saved: the disk is full. They hold until the game ends.";

// the step of every script after which the test takes the disk away
const char* const DiskTaken = "pause 3";

// A home whose data folder (the profile, the saves, the captures) is a small disk of its own.
class WriteFailureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->home = testenv::MakeTempDir("WriteFailure");
        this->data = this->home + "/data";
        std::filesystem::create_directories(this->data);
        if (0 != mount("tmpfs", this->data.c_str(), "tmpfs", 0, "size=8m"))
        {
            GTEST_SKIP() << "a small disk cannot be mounted here (" << strerror(errno) << ")";
        }
        this->mounted = true;
    }

    void TearDown() override
    {
        if (this->mounted)
        {
            umount2(this->data.c_str(), MNT_DETACH);
        }
    }

    // every byte the disk has left taken by a file of the test's own
    void FillDisk()
    {
        FILE* filler = fopen((this->data + "/filler").c_str(), "wb");
        ASSERT_NE(nullptr, filler);
        const std::vector<char> block(1 << 16, 'f');
        while (fwrite(block.data(), 1, block.size(), filler) == block.size())
        {
        }
        fclose(filler);
        // what a block does not fill, a byte at a time does
        filler = fopen((this->data + "/filler2").c_str(), "wb");
        if (filler)
        {
            setvbuf(filler, nullptr, _IONBF, 0);
            while (1 == fwrite("f", 1, 1, filler))
            {
            }
            fclose(filler);
        }
    }

    // the disk cannot be written at all from now on
    void MakeDiskReadOnly()
    {
        ASSERT_EQ(0, mount("tmpfs", this->data.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=8m"))
            << strerror(errno);
    }

    std::string World() const { return programtest::ProfileFolder(this->home) + "world.db4"; }

    // Starts the program with the script; once the script is at its step DiskTaken, the disk is
    // taken (filled or made read-only) and the program played to its end. The kept game's bytes
    // as they were at that moment must be those the program leaves.
    ProgramRun PlayWithTheDiskTaken(const std::string& label, const std::string& script,
                                    const std::vector<std::string>& words, bool readOnly)
    {
        std::vector<std::string> all = words;
        all.push_back("-inputscript");
        all.push_back(programtest::WriteScript(label, script));
        const RunningProgram program = programtest::StartProgram(this->home, "", all);
        EXPECT_TRUE(programtest::WaitForLog(program, DiskTaken));
        this->kept = std::filesystem::exists(this->World()) ? testenv::ReadFile(this->World()) : std::string();
        if (readOnly)
        {
            this->MakeDiskReadOnly();
        }
        else
        {
            this->FillDisk();
        }
        return programtest::WaitForProgram(program);
    }

    // The run ended by itself with 0 (its script played whole, its message seen), left no crash
    // report, no part of a file and no journal, and the kept game is the one it found
    void EndedCleanly(const ProgramRun& run)
    {
        EXPECT_EQ(0, run.exitCode) << run.log;
        EXPECT_EQ(std::string::npos, run.log.find("ASSERTION")) << run.log;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(this->home))
        {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(std::string::npos, name.find(":part")) << entry.path();
            EXPECT_EQ(std::string::npos, name.find("-journal")) << entry.path();
            EXPECT_NE(".dmp", entry.path().extension().string()) << "a crash report: " << entry.path();
        }
        EXPECT_TRUE(this->kept == testenv::ReadFile(this->World())) << "the kept game is as it was";
    }

    // a game begun in the cottage and left by the window's close, kept in the profile
    void KeepAGame()
    {
        const ProgramRun made = programtest::WaitForProgram(programtest::StartProgram(
            this->home, "",
            {"-level", "cottage", "-inputscript",
             programtest::WriteScript("WriteFailureMade", "wait level cottage within 120\nwait idle within 60\nclose\n")}));
        ASSERT_EQ(0, made.exitCode) << made.log;
    }

    std::string home;
    std::string data;
    std::string kept;
    bool mounted = false;
};

std::string InTheCottage(const std::string& steps)
{
    return std::string("wait level cottage within 120\nwait idle within 60\n") + DiskTaken + "\n" + steps;
}

std::string Told(const char* message)
{
    return std::string("wait text \"") + message + "\" within 60\nclick ui Ok\n";
}

// The writes made in the game on a full disk, each row a run of its own
TEST_F(WriteFailureTest, EveryWriteInTheGameOnAFullDiskIsToldAndPlayGoesOnOrEndsCleanly)
{
    const struct
    {
        const char* write;
        std::string steps;
    } rows[] = {
        // through the door all the same, the game going on in memory
        {"a door", "wait onscreen entity CottageDoor\nclick entity CottageDoor\n" + Told(GameDiskFull) +
                       "wait level garden within 60\nwait idle within 60\nclose\n"},
        {"a save from the Load / Save window",
         "key Escape\nwait gamestate GamePaused\nclick ui LoadGame\nwait shown SaveButton\nclick ui SaveButton\n" +
             Told(GameDiskFull) + "close\n"},
        {"the close", "close\n"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.write);
        this->TearDown();
        this->SetUp();
        const ProgramRun run =
            this->PlayWithTheDiskTaken("WriteFailureFull", InTheCottage(row.steps), {"-level", "cottage"}, false);
        this->EndedCleanly(run);
    }
}

// From the main menu on a full disk: a new game over a kept one is refused and told, the kept
// game still offered; the options' OK is told and the options hold
TEST_F(WriteFailureTest, ANewGameAndTheOptionsOnAFullDiskAreToldAndTheKeptGameStays)
{
    this->KeepAGame();
    const std::string steps = std::string("wait state MainScreen within 120\nwait enabled continuegame\n") +
                              DiskTaken + "\n" +
                              "click ui NewGame\nwait text \"Start a new game? The game you are playing will be "
                              "lost.\"\nclick ui Ok\n" +
                              Told(GameDiskFull) +
                              "wait state MainScreen within 60\nwait enabled continuegame\n"
                              "click ui Options\nwait state OptionsScreen\nclick ui musicSlider 0.05 0.5\n"
                              "click ui Ok\n" +
                              Told(SettingsDiskFull) + "wait state MainScreen\nclose\n";
    const ProgramRun run = this->PlayWithTheDiskTaken("WriteFailureMenu", steps, {}, false);
    this->EndedCleanly(run);
}

// A kept game on a disk that cannot be written is continued (read, then played in memory), the
// player told; a door and the close end as ever
TEST_F(WriteFailureTest, AGameOnADiskThatCannotBeWrittenIsContinuedAndTheCloseEndsCleanly)
{
    this->KeepAGame();
    const std::string steps = std::string("wait state MainScreen within 120\nwait enabled continuegame\n") +
                              DiskTaken + "\nclick ui continuegame\n" + Told(GameUnwritable) +
                              "wait level cottage within 120\nwait idle within 60\n"
                              "wait onscreen entity CottageDoor\nclick entity CottageDoor\n"
                              "wait level garden within 60\nwait idle within 60\nclose\n";
    const ProgramRun run = this->PlayWithTheDiskTaken("WriteFailureReadOnly", steps, {}, true);
    this->EndedCleanly(run);
}
}

namespace
{
// The options accepted by their OK and the program killed at once (a power cut): the next start
// finds them, as they are written when accepted and not only at the program's end
TEST(OptionsKept, OptionsAcceptedAreKeptByAProgramKilledRightAfterTheirOk)
{
    const std::string home = testenv::MakeTempDir("OptionsKilled");
    const std::string script = programtest::WriteScript(
        "OptionsKilledScript", "wait state MainScreen within 120\nclick ui Options\nwait state OptionsScreen\n"
                               "click ui musicSlider 0.05 0.5\nclick ui Ok\nwait state MainScreen\npause 60\nend\n");
    const RunningProgram program = programtest::StartProgram(home, "", {"-inputscript", script});
    ASSERT_TRUE(programtest::WaitForLog(program, "pause 60"));
    const ProgramRun killed = programtest::KillProgram(program);
    ASSERT_EQ(-1, killed.exitCode) << killed.log;
    const std::string profile = testenv::ReadFile(programtest::ProfileFolder(home) + "profile.xml");
    const size_t at = profile.find("MusicVolume=\"");
    ASSERT_NE(std::string::npos, at) << profile;
    const float music = std::stof(profile.substr(at + 13));
    // a step quieter than the full volume it had
    EXPECT_LT(music, 0.95f) << "the music's new volume is kept:\n" << profile;
}
}
