#pragma once
// A kernel, the database server, a user profile "default" of vendor "V" and application "A",
// and a small world database behind "export:db/world.db4": the table "W" with the key
// "AnimIndex" and a "Name", holding (1, "Tobin") and (2, "Mara").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "db2/server.h"
#include "foundation/ptr.h"
#include "loader/userprofile.h"

namespace db2test
{
class ServerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // runs statements on a file through a connection of its own
    static void RunOn(const std::string& nativePath, const std::vector<std::string>& statements);
    // the rows of a table of the server's open database as "key:name", in key order
    std::vector<std::string> Stored(const char* table);
    // the native path of a name with assigns
    static std::string Native(const zString& path);

    Ptr<Db2::Server> server;
    Ptr<Loader::UserProfile> profile;
    std::string exportDir;
};
}
