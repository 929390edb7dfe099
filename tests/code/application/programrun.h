#pragma once
// The program started as a player starts it (its own process, headless), in user folders of its
// own (profile, log, captures), waited for until it ends.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/gfx/image.h"

struct sqlite3;

namespace programtest
{
struct ProgramRun
{
    int exitCode = -1;  // -1: killed or did not end in time
    std::string log;
    std::string errors;  // what it wrote to standard error (also echoed to the test's own)
    std::string home;   // the run's user folders: data/ (profile, captures) and state/ (log)
};

// Whether the leak check of the memory checks build ("make memcheck") counts the program's
// leaks at its end: off for most runs, whose subject is something else; on for the play-through,
// which goes through the whole game once. Without the memory checks nothing changes.
enum class LeakCheck
{
    Off,
    On,
};

// Starts the program with the words after its name and waits for its end; a run that takes
// longer than maxSeconds (two minutes) is killed and fails the test.
ProgramRun RunProgram(const std::string& label, const std::vector<std::string>& words, int maxSeconds = 120,
                      LeakCheck leaks = LeakCheck::Off);

// A copy of the program started and not yet waited for. Every copy started in one home shares
// its data/ folder (the profile); each copy has a state folder (its log) and a runtime folder
// (its session) of its own, as copies in two sessions on one home folder have.
struct RunningProgram
{
    pid_t pid = -1;
    std::string home;
    std::string logPath;
    std::string errorsPath;  // its standard error, in a file of this start's own in home
};

// Starts the copy named copy (a word: the name of its own folders) in home.
RunningProgram StartProgram(const std::string& home, const std::string& copy, const std::vector<std::string>& words,
                            LeakCheck leaks = LeakCheck::Off);
// Waits for the copy's end, killing it after maxSeconds as RunProgram does; a killed copy's run
// still holds its log.
ProgramRun WaitForProgram(const RunningProgram& program, int maxSeconds = 120);
// Reads the copy's log as it stands now.
std::string ReadLog(const RunningProgram& program);
// Waits until the copy's log holds the text (after the first line holding after, when given);
// false (a failure, with the log) when the copy ended first or maxSeconds passed.
bool WaitForLog(const RunningProgram& program, const std::string& text, const std::string& after = "",
                int maxSeconds = 120);
// The copy ended at once, as a power cut ends it (SIGKILL), and waited for: exitCode -1.
ProgramRun KillProgram(const RunningProgram& program);
// The log the copy's next start keeps of this start's run, beside its own.
std::string PreviousLogPath(const RunningProgram& program);

// The player's profile folder below a run's home, ending in '/': "profile.xml", "world.db4", "save/".
std::string ProfileFolder(const std::string& home);
// The first column of the query's first row as text: "<no row>" without a row, "<null>" for NULL.
std::string SingleValue(sqlite3* db, const std::string& sql);
// The same of the world database at the path; "<no world>" where it cannot be opened.
std::string WorldValue(const std::string& path, const std::string& sql);
// The same of the world the run left in its profile; "<no world>" where it has none.
std::string SavedWorld(const ProgramRun& run, const std::string& sql);

// An input script for "-inputscript", written into a folder of its own; its path.
std::string WriteScript(const std::string& label, const std::string& text);
// The picture the run's capture step saved under the name, decoded; empty, and a failure of the
// test with the run's log, where there is none.
platform::gfx::DecodedImage ReadCapture(const ProgramRun& run, const std::string& name);
}
