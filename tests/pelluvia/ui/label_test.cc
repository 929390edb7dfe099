// Labels, text labels and tiled labels on "ysGui" nodes made in the kernel (no device): the
// texture and colours reach the right shader nodes, the text label reads its fifteen settings
// and keeps its background alpha while the background is hidden, and a tiled label lays its
// nine pieces out over the wanted rectangle.
#include <gtest/gtest.h>

#include <cmath>

#include "corvane2/kernel/kernelfixture.h"
#include "scene/zabstractshadernode.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/dynamiclabel.h"
#include "ui/label.h"
#include "ui/textlabel.h"
#include "ui/tiledlabel.h"
#include "uifixture.h"

namespace
{
// the fifteen settings of a text label on its node
zTransformNode* TextLabelNode(zTransformNode* node)
{
    node->SetStringAttr("ysGuiText", "Hello");
    node->SetBoolAttr("ysGuiLocalize", false);
    node->SetBoolAttr("ysGuiWordBreak", true);
    // The background starts hidden, and AHiddenBackgroundKeepsItsAlpha relies on that for its
    // first checks.
    node->SetBoolAttr("ysGuiShowBackground", false);
    node->SetStringAttr("ysGuiTypeFace", "Georgia");
    node->SetStringAttr("ysGuiFilePath", "fonts:x.ttf");
    node->SetIntAttr("ysGuiHeight", 17);
    node->SetStringAttr("ysGuiWeight", "Bold");
    node->SetBoolAttr("ysGuiItalic", true);
    node->SetBoolAttr("ysGuiUnderline", true);
    node->SetBoolAttr("ysGuiAntiAliased", false);
    node->SetStringAttr("ysGuiHAlignment", "Right");
    node->SetStringAttr("ysGuiVAlignment", "Top");
    // The alpha of 0.9 here differs on purpose from the 0.5 of "ysGuiAlpha" below, so the test can
    // tell which of the two ends up in the text colour.
    node->SetVector4Attr("ysGuiColor", vector4(0.1f, 0.2f, 0.3f, 0.9f));
    node->SetFloatAttr("ysGuiAlpha", 0.5f);
    return node;
}

// Shared by the tests of plain, text and dynamic labels. NewLabel leaves its two shapes in the
// members for the test to inspect, while NewTextLabel hands its shape out through the target
// argument and leaves the members null.
class LabelTest : public uitest::UiTest
{
protected:
    // a label of one shape with the texture, and an inactive second shape
    UI::Label* NewLabel(const std::string& texture)
    {
        // The running number gives the node a name of its own, so a second label made below the
        // root would not ask for the same one.
        zTransformNode* node = this->NewSized(nullptr, "label" + std::to_string(this->nodeCount++), "Label",
                                              vector3(0.0f, 0.0f, 0.0f), vector2(1.0f, 1.0f));
        // Red, green and blue all differ, so a mixed-up channel would show when the label's colour
        // is read back.
        this->shape = this->NewShape(node, "shape", texture, vector4(0.5f, 0.25f, 1.0f, 1.0f));
        this->hidden = this->NewShape(node, "hidden", "textures:hidden.dds");
        // Switched off before the element is created, so the label finds it inactive from the
        // start.
        this->hidden->SetActive(false);
        return static_cast<UI::Label*>(this->NewRoot(node, "Label").get());
    }

    static std::string Texture(zAbstractShaderNode* n)
    {
        // The node may have no texture to name, and building a std::string from a null pointer is
        // undefined, so null becomes an empty string.
        const char* t = n->GetTexture(zShaderState::DiffMap0);
        return t ? t : "";
    }

    // a text label with every setting, its text shape below "normal" with a background alpha
    // of 0.6
    UI::TextLabel* NewTextLabel(zShapeNode*& target)
    {
        zTransformNode* node =
            this->NewSized(nullptr, "text", "TextLabel", vector3(0.0f, 0.0f, 0.0f), vector2(1.0f, 0.2f));
        TextLabelNode(node);
        zTransformNode* normal = this->NewNode(node, "normal", "", vector3(0.0f, 0.0f, 0.0f),
                                               vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.5f, 0.01f));
        target = this->NewShape(normal, "shape", "textures:system/white.dds");
        // Has to be set before NewRoot creates the element, because the label takes its background
        // alpha from the shape at creation and then hides it.
        target->SetFloat(zShaderState::MatTransparency, 0.6f);
        return static_cast<UI::TextLabel*>(this->NewRoot(node, "TextLabel").get());
    }

    zShapeNode* shape = nullptr;
    zShapeNode* hidden = nullptr;
};
}

TEST_F(LabelTest, AnEmptyOrBlankNameShowsWhiteAndTheSameNameChangesNothing)
{
    UI::Label* label = this->NewLabel("textures:a.dds");
    EXPECT_STREQ("textures:a.dds", label->GetTexture().Get());
    EXPECT_TRUE(label->GetColor() == vector4(0.5f, 0.25f, 1.0f, 1.0f));
    for (const char* name : {"", " "})
    {
        SCOPED_TRACE(std::string("'") + name + "'");
        // Puts a real texture back at the start of each pass. Without it the second pass would
        // find white left over from the first and prove nothing about the blank name.
        label->SetTexture("textures:a.dds");
        label->SetTexture(name);
        EXPECT_STREQ("textures:system/white.dds", label->GetTexture().Get());
        EXPECT_EQ("textures:system/white.dds", Texture(this->shape));
    }
    // the inactive shape keeps its own
    EXPECT_EQ("textures:hidden.dds", Texture(this->hidden));
    // a name the label shows already is not bound again
    this->shape->SetTexture(zShaderState::DiffMap0, "textures:other.dds");
    // The line above changed the shape behind the label's back, and the label still believes it
    // shows white. Asking for white must therefore leave "other.dds" in place, which is how the
    // skipped binding becomes visible.
    label->SetTexture("textures:system/white.dds");
    EXPECT_EQ("textures:other.dds", Texture(this->shape));
}

TEST_F(LabelTest, ColoursReachEveryShapeAndAReleasedNodeOnlyLogs)
{
    UI::Label* label = this->NewLabel("textures:a.dds");
    label->SetColor(vector4(0.0f, 1.0f, 0.0f, 1.0f));
    label->SetEmissiveColor(vector4(0.2f, 0.0f, 0.0f, 0.0f));
    // The inactive shape is included: colours are written to it as well, whereas SetTexture passes
    // it over.
    for (zShapeNode* s : {this->shape, this->hidden})
    {
        EXPECT_TRUE(s->GetVector(zShaderState::MatDiffuse) == vector4(0.0f, 1.0f, 0.0f, 1.0f));
        EXPECT_TRUE(s->GetVector(zShaderState::MatEmissive) == vector4(0.2f, 0.0f, 0.0f, 0.0f));
    }
    // After this the label has no node to write to, so the three setters below must log a message
    // and return.
    label->OnDestroy();
    const std::string out = kerneltest::CaptureOutput([&] {
        label->SetTexture("textures:b.dds");
        label->SetColor(vector4(1.0f, 1.0f, 1.0f, 1.0f));
        label->SetEmissiveColor(vector4(1.0f, 1.0f, 1.0f, 1.0f));
    });
    // The newline before "Color" matters: without it the text would also be found inside
    // "EmissiveColor could not be set", and a missing colour message would go unnoticed.
    for (const char* what : {"Texture could not be set", "\nColor could not be set", "EmissiveColor could not be set"})
    {
        EXPECT_NE(std::string::npos, out.find(what)) << what << out;
    }
    // The failed SetTexture must not touch the remembered name either, so the label still reports
    // the texture it had before it was destroyed.
    EXPECT_STREQ("textures:a.dds", label->GetTexture().Get());
}

TEST_F(LabelTest, ALabelWithoutATextureIsFatal)
{
    zTransformNode* node =
        this->NewSized(nullptr, "bare", "Label", vector3(0.0f, 0.0f, 0.0f), vector2(1.0f, 1.0f));
    // The shape is there but is given an empty texture name, so creation has nothing to take the
    // label's texture from.
    this->NewShape(node, "shape", "");
    EXPECT_ENGINE_DEATH(this->NewRoot(node, "Label"),
                        testenv::AssertionRegex("this->textureName.IsValid()", "ui/label.cc"));
}

TEST_F(LabelTest, ATextLabelTakesItsFifteenSettings)
{
    zShapeNode* target = nullptr;
    UI::TextLabel* label = this->NewTextLabel(target);
    const Util::TextRenderer* r = label->GetTextRenderer();
    EXPECT_STREQ("Hello", label->GetText().Get());
    EXPECT_FALSE(r->GetLocalize());
    EXPECT_TRUE(r->GetWordBreak());
    EXPECT_FALSE(label->GetShowBackground());
    EXPECT_STREQ("Georgia", r->GetTypeFace().Get());
    EXPECT_STREQ("fonts:x.ttf", r->GetFontFile().Get());
    EXPECT_EQ(17, r->GetFontHeight());
    // Compared through the same conversion from the name, so the test does not depend on the
    // number behind "Bold".
    EXPECT_EQ(Util::TextRenderer::StringToWeight("Bold"), r->GetWeight());
    EXPECT_TRUE(r->GetItalic());
    EXPECT_TRUE(r->GetUnderline());
    EXPECT_FALSE(r->GetAntiAliased());
    EXPECT_EQ(Util::TextRenderer::Right, r->GetHAlignment());
    EXPECT_EQ(Util::TextRenderer::Top, r->GetVAlignment());
    // the colour's alpha is the alpha setting's
    EXPECT_TRUE(r->GetColor() == vector4(0.1f, 0.2f, 0.3f, 0.5f));
    // The text is drawn on the shape below "normal", two levels under the label's own node.
    EXPECT_EQ(target, r->GetShaderNode());
    // The renderer is dirty straight after creation, as no text has been drawn yet.
    EXPECT_TRUE(r->IsDirty());
}

// Follows two values through hiding and showing: the transparency on the shape, which is 0 while
// the background is hidden, and the alpha the label remembers. The remembered one goes from 0.6 to
// 0.4 and survives each switch.
TEST_F(LabelTest, AHiddenBackgroundKeepsItsAlpha)
{
    zShapeNode* target = nullptr;
    UI::TextLabel* label = this->NewTextLabel(target);
    // hidden from the start: the shape shows none of it, the label keeps it
    EXPECT_FLOAT_EQ(0.0f, target->GetFloat(zShaderState::MatTransparency));
    EXPECT_FLOAT_EQ(0.6f, label->GetBackgroundAlpha());
    // Set while hidden, so it may change the remembered value but must not make the background
    // appear.
    label->SetBackgroundAlpha(0.4f);
    EXPECT_FLOAT_EQ(0.0f, target->GetFloat(zShaderState::MatTransparency));
    label->SetShowBackground(true);
    // Showing the background applies the 0.4 set in the meantime, not the 0.6 the shape was built
    // with.
    EXPECT_FLOAT_EQ(0.4f, target->GetFloat(zShaderState::MatTransparency));
    label->SetShowBackground(false);
    EXPECT_FLOAT_EQ(0.0f, target->GetFloat(zShaderState::MatTransparency));
    EXPECT_FLOAT_EQ(0.4f, label->GetBackgroundAlpha());
    // with the background hidden the text colour is the label's colour too
    label->SetColor(vector4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(target->GetVector(zShaderState::MatDiffuse) == vector4(1.0f, 0.0f, 0.0f, 1.0f));
}

namespace
{
// A tiled label of the given half size in the UI's view space, corners 0.1 square.
class TiledLabelTest : public uitest::UiTest
{
protected:
    // Lays four corners, four edges and a centre out inside a square of side 2 * half, then
    // creates the element on them. The half size decides whether there is room between the
    // corners.
    UI::TiledLabel* NewTiled(float half)
    {
        zTransformNode* node =
            this->NewNode(nullptr, "tiled", "TiledLabel", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                          vector3(half, half, 0.01f));
        // The centre of a corner piece, half a corner in from the rim. For half = 0.6 it is 0.55,
        // so the corner spans 0.5 to 0.6.
        const float c = half - 0.05f;
        // The gap between two corners: for half = 0.6 it is 1.1 - 0.1 = 1.0. For half = 0.075, c
        // is 0.025 and this becomes -0.05, as the corners then overlap.
        const float inner = 2.0f * c - 0.1f;
        struct Piece
        {
            const char* name;
            float x, y, w, h;
        };
        // The order of the rows counts, since the label tells its pieces apart by node order and
        // not by name: the four corners come first, column by column, then the left, top, centre,
        // bottom and right pieces.
        const Piece pieces[] = {
            {"tl", -c, c, 0.1f, 0.1f},  {"bl", -c, -c, 0.1f, 0.1f},  {"tr", c, c, 0.1f, 0.1f},
            {"br", c, -c, 0.1f, 0.1f},  {"l", -c, 0.0f, 0.1f, inner}, {"t", 0.0f, c, inner, 0.1f},
            {"c", 0.0f, 0.0f, inner, inner}, {"b", 0.0f, -c, inner, 0.1f}, {"r", c, 0.0f, 0.1f, inner},
        };
        for (const Piece& p : pieces)
        {
            zTransformNode* n = this->NewSized(node, p.name, "Label", vector3(p.x, p.y, 0.0f), vector2(p.w, p.h));
            this->NewShape(n, "shape", "textures:system/white.dds", vector4(0.3f, 0.2f, 0.1f, 1.0f));
        }
        return static_cast<UI::TiledLabel*>(this->NewRoot(node, "TiledLabel").get());
    }
};
}

TEST_F(TiledLabelTest, TheNinePiecesAreFoundInNodeOrder)
{
    UI::TiledLabel* t = this->NewTiled(0.6f);
    EXPECT_STREQ("tl", t->GetCorner(UI::TiledLabel::TopLeft)->GetName().Get());
    EXPECT_STREQ("br", t->GetCorner(UI::TiledLabel::BottomRight)->GetName().Get());
    EXPECT_STREQ("c", t->GetMiddle(UI::TiledLabel::Centre)->GetName().Get());
    EXPECT_STREQ("r", t->GetMiddle(UI::TiledLabel::RightEdge)->GetName().Get());
    // The label reports the colour its pieces were built with, before any SetColor call.
    EXPECT_TRUE(t->GetColor() == vector4(0.3f, 0.2f, 0.1f, 1.0f));
    t->SetColor(vector4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(t->GetMiddle(UI::TiledLabel::Centre)->GetColor() == vector4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(TiledLabelTest, AtItsCreationSizeEveryMiddlePieceSpansOneCorner)
{
    UI::TiledLabel* t = this->NewTiled(0.6f);
    const rectangle created = t->GetCreationRect();
    // Laying out is done by Resize, so it is called even for the unchanged size. The top edge was
    // built 1.0 wide, ten times a corner's 0.1, and has to come out one corner wide.
    t->Resize(created);
    const rectangle k = t->GetCorner(UI::TiledLabel::TopLeft)->GetScreenSpaceRect();
    const rectangle top = t->GetMiddle(UI::TiledLabel::TopEdge)->GetScreenSpaceRect();
    const rectangle left = t->GetMiddle(UI::TiledLabel::LeftEdge)->GetScreenSpaceRect();
    const rectangle centre = t->GetMiddle(UI::TiledLabel::Centre)->GetScreenSpaceRect();
    EXPECT_NEAR(k.width(), top.width(), 1e-5f);
    EXPECT_NEAR(k.height(), left.height(), 1e-5f);
    EXPECT_NEAR(k.width(), centre.width(), 1e-5f);
    EXPECT_NEAR(k.height(), centre.height(), 1e-5f);
    // the pieces touch: the top edge right of the top-left corner, the top-right corner after it
    EXPECT_NEAR(k.hi.x, top.lo.x, 1e-5f);
    EXPECT_NEAR(top.hi.x, t->GetCorner(UI::TiledLabel::TopRight)->GetScreenSpaceRect().lo.x, 1e-5f);
    // Screen y grows downwards, so the left edge starts at the corner's larger y.
    EXPECT_NEAR(k.hi.y, left.lo.y, 1e-5f);
}

TEST_F(TiledLabelTest, LargerSizesRepeatTheMiddleTextures)
{
    UI::TiledLabel* t = this->NewTiled(0.6f);
    const rectangle created = t->GetCreationRect();
    const vector2 mid = created.midpoint();
    // not a whole number of corners: the steps round up
    const rectangle wanted(vector2(mid.x - 0.95f * created.width(), mid.y - 0.95f * created.height()),
                           vector2(mid.x + 0.95f * created.width(), mid.y + 0.95f * created.height()));
    t->Resize(wanted);
    const rectangle k = t->GetCorner(UI::TiledLabel::TopLeft)->GetScreenSpaceRect();
    UI::Label* top = t->GetMiddle(UI::TiledLabel::TopEdge);
    // The two corners take up two of the steps and the rest is rounded up. A wanted width of 22.8
    // corners, for example, leaves 20.8 and gives 21 columns, so the label may come out slightly
    // larger than asked.
    const int columns = int(std::ceil(wanted.width() / k.width() - 2.0f));
    EXPECT_NEAR(k.width() * float(columns), top->GetScreenSpaceRect().width(), 1e-4f);
    // the texture repeats across the piece: scaled by the node's new scale
    zAbstractShaderNode* shape = static_cast<zAbstractShaderNode*>(top->GetGfxNode()->GetHead());
    // The first child of the piece's node is the shape that NewTiled put there, and the texture
    // matrix is set on that shape.
    const matrix44& m = shape->GetMatrix(zShaderState::TextureTransform0);
    EXPECT_NEAR(top->GetScale().x, m.m[0][0], 1e-5f);
    // A factor above 1 carries the texture coordinates past one full texture, which is what makes
    // the pattern repeat instead of stretch.
    EXPECT_GT(m.m[0][0], 1.0f);
    // Dividing makes the tolerance relative to the scale, which is stricter than a plain
    // difference when the scale is well below 1.
    EXPECT_NEAR(1.0f, m.m[1][1] / top->GetScale().y, 1e-5f);
    // centred on the wanted rectangle
    const vector2 c = t->GetScreenPosition();
    EXPECT_NEAR(mid.x, c.x, 1e-4f);
    EXPECT_NEAR(mid.y, c.y, 1e-4f);
}

TEST_F(TiledLabelTest, SlightlyWiderThanCreatedUsesOneInBetweenStep)
{
    // made narrower than its two corners: a little more width gives no whole step
    UI::TiledLabel* t = this->NewTiled(0.075f);
    // The label is 0.15 wide while its two corners need 0.2. By the rounding used in the test
    // above, about 1.5 corners less 2 gives -0.5, which rounds up to 0 steps.
    const rectangle created = t->GetCreationRect();
    const rectangle wanted(created.lo, vector2(created.hi.x + 0.001f, created.hi.y + 0.001f));
    t->Resize(wanted);
    const rectangle k = t->GetCorner(UI::TiledLabel::TopLeft)->GetScreenSpaceRect();
    // Instead of vanishing at zero steps, the edge pieces must still span one corner.
    EXPECT_NEAR(k.width(), t->GetMiddle(UI::TiledLabel::TopEdge)->GetScreenSpaceRect().width(), 1e-5f);
    EXPECT_NEAR(k.height(), t->GetMiddle(UI::TiledLabel::LeftEdge)->GetScreenSpaceRect().height(), 1e-5f);
}

TEST_F(TiledLabelTest, FewerThanNinePiecesIsFatal)
{
    zTransformNode* node = this->NewNode(nullptr, "few", "TiledLabel", vector3(0.0f, 0.0f, 0.0f),
                                         vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.5f, 0.01f));
    // One valid piece, so the count is the only thing wrong with this label.
    zTransformNode* n = this->NewSized(node, "tl", "Label", vector3(0.0f, 0.0f, 0.0f), vector2(0.1f, 0.1f));
    this->NewShape(n, "shape", "textures:system/white.dds");
    EXPECT_ENGINE_DEATH(this->NewRoot(node, "TiledLabel"), testenv::AssertionRegex("numTiles == 9", "ui/tiledlabel.cc"));
}

TEST_F(LabelTest, ADynamicLabelWithAMissingResourceCreatesNothing)
{
    // The label sits below a frame because a dynamic label cannot be created without a parent, as
    // the next test shows.
    zTransformNode* frameNode = this->NewNode(nullptr, "frame", "Frame", vector3(0.0f, 0.0f, 0.0f),
                                              vector3(0.0f, 0.0f, 0.0f), vector3(2.0f, 1.5f, 0.01f));
    // made by the factory: the node names the resource
    zTransformNode* node =
        this->NewSized(frameNode, "portrait", "DynamicLabel", vector3(0.0f, 0.0f, 0.0f), vector2(0.5f, 0.5f));
    node->SetStringAttr("ysGuiResource", "gui/nosuchportrait");
    std::string out;
    UI::Element* frame = nullptr;
    // The whole tree is built inside the capture, because the message about the missing file is
    // printed while the label is being created.
    out = kerneltest::CaptureOutput([&] { frame = this->NewRoot(frameNode, "Frame").get(); });
    auto* label = static_cast<UI::DynamicLabel*>(frame->FindChildElement("portrait"));
    // An ASSERT, as the checks below dereference the label. The element itself must exist in the
    // tree even though its resource could not be loaded.
    ASSERT_NE(nullptr, label);
    EXPECT_STREQ("gui/nosuchportrait", label->GetResourceName().Get());
    EXPECT_FALSE(label->IsValid());
    EXPECT_EQ(nullptr, label->GetEntity());
    // The message gives the full path: the resource name with "gfxlib:" before it and ".z2" after
    // it.
    EXPECT_NE(std::string::npos, out.find("gfxlib:gui/nosuchportrait.z2")) << out;
    // Nothing is compared after these two calls: the test is that a label without an entity gets
    // through a render and a frame without stopping.
    label->OnRender();
    label->OnFrame();
}

TEST_F(LabelTest, ADynamicLabelNeedsAParentAndAResourceName)
{
    // Created directly instead of by the factory, and its node carries no "ysGuiResource", so both
    // the parent and the resource name are missing at first.
    Ptr<UI::DynamicLabel> label = UI::DynamicLabel::Create();
    label->SetGfxNode(this->NewSized(nullptr, "d", "DynamicLabel", vector3(0.0f, 0.0f, 0.0f), vector2(1.0f, 1.0f)));
    EXPECT_ENGINE_DEATH(label->OnCreate(nullptr), testenv::AssertionRegex("0 != parent", "ui/dynamiclabel.cc"));
    // A real parent gets the second OnCreate past the parent check, so that it reaches the check
    // for the resource name.
    Ptr<UI::Element> parent = this->NewRoot(
        this->NewNode(nullptr, "p", "Frame", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 1.0f, 0.01f)),
        "Frame");
    EXPECT_ENGINE_DEATH(label->OnCreate(parent.get()),
                        testenv::AssertionRegex("this->resourceName.IsValid()", "ui/dynamiclabel.cc"));
}
