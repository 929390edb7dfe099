// A main-menu screen over the sample's GUI from the built data folder: a script procedure of
// the test's own lays four text buttons out in a form over the sample skin.
#include "guifixture.h"

#include <cstring>

#include "gui/zguitextbutton.h"

using namespace guitest;

namespace
{
// the menu: a window over the whole screen whose form layout stacks four text buttons in the
// middle, each centred by its left and right edges at fixed fractions of the form
const char* const MenuScript = R"tcl(
# the names of the buttons, their texts, from top to bottom
set guiMainMenuButtons {
    NewGame  {New game}
    Continue Continue
    Options  Options
    Quit     Quit
}

proc GuiMainMenuButton {form name text} {
    set skin [/sys/servers/gui.getskin]
    set b [new zguitextbutton $form/$name]
    $b.setdefaultbrush button_n
    $b.setpressedbrush button_p
    $b.sethighlightbrush button_h
    $b.setdisabledbrush button_d
    $b.setfont GuiDefault
    $b.settext $text
    eval $b.setcolor [$skin.getbuttontextcolor]
    $form.attachpos $b left 0.375
    $form.attachpos $b right 0.625
    return $b
}

# builds the menu under the current root window as "MainMenu" and shows it
proc GuiMainMenu {} {
    global guiMainMenuButtons
    set menu [new zguiwindow /res/gui/[/sys/servers/gui.getrootwindow]/MainMenu]
    $menu.setdefaultbrush window
    $menu.setrect 0 1 0 1
    set form [new zguiformlayout $menu/Layout]
    # the first button 0.45 down, each further one 0.02 below the one before, all 0.05 high
    set above {}
    set bottom 0.50
    foreach {name text} $guiMainMenuButtons {
        set b [GuiMainMenuButton $form $name $text]
        if {$above eq {}} {
            $form.attachpos $b top 0.45
        } else {
            $form.attachwidget $b top $above 0.02
        }
        $form.attachpos $b bottom $bottom
        set above $b
        set bottom [expr {$bottom + 0.07}]
    }
    # the form is shown already: its rectangle lays the buttons out
    $form.setrect 0 1 0 1
    $menu.show
    return $menu
}
)tcl";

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
    this->Run(MenuScript);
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
