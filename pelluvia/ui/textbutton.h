#pragma once
//------------------------------------------------------------------------------
//  UI::TextButton: a button with a caption. A text renderer draws the
//  caption into the text shape of each of the four state nodes (their first
//  child), each in that state's colour ("ysGuiColorNormal" ...), once per
//  change, and each state keeps its texture; switching states draws nothing.
//  The caption settings are the text label's "ysGui" attributes. In toggle
//  mode the button checks and unchecks like a check button and shows
//  "pressed" while checked.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "gfx2/ztexture2.h"
#include "kernel/zref.h"
#include "mathlib/rectangle.h"
#include "scene/zabstractshadernode.h"
#include "ui/button.h"
#include "util/textrenderer.h"
#include "util/zfixedarray.h"

namespace UI
{
class TextButton : public Button
{
    FOUNDATION_DECLARE_CLASS(TextButton);

public:
    // SetTextColor's index for every state
    static const int AllStates = NumVisualStates;

    TextButton();

    // the button, the four text shapes (all required) and the caption settings
    void OnCreate(Element* parent) override;
    // lets the text shapes and the textures go, then the button's destruction
    void OnDestroy() override;
    // draws every state's caption again after a change
    void OnFrame() override;
    void OnRender() override;
    bool OnLeftButtonDown(const vector2& pos) override;
    bool OnLeftButtonUp(const vector2& pos) override;
    // the button's values, the caption settings and each state's colour and alpha
    void CopyValuesTo(Element* target) override;

    void SetText(const zString& text);
    const zString& GetText() const;
    // index 0 .. 3: that state (drawn again at once); AllStates: every state
    void SetTextColor(const vector4& c, int index);
    const vector4& GetTextColor(int index) const;
    void SetBackgroundAlpha(float a, int index);
    float GetBackgroundAlpha(int index) const;
    void SetShowBackground(bool b);
    bool GetShowBackground() const;
    void SetToggleMode(bool b);
    bool GetToggleMode() const;
    int GetCurrentState() const;
    // the caption texture of a state, null before it was drawn
    zTexture2* GetStateTexture(int index) const;
    Util::TextRenderer* GetTextRenderer() const;

private:
    // the screen rectangle of a state node's box
    rectangle StateScreenRect(int index);
    // draws the caption of one state and keeps its texture
    void RenderState(int index);
    // the renderer back on the current state
    void BindCurrentState();

    bool toggleMode;
    bool showBackground;
    int currentState;
    zFixedArray<float> backgroundAlphas;
    zFixedArray<vector4> textColors;
    zFixedArray<zRef<zAbstractShaderNode>> textTargets;
    zFixedArray<zRef<zTexture2>> textures;
    Ptr<Util::TextRenderer> textRenderer;
};

//------------------------------------------------------------------------------
inline const zString& TextButton::GetText() const
{
    return this->textRenderer->GetText();
}

inline bool TextButton::GetShowBackground() const
{
    return this->showBackground;
}

inline void TextButton::SetToggleMode(bool b)
{
    this->toggleMode = b;
}

inline bool TextButton::GetToggleMode() const
{
    return this->toggleMode;
}

inline int TextButton::GetCurrentState() const
{
    return this->currentState;
}

inline Util::TextRenderer* TextButton::GetTextRenderer() const
{
    return this->textRenderer.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::TextButton);
