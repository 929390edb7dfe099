// The sample's GUI read from the built data folder: the start-up script's hooks make the
// fonts (named by the data's face names, drawn with DejaVu through the data folder's font map),
// the skin, the tooltip and the pointer; the game's mouse cursors, which the world database names
// by their brushes of the skin.
#include "guifixture.h"

#include <sqlite3.h>

#include <string>
#include <vector>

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

// The world's cursor table ("_Template_MouseCursor", read by the game's cursor manager: row i is
// cursor kind i) names a brush of the skin for every kind, on the cursor sheet, 32 pixels square;
// the arrow is drawn with its tip on the mouse.
TEST_F(SampleGuiTest, EveryCursorOfTheWorldsTableIsA32PixelBrushOfTheCursorSheet)
{
    struct Row
    {
        std::string id, brush, brush800;
        double offsetX = 0.0, offsetY = 0.0;
    };
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(BRINHOLT_DATA_DIR "/export/db/world.db4", &db, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db,
                                            "SELECT Id, BrushName, BrushName800, OffsetX, OffsetY "
                                            "FROM _Template_MouseCursor",
                                            -1, &query, nullptr))
        << sqlite3_errmsg(db);
    while (SQLITE_ROW == sqlite3_step(query))
    {
        auto text = [query](int column) {
            const unsigned char* value = sqlite3_column_text(query, column);
            return std::string(value ? reinterpret_cast<const char*>(value) : "");
        };
        rows.push_back({text(0), text(1), text(2), sqlite3_column_double(query, 3), sqlite3_column_double(query, 4)});
    }
    sqlite3_finalize(query);
    sqlite3_close(db);

    // the manager's kinds, in its order
    const char* const kinds[] = {"Standard", "Walk", "Look",   "Talk",   "LookGrab",       "Grab",
                                 "Combine",  "Turn", "Exit",   "Stairs", "CombineWithItem"};
    ASSERT_EQ(std::size(kinds), rows.size());
    zGuiSkin* skin = this->gui->GetSkin();
    ASSERT_NE(nullptr, skin);
    for (size_t i = 0; i < rows.size(); i++)
    {
        const Row& row = rows[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(kinds[i], row.id);
        for (const std::string& brush : {row.brush, row.brush800})
        {
            zGuiResource* resource = skin->FindBrush(brush.c_str());
            ASSERT_NE(nullptr, resource) << brush;
            EXPECT_STREQ("textures:gui/cursors.dds", resource->GetTextureName());
            // in the GUI's pixels (its brushes keep half a texel off their edges)
            const vector2 size = this->gui->ComputeScreenSpaceBrushSize(brush.c_str());
            EXPECT_NEAR(32.0f, size.x * this->gui->GetDisplaySize().x, 1.0f);
            EXPECT_NEAR(32.0f, size.y * this->gui->GetDisplaySize().y, 1.0f);
        }
        EXPECT_TRUE((row.offsetX >= 0.0) && (row.offsetX <= 1.0) && (row.offsetY >= 0.0) && (row.offsetY <= 1.0));
    }

    zGuiMouseCursor* cursor = static_cast<zGuiMouseCursor*>(this->ks->Lookup("/res/gui/GuiMouseCursor"));
    ASSERT_NE(nullptr, cursor);
    // the GUI's pixels the back buffer's, so that each pixel of the arrow can be seen
    this->gui->SetDisplaySize(this->displayWidth, this->displayHeight);
    this->gfx->SetCursorVisibility(zGfxServer2::Gui);
    cursor->SetHotSpot(vector2(float(rows[0].offsetX), float(rows[0].offsetY)));
    cursor->SetBrush(rows[0].brush.c_str());
    this->Mouse(zInputEvent::MouseMove, 0, 0.25f, 0.25f);
    this->Frame();
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    // the mouse at pixel (16, 12): the arrow's dark tip on it, its white inside below, and the
    // sheet's clear background beside the arrow
    auto at = [&](int dx, int dy) {
        return this->PixelAt(pixels, (16.5f + float(dx)) / float(this->displayWidth),
                             (12.5f + float(dy)) / float(this->displayHeight));
    };
    EXPECT_TRUE(NearColor(at(0, 0), 0xff141414)) << std::hex << at(0, 0);
    EXPECT_TRUE(NearColor(at(6, 10), 0xfff6f6f2)) << std::hex << at(6, 10);
    EXPECT_TRUE(NearColor(at(24, 4), 0xff000000)) << std::hex << at(24, 4);
}
