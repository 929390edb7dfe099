/*
 * Opens one window of the GUI resources in a real application at a chosen display size and reads
 * back what was drawn. OpenWindow must come first: it makes the application and the menu state
 * that Frame runs, and stores the size that Screen and the pixel helpers use. TearDown leaves the
 * menu state before the application closes.
 */
#include "samplewindowtest.h"

#include <cmath>

#include "corvane2/gfx2/d3d9resourcefixture.h"

namespace uitest
{
SizedApp::SizedApp(int w, int h) :
    width(w),
    height(h)
{
}

void SizedApp::SetupDisplayMode()
{
    // The base call comes first, so that the size set below is the one that stays.
    SampleApp::SetupDisplayMode();
    this->GetDisplayMode().SetWidth(this->width);
    this->GetDisplayMode().SetHeight(this->height);
}

//------------------------------------------------------------------------------
void SampleWindowTest::SetUp()
{
}

void SampleWindowTest::OpenWindow(int w, int h, const char* resource)
{
    this->width = w;
    this->height = h;
    this->app = new SizedApp(w, h);
    ASSERT_TRUE(this->OpenApp());
    this->menu = Application::GuiStateHandler::Create();
    this->menu->SetName("Menu");
    this->menu->SetResourceName(resource);
    this->app->AddStateHandler(this->menu);
    Application::StateHandler* done = Application::StateHandler::Create();
    done->SetName("Done");
    this->app->AddStateHandler(done);
    this->app->SetState("Menu");
    // a node is drawn from the frame after its resources loaded, a text from the frame after
    for (int i = 0; i < 3; i++)
    {
        this->Frame();
    }
}

void SampleWindowTest::TearDown()
{
    if (!this->app)
    {
        return;
    }
    if (this->app->IsOpen())
    {
        this->app->SetState("Done");
    }
    AppTest::TearDown();
}

void SampleWindowTest::Frame()
{
    this->menu->OnFrame();
}

std::vector<uint32_t> SampleWindowTest::Screen() const
{
    return d3d9rsrc::ReadRenderTarget(nullptr, this->width, this->height);
}

int SampleWindowTest::PixelX(float x) const
{
    // Rounds to the nearest pixel: at width 1024, 0.5 gives 512, and 1 gives 1024, one past the
    // last column.
    return int(std::floor(x * float(this->width) + 0.5f));
}

int SampleWindowTest::PixelY(float y) const
{
    return int(std::floor(y * float(this->height) + 0.5f));
}
}
