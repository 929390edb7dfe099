// The sample's GUI read from the built data folder: the start-up script's hooks make the
// fonts (named by the data's face names, drawn with DejaVu through the data folder's font map),
// the skin, the tooltip and the pointer.
#include "guifixture.h"

#include "file/zfileserver2.h"
#include "gfx2/zfont2.h"
#include "gui/zguimousecursor.h"
#include "resource/zresourceserver.h"
#include "platform/gfx/fontface.h"

using namespace guitest;

namespace
{
using SampleGuiTest = SampleGuiGlTest;
}

TEST_F(SampleGuiTest, HooksMakeFontsSkinTooltipAndPointer)
{
    for (const char* name : {"GuiDefault", "GuiSmall"})
    {
        zFont2* font = static_cast<zFont2*>(zResourceServer::Instance()->FindResource(name, zResource::Font));
        ASSERT_NE(nullptr, font) << name;
        EXPECT_STREQ("Arial", font->GetFontDesc().GetTypeFace()) << name;
    }
    // the face the map gives the name, whatever fontconfig would choose on this machine
    platform::gfx::FaceRequest arial;
    arial.family = "Arial";
    std::unique_ptr<platform::gfx::FontFace> face = platform::gfx::FontFace::Open(arial);
    ASSERT_NE(nullptr, face);
    EXPECT_EQ("DejaVu Sans", face->GetFamily());
    EXPECT_FALSE(face->IsSubstitute());
    zGuiSkin* skin = this->gui->GetSkin();
    ASSERT_NE(nullptr, skin);
    EXPECT_EQ(skin, this->gui->GetSystemSkin());
    for (const char* brush : {"window", "titlebar", "close_n", "close_p", "close_h", "size_n", "size_p", "size_h"})
    {
        EXPECT_NE(nullptr, skin->FindBrush(brush)) << brush;
    }
    EXPECT_STREQ("textures:gui/skin.dds", skin->FindBrush("window")->GetTextureName());
    EXPECT_NE(nullptr, this->ks->Lookup("/res/gui/Tooltip"));
    EXPECT_NE(nullptr, this->ks->Lookup("/res/gui/GuiMouseCursor"));
}

TEST_F(SampleGuiTest, TheSkinHasEveryBrushTheBuiltWidgetsAskForByName)
{
    zGuiSkin* skin = this->gui->GetSkin();
    ASSERT_NE(nullptr, skin);
    for (const char* brush :
         {"button_n", "button_p", "button_h", "arrowleft_n", "arrowleft_p", "arrowleft_h", "arrowright_n",
          "arrowright_p", "arrowright_h", "arrowup_n", "arrowup_p", "arrowup_h", "arrowdown_n", "arrowdown_p",
          "arrowdown_h", "sliderknobhori_n", "sliderknobhori_p", "sliderknobhori_h", "sliderknobvert_n",
          "sliderknobvert_p", "sliderknobvert_h", "sliderhori_bg", "slidervert_bg", "menu_n", "menu_p", "menu_h",
          "list_background", "list_selection", "tabbutton_n", "tabbutton_p", "tabbutton_h", "dragbox"})
    {
        EXPECT_NE(nullptr, skin->FindBrush(brush)) << brush;
    }
}

TEST_F(SampleGuiTest, AWindowOfTheSampleSkinIsDrawnWithItsColours)
{
    zGuiWindow* w = this->NewWindow(rectangle(vector2(0.25f, 0.25f), vector2(0.75f, 0.75f)));
    w->SetDefaultBrush("window");
    this->gfx->SetCursorVisibility(zGfxServer2::Gui);
    this->Mouse(zInputEvent::MouseMove, 0, 0.9f, 0.9f);
    this->Frame();
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.5f, 0.5f), 0xffd8dce4)) << std::hex << this->PixelAt(pixels, 0.5f, 0.5f);
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.1f, 0.1f), 0xff000000)) << std::hex << this->PixelAt(pixels, 0.1f, 0.1f);
    // the GUI draws the pointer: it is shown, its corner on the mouse
    zGuiWidget* cursor = static_cast<zGuiWidget*>(this->ks->Lookup("/res/gui/GuiMouseCursor"));
    EXPECT_TRUE(cursor->IsShown());
    EXPECT_FLOAT_EQ(0.9f, cursor->GetRect().lo.x);
}
