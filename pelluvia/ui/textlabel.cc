/*
 * Ties a text renderer and a text shape to a label's node. OnCreate fills the renderer from the
 * attributes and hands it the shape; later setters change state in the renderer or in the two
 * background fields, and OnFrame turns a dirty renderer into a new texture. The background's alpha
 * takes a separate path: WriteBackgroundAlpha puts it straight on the shape, with no redraw of the
 * text. Drawing and measuring both pass the current screen rectangle to the renderer first, since
 * the label may have moved or been scaled.
 */
#include "ui/textlabel.h"

#include <algorithm>

#include "kernel/zlog.h"
#include "scene/zabstractshadernode.h"

FOUNDATION_IMPLEMENT_CLASS(UI::TextLabel, "UI::TextLabel", UI::Label);

namespace UI
{
//------------------------------------------------------------------------------
TextLabel::TextLabel() :
    showBackground(false),
    backgroundAlpha(1.0f),
    textRenderer(Util::TextRenderer::Create())
{
}

//------------------------------------------------------------------------------
zAbstractShaderNode* TextLabel::FindTextTarget() const
{
    // Looked up on every call and not cached; the result is null once the graphics node is gone,
    // when "normal" is absent or childless, or when its first child is no shader node.
    if (!this->gfxNode.isvalid())
    {
        return 0;
    }
    zRoot* normal = this->gfxNode->Find("normal");
    zRoot* target = normal ? normal->GetHead() : 0;
    return this->NodeIsA(target, this->abstractShaderNodeClass) ? static_cast<zAbstractShaderNode*>(target) : 0;
}

//------------------------------------------------------------------------------
void TextLabel::OnCreate(Element* parentElement)
{
    Label::OnCreate(parentElement);
    zTransformNode* node = this->gfxNode.get();
    Util::TextRenderer* r = this->textRenderer.get();
    ReadTextSettings(node, r);
    this->showBackground = node->GetBoolAttr("ysGuiShowBackground");
    // "ysGuiAlpha" overwrites the fourth component, so an alpha inside "ysGuiColor" has no effect.
    // The colour goes to the renderer alone, not through SetColor, which could change the label's
    // colour too.
    vector4 textColor = node->GetVector4Attr("ysGuiColor");
    textColor.w = node->GetFloatAttr("ysGuiAlpha");
    r->SetColor(textColor);

    zAbstractShaderNode* target = this->FindTextTarget();
    if (0 == target)
    {
        LogPrintf("*** UI ERROR: text label '%s' has no text shape (the first child of its child 'normal')\n",
                  node->GetFullName().Get());
    }
    if (target)
    {
        const float alpha =
            target->HasParam(zShaderState::MatTransparency) ? target->GetFloat(zShaderState::MatTransparency) : 0.0f;
        // An alpha of 0 is taken as opaque, or showing the background later would write 0 and
        // change nothing: a shape holding 0.4 keeps 0.4, one holding 0 or lacking the parameter
        // gets 1.0.
        this->backgroundAlpha = (0.0f != alpha) ? alpha : 1.0f;
        // written either way: a shape without the value would draw with the one of the shape
        // drawn before it
        target->SetFloat(zShaderState::MatTransparency, this->showBackground ? this->backgroundAlpha : 0.0f);
    }
    r->SetShaderNode(target);
}

//------------------------------------------------------------------------------
void TextLabel::OnDestroy()
{
    // Focus goes first, before the renderer and the base state. The renderer is replaced and not
    // cleared, because the getters and setters use it without a null check.
    this->GiveUpFocusWithin();
    // a new renderer: the old one lets go of its texture and its shape now
    this->textRenderer = Util::TextRenderer::Create();
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
void TextLabel::OnFrame()
{
    if (this->isValid && this->textRenderer->GetShaderNode())
    {
        Util::TextRenderer* r = this->textRenderer.get();
        // A hidden label is drawn too when dirty; only the restore below depends on visibility.
        // The flag is cleared last, so a mark set during these steps does not cause another draw
        // in the next frame.
        if (r->IsDirty())
        {
            r->SetRect(this->GetScreenSpaceRect());
            r->RenderTexture();
            r->SetDirty(false);
        }
        if (this->IsVisible())
        {
            r->RestoreTexture();
        }
    }
    Control::OnFrame();
}

//------------------------------------------------------------------------------
void TextLabel::CopyValuesTo(Element* target)
{
    Label::CopyValuesTo(target);
    z_assert(target->IsA(TextLabel::RTTI));
    TextLabel* other = static_cast<TextLabel*>(target);
    CopyTextSettings(this->textRenderer.get(), other->textRenderer.get());
    other->SetColor(this->textRenderer->GetColor());
    // These two setters write the target's shape only on a change. With a source shown at 0.5 and
    // a target hidden at 1.0, the first writes 1.0 and the second 0.5.
    other->SetShowBackground(this->showBackground);
    other->SetBackgroundAlpha(this->backgroundAlpha);
}

//------------------------------------------------------------------------------
void TextLabel::ReadTextSettings(zTransformNode* node, Util::TextRenderer* r)
{
    r->SetText(node->GetStringAttr("ysGuiText"));
    r->SetLocalize(node->GetBoolAttr("ysGuiLocalize"));
    r->SetWordBreak(node->GetBoolAttr("ysGuiWordBreak"));
    r->SetTypeFace(node->GetStringAttr("ysGuiTypeFace"));
    r->SetFontFile(node->GetStringAttr("ysGuiFilePath"));
    r->SetFontHeight(node->GetIntAttr("ysGuiHeight"));
    r->SetWeight(node->GetStringAttr("ysGuiWeight"));
    r->SetItalic(node->GetBoolAttr("ysGuiItalic"));
    r->SetUnderline(node->GetBoolAttr("ysGuiUnderline"));
    r->SetAntiAliased(node->GetBoolAttr("ysGuiAntiAliased"));
    r->SetHAlignment(Util::TextRenderer::StringToAlignment(node->GetStringAttr("ysGuiHAlignment")));
    r->SetVAlignment(Util::TextRenderer::StringToAlignment(node->GetStringAttr("ysGuiVAlignment")));
}

//------------------------------------------------------------------------------
void TextLabel::CopyTextSettings(const Util::TextRenderer* from, Util::TextRenderer* to)
{
    to->SetText(from->GetText());
    to->SetLocalize(from->GetLocalize());
    to->SetTypeFace(from->GetTypeFace());
    to->SetFontFile(from->GetFontFile());
    to->SetFontHeight(from->GetFontHeight());
    to->SetWeight(from->GetWeight());
    to->SetHAlignment(from->GetHAlignment());
    to->SetVAlignment(from->GetVAlignment());
    // ReadTextSettings reads no margins from the node, so margins set on the renderer by code
    // would be lost in a copy without this step.
    const vector4& b = from->GetBorder();
    to->SetBorder(b.x, b.y, b.z, b.w);
    to->SetAntiAliased(from->GetAntiAliased());
    to->SetUnderline(from->GetUnderline());
    to->SetItalic(from->GetItalic());
    to->SetWordBreak(from->GetWordBreak());
}

//------------------------------------------------------------------------------
void TextLabel::SetText(const zString& text)
{
    this->textRenderer->SetText(text);
}

//------------------------------------------------------------------------------
void TextLabel::SetColor(const vector4& c)
{
    this->textRenderer->SetColor(c);
    if (!this->showBackground)
    {
        Label::SetColor(c);
    }
}

//------------------------------------------------------------------------------
void TextLabel::WriteBackgroundAlpha()
{
    zAbstractShaderNode* target = this->FindTextTarget();
    if (target)
    {
        target->SetFloat(zShaderState::MatTransparency, this->showBackground ? this->backgroundAlpha : 0.0f);
    }
}

//------------------------------------------------------------------------------
void TextLabel::SetShowBackground(bool b)
{
    if (b != this->showBackground)
    {
        // Set before the write, which reads the field to choose between 0 and the kept alpha.
        this->showBackground = b;
        this->WriteBackgroundAlpha();
    }
}

//------------------------------------------------------------------------------
void TextLabel::SetBackgroundAlpha(float a)
{
    if (a != this->backgroundAlpha)
    {
        this->backgroundAlpha = a;
        // While hidden, the value is only stored: setting 0.3 leaves the shape at 0, and the next
        // SetShowBackground(true) writes 0.3.
        if (this->showBackground)
        {
            this->WriteBackgroundAlpha();
        }
    }
}

//------------------------------------------------------------------------------
void TextLabel::GetTextPosition(vector2& out, int flags, int startPos, int endPos)
{
    // -1 skips the range check. Otherwise the end may equal the length: for "abc", 0 to 3 pass and
    // 4 fails.
    if (-1 != endPos)
    {
        z_assert(endPos >= 0 && endPos <= this->textRenderer->GetText().Length());
    }
    this->textRenderer->SetRect(this->GetScreenSpaceRect());
    out = this->textRenderer->GetTextExtent(0 != flags, startPos, endPos);
}

//------------------------------------------------------------------------------
void TextLabel::FitToText()
{
    Util::TextRenderer* r = this->textRenderer.get();
    const rectangle rect = this->GetScreenSpaceRect();
    r->SetRect(rect);
    const vector2 extent = r->GetTextExtent(r->GetWordBreak());
    // The floor of 0.01 keeps an empty text from scaling the label to nothing, which would leave a
    // later call dividing by a zero width or height.
    const float w = std::max(extent.x, 0.01f);
    const float h = std::max(extent.y, 0.01f);
    const vector3 scale = this->GetScale();
    // Scales by wanted size over present size: text 0.1 wide in a rectangle 0.4 wide with scale.x
    // 2.0 gives 0.1 / 0.4 * 2.0 = 0.5.
    this->SetScale(vector3(w / rect.width() * scale.x, h / rect.height() * scale.y, 1.0f));
    // The present texture was drawn for the old rectangle, so OnFrame has to draw it again.
    r->SetDirty(true);
}
}
