/*
 * Checks where log messages, fatal errors, failed assertions and library loading errors end up.
 * One handler pointer serves the whole process: while it is null, text goes to standard output,
 * otherwise to the Print, Message or Error method of the handler. Tests install a recording
 * handler, compare what it received and set the pointer back to null, which TearDown checks. Calls
 * that end the program run in a child process, so the helper functions for them can leave their
 * handler installed.
 */
#include "kernel/zlog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/zassert.h"
#include "kernel/zloghandler.h"
#include "platform/sys/library.h"
#include "support/testenv.h"

// As EXPECT_ENGINE_DEATH, and the program must end by abort.
#define EXPECT_ENGINE_ABORT(statement, regex)                                                    \
    EXPECT_EXIT(                                                                                 \
        {                                                                                        \
            std::fflush(stdout);                                                                 \
            dup2(2, 1);                                                                          \
            statement;                                                                           \
        },                                                                                       \
        testing::KilledBySignal(SIGABRT), regex)

namespace
{
// Records what reaches it; Error prints a marker so that death tests can see it.
class RecordingHandler : public zLogHandler
{
public:
    bool Open() override
    {
        this->calls.push_back("open");
        return zLogHandler::Open();
    }
    void Close() override
    {
        this->calls.push_back("close");
        zLogHandler::Close();
    }
    // The base version is not called, so the text is only recorded and nothing reaches standard
    // output.
    void Print(const char* msg, va_list args) override { this->calls.push_back("print " + Format(msg, args)); }
    void Message(const char* msg, va_list args) override { this->calls.push_back("message " + Format(msg, args)); }
    void Error(const char* msg, va_list args) override
    {
        std::printf("test handler error: %s", Format(msg, args).c_str());
        // An abort need not write out buffered text, so without the flush the marker could be lost
        // with the process.
        std::fflush(stdout);
    }

    std::vector<std::string> calls;

private:
    static std::string Format(const char* msg, va_list args)
    {
        // Longer text would be cut to 1023 characters and the terminator; the messages sent
        // through this handler are far shorter.
        char buf[1024];
        vsnprintf(buf, sizeof(buf), msg, args);
        return buf;
    }
};

// A test that installs a handler removes it before the handler goes out of scope.
class LogTest : public testing::Test
{
protected:
    // Runs after the test body, when its local handlers are already destroyed, so a pointer still
    // set here would be dangling.
    void TearDown() override { EXPECT_EQ(nullptr, zGetLogHandler()) << "a test left its handler installed"; }
};

void FailWithHandler()
{
    // Static, because nothing removes the handler again: it has to live as long as the pointer to
    // it is installed.
    static RecordingHandler handler;
    zSetLogHandler(&handler);
    FatalError("cannot go on: %d\n", 17);
}

void FailWithoutHandler()
{
    FatalError("no kernel yet: %s\n", "stop");
}

void AssertThroughHandler()
{
    static RecordingHandler handler;
    zSetLogHandler(&handler);
    int* p = nullptr;
    // The macro prints the expression as it is written here, so changing its spelling also changes
    // the text the test expects.
    z_assert(0 != p);
}
}

TEST_F(LogTest, BeforeAHandlerExistsLogPrintfAndLogMessagePrintToStandardOutput)
{
    ASSERT_EQ(nullptr, zGetLogHandler());
    testing::internal::CaptureStdout();
    LogPrintf("printed %d\n", 1);
    LogMessage("noticed %s\n", "two");
    EXPECT_EQ("printed 1\nnoticed two\n", testing::internal::GetCapturedStdout());
}

// Every message ends its line, however its writer ended it: one without a line feed gets one,
// one with it keeps its one, an empty one stays empty; a message longer than a line buffer too.
TEST_F(LogTest, EveryMessageEndsItsLine)
{
    const std::string longText(3000, 'x');
    const std::string longLine = longText + "\n";
    const struct
    {
        const char* format;
        const char* argument;
        std::string printed;
    } rows[] = {
        {"%s", "The MouseStifle is ON", "The MouseStifle is ON\n"},
        {"%s", "ended\n", "ended\n"},
        {"two\nlines %s", "here", "two\nlines here\n"},
        {"%s", "", ""},
        {"%s", longText.c_str(), longText + "\n"},
        {"%s", longLine.c_str(), longLine},
    };
    ASSERT_EQ(nullptr, zGetLogHandler());
    for (const auto& row : rows)
    {
        // Cut to 40 characters so that the 3000-letter rows do not flood a failure report.
        SCOPED_TRACE(row.printed.substr(0, 40));
        testing::internal::CaptureStdout();
        LogPrintf(row.format, row.argument);
        LogMessage(row.format, row.argument);
        // Both functions print the same row, so the text is expected twice: "ended\n" gives
        // "ended\nended\n", and the empty row gives nothing at all.
        EXPECT_EQ(row.printed + row.printed, testing::internal::GetCapturedStdout());
    }
}

TEST_F(LogTest, InstallingAHandlerOpensItAndReplacingItClosesIt)
{
    RecordingHandler first;
    RecordingHandler second;
    EXPECT_TRUE(zSetLogHandler(&first));
    EXPECT_TRUE(first.IsOpen());
    EXPECT_EQ(&first, zGetLogHandler());
    zSetLogHandler(&second);
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(second.IsOpen());
    EXPECT_EQ((std::vector<std::string>{"open", "close"}), first.calls);
    // Null closes the current handler without a successor. It has to happen before the two local
    // handlers go out of scope.
    zSetLogHandler(nullptr);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(nullptr, zGetLogHandler());
}

TEST_F(LogTest, MessagesReachTheInstalledHandlerInsteadOfStandardOutput)
{
    RecordingHandler handler;
    zSetLogHandler(&handler);
    testing::internal::CaptureStdout();
    LogPrintf("a %d", 1);
    LogMessage("b %s", "x");
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    // The line feeds were not in the calls above: they are added before the text is passed on, so
    // a handler receives whole lines.
    EXPECT_EQ((std::vector<std::string>{"open", "print a 1\n", "message b x\n"}), handler.calls);
    zSetLogHandler(nullptr);
}

TEST_F(LogTest, AFatalErrorWithoutAHandlerPrintsAndAborts)
{
    // The macro sends standard output to standard error, which is the stream a death test reads.
    // The ^ makes sure that nothing comes before the message.
    EXPECT_ENGINE_ABORT(FailWithoutHandler(), "^no kernel yet: stop\n");
}

TEST_F(LogTest, AFatalErrorReachesTheHandlersErrorAndAborts)
{
    EXPECT_ENGINE_ABORT(FailWithHandler(), "^test handler error: cannot go on: 17\n");
}

TEST_F(LogTest, AFailedAssertionPrintsTheBannerAndStops)
{
    int* p = nullptr;
    // The line number is matched as any number, so that edits further up do not break the test,
    // while the closing $ allows nothing after it.
    EXPECT_ENGINE_DEATH(z_assert(0 != p),
                        "^\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: 0 != p\nfile: "
                        "tests/corvane2/kernel/zlog_test.cc\nline: [0-9]+\n$");
}

TEST_F(LogTest, AProgrammersMessageComesBeforeTheExpression)
{
    EXPECT_ENGINE_DEATH(z_assert2(1 == 2, "numbers differ"),
                        "^\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nprogrammer says: numbers differ\n"
                        "expression: 1 == 2\nfile: tests/corvane2/kernel/zlog_test.cc\nline: [0-9]+\n$");
}

TEST_F(LogTest, AFailedAssertionReachesTheHandlerAsAFatalError)
{
    // No $ at the end: the file and line still follow, and the test above already checks them.
    EXPECT_ENGINE_ABORT(AssertThroughHandler(),
                        "^test handler error: \\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: 0 != p\n");
}
// the test sources are compiled several to a unit: the macro ends with its last use
#undef EXPECT_ENGINE_ABORT

TEST_F(LogTest, ALibraryThatCannotBeLoadedIsLoggedWithTheLoadersReason)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, LoadLibraryWithMessage("libbrinholt-no-such-library.so"));
    // MatchesRegex must match the whole text. The two ".*" leave the loader's own wording open and
    // ask only that it names the library.
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::MatchesRegex("Could not load dll 'libbrinholt-no-such-library.so'\nError was:\n"
                                      ".*libbrinholt-no-such-library.so.*\n"));
}

TEST_F(LogTest, ALibraryThatExistsIsLoadedSilently)
{
    testing::internal::CaptureStdout();
    // The C maths library of glibc, which can be expected on a Linux system.
    void* handle = LoadLibraryWithMessage("libm.so.6");
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_NE(nullptr, handle);
    platform::CloseLibrary(handle);
}
