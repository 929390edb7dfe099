#pragma once
// The program started as a player starts it (its own process, headless), in user folders of its
// own (profile, log, captures), waited for until it ends.
#include <string>
#include <vector>

namespace programtest
{
struct ProgramRun
{
    int exitCode = -1;  // -1: killed or did not end in time
    std::string log;
    std::string home;   // the run's user folders: data/ (profile, captures) and state/ (log)
};

// Starts the program with the words after its name and waits for its end; a run that takes
// longer than two minutes is killed and fails the test.
ProgramRun RunProgram(const std::string& label, const std::vector<std::string>& words);
}
