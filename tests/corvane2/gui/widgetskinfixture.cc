/*
 * One table of named, coloured rectangles drives both the texture and the skin. SetUp paints each
 * rectangle into a sheet, then registers a brush under the same name over the same pixels, so a
 * colour read back from the screen tells which brush was drawn. BrushColor looks up that expected
 * colour in the same table, which keeps the drawing and the expectation from drifting apart. The
 * window and listener are made last, once the skin is set.
 */
#include "widgetskinfixture.h"

#include <map>

#include "input/zinputevent.h"

namespace guitest
{
namespace
{
struct SheetBrush
{
    const char* name;
    int x, y, w, h;
    // Both the paint colour on the sheet and the value BrushColor returns, so two brushes sharing
    // it could not be told apart.
    uint32_t argb;
};

// 16 x 16 arrows and knobs, 64 x 16 menu and button brushes, large backgrounds
const SheetBrush Brushes[] = {
    {"arrowleft_n", 0, 0, 16, 16, 0xff800000},   {"arrowleft_p", 16, 0, 16, 16, 0xff810000},
    {"arrowleft_h", 32, 0, 16, 16, 0xff820000},  {"arrowright_n", 48, 0, 16, 16, 0xff008000},
    {"arrowright_p", 64, 0, 16, 16, 0xff008100}, {"arrowright_h", 80, 0, 16, 16, 0xff008200},
    {"arrowup_n", 96, 0, 16, 16, 0xff000080},    {"arrowup_p", 112, 0, 16, 16, 0xff000081},
    {"arrowup_h", 0, 16, 16, 16, 0xff000082},    {"arrowdown_n", 16, 16, 16, 16, 0xff808000},
    {"arrowdown_p", 32, 16, 16, 16, 0xff818100}, {"arrowdown_h", 48, 16, 16, 16, 0xff828200},
    {"sliderknobhori_n", 64, 16, 16, 16, 0xffff00ff}, {"sliderknobhori_p", 80, 16, 16, 16, 0xffff01ff},
    {"sliderknobhori_h", 96, 16, 16, 16, 0xffff02ff}, {"sliderknobvert_n", 112, 16, 16, 16, 0xffff00fe},
    {"sliderknobvert_p", 0, 32, 16, 16, 0xffff01fe},  {"sliderknobvert_h", 16, 32, 16, 16, 0xffff02fe},
    {"sliderhori_bg", 32, 32, 16, 16, 0xff404040},    {"slidervert_bg", 48, 32, 16, 16, 0xff404041},
    {"menu_n", 0, 48, 64, 16, 0xff0000ff},       {"menu_h", 64, 48, 64, 16, 0xff00ffff},
    {"menu_p", 0, 64, 64, 16, 0xff00ff00},       {"button_n", 64, 64, 64, 16, 0xffc0c0c0},
    {"button_p", 0, 80, 64, 16, 0xff909090},     {"button_h", 64, 80, 64, 16, 0xffe0e0e0},
    {"list_background", 0, 96, 64, 32, 0xffffffff}, {"list_selection", 64, 96, 64, 32, 0xffffff00},
};
}

vector2 Center(const rectangle& r)
{
    return vector2((r.lo.x + r.hi.x) * 0.5f, (r.lo.y + r.hi.y) * 0.5f);
}

// An unknown name marks the test failed but does not stop it; the 0 returned equals no table
// entry, since each of those has full alpha.
uint32_t WidgetSkinTest::BrushColor(const std::string& brush)
{
    for (const SheetBrush& b : Brushes)
    {
        if (brush == b.name)
        {
            return b.argb;
        }
    }
    ADD_FAILURE() << "no brush " << brush;
    return 0;
}

void WidgetSkinTest::SetUp()
{
    GuiGlTest::SetUp();
    std::vector<Paint> paint;
    for (const SheetBrush& b : Brushes)
    {
        paint.push_back({b.x, b.y, b.w, b.h, b.argb});
    }
    // The table's lowest row starts at y 96 and is 32 high, so it ends exactly at 128; a brush
    // added below it needs a taller sheet.
    this->WriteTexture("widgets.dds", 128, 128, 0xff000000, paint);
    this->OpenGui();
    this->gui->AddSystemFont("GuiSmall", "DejaVu Sans", 14, false, false, false);
    zGuiSkin* skin = this->gui->NewSkin("user");
    skin->SetTexturePrefix("textures:");
    const vector4 one(1.0f, 1.0f, 1.0f, 1.0f);
    for (const SheetBrush& b : Brushes)
    {
        skin->AddBrush(b.name, "widgets.dds", vector2(float(b.x), float(b.y)), vector2(float(b.w), float(b.h)), one);
    }
    skin->SetButtonTextColor(vector4(0.0f, 0.0f, 0.0f, 1.0f));
    skin->SetLabelTextColor(vector4(0.0f, 0.0f, 0.0f, 1.0f));
    this->gui->SetSkin(skin);
    this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    this->gui->GetRootWindowPointer()->SetFocusWindow(this->window);
    // The listener hangs under the root window, not the test window, and has an empty rectangle,
    // so it takes no room among the widgets under test.
    this->listener = static_cast<RecordingWidget*>(
        this->NewWidget(this->gui->GetRootWindowPointer(), "listener", rectangle(), "ztestrecorder"));
    this->gui->RegisterEventListener(this->listener);
}

zGuiWidget* WidgetSkinTest::NewInWindow(const char* className, const char* name, const rectangle& r)
{
    return this->NewWidget(this->window, name, r, className);
}

void WidgetSkinTest::ShowAt(zGuiWidget* w, const rectangle& r)
{
    w->Show();
    w->SetRect(r);
}

}
