// Crash reports: the text and the calling thread's frames, into a file or an open descriptor;
// and the test runs' own report of a crash, an abort included, on standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/sys/crashreport.h"
#include "support/testenv.h"

namespace
{
TEST(CrashReportTest, AReportHoldsItsTextAndTheFramesOfTheCallingThreadInAFileOrADescriptor)
{
    const std::string path = testenv::MakeTempDir("crash") + "/report.txt";
    ASSERT_TRUE(testenv::WriteFile(path, "an older, longer report that must not show through"));
    ASSERT_TRUE(platform::WriteCrashReport(path.c_str(), "reason: a test"));
    const std::string fromPath = testenv::ReadFile(path);
    EXPECT_EQ(0u, fromPath.find("reason: a test\nbacktrace:\n")) << fromPath;
    EXPECT_EQ(std::string::npos, fromPath.find("older")) << "the file is emptied first";
    EXPECT_NE(std::string::npos, fromPath.find("platform_sys_tests")) << "a frame of this program";

    const std::string other = testenv::MakeTempDir("crash") + "/open.txt";
    const int fd = open(other.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(4, write(fd, "log\n", 4));
    EXPECT_TRUE(platform::WriteCrashReport(fd, "reason: another"));
    close(fd);
    const std::string fromFd = testenv::ReadFile(other);
    EXPECT_EQ(0u, fromFd.find("log\nreason: another\nbacktrace:\n")) << "written after what was there";

    EXPECT_FALSE(platform::WriteCrashReport("/nonexistent-folder/report.txt", "x"));
    EXPECT_FALSE(platform::WriteCrashReport(-1, "x"));
}

// What a test run installs (a death test's child does not have it, so it is installed here):
// an abort, which is how the C library ends a process whose heap it found corrupted, leaves the
// test's name and a backtrace in the log and still ends the process by the signal.
TEST(CrashReportTest, ACrashInATestRunAnAbortIncludedLeavesTheTestsNameAndABacktraceOnStandardError)
{
    EXPECT_EXIT(
        {
            testenv::ReportCrashes();
            std::abort();
        },
        testing::KilledBySignal(SIGABRT),
        "\\*\\*\\* SIGABRT in CrashReportTest\\.ACrashInATestRunAnAbortIncludedLeavesTheTestsName[A-Za-z]*\nbacktrace:\n");
    EXPECT_EXIT(
        {
            testenv::ReportCrashes();
            raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "\\*\\*\\* SIGSEGV in CrashReportTest\\.");
}
}
