#pragma once
// A window of the sample's GUI resources opened as the program opens it (the application on the
// built data folder, at a display size of the test's choosing) and run by a menu state's frames;
// the back buffer is read back to see what a player sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "appfixture.h"
#include "application/guistatehandler.h"
#include "mathlib/rectangle.h"

namespace uitest
{
class SizedApp : public apptest::SampleApp
{
public:
    SizedApp(int w, int h);
    void SetupDisplayMode() override;

    int width;
    int height;
};

class SampleWindowTest : public apptest::AppTest
{
protected:
    // no application yet: OpenWindow makes it at its size
    void SetUp() override;
    // the window of the resource at the size, drawn until its texts show
    void OpenWindow(int w, int h, const char* resource);
    // the menu state goes with its window before the application closes
    void TearDown() override;
    // one frame of the menu state
    void Frame();
    // the pixels of the last frame (ARGB, rows from the top)
    std::vector<uint32_t> Screen() const;
    // the pixel at the point of the screen (0 to 1 each way)
    int PixelX(float x) const;
    int PixelY(float y) const;

    Application::GuiStateHandler* menu = nullptr;
    int width = 0;
    int height = 0;
};
}
