/*
 * Checks crash reporting from the layout of the file name up to the report a dying process leaves
 * on disk. The name tests call the formatter in this process with a fixed time. The crash tests
 * first set a state folder, then let the child of a death test crash, and the parent reads what
 * the child wrote. The folder has to be set before the child starts, or the two would not agree on
 * where the report lies.
 */
#include "kernel/zcrashdump.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "corvane2/kernel/logtestutil.h"
#include "kernel/zlog.h"
#include "platform/sys/sysfolders.h"
#include "support/testenv.h"

using logtest::UseStateFolder;

namespace
{
std::string ExeFileName()
{
    return std::filesystem::path(platform::ExecutablePath()).filename().string();
}

// every report in the crash folder below the state folder
std::vector<std::string> Reports(const std::string& stateFolder)
{
    std::vector<std::string> reports;
    // With an error code the iterator does not throw for a missing folder. It compares equal to
    // the end, so the result is an empty list.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(stateFolder + "/brinholt", ec))
    {
        reports.push_back(entry.path().string());
    }
    return reports;
}

// Date and time are matched only by their digits, since a test cannot know the second in which the
// child crashed.
std::string NamePattern(const std::string& stateFolder)
{
    return stateFolder + "/brinholt/" + ExeFileName() + "_" + platform::HostName() +
           "_[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\\.dmp";
}

// the memory check build would report the write itself and end the program before the signal
__attribute__((no_sanitize("undefined"))) void CrashByNullWrite()
{
    // Runs inside the death test's child, so the test program's own signal handling stays as it
    // was.
    InstallCrashHandlers();
    // Volatile keeps the compiler from dropping the write or reasoning from the null pointer, so
    // the fault really happens.
    volatile int* p = nullptr;
    *p = 1;
}

void CrashBySignal(int signal)
{
    InstallCrashHandlers();
    raise(signal);
}
}

TEST(CrashDumpTest, TheNameJoinsExecutableHostDateAndTime)
{
    struct tm t = {};
    // struct tm counts years from 1900 and months from 0, so month 11 must come out as 12. The
    // single-digit day, hour, minute and second check the padding with zeros.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 4;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    char name[Z_CRASHDUMP_NAME_SIZE];
    FormatCrashDumpName(name, "/state/brinholt/game", "box", t);
    EXPECT_STREQ("/state/brinholt/game_box_2026-12-04_09-05-03.dmp", name);
}

TEST(CrashDumpTest, ALongNameIsCutTo259CharactersAndStillEndsInDmp)
{
    struct tm t = {};
    t.tm_year = 2026 - 1900;
    t.tm_mday = 1;
    // The path alone has 7 + 300 = 307 characters, more than the whole name may have.
    std::string path = "/state/" + std::string(300, 'e');
    char name[Z_CRASHDUMP_NAME_SIZE];
    FormatCrashDumpName(name, path.c_str(), "host", t);
    ASSERT_EQ(259u, std::strlen(name));
    // Characters 0 to 255 come from the path and "dmp" takes 256 to 258, which makes 259. Host,
    // date and the dot fall to the cut.
    EXPECT_EQ(0, std::strncmp(name, path.c_str(), 256));
    EXPECT_STREQ("dmp", name + 256);
}

TEST(CrashDumpTest, TheFileNameLiesUnderTheStateFolderAndNamesTheExecutable)
{
    std::string folder = UseStateFolder("state-name");
    char name[Z_CRASHDUMP_NAME_SIZE];
    EXPECT_EQ(name, CrashDumpFileName(name));
    EXPECT_THAT(name, testing::MatchesRegex(NamePattern(folder)));
    // Opening a file does not create its parent folder, so the folder must exist once the name has
    // been handed out.
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/brinholt"));
}

TEST(CrashDumpTest, AFatalErrorWritesAReportWithItsTextAndABacktrace)
{
    std::string folder = UseStateFolder("state-fatal");
    // The empty pattern accepts any error output; this test looks at the report file instead.
    EXPECT_EXIT(FatalError("the report says %s\n", "why"), testing::KilledBySignal(SIGABRT), "");
    std::vector<std::string> reports = Reports(folder);
    ASSERT_EQ(1u, reports.size());
    EXPECT_THAT(reports[0], testing::MatchesRegex(NamePattern(folder)));
    std::string report = testenv::ReadFile(reports[0]);
    EXPECT_THAT(report, testing::HasSubstr("the report says why\n"));
    EXPECT_THAT(report, testing::HasSubstr("\nbacktrace:\n"));
    EXPECT_THAT(report, testing::HasSubstr("executable: " + platform::ExecutablePath() + "\n"));
}

TEST(CrashDumpTest, AnUnwritableStateFolderMeansNoReportButStillTheMessage)
{
    std::string folder = UseStateFolder("state-blocked");
    // a plain file where the report folder should be
    testenv::WriteFile(folder + "/brinholt", "not a folder");
    // A death test matches standard error only, so the child points standard output there. The
    // flush comes first, so text buffered earlier still goes to the old target.
    EXPECT_DEATH(
        {
            std::fflush(stdout);
            dup2(2, 1);
            FatalError("still said\n");
        },
        "still said\n");
}

TEST(CrashDumpTest, ASegmentationFaultWritesAReportAndEndsTheProgram)
{
    std::string folder = UseStateFolder("state-segv");
    // The child must die of the signal itself, not leave with an exit code, so whoever started the
    // program still sees the real cause.
    EXPECT_EXIT(CrashByNullWrite(), testing::KilledBySignal(SIGSEGV),
                "\\*\\*\\* CORVANE CRASH \\*\\*\\*\nsignal: SIGSEGV\n");
    std::vector<std::string> reports = Reports(folder);
    ASSERT_EQ(1u, reports.size());
    EXPECT_THAT(reports[0], testing::MatchesRegex(NamePattern(folder)));
    std::string report = testenv::ReadFile(reports[0]);
    EXPECT_THAT(report, testing::HasSubstr("signal: SIGSEGV\n"));
    EXPECT_THAT(report, testing::HasSubstr("\nbacktrace:\n"));
}

TEST(CrashDumpTest, EveryCrashSignalIsReportedByName)
{
    const struct
    {
        int signal;
        const char* name;
    } cases[] = {{SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGILL, "SIGILL"}, {SIGFPE, "SIGFPE"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A folder for each signal keeps earlier reports out of the count, so exactly one file is
        // right in every round.
        std::string folder = UseStateFolder(std::string("state-") + c.name);
        EXPECT_EXIT(CrashBySignal(c.signal), testing::KilledBySignal(c.signal),
                    std::string("signal: ") + c.name);
        std::vector<std::string> reports = Reports(folder);
        ASSERT_EQ(1u, reports.size());
        EXPECT_THAT(testenv::ReadFile(reports[0]), testing::HasSubstr(std::string("signal: ") + c.name + "\n"));
    }
}
