#pragma once
//------------------------------------------------------------------------------
//  The one failure and message path of the program.
//
//  Every message goes, printf-style, to the current log handler; before a
//  handler is installed it goes to standard output. A message of LogPrintf
//  or LogMessage ends its line: one whose text lacks the closing line feed
//  gets it. FatalError writes a crash
//  report, hands the text to the handler's error output and aborts: nothing in
//  the system throws.
//------------------------------------------------------------------------------

class zLogHandler;

// ordinary output: the handler's Print
void LogPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// a notice for the user: the handler's Message
void LogMessage(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// crash report, the handler's Error, then abort; never returns
[[noreturn]] void FatalError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// "*** CORVANE ASSERTION ***" with the expression text, file and line, through FatalError
[[noreturn]] void AssertFailed(const char* exp, const char* file, int line);
// as AssertFailed, with the programmer's message first
[[noreturn]] void AssertFailedMsg(const char* exp, const char* msg, const char* file, int line);

// Loads a shared library; on failure logs "Could not load dll '...'" with the loader's reason
// and returns null. The handle is the caller's (platform::CloseLibrary).
void* LoadLibraryWithMessage(const char* name);

// --- the current handler; the kernel server installs its handlers through these ---
// Closes the current handler (if any), then makes handler current and opens it. The handler
// stays the caller's and must outlive its time as the current one; null removes it. Returns
// what the handler's Open returned (true for null).
bool zSetLogHandler(zLogHandler* handler);
// the current handler, or null
zLogHandler* zGetLogHandler();
