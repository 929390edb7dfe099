#pragma once
//------------------------------------------------------------------------------
//  The one failure and message path of the program.
//
//  Every message goes, printf-style, to the kernel server's current log handler;
//  before a kernel server (or a handler) exists it goes to standard output.
//  FatalError writes a crash report, hands the text to the handler's error
//  output and aborts: nothing in the system throws.
//------------------------------------------------------------------------------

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
