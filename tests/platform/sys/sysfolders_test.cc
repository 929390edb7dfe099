/*
 * Checks the user folders taken from the XDG variables, the creation of nested folders and the
 * lookup of the running executable. The expected paths hang under testenv::Root(), so the
 * environment must already point there when these tests run.
 */
#include "platform/sys/sysfolders.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "support/testenv.h"

TEST(SysFoldersTest, UserFoldersFollowTheXdgVariables)
{
    EXPECT_EQ(platform::GetUserFolder(platform::UserFolder::State), testenv::Root() + "/state");
    EXPECT_EQ(platform::GetUserFolder(platform::UserFolder::Data), testenv::Root() + "/data");
    EXPECT_EQ(platform::GetUserFolder(platform::UserFolder::Config), testenv::Root() + "/config");
}

TEST(SysFoldersTest, ARelativeXdgValueIsIgnored)
{
    std::string saved = std::getenv("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", "relative/folder", 1);
    EXPECT_EQ(platform::GetUserFolder(platform::UserFolder::Config), testenv::Root() + "/home/.config");
    // The environment belongs to the whole process, so the old value goes back for the tests that
    // follow.
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST(SysFoldersTest, MakeFoldersCreatesMissingParents)
{
    std::string dir = testenv::MakeTempDir("mk") + "/a/b/c";
    EXPECT_TRUE(platform::MakeFolders(dir));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // A folder that already exists counts as success.
    EXPECT_TRUE(platform::MakeFolders(dir));
}

TEST(SysFoldersTest, ExecutableFolderHoldsTheExecutable)
{
    std::string exe = platform::ExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.substr(0, platform::ExecutableFolder().size()), platform::ExecutableFolder());
}
