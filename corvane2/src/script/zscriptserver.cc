/*
 * Provides the defaults of a script server: running and writing report failure, with false or a
 * null file, until a derived class such as zTclServer replaces them. A caller such as
 * zPersistServer therefore sees a server that cannot write as one whose WriteBegin failed.
 */
#include "script/zscriptserver.h"

#include "kernel/zmodule.h"

z_implement_class(zscriptserver, zScriptServer, "zroot", nullptr)

//------------------------------------------------------------------------------
zScriptServer::zScriptServer() :
    quitRequested(false),
    failOnError(true)
{
}

zScriptServer::~zScriptServer() = default;

bool zScriptServer::Run(const char* /*cmdStr*/, zString& /*result*/)
{
    return false;
}

bool zScriptServer::RunReserved(const char* /*arg0*/, const char* /*arg1*/)
{
    return false;
}

bool zScriptServer::RunScript(const char* /*fileName*/, zString& /*result*/)
{
    return false;
}

zFile* zScriptServer::WriteBegin(const char* /*fileName*/, zRoot* /*root*/)
{
    return nullptr;
}

bool zScriptServer::WriteBeginNewObject(zFile* /*file*/, zRoot* /*obj*/, zRoot* /*owner*/)
{
    return false;
}

bool zScriptServer::WriteBeginSelObject(zFile* /*file*/, zRoot* /*obj*/, zRoot* /*owner*/)
{
    return false;
}

bool zScriptServer::WriteCmd(zFile* /*file*/, zCmd* /*cmd*/)
{
    return false;
}

bool zScriptServer::WriteEndObject(zFile* /*file*/, zRoot* /*obj*/, zRoot* /*owner*/)
{
    return false;
}

bool zScriptServer::WriteEnd(zFile* /*file*/)
{
    return false;
}

bool zScriptServer::Trigger()
{
    // The request is used up by being reported: one call returns false, and the next returns true
    // again unless quitting was requested anew.
    const bool keepRunning = !this->quitRequested;
    this->quitRequested = false;
    return keepRunning;
}

zString zScriptServer::Prompt()
{
    return zString("");
}
