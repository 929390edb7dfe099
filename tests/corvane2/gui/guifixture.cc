/*
 * Builds the fixtures for GUI tests in three layers: a kernel with its servers and simulated
 * input, a display with generated textures, and the sample data with its start-up script. Helpers
 * link input events to the input server, and Frame lets the GUI server react to them before they
 * are flushed. The recording widget, drag box and window write lines to one shared log, which
 * TakeEvents filters and empties. Tear-down runs against the order of set-up: GUI, display, then
 * kernel.
 */
#include "guifixture.h"

#include <cstdlib>
#include <cstring>

#include "d3d9resourcefixture.h"
#include "file/zfileserver2.h"
#include "gfx2/zfont2.h"
#include "gfx2/zfontmap.h"
#include "resource/zresourceserver.h"
#include "input/zinputevent.h"
#include "kernel/zmodule.h"
#include "platform/gfx/dds.h"
#include "support/testenv.h"

// Makes the recording classes known to the kernel under their own names, with an engine class as
// parent. GuiTest::SetUp passes the resulting init and new functions to AddModule.
z_implement_class(ztestrecorder, guitest::RecordingWidget, "zguiwidget", nullptr)
z_implement_class(ztestdragbox, guitest::RecordingDragBox, "zguidragbox", nullptr)
z_implement_class(ztestrecordingwindow, guitest::RecordingWindow, "zguiwindow", nullptr)

namespace guitest
{
std::vector<std::string>& Log()
{
    // Created on first use and shared by all recorders, so SetUp and TearDown clear it to keep
    // lines from one test out of the next.
    static std::vector<std::string> log;
    return log;
}

namespace
{
std::string Pos(const vector2& p)
{
    char buf[64];
    // Two fixed decimals make positions comparable as text: 0.5 and 0.25 become "0.50,0.25".
    std::snprintf(buf, sizeof(buf), "%.2f,%.2f", p.x, p.y);
    return buf;
}
}

std::string EventText(const zGuiWidget* listener, const zGuiEvent& event)
{
    const char* name = zGuiEvent::TypeToString(event.GetType());
    const zGuiWidget* w = event.GetWidget();
    // The placeholders "?" and "-" cover a type without a name and an event without a widget,
    // since a null pointer must not be appended to a std::string.
    return std::string(listener->GetName()) + ": " + (name ? name : "?") + " " + (w ? w->GetName() : "-");
}

//------------------------------------------------------------------------------
void RecordingWidget::OnEvent(const zGuiEvent& event)
{
    Log().push_back(EventText(this, event));
    if (this->onceHook)
    {
        // The hook is taken out before it is called, so it runs once even if it raises another
        // event, and it may install a new hook for the next one.
        auto hook = this->onceHook;
        this->onceHook = nullptr;
        hook(this);
    }
    zGuiWidget::OnEvent(event);
}

bool RecordingWidget::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer* gui = zGuiServer::Instance();
    const rectangle r = this->GetScreenSpaceRect();
    if (!this->text.empty())
    {
        // The font has to be set before DrawText. The text goes to the top 30 percent of the
        // screen, not to the widget's own rectangle.
        zGfxServer2::Instance()->SetFont(
            static_cast<zFont2*>(zResourceServer::Instance()->FindResource("GuiSmall", zResource::Font)));
        gui->DrawText(this->text.c_str(), vector4(1.0f, 1.0f, 1.0f, 1.0f),
                      rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 0.3f)), zFont2::Left | zFont2::Top);
    }
    for (int i = 0; i < this->quads; i++)
    {
        gui->DrawBrush(r, this->defaultBrush);
    }
    return zGuiWidget::Render();
}

// Like the other overrides of this class, logs and returns true without calling the base class, so
// the base's own reaction does not run.
bool RecordingDragBox::OnMouseMoved(const vector2& p)
{
    Log().push_back("dragbox move " + Pos(p));
    return true;
}

bool RecordingDragBox::OnButtonDown(const vector2& p)
{
    Log().push_back("dragbox down " + Pos(p));
    return true;
}

bool RecordingDragBox::OnButtonUp(const vector2& p)
{
    Log().push_back("dragbox up " + Pos(p));
    return true;
}

bool RecordingDragBox::OnRButtonDown(const vector2& p)
{
    Log().push_back("dragbox rdown " + Pos(p));
    return true;
}

bool RecordingDragBox::OnRButtonUp(const vector2& p)
{
    Log().push_back("dragbox rup " + Pos(p));
    return true;
}

bool RecordingWindow::OnButtonDown(const vector2& p)
{
    // The base class decides first and just accepted presses are logged, whereas OnKeyDown logs
    // before it passes the key on.
    const bool result = zGuiWindow::OnButtonDown(p);
    if (result)
    {
        Log().push_back(std::string(this->GetName()) + " down " + Pos(p));
    }
    return result;
}

bool RecordingWindow::OnKeyDown(int key)
{
    Log().push_back(std::string(this->GetName()) + " key " + std::to_string(key));
    return zGuiWindow::OnKeyDown(key);
}

void RecordingWindow::OnEvent(const zGuiEvent& event)
{
    Log().push_back(EventText(this, event));
    zGuiWindow::OnEvent(event);
}

//------------------------------------------------------------------------------
void GuiTest::SetUp()
{
    Log().clear();
    this->ks = new zKernelServer;
    // Modules are added before anything is created, because New finds classes by name.
    // AddTestModules lets a derived fixture add its own at the same point.
    this->ks->AddModule("ztestrecorder", ztestrecorder_init, ztestrecorder_new);
    this->ks->AddModule("ztestdragbox", ztestdragbox_init, ztestdragbox_new);
    this->ks->AddModule("ztestrecordingwindow", ztestrecordingwindow_init, ztestrecordingwindow_new);
    this->AddTestModules();
    this->ks->New("zresourceserver", "/sys/servers/resource");
    // A derived fixture chooses the class through GfxClass; it has to be a zD3D9Server or derive
    // from it for this cast to hold.
    this->gfx = static_cast<zD3D9Server*>(this->ks->New(this->GfxClass(), "/sys/servers/gfx"));
    this->tcl = static_cast<zTclServer*>(this->ks->New("ztclserver", "/sys/servers/script"));
    this->tcl->SetFailOnError(false);
    this->input = static_cast<zInputServer*>(this->ks->New("zinputserver", "/sys/servers/input"));
    this->timeServer = zTimeServer::Instance();
    // With the clock stopped at a fixed value, timing depends on the tests' own SetTime calls and
    // not on the machine's speed.
    this->timeServer->StopTime();
    this->timeServer->SetTime(100.0);
    this->gui = static_cast<zGuiServer*>(this->ks->New("zguiserver", "/sys/servers/gui"));
}

void GuiTest::TearDown()
{
    // A derived TearDown may have closed the GUI already, and a test may not have opened it.
    if (this->gui && this->gui->IsOpen())
    {
        this->gui->Close();
    }
    if (this->input)
    {
        this->input->FlushEvents();
    }
    delete this->ks;
    this->ks = nullptr;
    Log().clear();
}

void GuiTest::OpenGui()
{
    ASSERT_TRUE(this->gui->Open());
}

zGuiWindow* GuiTest::NewWindow(const rectangle& r, const char* className)
{
    zGuiWindow* w = this->gui->NewWindow(className, true);
    w->SetRect(r);
    return w;
}

zGuiWidget* GuiTest::NewWidget(zRoot* parent, const char* name, const rectangle& r, const char* className)
{
    // New creates a relative name under the current directory, so the parent is made current for
    // the call and popped afterwards; otherwise later objects would land under it as well.
    this->ks->PushCwd(parent);
    zGuiWidget* w = static_cast<zGuiWidget*>(this->ks->New(className, name));
    this->ks->PopCwd();
    w->SetRect(r);
    return w;
}

// Queues the event; the GUI does not react until Frame runs. Positions are relative to the screen,
// not in pixels.
void GuiTest::Mouse(int type, int button, float x, float y)
{
    zInputEvent* e = this->input->NewEvent();
    e->SetDeviceId(zInputEvent::Mouse);
    e->SetType(type);
    e->SetIndex(button);
    e->SetRelPos(x, y);
    this->input->LinkEvent(e);
}

void GuiTest::Key(int type, int code)
{
    zInputEvent* e = this->input->NewEvent();
    e->SetDeviceId(zInputEvent::Keyboard);
    e->SetType(type);
    e->SetIndex(code);
    this->input->LinkEvent(e);
}

void GuiTest::Frame()
{
    // The events must still be linked when the GUI server looks at them; the flush afterwards
    // keeps the next frame from seeing them again.
    this->gui->Trigger();
    this->input->FlushEvents();
}

void GuiTest::MoveTo(const vector2& p)
{
    this->Mouse(zInputEvent::MouseMove, 0, p.x, p.y);
    this->Frame();
}

void GuiTest::Press(int button, const vector2& p)
{
    // The move comes first, so the pointer is already at p when the button event is handled.
    this->Mouse(zInputEvent::MouseMove, 0, p.x, p.y);
    this->Mouse(zInputEvent::ButtonDown, button, p.x, p.y);
    this->Frame();
}

void GuiTest::Release(int button, const vector2& p)
{
    this->Mouse(zInputEvent::MouseMove, 0, p.x, p.y);
    this->Mouse(zInputEvent::ButtonUp, button, p.x, p.y);
    this->Frame();
}

void GuiTest::Click(int button, const vector2& p)
{
    // Press and release run a frame each, so the GUI sees the button held in between.
    this->Press(button, p);
    this->Release(button, p);
}

// Returns the lines of the widget named "listener" without their prefix. The whole log is emptied,
// so lines from other recorders are lost and have to be read before this call.
std::vector<std::string> GuiTest::TakeEvents()
{
    std::vector<std::string> events;
    const std::string prefix = "listener: ";
    for (const std::string& line : Log())
    {
        if (line.compare(0, prefix.size(), prefix) == 0)
        {
            events.push_back(line.substr(prefix.size()));
        }
    }
    Log().clear();
    return events;
}

std::string GuiTest::Run(const std::string& line)
{
    zString result;
    // A failing script marks the test as failed but does not stop it; the result text is returned
    // either way.
    EXPECT_TRUE(this->tcl->Run(line.c_str(), result)) << line << ": " << result.Get();
    return result.Get();
}

//------------------------------------------------------------------------------
void GuiGlTest::SetUp()
{
    GuiTest::SetUp();
    this->textureDir = testenv::MakeTempDir("guitextures");
    zFileServer2::Instance()->SetAssign("shaders", BRINHOLT_DATA_DIR "/export/shaders/");
    // Points "textures:" at a fresh temporary folder, so names under it find what WriteTexture has
    // put there.
    zFileServer2::Instance()->SetAssign("textures", (this->textureDir + "/").c_str());
    zDisplayMode2 mode;
    mode.SetType(zDisplayMode2::Windowed);
    mode.SetWidth(this->displayWidth);
    mode.SetHeight(this->displayHeight);
    this->gfx->SetDisplayMode(mode);
    ASSERT_TRUE(this->gfx->OpenDisplay());
}

void GuiGlTest::TearDown()
{
    // The GUI is closed while the display is still open; the base TearDown then finds it closed
    // and skips it.
    if (this->gui && this->gui->IsOpen())
    {
        this->gui->Close();
    }
    if (this->gfx && this->gfx->IsDisplayOpen())
    {
        this->gfx->CloseDisplay();
    }
    GuiTest::TearDown();
}

void GuiGlTest::WriteTexture(const std::string& name, int width, int height, uint32_t argb,
                             const std::vector<Paint>& rects)
{
    std::vector<uint32_t> pixels(size_t(width * height), argb);
    for (const Paint& p : rects)
    {
        // Rectangles are painted in order, so later ones cover earlier ones, and they are cut at
        // the right and bottom edges: x 6 with width 4 paints columns 6 and 7 of an 8 pixel wide
        // texture. Their x and y must not be negative.
        for (int y = p.y; y < p.y + p.h && y < height; y++)
        {
            for (int x = p.x; x < p.x + p.w && x < width; x++)
            {
                pixels[size_t(y * width + x)] = p.argb;
            }
        }
    }
    std::vector<uint8_t> file;
    ASSERT_TRUE(platform::gfx::WriteDds(platform::gfx::DdsFormat::A8R8G8B8, platform::gfx::DdsKind::Texture2D,
                                        width, height, 1, reinterpret_cast<const uint8_t*>(pixels.data()),
                                        pixels.size() * 4, file));
    ASSERT_TRUE(testenv::WriteFile(this->textureDir + "/" + name,
                                   std::string(reinterpret_cast<const char*>(file.data()), file.size())));
}

void GuiGlTest::RenderFrame()
{
    ASSERT_TRUE(this->gfx->BeginFrame());
    ASSERT_TRUE(this->gfx->BeginScene());
    // Clears to black, so pixels the GUI leaves alone read back as black.
    this->gfx->Clear(zGfxServer2::ColorBuffer | zGfxServer2::DepthBuffer, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
    this->gui->Render();
    this->gfx->EndScene();
    this->gfx->EndFrame();
}

std::vector<uint32_t> GuiGlTest::ReadBackBuffer()
{
    // the back buffer has no alpha: the copy takes its format
    zTexture2* copy = this->gfx->NewTexture("gui readback");
    copy->SetType(zTexture2::TEXTURE_PLAINSURFACE);
    copy->SetFormat(zTexture2::X8R8G8B8);
    copy->SetWidth(this->displayWidth);
    copy->SetHeight(this->displayHeight);
    copy->SetUsage(zTexture2::CreateEmpty);
    // The texture is requested by name, so one that is already loaded is used as it is.
    if (!copy->IsLoaded())
    {
        EXPECT_TRUE(copy->Load());
    }
    this->gfx->CopyFromRenderTarget(nullptr, copy);
    // The pixels are copied out before the texture is released.
    const std::vector<uint32_t> pixels = d3d9rsrc::ReadPlainSurface(copy);
    copy->Release();
    return pixels;
}

uint32_t GuiGlTest::PixelAt(const std::vector<uint32_t>& pixels, float x, float y) const
{
    // Positions are fractions of the display and are truncated to a pixel: at 1024 by 768, (0.5,
    // 0.25) is column 512 in row 192, index 197120. Both must stay below 1, since 1.0 would give a
    // column or row past the end.
    const int column = int(x * float(this->displayWidth));
    const int row = int(y * float(this->displayHeight));
    return pixels[size_t(row * this->displayWidth + column)];
}

void SampleGuiGlTest::SetUp()
{
    GuiGlTest::SetUp();
    zFileServer2* fs = zFileServer2::Instance();
    // the data folder, as the program has it: its font map says which files draw the faces
    fs->SetAssign("proj", BRINHOLT_DATA_DIR "/");
    // the device's first font was made before the data folder was assigned; the program's first
    // font reads the map, and so does this
    zFontMap::LoadDataFolderMap();
    fs->SetAssign("scripts", BRINHOLT_DATA_DIR "/export/scripts/");
    // Replaces the temporary folder set by the base fixture, so files from WriteTexture are no
    // longer found under "textures:" from here on.
    fs->SetAssign("textures", BRINHOLT_DATA_DIR "/export/textures/");
    fs->SetAssign("shaders", BRINHOLT_DATA_DIR "/export/shaders/");
    zString result;
    ASSERT_TRUE(this->tcl->RunScript("scripts:startup.tcl", result)) << result.Get();
    this->OpenGui();
}

// Compares the three low bytes and ignores alpha; a difference equal to the tolerance still
// passes. 0xff102030 and 0x00122030 differ by 2 in one channel, so they match with tolerance 2 but
// not with 1.
bool NearColor(uint32_t pixel, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int a = int((pixel >> shift) & 0xff);
        const int b = int((expected >> shift) & 0xff);
        if (std::abs(a - b) > tolerance)
        {
            return false;
        }
    }
    return true;
}
}
