#include "kernel/zdefaultloghandler.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "kernel/zlog.h"
#include "support/testenv.h"

namespace
{
// The handler's operations take an argument list; these give them one.
void Print(zLogHandler& handler, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    handler.Print(fmt, args);
    va_end(args);
}

void Error(zLogHandler& handler, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    handler.Error(fmt, args);
    va_end(args);
}

std::string NewestLine(zLogHandler& handler)
{
    const char* lines[1];
    return handler.GetLineBuffer()->GetLines(lines, 1) == 1 ? lines[0] : "";
}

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
    Print(handler, "value %d of %s\n", 42, "answer");
    EXPECT_EQ("value 42 of answer\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ("value 42 of answer", NewestLine(handler));
}

TEST(DefaultLogHandlerTest, ErrorFlushesStandardOutputBeforeTheProgramEnds)
{
    EXPECT_ENGINE_DEATH(FailThroughDefaultHandler(),
                        "buffered output before the failure\nfatal: disk on fire\n");
}

TEST(DefaultLogHandlerTest, ErrorAlsoGoesToTheLineBuffer)
{
    zDefaultLogHandler handler;
    testing::internal::CaptureStdout();
    Error(handler, "broken %s", "thing");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ("broken thing", NewestLine(handler));
}

TEST(DefaultLogHandlerTest, TheLineBufferTakesTheFormattedTextNotTheFormat)
{
    // a short format can expand past 1024 characters; the line buffer keeps all of it
    zDefaultLogHandler handler;
    std::string longText(1500, 'y');
    testing::internal::CaptureStdout();
    Print(handler, "%s", longText.c_str());
    testing::internal::GetCapturedStdout();
    const char* lines[32];
    int count = handler.GetLineBuffer()->GetLines(lines, 32);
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
    std::string format(1024, 'z');
    EXPECT_ENGINE_DEATH(Print(handler, format.c_str()), "expression: strlen\\(msg\\) < 1024\n");
}

TEST(DefaultLogHandlerTest, ANullFormatIsFatal)
{
    zDefaultLogHandler handler;
    const char* format = nullptr;
    EXPECT_ENGINE_DEATH(Print(handler, format), "expression: msg\n");
}
