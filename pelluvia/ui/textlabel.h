#pragma once
//------------------------------------------------------------------------------
//  UI::TextLabel: a label that shows a text, drawn by a text renderer into
//  the texture of its text shape (the first child of its "normal" child).
//
//  Every setting comes from the node's "ysGui" attributes (text, locale flag,
//  word break, background, typeface, font file, height, weight, italic,
//  underline, anti-aliasing, the two alignments, colour and alpha). The text
//  shape's "MatTransparency" is the background's alpha: hiding the
//  background writes 0 there but keeps the alpha, so showing it again brings
//  it back as it was. The text is drawn again in the frame after a change.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "ui/label.h"
#include "util/textrenderer.h"

namespace UI
{
class TextLabel : public Label
{
    FOUNDATION_DECLARE_CLASS(TextLabel);

public:
    TextLabel();

    // the label, then the text settings from the attributes; fatal without a text shape
    void OnCreate(Element* parent) override;
    // lets the renderer go, then the control's destruction
    void OnDestroy() override;
    // draws the text again when it changed; keeps a lost texture drawn
    void OnFrame() override;
    // the label's values and every text setting
    void CopyValuesTo(Element* target) override;
    // the text colour; the label's colour too while the background is hidden
    void SetColor(const vector4& c) override;

    void SetText(const zString& text);
    const zString& GetText() const;
    void SetShowBackground(bool b);
    bool GetShowBackground() const;
    void SetBackgroundAlpha(float a);
    float GetBackgroundAlpha() const;
    // the screen extent of the characters start .. end (-1: the whole text) within the
    // label's rectangle, on lines when flags is not 0; fatal for an end beyond the text
    void GetTextPosition(vector2& out, int flags, int startPos, int endPos);
    // scales the label to the size of its text
    void FitToText();
    // the renderer, for the owner's settings (typeface, height, margins ...)
    Util::TextRenderer* GetTextRenderer() const;

    // the caption settings every text control reads from its node's "ysGui" attributes (text,
    // locale flag, word break, typeface, font file, height, weight, italic, underline,
    // anti-aliasing, alignments), in that order; a missing one fails in the lookup
    static void ReadTextSettings(zTransformNode* node, Util::TextRenderer* r);
    // those settings and the margins from one renderer to another (not the colour)
    static void CopyTextSettings(const Util::TextRenderer* from, Util::TextRenderer* to);

private:
    // the shape the text is drawn into: the first child of the "normal" child, or null
    zAbstractShaderNode* FindTextTarget() const;
    void WriteBackgroundAlpha();

    bool showBackground;
    float backgroundAlpha;
    Ptr<Util::TextRenderer> textRenderer;
};

//------------------------------------------------------------------------------
inline const zString& TextLabel::GetText() const
{
    return this->textRenderer->GetText();
}

inline bool TextLabel::GetShowBackground() const
{
    return this->showBackground;
}

inline float TextLabel::GetBackgroundAlpha() const
{
    return this->backgroundAlpha;
}

inline Util::TextRenderer* TextLabel::GetTextRenderer() const
{
    return this->textRenderer.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::TextLabel);
