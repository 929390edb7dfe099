#include "kernel/zcrashdump.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/sys/crashreport.h"
#include "platform/sys/sysfolders.h"
#include "platform/sys/termination.h"

namespace
{
// What a report's name and header need, gathered in advance: a signal handler must not
// allocate.
struct CrashContext
{
    char folder[Z_CRASHDUMP_NAME_SIZE];   // ends in "/"
    char exePath[Z_CRASHDUMP_NAME_SIZE];  // the executable's full path
    char host[256];
};

CrashContext signalContext;

void GatherContext(CrashContext& context)
{
    std::string folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt";
    platform::MakeFolders(folder);
    folder += "/";
    std::snprintf(context.folder, sizeof(context.folder), "%s", folder.c_str());
    std::snprintf(context.exePath, sizeof(context.exePath), "%s", platform::ExecutablePath().c_str());
    std::snprintf(context.host, sizeof(context.host), "%s", platform::HostName().c_str());
}

const char* ExeFileName(const char* exePath)
{
    const char* slash = std::strrchr(exePath, '/');
    return slash ? slash + 1 : exePath;
}

void ContextFileName(const CrashContext& context, char* buf)
{
    time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    char path[Z_CRASHDUMP_NAME_SIZE * 2];
    std::snprintf(path, sizeof(path), "%s%s", context.folder, ExeFileName(context.exePath));
    FormatCrashDumpName(buf, path, context.host, local);
}

void WriteReport(const CrashContext& context, const char* text)
{
    char name[Z_CRASHDUMP_NAME_SIZE];
    ContextFileName(context, name);
    char header[1024];
    std::snprintf(header, sizeof(header), "*** CORVANE CRASH REPORT ***\nexecutable: %s\nhost: %s\n\n",
                  context.exePath, context.host);
    // header and reason go out in one text; a long reason is cut, the backtrace never is
    char report[8192];
    std::snprintf(report, sizeof(report), "%s%s\n", header, text);
    platform::WriteCrashReport(name, report);
}

// inside the signal handler on the main thread, which has not come back to its messages
void OnStuckAtTermination(const char* signalName)
{
    char text[160];
    std::snprintf(text, sizeof(text), "*** CORVANE STUCK ***\nthe program did not end after %s, the main thread:\n",
                  signalName);
    WriteReport(signalContext, text);
}

void OnCrashSignal(const char* signalName)
{
    char text[128];
    std::snprintf(text, sizeof(text), "*** CORVANE CRASH ***\nsignal: %s\n", signalName);
    ssize_t ignored = write(2, text, std::strlen(text));
    (void)ignored;
    WriteReport(signalContext, text);
}
}

void FormatCrashDumpName(char* buf, const char* exePath, const char* host, const struct tm& t)
{
    std::snprintf(buf, Z_CRASHDUMP_NAME_SIZE, "%s_%s_%04d-%02d-%02d_%02d-%02d-%02d.dmp", exePath, host,
                  t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    size_t len = std::strlen(buf);
    if (len >= 3)
    {
        std::memcpy(buf + len - 3, "dmp", 3);
    }
}

const char* CrashDumpFileName(char* buf)
{
    CrashContext context;
    GatherContext(context);
    ContextFileName(context, buf);
    return buf;
}

void WriteCrashDump(const char* text)
{
    CrashContext context;
    GatherContext(context);
    WriteReport(context, text);
}

namespace
{
// what a report written inside a signal handler needs, taken now
void PrepareSignalReports()
{
    GatherContext(signalContext);
    // The report's name takes the local time; the first conversion reads the time zone, which
    // allocates. A crash inside the allocator would hang the handler on its lock: read it now.
    time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
}
}

void InstallCrashHandlers()
{
    PrepareSignalReports();
    platform::InstallCrashSignalHandlers(OnCrashSignal);
}

void InstallTerminationHandlers(int graceMs)
{
    PrepareSignalReports();
    platform::InstallTerminationHandlers(graceMs, OnStuckAtTermination);
}
