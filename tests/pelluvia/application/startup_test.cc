// The start-up checks stop Open before any server opens: a second instance (its message box
// when the first one's window cannot be raised) and a machine without a graphics device; a
// window that cannot be made stops it as the engine comes up. The refused start leaves no
// engine behind, and the first instance's claim is untouched. Only a start declined for
// another copy counts as no failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/app.h"
#include "foundation/server.h"
#include "kernel/zkernelserver.h"
#include "loader/userprofile.h"
#include "platform/sys/deviceprobe.h"
#include "platform/sys/singleinstance.h"
#include "support/capturinglog.h"
#include "support/othercopy.h"
#include "support/scopedenv.h"
#include "support/testenv.h"

namespace
{
class CheckedApp : public Application::App
{
public:
    // the first moment the kernel exists: the log of the start is the test's
    void SetupFromProfile() override
    {
        Foundation::Server::Instance()->GetKernelServer()->SetLogHandler(&this->log);
    }
    testenv::CapturingLog log;
};

class StartupTest : public testing::Test
{
protected:
    void TearDown() override
    {
        platform::SetGraphicsProbe(nullptr);
        platform::ReleaseInstance(this->firstInstance);
    }

    platform::InstanceLock* firstInstance = nullptr;
};

TEST_F(StartupTest, ASecondInstanceOpensNothing)
{
    bool otherRunning = true;
    this->firstInstance = platform::ClaimInstance("Quorrel_Pelluvia", otherRunning);
    ASSERT_NE(nullptr, this->firstInstance);
    ASSERT_FALSE(otherRunning);

    CheckedApp app;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.Open());
    const std::string box = testing::internal::GetCapturedStderr();

    // the first instance has no window of that title here, so the box tells the player
    EXPECT_NE(std::string::npos,
              box.find("Pelluvia: Cannot start 'Pelluvia' because it is already\nrunning in another desktop session!"))
        << box;
    EXPECT_TRUE(app.log.Contains("Application: another instance runs")) << app.log.text;
    EXPECT_FALSE(app.log.Contains("server open")) << app.log.text;
    EXPECT_FALSE(app.IsOpen());
    EXPECT_FALSE(app.HasStartFailed());
    EXPECT_FALSE(Foundation::Server::HasInstance());
    EXPECT_EQ(nullptr, Loader::UserProfile::GetCurrent());

    // the first instance still holds its claim
    bool stillRunning = false;
    platform::InstanceLock* third = platform::ClaimInstance("Quorrel_Pelluvia", stillRunning);
    EXPECT_TRUE(stillRunning);
    platform::ReleaseInstance(third);
}

TEST_F(StartupTest, NoGraphicsDeviceStopsTheStart)
{
    platform::SetGraphicsProbe([] { return false; });
    CheckedApp app;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.Open());
    const std::string box = testing::internal::GetCapturedStderr();

    EXPECT_NE(std::string::npos, box.find("Pelluvia: Cannot initialize Direct3D!")) << box;
    EXPECT_TRUE(app.log.Contains("Application: no graphics device")) << app.log.text;
    EXPECT_FALSE(app.log.Contains("server open")) << app.log.text;
    EXPECT_TRUE(app.HasStartFailed());
    EXPECT_FALSE(Foundation::Server::HasInstance());
}

// The device was there at the check, the display is gone when the window is made: one line on
// standard error says so, no assertion and no box, and nothing of the engine stays.
TEST_F(StartupTest, AWindowThatCannotBeMadeStopsTheStartInOneLine)
{
    platform::SetGraphicsProbe([] { return true; });
    testenv::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    testenv::ScopedEnv display("DISPLAY", ":4095");  // a display number no server here uses
    CheckedApp app;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.Open());
    const std::string console = testing::internal::GetCapturedStderr();

    const std::string line = "the window could not be made; Pelluvia does not start";
    EXPECT_NE(std::string::npos, console.find("Pelluvia: " + line + "\n")) << console;
    EXPECT_TRUE(app.log.Contains("Application: " + line)) << app.log.text;
    EXPECT_FALSE(app.log.Contains("Foundation server open")) << app.log.text;
    EXPECT_FALSE(app.IsOpen());
    EXPECT_TRUE(app.HasStartFailed());
    EXPECT_FALSE(Foundation::Server::HasInstance());
    EXPECT_EQ(nullptr, Loader::UserProfile::GetCurrent());
}

// Another copy (another session on the same home folder) holds the profile: this one reads and
// writes nothing of it, says why in one line, and opens nothing.
TEST_F(StartupTest, AProfileAnotherCopyHoldsStopsTheStartAndWritesNothing)
{
    const std::string folder = std::string(std::getenv("XDG_DATA_HOME")) + "/Quorrel/Pelluvia/profiles/default";
    testenv::OtherCopy other(folder, "<Profile Volume=\"3\"/>");
    ASSERT_TRUE(other.Holds()) << other.why;

    {
        CheckedApp app;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(app.Open());
        const std::string console = testing::internal::GetCapturedStderr();

        // no window of that title here to raise: the line says why
        const std::string line =
            "the profile folder '" + folder + "' is in use by another running copy; Pelluvia does not start";
        EXPECT_NE(std::string::npos, console.find("Pelluvia: " + line)) << console;
        EXPECT_TRUE(app.log.Contains("Application: " + line)) << app.log.text;
        EXPECT_FALSE(app.log.Contains("Script server open")) << app.log.text;
        EXPECT_FALSE(Foundation::Server::HasInstance());
    }
    EXPECT_EQ("<Profile Volume=\"3\"/>", testenv::ReadFile(folder + "/profile.xml"));
    other.End();

    // the other copy has ended: the next start has the profile
    CheckedApp next;
    platform::SetGraphicsProbe([] { return false; });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(next.Open());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(next.log.Contains("in use by another running copy")) << next.log.text;
    EXPECT_TRUE(next.log.Contains("Application: no graphics device")) << next.log.text;
}
}
