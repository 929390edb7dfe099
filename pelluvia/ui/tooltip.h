#pragma once
//------------------------------------------------------------------------------
//  UI::Tooltip: the framework UI's tooltip, a text label ("TextLabel" child)
//  with an optional background ("TiledLabel" child) that follows the mouse,
//  fits itself to its text and fades in over the server's fade time.
//
//  Creating one registers it as the UI server's tooltip element; from then
//  on the server's show and hide drive it instead of the engine GUI's
//  tooltip, until it is destroyed. Near the right or bottom screen edge it
//  moves to the other side of the mouse rather than being cut off.
//
//  Alphas are kept per part (fullAlpha: 0 the background's, 1 the text's)
//  so that fading only scales what the resource gave.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector2.h"
#include "mathlib/vector3.h"
#include "ui/element.h"
#include "ui/textlabel.h"
#include "ui/tiledlabel.h"
#include "util/zarray.h"

namespace UI
{
class Tooltip : public Element
{
    FOUNDATION_DECLARE_CLASS(Tooltip);

public:
    // invisible
    Tooltip();

    // the parts, "ysGuiShowBackground" (required); registers with the UI server
    void OnCreate(Element* parent) override;
    // unregisters when it is the server's tooltip, lets the parts go
    void OnDestroy() override;
    // background, fade and place while visible
    void OnFrame() override;
    // the node follows the visibility; the background is drawn, not the other children
    void OnRender() override;
    // fatal when the target is no tooltip
    void CopyValuesTo(Element* target) override;
    // transparent when fading, not shown, invisible; the next show fades in again
    virtual void Hide();
    // fits the background around the text
    virtual void UpdateBackground();
    // the centre at the mouse plus the offset, kept on the screen
    virtual void UpdatePosition();
    // the fade-in step of this frame
    virtual void UpdateFade();

    // a different text is shown (and fitted with autoSize)
    void SetText(const zString& text);
    const zString& GetText() const;
    // the server's show and hide set it
    void SetShown(bool b);
    bool IsShown() const;
    void SetAutoSize(bool b);
    void SetMouseOffset(const vector2& offset);
    const vector2& GetMouseOffset() const;
    TextLabel* GetTextLabel() const;
    TiledLabel* GetBackground() const;

protected:
    // the text's and the background's alpha scaled by f of their full alphas
    void SetAlphas(float f);
    float GetTextAlpha() const;
    float FullTextAlpha() const;
    void SetLabelAlpha(float a);
    void SetBackgroundAlpha(float a);

    bool shown;
    bool fadePending;
    bool fading;
    bool autoSize;
    bool showBackground;
    bool autoBackground;
    bool backgroundDirty;
    double fadeStartTime;
    vector2 mouseOffset;
    vector3 labelScale;
    Ptr<TextLabel> textLabel;
    Ptr<TiledLabel> background;
    zArray<float> fullAlpha;
};

//------------------------------------------------------------------------------
inline void Tooltip::SetShown(bool b)
{
    this->shown = b;
}

inline bool Tooltip::IsShown() const
{
    return this->shown;
}

inline void Tooltip::SetAutoSize(bool b)
{
    this->autoSize = b;
}

inline void Tooltip::SetMouseOffset(const vector2& offset)
{
    this->mouseOffset = offset;
}

inline const vector2& Tooltip::GetMouseOffset() const
{
    return this->mouseOffset;
}

inline TextLabel* Tooltip::GetTextLabel() const
{
    return this->textLabel.get_unsafe();
}

inline TiledLabel* Tooltip::GetBackground() const
{
    return this->background.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::Tooltip);
