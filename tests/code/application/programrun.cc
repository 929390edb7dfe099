// Runs the program as a player starts it, headless, in user folders of its own.
#include "programrun.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "support/testenv.h"

extern char** environ;

namespace programtest
{
ProgramRun RunProgram(const std::string& label, const std::vector<std::string>& words, int maxSeconds, LeakCheck leaks)
{
    return WaitForProgram(StartProgram(testenv::MakeTempDir(label), "", words, leaks), maxSeconds);
}

RunningProgram StartProgram(const std::string& home, const std::string& copy, const std::vector<std::string>& words,
                            LeakCheck leaks)
{
    RunningProgram program;
    program.home = home;
    const std::string state = home + "/state" + (copy.empty() ? "" : "-" + copy);
    program.logPath = state + "/brinholt/Brinholt - 0.1..2008-02-21-14.51.34-Release.log";
    // a file of each start's own: copies of one session share their state folder
    static int starts = 0;
    program.errorsPath = home + "/stderr-" + std::to_string(++starts) + ".txt";
    std::vector<std::string> env;
    std::string asanOptions;
    for (char** e = environ; *e; e++)
    {
        const std::string entry(*e);
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
        {
            asanOptions = entry.substr(std::string("ASAN_OPTIONS=").size());
        }
        else if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("XDG_STATE_HOME=", 0) != 0 &&
                 (copy.empty() || entry.rfind("XDG_RUNTIME_DIR=", 0) != 0))
        {
            env.push_back(entry);
        }
    }
    env.push_back("XDG_DATA_HOME=" + home + "/data");
    env.push_back("XDG_STATE_HOME=" + state);
    if (!copy.empty())
    {
        const std::string runtime = home + "/runtime-" + copy;
        mkdir(runtime.c_str(), 0700);
        env.push_back("XDG_RUNTIME_DIR=" + runtime);
    }
    // Under the memory checks the program always stops on a memory error; its leaks are counted
    // where the caller asks (the program keeps the GL driver loaded under the checks, so what the
    // driver leaks is told from ours by its library, and tools/memcheck.supp leaves it out).
    if (LeakCheck::Off == leaks)
    {
        asanOptions += std::string(asanOptions.empty() ? "" : ":") + "detect_leaks=0";
    }
    if (!asanOptions.empty())
    {
        env.push_back("ASAN_OPTIONS=" + asanOptions);
    }

    std::vector<std::string> args = {BRINHOLT_PROGRAM};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& a : args)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
    {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, program.errorsPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&program.pid, BRINHOLT_PROGRAM, &actions, nullptr, argv.data(), envp.data()) != 0)
    {
        ADD_FAILURE() << "cannot start " << BRINHOLT_PROGRAM;
        program.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return program;
}

namespace
{
// The log, and standard error passed on to the test's own, where a checker's report (under the
// memory checks) or a failed step is read as before.
void ReadOutputs(const RunningProgram& program, ProgramRun& run)
{
    run.log = ReadLog(program);
    run.errors = testenv::ReadFile(program.errorsPath);
    std::fputs(run.errors.c_str(), stderr);
    // a crash's report (its signal and the main thread's frames) lies beside the log and goes
    // with the test's folders: shown here, a crash seen once on a loaded machine can be read
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(program.logPath).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    {
        if (entry.path().extension() == ".dmp")
        {
            std::fprintf(stderr, "--- %s:\n%s\n", entry.path().c_str(), testenv::ReadFile(entry.path().string()).c_str());
        }
    }
}
}

// maxSeconds: longer than any start takes on a loaded machine; a hang fails the test instead of
// stalling ctest
ProgramRun WaitForProgram(const RunningProgram& program, int maxSeconds)
{
    ProgramRun run;
    run.home = program.home;
    if (program.pid < 0)
    {
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
    int status = 0;
    while (waitpid(program.pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(program.pid, SIGKILL);
            waitpid(program.pid, &status, 0);
            ADD_FAILURE() << "the program did not end within " << maxSeconds << " s";
            ReadOutputs(program, run);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (WIFEXITED(status))
    {
        run.exitCode = WEXITSTATUS(status);
    }
    ReadOutputs(program, run);
    return run;
}

std::string ReadLog(const RunningProgram& program)
{
    return testenv::ReadFile(program.logPath);
}

bool WaitForLog(const RunningProgram& program, const std::string& text, const std::string& after, int maxSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
    const auto said = [&] {
        const std::string log = ReadLog(program);
        const size_t from = after.empty() ? 0 : log.find(after);
        return (from != std::string::npos) && (log.find(text, from) != std::string::npos);
    };
    while (!said())
    {
        // looked at without reaping it: the caller waits for it as ever
        siginfo_t info = {};
        const bool ended = (0 == waitid(P_PID, id_t(program.pid), &info, WEXITED | WNOHANG | WNOWAIT)) &&
                           (info.si_pid == program.pid);
        if (ended || (std::chrono::steady_clock::now() > deadline))
        {
            ADD_FAILURE() << "the log never said '" << text << "'" << (ended ? " (the program ended)" : "")
                          << "\n--- log:\n" << ReadLog(program);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

ProgramRun KillProgram(const RunningProgram& program)
{
    if (program.pid > 0)
    {
        kill(program.pid, SIGKILL);
    }
    return WaitForProgram(program);
}

std::string PreviousLogPath(const RunningProgram& program)
{
    const std::string suffix = ".log";
    return program.logPath.substr(0, program.logPath.size() - suffix.size()) + ".previous.log";
}

std::string ProfileFolder(const std::string& home)
{
    return home + "/data/Larkspan Interactive/Brinholt/profiles/default/";
}

std::string SingleValue(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    std::string value = "<no row>";
    if ((SQLITE_OK == sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr)) && (SQLITE_ROW == sqlite3_step(stmt)))
    {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        value = text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    sqlite3_finalize(stmt);
    return value;
}

std::string WorldValue(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string value = "<no world>";
    if (SQLITE_OK == sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr))
    {
        value = SingleValue(db, sql);
    }
    sqlite3_close(db);
    return value;
}

std::string SavedWorld(const ProgramRun& run, const std::string& sql)
{
    return WorldValue(ProfileFolder(run.home) + "world.db4", sql);
}

std::string WriteScript(const std::string& label, const std::string& text)
{
    const std::string path = testenv::MakeTempDir(label) + "/script.txt";
    EXPECT_TRUE(testenv::WriteFile(path, text)) << path;
    return path;
}

platform::gfx::DecodedImage ReadCapture(const ProgramRun& run, const std::string& name)
{
    const std::string png = testenv::ReadFile(run.home + "/data/Larkspan Interactive/Brinholt/capture/" + name + ".png");
    platform::gfx::DecodedImage image;
    std::string error;
    EXPECT_TRUE(platform::gfx::DecodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), image, error))
        << name << ": " << error << "\n--- log:\n" << run.log;
    return image;
}
}
