#pragma once
//------------------------------------------------------------------------------
//  zWin32LogHandler: the handler the framework installs for the player. Text
//  goes to a log file and into the line buffer, not to standard output;
//  notices and fatal errors are also shown in a message box captioned with the
//  application's name.
//
//  The log file is "<appName>.log" in a folder below the user's state folder
//  ($XDG_STATE_HOME, else ~/.local/state): the vendor folder when
//  useVendorFolder is set, else "brinholt". Only the last component of appName
//  names the file, so a name such as "bin:Game - 1.0" gives "Game - 1.0.log".
//  A start that holds the log alone starts it afresh, and keeps the run
//  before's log beside it as "<name>.previous.log": the log of a run that
//  crashed or was killed is still there after the restart.
//------------------------------------------------------------------------------
#include <cstdio>

#include "kernel/zdefaultloghandler.h"
#include "util/zstring.h"

class zWin32LogHandler : public zDefaultLogHandler
{
public:
    // vendorFolder null means "Quorrel/Corvane2"; no file is opened yet
    zWin32LogHandler(const char* appName, const char* vendorFolder, bool useVendorFolder);
    // closes the handler if it is open
    ~zWin32LogHandler() override;

    // opens the log file for writing, creating its folder; false when the file cannot be
    // opened, after which text goes to the line buffer only
    bool Open() override;
    // closes the log file
    void Close() override;

    // to the log file (at most 1023 characters) and the line buffer
    void Print(const char* msg, va_list args) override;
    // as Print, then an information box
    void Message(const char* msg, va_list args) override;
    // as Print, then an error box; then the log file is closed, so that it is complete on disk
    // when the program ends
    void Error(const char* msg, va_list args) override;
    // as Print, then the line at the line buffer's oldest position goes to standard error,
    // where a debugger shows it
    void OutputDebug(const char* msg, va_list args) override;

    // the log file's path; empty before the first Open
    const zString& GetLogFilePath() const;
    // where the run before's log is kept; empty before the first Open
    zString GetPreviousLogFilePath() const;

private:
    // closes the log file when it is open; the handler stays open
    void CloseLogFile();
    // the open log file's lines (the run before's) copied over the previous log, whole or not
    // at all; an empty log leaves the previous one as it is
    void KeepPreviousLog();
    // writes the text to the log file when it is open
    void PutLogFile(const char* msg, va_list args);
    // as Print, then minimises the main window and shows the text in a box captioned appName
    void PrintAndShow(bool isError, const char* msg, va_list args);

    zString appName;
    zString vendorFolder;
    bool useVendorFolder;
    zString logFilePath;
    FILE* logFile;  // owned; null while closed or when the file could not be opened
};

//------------------------------------------------------------------------------
inline const zString& zWin32LogHandler::GetLogFilePath() const
{
    return this->logFilePath;
}
