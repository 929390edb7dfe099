/*
 * Drives the capture server through its Tcl commands and its C++ calls, with a graphics server
 * that writes small marker files in place of images. The fixture puts both servers at their kernel
 * paths and points the captures at a temporary folder, so a test can read the outcome from the
 * requests the graphics server recorded, the files on disk and the logged text. Nothing runs by
 * itself: between Start and Stop a test calls Trigger once per frame, and steps the time server
 * itself where the time matters.
 */
#include "misc/zcaptureserver.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "corvane2/script/scriptfixture.h"
#include "file/zfileserver2.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "support/testenv.h"

namespace
{
// A graphics server without a device: a screenshot is a small file with the format's code.
class TestGfxServer : public zGfxServer2
{
public:
    bool SaveScreenshot(const char* fileName, int fileFormat) override
    {
        // The request is recorded before the failure switch is looked at, so names and formats
        // also count saves that return false. Tests that expect an empty list therefore prove that
        // the graphics server was not even asked.
        this->names.push_back(fileName);
        this->formats.push_back(fileFormat);
        if (this->failing)
        {
            return false;
        }
        // The file functions need a real path, while the server may pass one that still begins
        // with an assign such as temp:, so it is mangled first.
        const std::string path = zFileServer2::Instance()->ManglePath(fileName).Get();
        // The format number in the content lets a test tell a freshly written picture from an
        // older file of the same name.
        return testenv::WriteFile(path, "image " + std::to_string(fileFormat));
    }

    // Grows in step with formats: entry i of both belongs to the same request.
    std::vector<std::string> names;
    std::vector<int> formats;
    bool failing = false;
};
}

// Supplies the init and new functions that SetUp hands to AddModule.
z_implement_class(ztestgfxserver, TestGfxServer, "zgfxserver2", nullptr)

namespace
{
bool IsFile(const std::string& path)
{
    struct stat st;
    // The order matters: st is filled in only when stat succeeds. A missing path and a folder both
    // give false.
    return (0 == stat(path.c_str(), &st)) && S_ISREG(st.st_mode);
}

// A Tcl kernel with the test graphics server and the capture server at their places; the
// captures go to a folder of the test's own.
class CaptureServerTest : public scripttest::ScriptTest
{
protected:
    void SetUp() override
    {
        scripttest::ScriptTest::SetUp();
        // The class has to be registered under its name before New can make an object of it.
        this->ks->AddModule("ztestgfxserver", ztestgfxserver_init, ztestgfxserver_new);
        this->gfx = static_cast<TestGfxServer*>(this->ks->New("ztestgfxserver", "/sys/servers/gfx"));
        this->capture = static_cast<zCaptureServer*>(this->ks->New("zcaptureserver", "/sys/servers/capture"));
        // Tests that expect 0001 as the first folder rely on this one holding no numbered folders
        // yet.
        this->base = testenv::MakeTempDir("capture");
        this->capture->SetBaseDirectory(this->base.c_str());
    }

    // Arguments travel in the same string: "setbasedirectory appdata:capture" becomes
    // "/sys/servers/capture.setbasedirectory appdata:capture". The result is Tcl text, so booleans
    // come back as "true" or "false".
    std::string Cmd(const std::string& cmd) { return this->Run(("/sys/servers/capture." + cmd).c_str()); }

    TestGfxServer* gfx = nullptr;
    zCaptureServer* capture = nullptr;
    std::string base;
};
}

TEST_F(CaptureServerTest, ANewServerCapturesJpgFramesAt25PerSecondIntoTemp)
{
    zCaptureServer* fresh = zCaptureServer::Instance();
    EXPECT_EQ(this->capture, fresh);
    // SetUp has moved the base directory, so it is set by hand before it is read back.
    this->capture->SetBaseDirectory("temp:");
    // a float argument: 0.04 as near as single precision holds it
    EXPECT_EQ("1", this->Run("expr {abs([/sys/servers/capture.getframetime] - 0.04) < 1e-7}"));
    EXPECT_EQ("temp:", this->Cmd("getbasedirectory"));
    EXPECT_EQ("jpg", this->Cmd("getcapturefileformat"));
    EXPECT_EQ("false", this->Cmd("iscapturing"));
    this->Cmd("setbasedirectory appdata:capture");
    // The path is returned with its assign unresolved, exactly as it was set.
    EXPECT_EQ("appdata:capture", this->Cmd("getbasedirectory"));
    // not capturing: the per-frame call writes nothing and reports success
    EXPECT_TRUE(this->capture->Trigger());
    EXPECT_TRUE(this->gfx->names.empty());
}

TEST_F(CaptureServerTest, ACaptureTakesTheFirstFreeFolderAndNumbersItsFramesFromOne)
{
    // With 0001 and 0002 taken, the search for a free folder has to end at 0003.
    ASSERT_EQ(0, mkdir((this->base + "/0001").c_str(), 0755));
    ASSERT_EQ(0, mkdir((this->base + "/0002").c_str(), 0755));
    this->Cmd("start");
    EXPECT_EQ("true", this->Cmd("iscapturing"));
    EXPECT_TRUE(this->capture->Trigger());
    EXPECT_TRUE(this->capture->Trigger());
    this->Cmd("stop");
    ASSERT_EQ(2u, this->gfx->names.size());
    // Folders are numbered with four digits, frames with five, and the extension follows the
    // capture format.
    EXPECT_EQ(this->base + "/0003/00001.jpg", this->gfx->names[0]);
    EXPECT_EQ(this->base + "/0003/00002.jpg", this->gfx->names[1]);
    EXPECT_EQ(zTexture2::JPG, this->gfx->formats[0]);
    EXPECT_TRUE(IsFile(this->base + "/0003/00002.jpg"));
}

TEST_F(CaptureServerTest, EachCapturedFrameAdvancesTheTimeByExactlyOneStep)
{
    zTimeServer* time = zTimeServer::Instance();
    ASSERT_TRUE(this->capture->Start());
    const double start = time->GetTime();
    double last = time->GetTime();
    for (int i = 0; i < 50; i++)
    {
        if (0 == (i % 10))
        {
            // Frames 0, 10, 20, 30 and 40 are held up by 20 ms of real time, which must not show
            // in the locked step.
            usleep(20000);  // a slow frame changes nothing
        }
        time->Trigger();
        // The tolerance is tight enough to demand a double precision step: 0.04 rounded to a float
        // is off by about 9e-10, far more than 1e-12.
        EXPECT_NEAR(0.04, time->GetTime() - last, 1e-12) << "frame " << i;
        last = time->GetTime();
        EXPECT_TRUE(this->capture->Trigger());
    }
    // 50 frames of 0.04 seconds make 2 seconds; the wider tolerance leaves room for rounding that
    // adds up.
    EXPECT_NEAR(2.0, time->GetTime() - start, 1e-9);
    this->capture->Stop();
    // Stop has to release the time: a lock step of 0.0 means the clock is not locked. The frame
    // index, in contrast, keeps its last value after Stop.
    EXPECT_EQ(0.0, time->GetLockDeltaT());
    EXPECT_EQ(50, this->capture->GetFrameIndex());
}

TEST_F(CaptureServerTest, TwoScreenshotsLandInTwoNewFoldersAsPng)
{
    EXPECT_EQ("true", this->Cmd("savescreenshot"));
    EXPECT_EQ("true", this->Cmd("savescreenshot"));
    EXPECT_TRUE(IsFile(this->base + "/0001/screenshot.png"));
    EXPECT_TRUE(IsFile(this->base + "/0002/screenshot.png"));
    ASSERT_EQ(2u, this->gfx->formats.size());
    // The capture format is still jpg here, so single screenshots use PNG independently of it.
    EXPECT_EQ(zTexture2::PNG, this->gfx->formats[0]);
    EXPECT_EQ(zTexture2::PNG, this->gfx->formats[1]);
}

TEST_F(CaptureServerTest, AScreenshotThatWasNotWrittenIsReportedAsFailed)
{
    this->gfx->failing = true;
    std::string result;
    // CaptureOutput returns the log, so the command's own result leaves the lambda through a
    // captured reference.
    const std::string log = scripttest::CaptureOutput([&] { result = this->Cmd("savescreenshot"); });
    EXPECT_EQ("false", result);
    EXPECT_NE(std::string::npos, log.find("zCaptureServer: could not save the screenshot")) << log;
}

TEST_F(CaptureServerTest, AFolderThatCannotBeMadeFailsStartAndScreenshotAndLeavesTheTimeFree)
{
    // A plain file serves as the base directory, so no numbered folder can be created beneath it.
    ASSERT_TRUE(testenv::WriteFile(this->base + "/file", "not a folder"));
    this->capture->SetBaseDirectory((this->base + "/file").c_str());
    scripttest::CaptureOutput([&] {
        EXPECT_FALSE(this->capture->Start());
        EXPECT_FALSE(this->capture->SaveScreenshot());
    });
    EXPECT_FALSE(this->capture->IsCapturing());
    // A failed Start must not leave the time locked, or the clock would go on in fixed steps with
    // no capture running to release it.
    EXPECT_EQ(0.0, zTimeServer::Instance()->GetLockDeltaT());
    EXPECT_TRUE(this->gfx->names.empty());
}

TEST_F(CaptureServerTest, ANamedScreenshotLandsBesideTheNumberedFoldersAndReplacesItsNamesake)
{
    // Two levels are missing, so the base has to be created together with its parent.
    const std::string base = this->base + "/not/yet";
    this->capture->SetBaseDirectory(base.c_str());
    EXPECT_TRUE(this->capture->SaveNamedScreenshot("dialog-bar_1"));
    ASSERT_TRUE(testenv::WriteFile(base + "/journal.png", "an older picture"));
    EXPECT_TRUE(this->capture->SaveNamedScreenshot("journal"));
    EXPECT_TRUE(IsFile(base + "/dialog-bar_1.png")) << "the base is made when missing";
    // The content is compared, not just the existence, because journal.png was there before the
    // save.
    EXPECT_EQ("image " + std::to_string(zTexture2::PNG), testenv::ReadFile(base + "/journal.png"));
    EXPECT_TRUE(this->capture->SaveScreenshot());
    EXPECT_TRUE(IsFile(base + "/0001/screenshot.png")) << "named pictures take no numbered folder";
}

TEST_F(CaptureServerTest, ANameThatCouldLeaveTheBaseDirectoryIsRefusedAndNothingIsWritten)
{
    // The entries cover the empty name, parent steps, both kinds of slash, an absolute path, an
    // assign, a dot, a space, a newline, bytes outside ASCII and a length of 65, one more than the
    // longest name accepted below.
    const char* const names[] = {"", "../up", "..", "a/b", "a\\b", "/abs", "appdata:x", "dot.ted", "sp ace",
                                 "name\n", "\xc3\xa9t\xc3\xa9", "0123456789012345678901234567890123456789012345678901234567890123x"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(zCaptureServer::IsScreenshotName(name));
        const std::string log =
            scripttest::CaptureOutput([&] { EXPECT_FALSE(this->capture->SaveNamedScreenshot(name)); });
        EXPECT_NE(std::string::npos, log.find("is no screenshot name")) << log;
    }
    EXPECT_FALSE(zCaptureServer::IsScreenshotName(nullptr));
    EXPECT_TRUE(zCaptureServer::IsScreenshotName("0123456789012345678901234567890123456789012345678901234567890123"))
        << "64 characters";
    EXPECT_TRUE(this->gfx->names.empty());
}

TEST_F(CaptureServerTest, ANamedScreenshotThatWasNotWrittenOrHasNoFolderIsReportedAsFailed)
{
    this->gfx->failing = true;
    std::string log = scripttest::CaptureOutput([&] { EXPECT_FALSE(this->capture->SaveNamedScreenshot("menu")); });
    EXPECT_NE(std::string::npos, log.find("could not save the screenshot '" + this->base + "/menu.png'")) << log;
    this->gfx->failing = false;
    ASSERT_TRUE(testenv::WriteFile(this->base + "/file", "not a folder"));
    this->capture->SetBaseDirectory((this->base + "/file").c_str());
    log = scripttest::CaptureOutput([&] { EXPECT_FALSE(this->capture->SaveNamedScreenshot("menu")); });
    EXPECT_NE(std::string::npos, log.find("cannot create the capture folder")) << log;
    // The single entry comes from the first save, which failed after it was asked for.
    EXPECT_EQ(1u, this->gfx->names.size()) << "nothing asked of the graphics server without a folder";
}

TEST_F(CaptureServerTest, StartStopStartGivesTwoFoldersEachFromFrameOne)
{
    this->Cmd("toggle");
    this->capture->Trigger();
    this->Cmd("toggle");
    EXPECT_EQ("false", this->Cmd("iscapturing"));
    // Changed between two captures, so the first folder holds a jpg frame and the second a png
    // one.
    this->Cmd("setcapturefileformat png");
    this->Cmd("start");
    this->capture->Trigger();
    this->Cmd("stop");
    ASSERT_EQ(2u, this->gfx->names.size());
    EXPECT_EQ(this->base + "/0001/00001.jpg", this->gfx->names[0]);
    EXPECT_EQ(this->base + "/0002/00001.png", this->gfx->names[1]);
    EXPECT_EQ("png", this->Cmd("getcapturefileformat"));
}

TEST_F(CaptureServerTest, AFrameThatFailsLeavesAGapAndTheCaptureGoesOn)
{
    ASSERT_TRUE(this->capture->Start());
    EXPECT_TRUE(this->capture->Trigger());
    this->gfx->failing = true;
    // The failed frame uses up its number: the saves ask for 00001, 00002 and 00003, and the
    // second leaves no file.
    EXPECT_FALSE(this->capture->Trigger());
    this->gfx->failing = false;
    EXPECT_TRUE(this->capture->Trigger());
    EXPECT_TRUE(this->capture->IsCapturing());
    EXPECT_TRUE(IsFile(this->base + "/0001/00001.jpg"));
    EXPECT_FALSE(IsFile(this->base + "/0001/00002.jpg"));
    EXPECT_TRUE(IsFile(this->base + "/0001/00003.jpg"));
    this->capture->Stop();
}

TEST_F(CaptureServerTest, FramesStayInTheirCaptureFolderWhenTheBaseOrAScreenshotMovesOn)
{
    ASSERT_TRUE(this->capture->Start());
    EXPECT_TRUE(this->capture->Trigger());
    // The screenshot takes the next free folder, 0002, and uses up no frame number of the running
    // capture in 0001.
    EXPECT_TRUE(this->capture->SaveScreenshot());
    const std::string other = testenv::MakeTempDir("capture-other");
    // The capture folder is settled at Start, so the new base does not affect the frame that
    // follows.
    this->capture->SetBaseDirectory(other.c_str());
    EXPECT_TRUE(this->capture->Trigger());
    this->capture->Stop();
    EXPECT_TRUE(IsFile(this->base + "/0001/00001.jpg"));
    EXPECT_TRUE(IsFile(this->base + "/0001/00002.jpg"));
    EXPECT_TRUE(IsFile(this->base + "/0002/screenshot.png"));
}

TEST_F(CaptureServerTest, StartingTwiceOrStoppingWhileIdleIsAnAssertion)
{
    // The pattern is a regular expression, hence the escaped parentheses. A death check leaves
    // this process as it was: the server is still idle after this one and still capturing after
    // the next, which is why Stop is valid at the end.
    EXPECT_ENGINE_DEATH(this->capture->Stop(), "this->IsCapturing\\(\\)");
    ASSERT_TRUE(this->capture->Start());
    EXPECT_ENGINE_DEATH(this->capture->Start(), "!this->IsCapturing\\(\\)");
    this->capture->Stop();
}
