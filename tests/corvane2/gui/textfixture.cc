/*
 * Registers a graphics server subclass by name so the base set-up creates it, then keeps a typed
 * pointer to it through which tests read the logged text draws.
 */
#include "textfixture.h"

#include <cstring>

#include "gfx2/zfont2.h"
#include "kernel/zmodule.h"

z_implement_class(ztesttextgfx, guitest::TextRecordingGfx, "zd3d9server", nullptr)

namespace guitest
{
void TextRecordingGfx::DrawText(const char* text, const vector4& color, const rectangle& rect, unsigned int flags,
                                bool)
{
    // Without a current font the draw is still logged, with an empty font name.
    const zFont2* font = this->GetFont();
    this->draws.push_back({text, font ? font->GetName() : "", color, rect, flags});
}

vector2 TextRecordingGfx::GetTextExtent(const char* text)
{
    // Five bytes measure 0.05 by 0.025, whatever the font.
    return vector2(CharWidth * float(std::strlen(text)), LineHeight);
}

//------------------------------------------------------------------------------
void TextGuiTest::AddTestModules()
{
    this->ks->AddModule("ztesttextgfx", ztesttextgfx_init, ztesttextgfx_new);
}

void TextGuiTest::SetUp()
{
    GuiTest::SetUp();
    // The unchecked cast holds because GfxClass names the class registered in AddTestModules.
    this->textGfx = static_cast<TextRecordingGfx*>(this->gfx);
    this->OpenGui();
}

zGuiTextLabel* TextGuiTest::NewLabel(zRoot* parent, const char* name, const rectangle& r, const char* className)
{
    // The cast is unchecked, so className must name zguitextlabel or a class derived from it.
    return static_cast<zGuiTextLabel*>(this->NewWidget(parent, name, r, className));
}

void ExpectRect(const rectangle& expected, const rectangle& actual, const std::string& what)
{
    EXPECT_NEAR(expected.lo.x, actual.lo.x, 1e-6f) << what;
    EXPECT_NEAR(expected.lo.y, actual.lo.y, 1e-6f) << what;
    EXPECT_NEAR(expected.hi.x, actual.hi.x, 1e-6f) << what;
    EXPECT_NEAR(expected.hi.y, actual.hi.y, 1e-6f) << what;
}
}
