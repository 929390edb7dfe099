#pragma once
//------------------------------------------------------------------------------
//  Ending the program when it is asked to: SIGTERM (the session ends, a
//  service manager or the player's kill stops it) and SIGINT (Ctrl+C in the
//  terminal it was started from).
//
//  The first signal only marks the request; the main window's messages turn it
//  into a close of the window, so the program ends the way it ends when the
//  player closes it (the game is kept). Whatever the program is doing, it is
//  ended for certain a grace time after the signal: a main thread that does not
//  come back to its messages (a long load, a wait that never ends) cannot keep
//  it alive. Before that end the main thread is stopped once to report where it
//  was, so that a wait that never ends shows itself. A second signal ends the
//  program at once. A child process forked without a new program (a library's
//  message box runs in one) shares the program's locks: it ends at the first
//  signal and with the program.
//------------------------------------------------------------------------------

namespace platform
{
// Called on the main thread, inside a signal handler, with the name of the termination signal
// ("SIGTERM") when the program did not end within its grace time; it must keep to what is safe
// there (platform::WriteCrashReport is).
using StuckMainThreadReport = void (*)(const char* signalName);

// Installs the handlers from the main thread (once; later calls change nothing). graceMs: how
// long the program may take to end by itself after the first signal before it is ended with
// exit code 128 + signal; report (may be null) is then called first.
void InstallTerminationHandlers(int graceMs, StuckMainThreadReport report);
// True once a termination signal arrived (any thread).
bool TerminationRequested();
}
