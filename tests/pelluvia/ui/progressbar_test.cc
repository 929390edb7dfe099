// Progress bars on "ysGui" nodes made in the kernel (no device): a fraction shrinks the bar
// along its direction, keeps the aligned edge where the full bar had it and crops the texture
// from the same side; 0 hides the bar; every call posts "PB_PROGRESS" and writes the
// percentage; bad directions and fractions stop.
#include <gtest/gtest.h>

#include "scene/zabstractshadernode.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/progressbar.h"
#include "ui/textlabel.h"
#include "uifixture.h"

namespace
{
class ProgressBarTest : public uitest::ControlTest
{
protected:
    // a bar of 2 by 0.5 at (0.5, -0.25) in view space, one textured shape
    UI::ProgressBar* NewBar(const char* direction, const char* h, const char* v)
    {
        zTransformNode* node = this->NewSized(nullptr, "bar" + std::to_string(this->nodeCount++), "ProgressBar",
                                              vector3(0.5f, -0.25f, 0.0f), vector2(2.0f, 0.5f));
        node->SetStringAttr("ysGuiProgressDirection", direction);
        node->SetStringAttr("ysGuiHAlignment", h);
        node->SetStringAttr("ysGuiVAlignment", v);
        this->shape = this->NewShape(node, "shape", "textures:bar.dds");
        UI::ProgressBar* bar = static_cast<UI::ProgressBar*>(this->NewEventRoot(node, "ProgressBar").get());
        this->full = bar->GetScreenSpaceRect();
        return bar;
    }
    int Posts() const
    {
        int n = 0;
        for (const std::string& e : this->events->names)
        {
            n += (e == "PB_PROGRESS") ? 1 : 0;
        }
        return n;
    }
    // the texture's part the shape shows: (scale x, scale y, offset x, offset y)
    vector4 TexturePart() const
    {
        const matrix44& m = this->shape->GetMatrix(zShaderState::TextureTransform0);
        return vector4(m.m[0][0], m.m[1][1], m.m[3][0], m.m[3][1]);
    }

    zShapeNode* shape = nullptr;
    rectangle full;
};

struct Case
{
    const char* direction;
    const char* h;
    const char* v;
    float p;
    // expected rectangle as fractions of the full one: lo.x, lo.y, hi.x, hi.y
    float lx, ly, hx, hy;
    // expected texture part
    float sx, sy, ox, oy;
};
}

TEST_F(ProgressBarTest, AFractionShrinksTheBarTowardsItsAlignmentAndCropsTheTextureAlike)
{
    const Case cases[] = {
        {"Horizontal", "Left", "VCenter", 0.25f, 0.0f, 0.0f, 0.25f, 1.0f, 0.25f, 1.0f, 0.0f, 0.0f},
        {"Horizontal", "Right", "VCenter", 0.25f, 0.75f, 0.0f, 1.0f, 1.0f, 0.25f, 1.0f, 0.75f, 0.0f},
        {"Horizontal", "Center", "VCenter", 0.5f, 0.25f, 0.0f, 0.75f, 1.0f, 0.5f, 1.0f, 0.25f, 0.0f},
        {"Vertical", "Center", "Top", 0.25f, 0.0f, 0.0f, 1.0f, 0.25f, 1.0f, 0.25f, 0.0f, 0.0f},
        {"Vertical", "Center", "Bottom", 0.25f, 0.0f, 0.75f, 1.0f, 1.0f, 1.0f, 0.25f, 0.0f, 0.75f},
        {"Vertical", "Left", "VCenter", 0.5f, 0.0f, 0.25f, 1.0f, 0.75f, 1.0f, 0.5f, 0.0f, 0.25f},
        {"Both", "Left", "Bottom", 0.5f, 0.0f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0.0f, 0.5f},
        {"Both", "Center", "VCenter", 0.5f, 0.25f, 0.25f, 0.75f, 0.75f, 0.5f, 0.5f, 0.25f, 0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.direction) + " " + c.h + " " + c.v);
        UI::ProgressBar* bar = this->NewBar(c.direction, c.h, c.v);
        bar->SetProgress(c.p);
        const rectangle r = bar->GetScreenSpaceRect();
        const float w = this->full.width(), h = this->full.height();
        EXPECT_NEAR(this->full.lo.x + c.lx * w, r.lo.x, 1e-4f);
        EXPECT_NEAR(this->full.lo.y + c.ly * h, r.lo.y, 1e-4f);
        EXPECT_NEAR(this->full.lo.x + c.hx * w, r.hi.x, 1e-4f);
        EXPECT_NEAR(this->full.lo.y + c.hy * h, r.hi.y, 1e-4f);
        const vector4 t = this->TexturePart();
        EXPECT_NEAR(c.sx, t.x, 1e-5f);
        EXPECT_NEAR(c.sy, t.y, 1e-5f);
        EXPECT_NEAR(c.ox, t.z, 1e-5f);
        EXPECT_NEAR(c.oy, t.w, 1e-5f);
        EXPECT_TRUE(bar->IsVisible());
        // the whole bar again: the full rectangle, the whole texture
        bar->SetProgress(1.0f);
        EXPECT_NEAR(this->full.lo.x, bar->GetScreenSpaceRect().lo.x, 1e-4f);
        EXPECT_NEAR(this->full.hi.y, bar->GetScreenSpaceRect().hi.y, 1e-4f);
        EXPECT_NEAR(1.0f, this->TexturePart().x, 1e-5f);
        EXPECT_NEAR(0.0f, this->TexturePart().z, 1e-5f);
    }
}

TEST_F(ProgressBarTest, ZeroHidesTheBarButStillWritesThePercentageAndPosts)
{
    UI::ProgressBar* bar = this->NewBar("Horizontal", "Left", "VCenter");
    // creation set 0 already
    EXPECT_FALSE(bar->IsVisible());
    const int created = this->Posts();
    zTransformNode* textNode = this->NewTextLabelNode(nullptr, "pct", "x", vector3(0.0f, 0.0f, 0.0f), vector2(1.0f, 0.2f));
    Ptr<UI::Element> label = this->NewRoot(textNode, "TextLabel");
    bar->SetPercentageLabel(static_cast<UI::TextLabel*>(label.get()));
    bar->SetProgress(0.0f);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_STREQ("  0%", static_cast<UI::TextLabel*>(label.get())->GetText().Get());
    EXPECT_EQ(created + 1, this->Posts());
    bar->SetProgress(0.5f);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_STREQ(" 50%", static_cast<UI::TextLabel*>(label.get())->GetText().Get());
    bar->SetProgress(1.0f);
    EXPECT_STREQ("100%", static_cast<UI::TextLabel*>(label.get())->GetText().Get());
}

TEST_F(ProgressBarTest, TheSameFractionAgainPostsWithoutMovingTheBar)
{
    UI::ProgressBar* bar = this->NewBar("Horizontal", "Left", "VCenter");
    bar->SetProgress(0.25f);
    const rectangle before = bar->GetScreenSpaceRect();
    // moved by hand: a second call with the same fraction must leave it there
    bar->Move(vector2(0.1f, 0.0f));
    const int posts = this->Posts();
    bar->SetProgress(0.25f);
    EXPECT_EQ(posts + 1, this->Posts());
    EXPECT_NEAR(before.lo.x + 0.1f, bar->GetScreenSpaceRect().lo.x, 1e-4f);
    EXPECT_FLOAT_EQ(0.25f, bar->GetProgress());
}

TEST_F(ProgressBarTest, BadDirectionsAndFractionsStop)
{
    EXPECT_ENGINE_DEATH(this->NewBar("Diagonal", "Left", "Top"),
                        testenv::EscapeRegex("Can't convert ProgressBar Direction String to valid direction"));
    UI::ProgressBar* bar = this->NewBar("Horizontal", "Left", "VCenter");
    EXPECT_ENGINE_DEATH(bar->SetProgress(1.5f), testenv::EscapeRegex("p >= 0.f && p <= 1.f"));
    EXPECT_ENGINE_DEATH(bar->SetProgress(-0.1f), testenv::EscapeRegex("p >= 0.f && p <= 1.f"));
}
