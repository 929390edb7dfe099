#include "kernel/zwin32loghandler.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "kernel/zassert.h"
#include "platform/sys/messagebox.h"
#include "platform/sys/sysfolders.h"

namespace
{
// the last component of a name that may carry an assign or folders ("bin:Game - 1.0")
const char* LastComponent(const char* name)
{
    const char* last = name;
    for (const char* p = name; *p; p++)
    {
        if ((*p == '/') || (*p == '\\') || (*p == ':'))
        {
            last = p + 1;
        }
    }
    return last;
}
}

zWin32LogHandler::zWin32LogHandler(const char* appName, const char* vendorFolder, bool useVendorFolder) :
    appName(appName),
    vendorFolder(vendorFolder ? vendorFolder : "Quorrel/Corvane2"),
    useVendorFolder(useVendorFolder),
    logFile(nullptr)
{
}

zWin32LogHandler::~zWin32LogHandler()
{
    if (this->IsOpen())
    {
        this->Close();
    }
}

bool zWin32LogHandler::Open()
{
    z_assert(0 == this->logFile);
    zDefaultLogHandler::Open();

    std::string folder = platform::GetUserFolder(platform::UserFolder::State) + "/" +
                         (this->useVendorFolder ? this->vendorFolder.Get() : "brinholt");
    this->logFilePath = folder.c_str();
    this->logFilePath += "/";
    this->logFilePath += LastComponent(this->appName.Get());
    this->logFilePath += ".log";
    if (!platform::MakeFolders(folder))
    {
        return false;
    }
    // Copies of the program share the log file: a second start that only hands over to the
    // running copy (or waits for it) must not cut that copy's log short. The file is opened for
    // appending (and reading, for the copy of the run before's), and started afresh only by the
    // copy that holds it alone.
    this->logFile = fopen(this->logFilePath.Get(), "a+e");
    if (this->logFile && (0 == flock(fileno(this->logFile), LOCK_EX | LOCK_NB)))
    {
        // alone: this run's log starts empty (where it cannot be cut, its lines follow the last run's)
        this->KeepPreviousLog();
        const int cut = ftruncate(fileno(this->logFile), 0);
        static_cast<void>(cut);
    }
    return 0 != this->logFile;
}

zString zWin32LogHandler::GetPreviousLogFilePath() const
{
    if (this->logFilePath.IsEmpty())
    {
        return zString();
    }
    zString path;
    path.Set(this->logFilePath.Get(), this->logFilePath.Length() - int(strlen(".log")));
    path += ".previous.log";
    return path;
}

//------------------------------------------------------------------------------
//  Written beside the previous log and renamed over it: a start killed in the
//  middle of the copy leaves the previous log as it was.
//------------------------------------------------------------------------------
void zWin32LogHandler::KeepPreviousLog()
{
    const int from = fileno(this->logFile);
    struct stat status;
    if ((0 != fstat(from, &status)) || (0 == status.st_size))
    {
        return;
    }
    const std::string previous = this->GetPreviousLogFilePath().Get();
    const std::string copy = previous + ".new";
    const int to = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (to < 0)
    {
        return;
    }
    char buffer[65536];
    off_t offset = 0;
    bool whole = true;
    for (;;)
    {
        const ssize_t got = pread(from, buffer, sizeof(buffer), offset);
        if (got <= 0)
        {
            whole = (0 == got);
            break;
        }
        if (write(to, buffer, size_t(got)) != got)
        {
            whole = false;
            break;
        }
        offset += got;
    }
    whole = (0 == close(to)) && whole;
    if (!whole || (0 != rename(copy.c_str(), previous.c_str())))
    {
        unlink(copy.c_str());
    }
}

void zWin32LogHandler::CloseLogFile()
{
    if (this->logFile)
    {
        fclose(this->logFile);
        this->logFile = nullptr;
    }
}

void zWin32LogHandler::Close()
{
    this->CloseLogFile();
    zDefaultLogHandler::Close();
}

//------------------------------------------------------------------------------
//  One message is one line of the file, whatever its text holds: a line feed
//  inside it (a fatal error's reason on a second line, a statement quoted
//  whole) becomes a blank, and the message ends with one, also where its text
//  lacks it (a fatal error's, after which nothing more is written).
//------------------------------------------------------------------------------
void zWin32LogHandler::PutLogFile(const char* msg, va_list args)
{
    if (this->logFile)
    {
        char buf[1024];
        vsnprintf(buf, sizeof(buf), msg, args);
        size_t length = strlen(buf);
        while ((length > 0) && (('\n' == buf[length - 1]) || ('\r' == buf[length - 1])))
        {
            length--;
        }
        for (size_t i = 0; i < length; i++)
        {
            if (('\n' == buf[i]) || ('\r' == buf[i]))
            {
                buf[i] = ' ';
            }
        }
        buf[length] = 0;
        fputs(buf, this->logFile);
        fputc('\n', this->logFile);
        // the program may end at any moment through the fatal path, which does not flush
        fflush(this->logFile);
    }
}

void zWin32LogHandler::Print(const char* msg, va_list args)
{
    // the line buffer checks the format before anything uses it
    va_list copy;
    va_copy(copy, args);
    this->PutLineBuffer(msg, copy);
    va_end(copy);
    this->PutLogFile(msg, args);
}

void zWin32LogHandler::PrintAndShow(bool isError, const char* msg, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    zWin32LogHandler::Print(msg, copy);
    va_end(copy);

    platform::MinimizeMainWindow();
    char buf[2048];
    vsnprintf(buf, sizeof(buf), msg, args);
    platform::ShowMessageBox(this->appName.Get(), buf,
                             isError ? platform::MessageBoxIcon::Error : platform::MessageBoxIcon::Information);
}

void zWin32LogHandler::Message(const char* msg, va_list args)
{
    this->PrintAndShow(false, msg, args);
}

void zWin32LogHandler::Error(const char* msg, va_list args)
{
    this->PrintAndShow(true, msg, args);
    this->CloseLogFile();
}

void zWin32LogHandler::OutputDebug(const char* msg, va_list args)
{
    zWin32LogHandler::Print(msg, args);
    const char* line = this->lineBuffer.GetLine(this->lineBuffer.GetTailLine());
    fprintf(stderr, "%s\n", line);
}
