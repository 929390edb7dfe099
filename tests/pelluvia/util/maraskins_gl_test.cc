// Mara's skins, read from the built data folder as the program reads them and drawn through the
// graphics level over an opened display: her skin lists ("CharacterSet" of her row) pick what she
// wears, and the character enhancement utility shows and hides each skin; the pixels read back
// show what was drawn.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "character/zcharacter3set.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/charentity.h"
#include "graphics/serverlink.h"
#include "pelluvia/util/gfxutilfixture.h"
#include "scene/zsceneserver.h"
#include "util/gfxcharenhancementutil.h"

namespace
{
using Graphics::ServerLink;
using Util::GfxCharEnhancementUtil;

constexpr int Width = 160;
constexpr int Height = 96;

int Red(uint32_t p)
{
    return int((p >> 16) & 0xff);
}
int Green(uint32_t p)
{
    return int((p >> 8) & 0xff);
}
int Blue(uint32_t p)
{
    return int(p & 0xff);
}

std::string Rgb(uint32_t p)
{
    return std::to_string(Red(p)) + "," + std::to_string(Green(p)) + "," + std::to_string(Blue(p));
}

// what a pixel shows of Mara's colours: her face and hands, the green bodice, the brown skirt, the
// yellow oilskin, or none of them (what stands behind her)
enum class Seen
{
    Face,
    Bodice,
    Skirt,
    Oilskin,
    Nothing
};
// what the points Look reads show, in its order
using Sight = std::vector<Seen>;

const char* NameOf(Seen seen)
{
    switch (seen)
    {
    case Seen::Face: return "face";
    case Seen::Bodice: return "bodice";
    case Seen::Skirt: return "skirt";
    case Seen::Oilskin: return "oilskin";
    default: return "nothing";
    }
}

Seen Classify(uint32_t p)
{
    const int r = Red(p);
    const int g = Green(p);
    const int b = Blue(p);
    if (r + g + b < 60)
    {
        return Seen::Nothing;
    }
    if (g > r + 40 && g > b + 40)
    {
        return Seen::Bodice;  // 0.2 0.5 0.3
    }
    if (r > b + 90 && g > b + 90)
    {
        return Seen::Oilskin;  // 0.85 0.68 0.12
    }
    if (r > 2 * g && r > 2 * b)
    {
        return Seen::Skirt;  // 0.45 0.2 0.15
    }
    if (r > b + 40 && g > b + 20)
    {
        return Seen::Face;  // 0.92 0.72 0.6
    }
    return Seen::Nothing;
}

class MaraSkinsTest : public gfxutiltest::GfxUtilTest
{
protected:
    void SetUp() override
    {
        GfxUtilTest::SetUp();
        this->UseSampleData();
        // the clear colour stays dark: whatever is not Mara reads as nothing
        this->PlaceCamera(this->level, vector3(0.0f, 1.1f, 2.2f), vector3(0.0f, 1.05f, 0.0f));
    }

    // Mara at the origin facing the camera, wearing the skin list of that name (none when
    // empty), in the level and held by the test
    Graphics::CharEntity* Mara(const char* skinList)
    {
        Ptr<Graphics::CharEntity> mara = Graphics::CharEntity::Create();
        mara->SetResourceName("characters/mara");
        mara->SetSkinListName(skinList);
        mara->SetTransform(Place(vector3(0.0f, 0.0f, 0.0f), 180.0f));
        this->level->AttachEntity(mara);
        this->kept.push_back(mara.get());
        return mara;
    }

    // one frame as the graphics server draws it, then what it shows at each point of her: the
    // chest, the coat's skirts above the dress's hem, the dress's hem below them, and the face
    Sight Look()
    {
        ServerLink::SetFrameId(zGfxServer2::Instance()->GetFrameId() + 1);
        ServerLink::SetTime(ServerLink::GetTime() + 0.04);
        EXPECT_TRUE(this->level->BeginRender());
        this->level->Render();
        this->level->EndRender();
        zSceneServer::Instance()->PresentScene();

        const std::vector<uint32_t> pixels = d3d9rsrc::ReadRenderTarget(nullptr, Width, Height);

        Sight seen;
        for (const vector3& p : {vector3(0.0f, 1.25f, 0.2f), vector3(0.0f, 0.75f, 0.2f), vector3(0.0f, 0.5f, 0.2f),
                                 vector3(0.0f, 1.6f, 0.2f)})
        {
            const uint32_t pixel = At(pixels, p);
            const Seen s = Classify(pixel);
            seen.push_back(s);
            this->trace += std::string(NameOf(s)) + " (" + Rgb(pixel) + ") ";
        }
        return seen;
    }

    // the pixel where the world point lands through the last frame's view and projection
    static uint32_t At(const std::vector<uint32_t>& pixels, const vector3& p)
    {
        const matrix44& viewProjection = zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
        const vector4 clip = viewProjection * vector4(p.x, p.y, p.z, 1.0f);
        const int column = int(std::floor((clip.x / clip.w * 0.5f + 0.5f) * float(Width)));
        const int row = int(std::floor((0.5f - clip.y / clip.w * 0.5f) * float(Height)));
        const bool inside = column >= 0 && column < Width && row >= 0 && row < Height;
        EXPECT_TRUE(inside) << column << "," << row;
        return inside ? pixels[size_t(row * Width + column)] : 0;
    }

    std::string trace;
};

// chest, coat skirts, dress hem, face
const Sight InDress = {Seen::Bodice, Seen::Skirt, Seen::Skirt, Seen::Face};
const Sight InCoat = {Seen::Oilskin, Seen::Oilskin, Seen::Skirt, Seen::Face};

// Each skin list dresses her as it names: the indoor one in her dress, the outdoor one with the
// oilskin over it (the dress's hem still showing below the coat); a list that is not there is
// reported and leaves every skin hidden, as does an entity without one.
TEST_F(MaraSkinsTest, HerSkinListsDressHerAndAMissingOneLeavesHerUnseen)
{
    const struct
    {
        const char* list;
        Sight look;
        const char* logged;  // empty: nothing about skin lists
    } rows[] = {
        {"indoors", InDress, ""},
        {"outdoors", InCoat, ""},
        {"party", Sight(4, Seen::Nothing),
         "*** RESOURCE ERROR: failed to load skin list 'gfxlib:characters/mara/skinlists/party.xml'!"},
        {"", Sight(4, Seen::Nothing), ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string("skin list '") + row.list + "'");
        this->log.text.clear();
        Graphics::CharEntity* mara = this->Mara(row.list);
        ASSERT_TRUE(mara->HasCharacter3Set()) << "a character node with its own skin animator";
        zCharacter3Set* set = mara->GetCharacter3Set();
        ASSERT_EQ(3, set->GetNumSkins());
        EXPECT_STREQ("body", set->GetSkinAt(0).name.Get());
        EXPECT_STREQ("dress", set->GetSkinAt(1).name.Get());
        EXPECT_STREQ("coat", set->GetSkinAt(2).name.Get());
        this->trace.clear();
        EXPECT_EQ(row.look, this->Look()) << this->trace;
        if (*row.logged)
        {
            EXPECT_TRUE(this->log.Contains(row.logged)) << this->log.text;
        }
        else
        {
            EXPECT_FALSE(this->log.Contains("skin list")) << this->log.text;
        }
        this->level->RemoveEntity(mara);
        this->kept.clear();
    }
}

// Starting indoors, the utility puts her coat on over the dress and takes it off again; each skin
// switches alone (without the dress, the coat's skirts show nothing under them), and a skin she
// does not have is reported and changes nothing.
TEST_F(MaraSkinsTest, TheEnhancementUtilityShowsAndHidesEachOfHerSkins)
{
    Graphics::CharEntity* mara = this->Mara("indoors");
    Ptr<GfxCharEnhancementUtil> util = GfxCharEnhancementUtil::Create();
    util->SetCharEntity(mara);
    for (const char* skin : {"body", "dress", "coat"})
    {
        EXPECT_TRUE(util->HasSkin(skin)) << skin;
    }
    EXPECT_EQ(InDress, this->Look()) << this->trace;

    const struct
    {
        const char* what;
        bool add;
        const char* skin;
        Sight look;
    } steps[] = {
        {"the coat put on", true, "coat", InCoat},
        {"the dress taken off under it", false, "dress", {Seen::Oilskin, Seen::Oilskin, Seen::Nothing, Seen::Face}},
        {"the coat taken off as well", false, "coat", {Seen::Nothing, Seen::Nothing, Seen::Nothing, Seen::Face}},
        {"the dress back on", true, "dress", InDress},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        EXPECT_TRUE(step.add ? util->AddSkin(step.skin) : util->RemoveSkin(step.skin));
        this->trace.clear();
        EXPECT_EQ(step.look, this->Look()) << this->trace;
    }

    this->log.text.clear();
    EXPECT_FALSE(util->HasSkin("cape"));
    EXPECT_FALSE(util->AddSkin("cape"));
    EXPECT_TRUE(this->log.Contains("*** RESOURCE ERROR: missing skin list 'cape' on character 'characters/mara'"))
        << this->log.text;
    this->trace.clear();
    EXPECT_EQ(InDress, this->Look()) << this->trace;
}
}
