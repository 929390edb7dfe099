#pragma once
//------------------------------------------------------------------------------
//  zScriptServer: the abstract script server. One script server stands for one
//  script language: it runs command text and script files, and it writes the
//  persistence script of an object tree for the persist server.
//
//  Rules:
//  - The main script server lives at "/sys/servers/script"; savers and loaders
//    of other formats live below "/sys/servers/persist".
//  - Write* calls come only from the persist server, in the order WriteBegin,
//    then per nested object WriteBeginNewObject, its WriteCmd calls, its
//    children and WriteEndObject, and last WriteEnd.
//  - A script error ends the program through FatalError while failOnError is
//    set (the console clears it for one typed line); otherwise it is logged.
//------------------------------------------------------------------------------
#include "kernel/zroot.h"
#include "util/zstring.h"

class zCmd;
class zFile;

class zScriptServer : public zRoot
{
public:
    zScriptServer();
    ~zScriptServer() override;

    //--- running scripts ---------------------------------------------------------
    // runs command text; result gets the script's result text
    virtual bool Run(const char* cmdStr, zString& result);
    // without meaning in every script server; always false
    virtual bool RunReserved(const char* arg0, const char* arg1);
    // runs a script file read through the file server
    virtual bool RunScript(const char* fileName, zString& result);

    //--- writing a persistence script (called by the persist server) ---------------
    // opens the file and writes the header naming root's class; null when it cannot open.
    // The file is the caller's until WriteEnd, which closes and releases it
    virtual zFile* WriteBegin(const char* fileName, zRoot* root);
    // a nested block that creates obj inside owner
    virtual bool WriteBeginNewObject(zFile* file, zRoot* obj, zRoot* owner);
    // a nested block that only selects obj (an existing object) inside owner
    virtual bool WriteBeginSelObject(zFile* file, zRoot* obj, zRoot* owner);
    // one command with its input arguments
    virtual bool WriteCmd(zFile* file, zCmd* cmd);
    // closes obj's block and returns to owner
    virtual bool WriteEndObject(zFile* file, zRoot* obj, zRoot* owner);
    // writes the trailer, closes and releases the file
    virtual bool WriteEnd(zFile* file);

    //--- per frame ---------------------------------------------------------------
    // false once after an exit request, else true
    virtual bool Trigger();
    // the console's prompt text
    virtual zString Prompt();

    //--- state -------------------------------------------------------------------
    // asks the next Trigger to report false
    void SetQuitRequested(bool b);
    bool GetQuitRequested() const;
    // a script error is fatal when set (the default), logged otherwise
    void SetFailOnError(bool b);
    bool GetFailOnError() const;

protected:
    bool quitRequested;  // set by "exit", read and cleared by Trigger
    bool failOnError;    // true at creation
};

//------------------------------------------------------------------------------
inline void zScriptServer::SetQuitRequested(bool b)
{
    this->quitRequested = b;
}

inline bool zScriptServer::GetQuitRequested() const
{
    return this->quitRequested;
}

inline void zScriptServer::SetFailOnError(bool b)
{
    this->failOnError = b;
}

inline bool zScriptServer::GetFailOnError() const
{
    return this->failOnError;
}
