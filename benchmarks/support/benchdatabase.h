#pragma once
// What the benchmarks on a generated world database share: a kernel with a quiet log in a fresh
// bench folder, the path of a new database file there, numbered GUIDs and binding them to
// statements. Header only; the including benchmark links the engine and SQLite.
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "benchfolder.h"
#include "file/zfileserver2.h"
#include "kernel/zkernelserver.h"
#include "platform/sys/sysfolders.h"

namespace benchsupport
{
// a kernel whose log is quiet, in the bench folder of the label, and the path of the database
// file of that name there, removed so that it is made anew
struct BenchDatabase
{
    BenchDatabase(const char* label, const char* fileName)
    {
        MakeBenchFolder(label);
        this->kernel = new zKernelServer;
        this->log = new QuietLog;
        this->kernel->SetLogHandler(this->log);
        const std::string folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench";
        zFileServer2::Instance()->SetAssign("bench", folder.c_str());
        zFileServer2::Instance()->MakePath("bench:");
        this->path = zFileServer2::Instance()->ManglePath((std::string("bench:") + fileName).c_str()).Get();
        std::remove(this->path.c_str());
    }

    zKernelServer* kernel;
    QuietLog* log;
    std::string path;
};

// the 16 bytes of a numbered GUID: the tag first, then the kind, the number in the last three
inline std::string NumberedGuid(char tag, int kind, int n)
{
    std::string bytes(16, '\0');
    bytes[0] = tag;
    bytes[1] = char(kind);
    bytes[13] = char(n >> 16);
    bytes[14] = char(n >> 8);
    bytes[15] = char(n & 0xff);
    return bytes;
}

inline void BindBytes(sqlite3_stmt* stmt, int index, const std::string& bytes)
{
    sqlite3_bind_blob(stmt, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
}
}
