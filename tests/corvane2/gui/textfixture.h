#pragma once
// The GUI with a graphics server that records the text it is asked to draw and measures
// text by a fixed rule, so that the text widgets' rectangles, colours, flags and sizes can
// be checked exactly without a device.
#include <string>
#include <vector>

#include "guifixture.h"
#include "gui/zguitextlabel.h"

namespace guitest
{
struct TextDraw
{
    std::string text;
    std::string font;
    vector4 color;
    rectangle rect;
    unsigned int flags;
};

class TextRecordingGfx : public zD3D9Server
{
public:
    // a text is CharWidth wide per byte and one LineHeight high, also when empty
    static constexpr float CharWidth = 0.01f;
    static constexpr float LineHeight = 0.025f;

    void DrawText(const char* text, const vector4& color, const rectangle& rect, unsigned int flags,
                  bool immediate) override;
    vector2 GetTextExtent(const char* text) override;

    std::vector<TextDraw> draws;
};

class TextGuiTest : public GuiTest
{
protected:
    const char* GfxClass() const override { return "ztesttextgfx"; }
    void AddTestModules() override;
    void SetUp() override;

    // a widget of a text label class named name under parent at r
    zGuiTextLabel* NewLabel(zRoot* parent, const char* name, const rectangle& r,
                            const char* className = "zguitextlabel");

    TextRecordingGfx* textGfx = nullptr;
};

// the corners of two GUI rectangles agree to within float rounding
void ExpectRect(const rectangle& expected, const rectangle& actual, const std::string& what = "");
}
