#pragma once
// A kernel with the resource, graphics (display closed), Tcl script, input and GUI servers,
// test widget classes that record what reaches them, and helpers that feed input events
// through one GUI frame. The GL fixture opens a small display, points "shaders:" at the
// sample effects and writes DDS textures into a "textures:" folder of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx2/zd3d9server.h"
#include "gui/zguidragbox.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "gui/zguiwidget.h"
#include "gui/zguiwindow.h"
#include "input/zinputserver.h"
#include "kernel/zkernelserver.h"
#include "kernel/ztimeserver.h"
#include "mathlib/vector4.h"
#include "script/ztclserver.h"

namespace guitest
{
// opaque pixels (ARGB) as the render tests write them into textures and read them back
constexpr uint32_t BlackPixel = 0xff000000;
constexpr uint32_t RedPixel = 0xffff0000;
constexpr uint32_t GreenPixel = 0xff00ff00;
constexpr uint32_t BluePixel = 0xff0000ff;
constexpr uint32_t WhitePixel = 0xffffffff;

// each component of a colour near the one expected; what names the colour in a failure
inline void ExpectColor(const vector4& expected, const vector4& actual, const char* what, float tolerance = 1e-4f)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}

// what the recording widgets saw, in order: "<widget> <what>"
std::vector<std::string>& Log();
// the events listeners received, as "<listener>: <event name> <widget name>"
std::string EventText(const zGuiWidget* listener, const zGuiEvent& event);

// A widget that logs every event reaching its OnEvent and may run a hook from there.
class RecordingWidget : public zGuiWidget
{
public:
    void OnEvent(const zGuiEvent& event) override;
    // called from OnEvent once, then cleared
    void (*onceHook)(RecordingWidget* self) = nullptr;
    // draws its default brush this many times per Render (for the batching tests)
    int quads = 0;
    // drawn with "GuiSmall" before the quads when not empty
    std::string text;
    bool Render() override;
};

// A drag box that only logs the mouse calls the GUI server routes to it.
class RecordingDragBox : public zGuiDragBox
{
public:
    bool OnMouseMoved(const vector2& mousePos) override;
    bool OnButtonDown(const vector2& mousePos) override;
    bool OnButtonUp(const vector2& mousePos) override;
    bool OnRButtonDown(const vector2& mousePos) override;
    bool OnRButtonUp(const vector2& mousePos) override;
};

// A window that logs its clicks and keys.
class RecordingWindow : public zGuiWindow
{
public:
    bool OnButtonDown(const vector2& mousePos) override;
    bool OnKeyDown(int key) override;
    void OnEvent(const zGuiEvent& event) override;
};

class GuiTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // the graphics server class the fixture makes, and a hook that registers a test class
    // of the test's own before it is made
    virtual const char* GfxClass() const { return "zd3d9server"; }
    virtual void AddTestModules() {}

    // opens the GUI server (its hooks run if the script defines them)
    void OpenGui();
    // a shown window of the class under the current root window at r
    zGuiWindow* NewWindow(const rectangle& r, const char* className = "zguiwindow");
    // a widget of the class named name under parent at r
    zGuiWidget* NewWidget(zRoot* parent, const char* name, const rectangle& r,
                          const char* className = "ztestrecorder");

    // input events of this frame
    void Mouse(int type, int button, float x, float y);
    void Key(int type, int code);
    // one GUI frame over the queued events; the events are gone afterwards
    void Frame();
    // one frame with the mouse at p, without a button
    void MoveTo(const vector2& p);
    // one frame each: the button goes down at p, then up at p
    void Click(int button, const vector2& p);
    void Press(int button, const vector2& p);
    void Release(int button, const vector2& p);
    // the lines a recording widget named "listener" logged since the last call, as
    // "<event name> <widget name>"
    std::vector<std::string> TakeEvents();
    // runs a script line, expecting success
    std::string Run(const std::string& line);

    zKernelServer* ks = nullptr;
    zD3D9Server* gfx = nullptr;
    zTclServer* tcl = nullptr;
    zInputServer* input = nullptr;
    zTimeServer* timeServer = nullptr;
    zGuiServer* gui = nullptr;
};

class GuiGlTest : public GuiTest
{
protected:
    static constexpr int Width = 64;
    static constexpr int Height = 48;
    // the display opened by SetUp; a fixture may set another size before it
    int displayWidth = Width;
    int displayHeight = Height;

    void SetUp() override;
    void TearDown() override;

    // writes "textures:<name>" as width x height of colour, with painted rectangles
    // (x, y, w, h, colour ARGB)
    struct Paint
    {
        int x, y, w, h;
        uint32_t argb;
    };
    void WriteTexture(const std::string& name, int width, int height, uint32_t argb,
                      const std::vector<Paint>& rects = {});
    // a full GUI frame into the back buffer
    void RenderFrame();
    // the back buffer as ARGB, rows from the top
    std::vector<uint32_t> ReadBackBuffer();
    uint32_t PixelAt(const std::vector<uint32_t>& pixels, float x, float y) const;

    std::string textureDir;
};

// The sample's GUI from the built data folder: "scripts:startup.tcl" is run and its hooks make
// the fonts, the skin, the tooltip and the pointer when the GUI opens.
class SampleGuiGlTest : public GuiGlTest
{
protected:
    void SetUp() override;
};

bool NearColor(uint32_t pixel, uint32_t expected, int tolerance = 3);
}
