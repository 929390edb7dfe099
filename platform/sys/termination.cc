#include "platform/sys/termination.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <semaphore.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace platform
{
namespace
{
// the main thread's report is asked for with this signal, which nothing else here uses
const int ReportSignal = SIGUSR2;
// how long the main thread has for its report
const int ReportTimeMs = 2000;

std::atomic<int> requestSignal{0};
std::atomic<bool> reportDone{false};
sem_t requested;
int graceTime = 0;
pthread_t mainThread;
pid_t programPid = 0;
StuckMainThreadReport stuckReport = nullptr;

void WriteText(const char* text)
{
    (void)!write(STDERR_FILENO, text, std::strlen(text));
}

const char* TerminationSignalName(int signal)
{
    return (signal == SIGINT) ? "SIGINT" : "SIGTERM";
}

void Sleep(int ms)
{
    timespec rest = {ms / 1000, long(ms % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR)
    {
    }
}

// Signal handlers: only what is safe there (atomics, sem_post, write, _exit).
void OnTerminationSignal(int signal)
{
    if (getpid() != programPid)
    {
        // a child forked by a library (the message box runs in one) has no watcher to turn the
        // request into a close: it ends at once, letting go of the locks it shares with us
        _exit(128 + signal);
    }
    int none = 0;
    if (!requestSignal.compare_exchange_strong(none, signal))
    {
        WriteText("platform: a second termination signal, the program ends now\n");
        _exit(128 + signal);
    }
    sem_post(&requested);
}

void OnReportSignal(int)
{
    if (stuckReport)
    {
        stuckReport(TerminationSignalName(requestSignal.load()));
    }
    reportDone = true;
}

// Waits for the first signal, then gives the program its grace time to end by itself.
// A forked child (the message box's) shares the program's open files, its single-instance and
// profile locks among them: left behind by a program that ended, it would hold them until the
// player answers a box that may not even be seen. It ends with the program.
void OnForkChild()
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != programPid)
    {
        // the program ended before the line above took effect
        _exit(128 + SIGTERM);
    }
}

void WatchForRequests()
{
    while (sem_wait(&requested) != 0)
    {
        if (errno != EINTR)
        {
            return;
        }
    }
    const int signal = requestSignal.load();
    Sleep(graceTime);
    char text[160];
    std::snprintf(text, sizeof(text), "platform: %s: the program did not end within %d ms, it ends now\n",
                  TerminationSignalName(signal), graceTime);
    WriteText(text);
    if (stuckReport && (pthread_kill(mainThread, ReportSignal) == 0))
    {
        // the main thread may be gone already (its exit under way) or stuck with signals blocked
        for (int waited = 0; (waited < ReportTimeMs) && !reportDone; waited += 10)
        {
            Sleep(10);
        }
    }
    _exit(128 + signal);
}
}

void InstallTerminationHandlers(int graceMs, StuckMainThreadReport report)
{
    static bool installed = false;
    if (installed)
    {
        return;
    }
    installed = true;
    graceTime = (graceMs > 0) ? graceMs : 0;
    stuckReport = report;
    mainThread = pthread_self();
    programPid = getpid();
    pthread_atfork(nullptr, nullptr, OnForkChild);
    sem_init(&requested, 0, 0);
    // the video and event systems would otherwise put a handler of their own in place, which
    // only queues a quit event that nothing here reads
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = OnReportSignal;
    sigaction(ReportSignal, &action, nullptr);
    action.sa_handler = OnTerminationSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // started after the handlers are in place; it inherits the mask of the installing thread, so
    // the signals are blocked in it while it starts and it never runs the handlers
    sigset_t blocked;
    sigset_t before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, ReportSignal);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    std::thread(WatchForRequests).detach();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool TerminationRequested()
{
    return requestSignal.load() != 0;
}
}
