#pragma once
// Test environment: every test process runs with the user folders of the program
// ($XDG_DATA_HOME, $XDG_STATE_HOME, $XDG_CONFIG_HOME, $XDG_RUNTIME_DIR, $TMPDIR) pointed
// at a fresh temporary folder of its own, so tests never touch the real home folder.
#include <string>

namespace testenv
{
// The process's temporary root folder (created by the test main, removed at exit).
const std::string& Root();
// A new empty folder below Root(), named after the given label; never one another process
// (a death test's child) was given.
std::string MakeTempDir(const std::string& label);
// Writes bytes to a file, creating it; returns false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
// Reads a whole file; an empty string when it cannot be read.
std::string ReadFile(const std::string& path);
// Called once by the test main before any test runs.
void Setup();
// A crash of the test process (an abort included) writes the running test's name and a
// backtrace to standard error, which is all a CI log keeps of it. Not for a death test's child,
// whose abort is the expected end.
void ReportCrashes();
// In the memory check build: allocations from here on are not reported as leaks. A death
// test's child ends through the failure path and leaves what it made behind by design.
void IgnoreLeaksFromHere();
}

#include <cstdio>
#include <unistd.h>

// The engine's failure path prints to standard output (before a kernel exists, and through
// the default log handler); death tests read standard error. This runs the statement with
// standard output joined to standard error, so its banner can be matched.
#define EXPECT_ENGINE_DEATH(statement, regex)                                                    \
    EXPECT_DEATH(                                                                                \
        {                                                                                        \
            std::fflush(stdout);                                                                 \
            dup2(2, 1);                                                                          \
            testenv::IgnoreLeaksFromHere();                                                      \
            statement;                                                                           \
        },                                                                                       \
        regex)
