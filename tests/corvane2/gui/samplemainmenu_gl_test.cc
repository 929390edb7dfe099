// The sample's main-menu screen from the built data folder: the start-up script's procedure
// lays four text buttons out in a form over the sample skin.
#include "guifixture.h"

#include <cstring>

#include "gui/zguitextbutton.h"

using namespace guitest;

namespace
{
class SampleMainMenuTest : public SampleGuiGlTest
{
protected:
    void SetUp() override
    {
        this->displayWidth = 1024;
        this->displayHeight = 768;
        SampleGuiGlTest::SetUp();
    }
};
}

TEST_F(SampleMainMenuTest, FourButtonsAreStackedInTheMiddleAndDrawnWithTheSkin)
{
    const std::string menu = this->Run("GuiMainMenu");
    EXPECT_EQ("/res/gui/UserRootWindow/MainMenu", menu);
    struct Button
    {
        const char* name;
        const char* text;
        float top, bottom;
    };
    const Button buttons[] = {
        {"NewGame", "New game", 0.45f, 0.50f},
        {"Continue", "Continue", 0.52f, 0.57f},
        {"Options", "Options", 0.59f, 0.64f},
        {"Quit", "Quit", 0.66f, 0.71f},
    };
    this->Mouse(zInputEvent::MouseMove, 0, 0.6f, 0.685f);
    this->Frame();
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    for (const Button& b : buttons)
    {
        SCOPED_TRACE(b.name);
        zRoot* obj = this->ks->Lookup((menu + "/Layout/" + b.name).c_str());
        ASSERT_NE(nullptr, obj);
        ASSERT_TRUE(obj->IsA("zguitextbutton"));
        auto* button = static_cast<zGuiTextButton*>(obj);
        EXPECT_STREQ(b.text, button->GetText());
        const rectangle r = button->GetScreenSpaceRect();
        EXPECT_NEAR(0.375f, r.lo.x, 1e-6);
        EXPECT_NEAR(0.625f, r.hi.x, 1e-6);
        EXPECT_NEAR(b.top, r.lo.y, 1e-6);
        EXPECT_NEAR(b.bottom, r.hi.y, 1e-6);
        // the mouse rests on the last button: its highlight brush; the others their default
        const uint32_t expected = 0 == strcmp("Quit", b.name) ? 0xffe0e8f0 : 0xffc0c8d0;
        const uint32_t p = this->PixelAt(pixels, 0.39f, (b.top + b.bottom) * 0.5f);
        EXPECT_TRUE(NearColor(p, expected)) << std::hex << p;
        // the text in the button's middle: dark pixels
        int dark = 0;
        for (int x = int(0.45f * 1024); x < int(0.55f * 1024); x++)
        {
            const int y = int((b.top + b.bottom) * 0.5f * 768);
            dark += ((pixels[size_t(y * 1024 + x)] & 0xff) < 0x80) ? 1 : 0;
        }
        EXPECT_GT(dark, 3);
    }
    // the screen behind the buttons
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.1f, 0.1f), 0xffd8dce4)) << std::hex << this->PixelAt(pixels, 0.1f, 0.1f);
    // the buttons take clicks and do nothing yet
    this->Mouse(zInputEvent::ButtonDown, 0, 0.5f, 0.47f);
    this->Mouse(zInputEvent::ButtonUp, 0, 0.5f, 0.47f);
    this->Frame();
}
