#pragma once
//------------------------------------------------------------------------------
//  Crash reports: every fatal error (and, once installed, every crash signal)
//  leaves a text report with its reason and a backtrace, named
//  "<executable>_<host>_<yyyy>-<mm>-<dd>_<hh>-<mm>-<ss>.dmp" in the folder
//  "brinholt" under the user's state folder ($XDG_STATE_HOME, else
//  ~/.local/state). The executable's own folder is often read-only.
//------------------------------------------------------------------------------
#include <cstddef>
#include <ctime>

enum
{
    Z_CRASHDUMP_NAME_SIZE = 260,  // a report's path, terminator included
};

// Writes the report with text as its reason; nothing happens when the file cannot be written.
void WriteCrashDump(const char* text);
// The path of a report written now, into buf (at least Z_CRASHDUMP_NAME_SIZE bytes); returns
// buf.
const char* CrashDumpFileName(char* buf);
// The naming rule: exePath, host and the local time in the pattern, cut to at most 259
// characters whose last three are set to "dmp", so a cut name still ends in "dmp".
void FormatCrashDumpName(char* buf, const char* exePath, const char* host, const struct tm& t);
// Makes crash signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE) write a report before the program
// dies. The report's folder, executable and host are taken now.
void InstallCrashHandlers();
// SIGTERM and SIGINT close the program as closing its window does (the window's messages carry
// the request); one that has not ended graceMs later leaves a report with the backtrace of its
// main thread (what it was waiting on) and is ended with exit code 128 + signal.
void InstallTerminationHandlers(int graceMs);
