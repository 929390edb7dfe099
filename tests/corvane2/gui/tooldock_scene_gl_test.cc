// The developer tools over the running sample scene, end to end: a script opens the dock in
// the system GUI, synthetic clicks on its icons open the watcher and the console, and the
// frame drawn through the sample render path (whose GUI pass draws the engine GUI) shows the
// scene, the dock's icons and both windows, read back from the back buffer.
#include <gtest/gtest.h>

#include "file/zfileserver2.h"
#include "gui/zguiconsolewindow.h"
#include "gui/zguidockwindow.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "gui/zguiwatcherwindow.h"
#include "input/zinputevent.h"
#include "input/zinputserver.h"
#include "kernel/ztimeserver.h"
#include "sceneframefixture.h"

namespace
{
class ToolDockOverSceneTest : public scenegl::SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        ASSERT_FALSE(this->HasFatalFailure());
        this->input = static_cast<zInputServer*>(this->ks->New("zinputserver", "/sys/servers/input"));
        // window fades run on the time server's clock, which the test moves by hand
        this->timeServer = zTimeServer::Instance();
        this->timeServer->StopTime();
        this->timeServer->SetTime(100.0);
        this->gui = static_cast<zGuiServer*>(this->ks->New("zguiserver", "/sys/servers/gui"));
        zFileServer2::Instance()->SetAssign("scripts", BRINHOLT_DATA_DIR "/export/scripts/");
        zString result;
        ASSERT_TRUE(this->tcl->RunScript("scripts:startup.tcl", result)) << result.Get();
        ASSERT_TRUE(this->gui->Open());
        this->LoadSampleScene();
    }

    void TearDown() override
    {
        if (this->gui && this->gui->IsOpen())
        {
            this->gui->Close();
        }
        if (this->input)
        {
            this->input->FlushEvents();
        }
        SceneFrameTest::TearDown();
    }

    // one GUI frame over a mouse event at p
    void MouseFrame(int type, const vector2& p)
    {
        zInputEvent* move = this->input->NewEvent();
        move->SetDeviceId(zInputEvent::Mouse);
        move->SetType(zInputEvent::MouseMove);
        move->SetRelPos(p.x, p.y);
        this->input->LinkEvent(move);
        if (zInputEvent::MouseMove != type)
        {
            zInputEvent* button = this->input->NewEvent();
            button->SetDeviceId(zInputEvent::Mouse);
            button->SetType(type);
            button->SetIndex(0);
            button->SetRelPos(p.x, p.y);
            this->input->LinkEvent(button);
        }
        this->gui->Trigger();
        this->input->FlushEvents();
    }

    void ClickOn(zGuiWidget* w)
    {
        ASSERT_NE(nullptr, w);
        const rectangle r = w->GetScreenSpaceRect();
        const vector2 middle((r.lo.x + r.hi.x) * 0.5f, (r.lo.y + r.hi.y) * 0.5f);
        this->MouseFrame(zInputEvent::ButtonDown, middle);
        this->MouseFrame(zInputEvent::ButtonUp, middle);
    }

    // the newest window of the class under the current root window
    zGuiClientWindow* Newest(const char* className)
    {
        zGuiClientWindow* found = nullptr;
        for (zRoot* c = this->gui->GetRootWindowPointer()->GetHead(); c; c = c->GetSucc())
        {
            found = c->IsA(className) ? static_cast<zGuiClientWindow*>(c) : found;
        }
        return found;
    }

    // frames with the clock moved on until the windows have faded in
    void Settle()
    {
        for (int i = 0; i < 3; i++)
        {
            this->RenderFrame();
            this->timeServer->SetTime(this->timeServer->GetTime() + 0.5);
            this->MouseFrame(zInputEvent::MouseMove, this->away);
        }
        this->RenderFrame();
    }

    uint32_t Pixel(const std::vector<uint32_t>& pixels, const vector2& p) const
    {
        const int column = int(p.x * float(Width));
        const int row = int(p.y * float(Height));
        return pixels[size_t(row * Width + column)];
    }

    // what a brush colour becomes in a window of that colour over the background
    static uint32_t Blend(uint32_t brush, const vector4& window, uint32_t background)
    {
        // every window first draws its own background brush over its whole rectangle
        return Over(brush, window, Over(WindowColor, window, background));
    }

    static uint32_t Over(uint32_t brush, const vector4& window, uint32_t background)
    {
        uint32_t out = 0xff000000;
        for (int shift = 0; shift < 24; shift += 8)
        {
            const float k = shift == 16 ? window.x : (shift == 8 ? window.y : window.z);
            const float c = float((brush >> shift) & 0xff) * k;
            const float b = float((background >> shift) & 0xff);
            const int v = int(c * window.w + b * (1.0f - window.w) + 0.5f);
            out |= uint32_t(v < 255 ? v : 255) << shift;
        }
        return out;
    }

    static bool Near(uint32_t pixel, uint32_t expected, int tolerance)
    {
        for (int shift = 0; shift < 24; shift += 8)
        {
            if (std::abs(int((pixel >> shift) & 0xff) - int((expected >> shift) & 0xff)) > tolerance)
            {
                return false;
            }
        }
        return true;
    }

    // pixels of the skin's text colour (dark) inside r
    int DarkPixels(const std::vector<uint32_t>& pixels, const rectangle& r) const
    {
        int n = 0;
        for (int row = int(r.lo.y * Height); row < int(r.hi.y * Height); row++)
        {
            for (int column = int(r.lo.x * Width); column < int(r.hi.x * Width); column++)
            {
                const uint32_t p = pixels[size_t(row * Width + column)];
                n += (scenegl::Red(p) < 80 && scenegl::Green(p) < 80 && scenegl::Blue(p) < 80) ? 1 : 0;
            }
        }
        return n;
    }

    // the sample skin's "window" brush
    static constexpr uint32_t WindowColor = 0xffd8dce4;

    zInputServer* input = nullptr;
    zTimeServer* timeServer = nullptr;
    zGuiServer* gui = nullptr;
    // where the mouse rests once the clicks are done: over the scene, clear of the GUI
    const vector2 away = vector2(0.5f, 0.75f);
};
}

TEST_F(ToolDockOverSceneTest, TheWatcherAndTheConsoleOpenedFromTheDockAreDrawnOverTheScene)
{
    this->RenderFrame();
    const std::vector<uint32_t> scene = this->ReadPixels(nullptr);

    // as a start-up script makes the system GUI: the dock in the system root window
    this->gui->ToggleSystemGui();
    zString result;
    ASSERT_TRUE(this->tcl->Run("/sys/servers/gui.newwindow zguidockwindow true", result)) << result.Get();
    zGuiDockWindow* dock = static_cast<zGuiDockWindow*>(this->Newest("zguidockwindow"));
    ASSERT_NE(nullptr, dock);
    this->Settle();

    this->ClickOn(dock->GetButton(zGuiDockWindow::WatcherButton));
    zGuiWatcherWindow* watcher = static_cast<zGuiWatcherWindow*>(this->Newest("zguiwatcherwindow"));
    ASSERT_NE(nullptr, watcher);
    this->ClickOn(dock->GetButton(zGuiDockWindow::ConsoleButton));
    zGuiConsoleWindow* console = static_cast<zGuiConsoleWindow*>(this->Newest("zguiconsolewindow"));
    ASSERT_NE(nullptr, console);
    // side by side above the dock; the console, opened last, in front
    watcher->SetRect(rectangle(vector2(0.52f, 0.05f), vector2(0.98f, 0.6f)));
    console->SetRect(rectangle(vector2(0.02f, 0.05f), vector2(0.48f, 0.6f)));
    this->Settle();
    const std::vector<uint32_t> pixels = this->ReadPixels(nullptr);

    const zGuiSkin* skin = this->gui->GetSkin();
    const vector4& active = skin->GetActiveWindowColor();
    const vector4& inactive = skin->GetInactiveWindowColor();
    const uint32_t closeColor = 0xffb03030, sizeColor = 0xff8090a0, titleColor = 0xff3a5f8a;
    const struct
    {
        const char* what;
        zGuiClientWindow* window;
        const vector4& color;
    } windows[] = {{"console", console, active}, {"watcher", watcher, inactive}};
    for (const auto& w : windows)
    {
        SCOPED_TRACE(w.what);
        EXPECT_EQ(w.color.w < 1.0f ? false : true, w.window->HasFocus());
        const rectangle closeRect = w.window->GetCloseButton()->GetScreenSpaceRect();
        const vector2 close((closeRect.lo.x + closeRect.hi.x) * 0.5f, (closeRect.lo.y + closeRect.hi.y) * 0.5f);
        EXPECT_TRUE(Near(this->Pixel(pixels, close), Blend(closeColor, w.color, this->Pixel(scene, close)), 6))
            << std::hex << this->Pixel(pixels, close) << " for "
            << Blend(closeColor, w.color, this->Pixel(scene, close)) << " over " << this->Pixel(scene, close);
        const rectangle sizeRect = w.window->GetSizeButton()->GetScreenSpaceRect();
        const vector2 size((sizeRect.lo.x + sizeRect.hi.x) * 0.5f, (sizeRect.lo.y + sizeRect.hi.y) * 0.5f);
        EXPECT_TRUE(Near(this->Pixel(pixels, size), Blend(sizeColor, w.color, this->Pixel(scene, size)), 6))
            << std::hex << this->Pixel(pixels, size) << " for "
            << Blend(sizeColor, w.color, this->Pixel(scene, size)) << " over " << this->Pixel(scene, size);
        // the title bar's left end, clear of the centred title
        const rectangle bar = w.window->GetTitleBarButton()->GetScreenSpaceRect();
        const vector2 title(bar.lo.x + 0.01f, (bar.lo.y + bar.hi.y) * 0.5f);
        EXPECT_TRUE(Near(this->Pixel(pixels, title), Blend(titleColor, w.color, this->Pixel(scene, title)), 6))
            << std::hex << this->Pixel(pixels, title) << " for "
            << Blend(titleColor, w.color, this->Pixel(scene, title)) << " over " << this->Pixel(scene, title);
    }
    // what they show: the watcher lists the values, the console the log and its prompt
    EXPECT_GT(this->DarkPixels(pixels, watcher->GetTextView()->GetScreenSpaceRect()), 20);
    EXPECT_GT(this->DarkPixels(pixels, console->GetCmdEntry()->GetScreenSpaceRect()), 20);
    EXPECT_GT(watcher->GetTextView()->GetNumLines(), 1);

    // the dock's icons, each in its own colour (the dock lost the focus to the new windows)
    const uint32_t icons[zGuiDockWindow::NumButtons] = {0xff2e7d32, 0xff1565c0, 0xff6a1b9a, 0xffef6c00,
                                                        0xff00838f, 0xffc62828, 0xff4e342e, 0xfff9a825,
                                                        0xff546e7a, 0xffad1457, 0xff000080};
    for (int i = 0; i < zGuiDockWindow::NumButtons; i++)
    {
        SCOPED_TRACE(zGuiDockWindow::GetButtonName(zGuiDockWindow::Button(i)));
        const rectangle r = dock->GetButton(zGuiDockWindow::Button(i))->GetScreenSpaceRect();
        const vector2 p((r.lo.x + r.hi.x) * 0.5f, (r.lo.y + r.hi.y) * 0.5f);
        EXPECT_TRUE(Near(this->Pixel(pixels, p), Blend(icons[i], inactive, this->Pixel(scene, p)), 6))
            << std::hex << this->Pixel(pixels, p);
    }
    // the scene goes on where no window lies
    EXPECT_EQ(this->Pixel(scene, this->away), this->Pixel(pixels, this->away));
}
