#pragma once
// What the framework's benchmarks share: a fresh folder that stands for the program's folder
// and the user's folders, so that a bench leaves nothing behind in the home folder, and a log
// handler that keeps the engine's notes (such as the missing start-up script) out of the
// figures.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/zloghandler.h"

namespace benchsupport
{
class QuietLog : public zLogHandler
{
public:
    void Print(const char*, va_list) override {}
};

// "/tmp/brinholt-<label>-bench-XXXXXX", made and set as the user's data, state and config
// folders; the process ends when it cannot be made
inline std::string MakeBenchFolder(const char* label)
{
    std::string pattern = std::string("/tmp/brinholt-") + label + "-bench-XXXXXX";
    if (!mkdtemp(pattern.data()))
    {
        std::fprintf(stderr, "could not make a bench folder\n");
        std::exit(1);
    }
    for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"})
    {
        setenv(name, pattern.c_str(), 1);
    }
    return pattern;
}
}
