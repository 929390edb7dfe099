/*
 * Checks how a user profile is loaded, written and locked, and how a character profile finds its
 * file inside the current user's profile. Each test works on real files: it prepares the profile
 * folder, calls Load, and after Close reads the files back to see what was written or left alone.
 * The lock tests put an obstacle in the way of Load (another holder, a symbolic link, a plain
 * file) and expect a distinct lock state for each, with the existing content unchanged.
 */
#include "loader/userprofile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "corvane2/kernel/kernelfixture.h"
#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "loader/characterprofile.h"
#include "platform/sys/singleinstance.h"
#include "support/othercopy.h"
#include "support/testenv.h"

namespace
{
// a kernel with "user:" in a private folder, vendor "V" and application "A"
class UserProfileTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        zFileServer2::Instance()->SetAssign("user", testenv::MakeTempDir("user").c_str());
        // Both names become folders in the path: with the profile name "default" the settings lie
        // in "user:V/A/profiles/default".
        Loader::UserProfile::SetApplicationNames("V", "A");
        this->profile = Loader::UserProfile::Create();
        this->profile->SetName("default");
    }
    void TearDown() override
    {
        // The profile is released while the kernel still runs; the base tear-down comes after it.
        this->profile = 0;
        kerneltest::KernelTest::TearDown();
    }

    // The test helpers and std::filesystem know nothing of assigns such as "user:", so paths are
    // resolved before they are handed over.
    static std::string Native(const zString& path) { return zFileServer2::Instance()->ManglePath(path).Get(); }

    Ptr<Loader::UserProfile> profile;
};

TEST_F(UserProfileTest, AFirstStartWritesAnEmptyProfileAndSettingsComeBack)
{
    ASSERT_TRUE(this->profile->Load());
    EXPECT_STREQ("Profile", this->profile->GetStream().GetCurrentNodeName().Get());
    EXPECT_FALSE(this->profile->GetStream().HasAttr("Volume"));
    // The file is looked at only after Close, which is what writes the settings out.
    this->profile->Close();
    std::string text = testenv::ReadFile(Native("user:V/A/profiles/default/profile.xml"));
    EXPECT_NE(std::string::npos, text.find("<Profile />")) << text;

    ASSERT_TRUE(this->profile->Load());
    this->profile->GetStream().SetInt("Volume", 7);
    this->profile->Close();
    // Loading once more after Close shows that the 7 comes from the file and not from the stream
    // the test has just set.
    ASSERT_TRUE(this->profile->Load());
    EXPECT_EQ(7, this->profile->GetStream().GetInt("Volume"));
    this->profile->Close();
}

TEST_F(UserProfileTest, AnUnreadableSettingsFileIsSetAsideAndAFreshOneStarted)
{
    // Nothing has been loaded yet, so the folder must be made before the broken file can be put
    // into it.
    zFileServer2::Instance()->MakePath(this->profile->GetProfileDirectory());
    std::string path = Native(this->profile->GetProfileFilePath());
    ASSERT_TRUE(testenv::WriteFile(path, "<Profile Volume=\"3\"><unclosed"));
    std::string log = kerneltest::CaptureOutput([&] { EXPECT_TRUE(this->profile->Load()); });
    EXPECT_NE(std::string::npos, log.find("cannot be read")) << log;
    EXPECT_FALSE(this->profile->GetStream().HasAttr("Volume"));
    this->profile->Close();
    // The broken text survives unchanged under the added ending ".bad", so a user's settings can
    // still be recovered by hand.
    EXPECT_EQ("<Profile Volume=\"3\"><unclosed", testenv::ReadFile(path + ".bad"));
}

TEST_F(UserProfileTest, ProfileAndCharacterNamesThatAreNoFileNamesAreRefused)
{
    // The list covers the empty name, the parent folder, a path leading out, a path leading
    // further in, a colon as used by assigns, and a control character.
    for (const char* name : {"", "..", "../other", "a/b", "c:d", "x\ny"})
    {
        this->profile->SetName(name);
        std::string log = kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->profile->Load()) << name; });
        EXPECT_NE(std::string::npos, log.find("is no valid profile name")) << name;
    }
    Ptr<Loader::CharacterProfile> character = Loader::CharacterProfile::Create();
    this->profile->SetName("default");
    Loader::UserProfile::SetCurrent(this->profile);
    // Taken literally, this name would climb from "profiles/default/character" up two folders and
    // end at "profiles/profile.xml", outside the user's own folder.
    std::string log = kerneltest::CaptureOutput([&] { EXPECT_FALSE(character->LoadCharacter("../../profile")); });
    EXPECT_NE(std::string::npos, log.find("is no valid character name"));
    Loader::UserProfile::SetCurrent(nullptr);
}

TEST_F(UserProfileTest, ACharacterFileLivesInTheCurrentUsersProfileWhateverItsOwnName)
{
    // The character's path is built from the current profile, so one has to be set before a
    // character is loaded; it is reset at the end so that it does not stay current for the next
    // test.
    Loader::UserProfile::SetCurrent(this->profile);
    Ptr<Loader::CharacterProfile> character = Loader::CharacterProfile::Create();
    character->SetName("someone else");
    EXPECT_STREQ("user:V/A/profiles/default/character/Tobin.xml",
                 Loader::CharacterProfile::GetCharacterFilePath("Tobin").Get());
    ASSERT_TRUE(character->LoadCharacter("Tobin"));
    EXPECT_STREQ("Profile", character->GetStream().GetCurrentNodeName().Get());
    character->GetStream().SetString("Outfit", "coat");
    character->Close();
    EXPECT_NE(std::string::npos,
              testenv::ReadFile(Native("user:V/A/profiles/default/character/Tobin.xml")).find("Outfit=\"coat\""));
    Loader::UserProfile::SetCurrent(nullptr);
}

TEST_F(UserProfileTest, AProfileAnotherProcessHoldsIsNeitherReadNorWritten)
{
    const std::string folder = Native(this->profile->GetProfileDirectory());
    // The other holder owns the folder's lock, and the text given here is what profile.xml
    // contains.
    testenv::OtherCopy other(folder, "<Profile Volume=\"3\"/>");
    ASSERT_TRUE(other.Holds()) << other.why;

    EXPECT_FALSE(this->profile->Load());
    EXPECT_EQ(Loader::UserProfile::LockedElsewhere, this->profile->GetLockState());
    EXPECT_STREQ(("the profile folder '" + folder + "' is in use by another running copy").c_str(),
                 this->profile->GetLockProblem().Get());
    EXPECT_FALSE(this->profile->IsLoaded());
    this->profile->Close();
    // The text has no space before "/>", while a profile written by Close has one ("<Profile />"
    // in the first test), so even a rewrite with the same value would show here.
    EXPECT_EQ("<Profile Volume=\"3\"/>", testenv::ReadFile(folder + "/profile.xml"));

    // the other copy ended: the folder is this one's
    other.End();
    ASSERT_TRUE(this->profile->Load());
    EXPECT_EQ(Loader::UserProfile::Locked, this->profile->GetLockState());
    EXPECT_EQ(3, this->profile->GetStream().GetInt("Volume"));
    // The start value is neither of the two results expected below, so each check proves that the
    // call has set it.
    platform::InstanceClaim claim = platform::InstanceClaim::NoLockFile;
    std::string why;
    // While the profile holds its lock, a second claim on the folder fails, even from this same
    // process.
    EXPECT_EQ(nullptr, platform::ClaimInstanceIn(folder, "profile", claim, why));
    EXPECT_EQ(platform::InstanceClaim::OtherRunning, claim);

    // closed, it lets the folder go
    this->profile->Close();
    EXPECT_EQ(Loader::UserProfile::NotLocked, this->profile->GetLockState());
    platform::InstanceLock* next = platform::ClaimInstanceIn(folder, "profile", claim, why);
    EXPECT_EQ(platform::InstanceClaim::Claimed, claim) << why;
    // The claim succeeded this time, so the test now owns a lock and has to give it back.
    platform::ReleaseInstance(next);
}

TEST_F(UserProfileTest, ALockFileThatIsALinkIsRefusedAndNothingIsRead)
{
    const std::string folder = Native(this->profile->GetProfileDirectory());
    // Nothing exists at this path, so the link made below dangles. Opening the lock file through
    // it for writing could create the target, and the check that it still does not exist would
    // catch that.
    const std::string outside = testenv::MakeTempDir("outside") + "/elsewhere";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(testenv::WriteFile(folder + "/profile.xml", "<Profile Volume=\"3\"/>"));
    std::filesystem::create_symlink(outside, folder + "/profile.lock");

    EXPECT_FALSE(this->profile->Load());
    EXPECT_EQ(Loader::UserProfile::LockRefused, this->profile->GetLockState());
    EXPECT_STREQ(("the profile folder '" + folder + "' cannot be locked: the lock file '" + folder +
                  "/profile.lock' is a symbolic link")
                     .c_str(),
                 this->profile->GetLockProblem().Get());
    EXPECT_FALSE(this->profile->IsLoaded());
    this->profile->Close();
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ("<Profile Volume=\"3\"/>", testenv::ReadFile(folder + "/profile.xml"));
}

TEST_F(UserProfileTest, AFileWhereTheProfileFolderShouldBeIsSaidAndTheProgramGoesOn)
{
    const std::string folder = Native(this->profile->GetProfileDirectory());
    // Only the parent folder is made; a plain file then takes the name that the profile folder
    // needs.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
    ASSERT_TRUE(testenv::WriteFile(folder, "not a folder"));

    std::string log = kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->profile->Load()); });
    EXPECT_EQ(Loader::UserProfile::LockUnavailable, this->profile->GetLockState());
    EXPECT_NE(std::string::npos,
              log.find("UserProfile: cannot make the profile folder '" + folder + "'; the program runs without its settings"))
        << log;
    // no settings are held, so none are written at the end
    EXPECT_FALSE(this->profile->IsLoaded());
    // Close after a failed Load must stay silent and write nothing, as there are no settings in
    // memory to save.
    log = kerneltest::CaptureOutput([&] { this->profile->Close(); });
    EXPECT_EQ("", log);
    EXPECT_EQ("not a folder", testenv::ReadFile(folder));
}
}
