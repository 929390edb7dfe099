/*
 * Checks that the default log handler sends formatted text both to standard output and to its line
 * buffer, and that its error path gets buffered output out before the program dies. Most tests
 * call a local handler directly and capture standard output around the call; the flush test
 * installs one for the whole process and fails in a death test's child.
 */
#include "kernel/zdefaultloghandler.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/kernel/logtestutil.h"
#include "kernel/zlog.h"
#include "support/testenv.h"

using logtest::Call;
using logtest::NewestLine;

namespace
{
// Installs a default handler, then fails: standard output is not flushed by abort, so the text
// shows only when the handler's Error flushes it.
void FailThroughDefaultHandler()
{
    static zDefaultLogHandler handler;
    zSetLogHandler(&handler);
    LogPrintf("buffered output before the failure\n");
    FatalError("fatal: %s\n", "disk on fire");
}
}

TEST(DefaultLogHandlerTest, PrintWritesStandardOutputAndTheLineBuffer)
{
    zDefaultLogHandler handler;
    testing::internal::CaptureStdout();
    Call(handler, &zLogHandler::Print, "value %d of %s\n", 42, "answer");
    EXPECT_EQ("value 42 of answer\n", testing::internal::GetCapturedStdout());
    // The newline ends the line and is not part of it, so the buffered text compares without one.
    EXPECT_EQ("value 42 of answer", NewestLine(handler));
}

TEST(DefaultLogHandlerTest, ErrorFlushesStandardOutputBeforeTheProgramEnds)
{
    // The pattern wants both texts back to back, so the earlier print has to appear, and ahead of
    // the error.
    EXPECT_ENGINE_DEATH(FailThroughDefaultHandler(),
                        "buffered output before the failure\nfatal: disk on fire\n");
}

TEST(DefaultLogHandlerTest, ErrorAlsoGoesToTheLineBuffer)
{
    zDefaultLogHandler handler;
    testing::internal::CaptureStdout();
    Call(handler, &zLogHandler::Error, "broken %s", "thing");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ("broken thing", NewestLine(handler));
}

TEST(DefaultLogHandlerTest, TheLineBufferTakesTheFormattedTextNotTheFormat)
{
    // a short format can expand past 1024 characters; the line buffer keeps all of it
    zDefaultLogHandler handler;
    std::string longText(1500, 'y');
    testing::internal::CaptureStdout();
    Call(handler, &zLogHandler::Print, "%s", longText.c_str());
    testing::internal::GetCapturedStdout();
    const char* lines[32];
    int count = handler.GetLineBuffer()->GetLines(lines, 32);
    // The lengths are added up because the buffer may split the text over several lines. Text cut
    // at 1024 characters would fall short of 1500.
    size_t total = 0;
    for (int i = 0; i < count; i++)
    {
        total += std::string(lines[i]).size();
    }
    EXPECT_EQ(1500u, total);
}

TEST(DefaultLogHandlerTest, AFormatOf1024CharactersIsFatal)
{
    zDefaultLogHandler handler;
    // The smallest length that breaks the limit: 1023 characters still satisfy the check, 1024 do
    // not.
    std::string format(1024, 'z');
    EXPECT_ENGINE_DEATH(Call(handler, &zLogHandler::Print, format.c_str()), "expression: strlen\\(msg\\) < 1024\n");
}

TEST(DefaultLogHandlerTest, ANullFormatIsFatal)
{
    zDefaultLogHandler handler;
    const char* format = nullptr;
    // The expression in the message shows that the null check fires, ahead of the length check
    // that would read the string.
    EXPECT_ENGINE_DEATH(Call(handler, &zLogHandler::Print, format), "expression: msg\n");
}
