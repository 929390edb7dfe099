#pragma once
//------------------------------------------------------------------------------
//  Crash reports: a text file with the reason and a backtrace of the calling
//  thread, and handlers for the signals of a crashed program (SIGSEGV, SIGBUS,
//  SIGILL, SIGFPE).
//
//  Everything here may run inside a signal handler: no allocation, only
//  system calls and the C library's backtrace.
//------------------------------------------------------------------------------

namespace platform
{
// Creates (or empties) the file at path and writes text followed by "backtrace:" and the
// frames of the calling thread. False when the file cannot be created or written.
bool WriteCrashReport(const char* path, const char* text);
// The same into an open file descriptor (standard error, for a test run's log).
bool WriteCrashReport(int fd, const char* text);

// Called once, inside the signal handler, with the signal's name ("SIGSEGV"); it must keep to
// what is safe there.
using CrashSignalHandler = void (*)(const char* signalName);
// Installs handler for the crash signals, run on a stack of its own so that a stack overflow
// is reported too; afterwards the signal takes its default course and ends the process.
void InstallCrashSignalHandlers(CrashSignalHandler handler);
// The same, with SIGABRT among the crash signals: where an abort is itself a crash (a corrupted
// heap found by the C library, a failed assertion in a test run) and its backtrace is wanted.
void InstallCrashSignalHandlersWithAbort(CrashSignalHandler handler);
}
