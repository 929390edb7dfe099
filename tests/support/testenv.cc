#include "support/testenv.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/sys/crashreport.h"
#include "platform/sys/library.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testenv
{
namespace
{
std::string root;

// Inside the signal handler: no allocation, the text put together in a fixed buffer.
void ReportCrash(const char* signalName)
{
    static char text[1024];
    text[0] = '\0';
    const auto add = [](const char* part) { strncat(text, part, sizeof(text) - strlen(text) - 1); };
    add("\n*** ");
    add(signalName);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test)
    {
        add(" in ");
        add(test->test_suite_name());
        add(".");
        add(test->name());
    }
    platform::WriteCrashReport(STDERR_FILENO, text);
}

void RemoveRoot()
{
    if (!root.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
}
}

const std::string& Root()
{
    return root;
}

std::string MakeTempDir(const std::string& label)
{
    // A death test's child re-runs the test in a new process below the parent's root, with a
    // counter started afresh: numbered alone, its folders would be the parent's own (a new game
    // started there would replace the database the parent holds open). The process id keeps
    // the two apart.
    static int counter = 0;
    std::string dir = root + "/" + label + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    std::filesystem::create_directories(dir);
    return dir;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}


void IgnoreLeaksFromHere()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
}

void ReportCrashes()
{
    platform::InstallCrashSignalHandlersWithAbort(ReportCrash);
}

void Setup()
{
    // Headless unless the caller chose otherwise: no display, no sound device, and a software
    // GL renderer that does not take every core while ctest runs tests side by side.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
#if defined(__SANITIZE_ADDRESS__)
    // the GL driver's leaks keep their library's name for tools/memcheck.supp, also in tests
    // that open their window through SDL rather than the platform's main window
    platform::PinGraphicsDrivers();
#endif

    // A death test's child re-runs the main with the parent's environment: it keeps the
    // parent's folder, and only the parent removes it.
    if (const char* inherited = std::getenv("BRINHOLT_TEST_ROOT"))
    {
        root = inherited;
        return;
    }
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/brinholt-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
    {
        std::perror("mkdtemp");
        std::exit(2);
    }
    root = pattern;
    setenv("BRINHOLT_TEST_ROOT", root.c_str(), 1);
    const char* folders[][2] = {
        {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"}, {"XDG_CONFIG_HOME", "config"},
        {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"}, {"HOME", "home"},
    };
    for (const auto& folder : folders)
    {
        std::string dir = root + "/" + folder[1];
        std::filesystem::create_directories(dir);
        setenv(folder[0], dir.c_str(), 1);
    }
    std::filesystem::permissions(root + "/runtime", std::filesystem::perms::owner_all);
    std::atexit(RemoveRoot);
}
}
