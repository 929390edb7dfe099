#pragma once
//------------------------------------------------------------------------------
//  VFX::GuiEffect: a framework UI window shown while the effect plays (a
//  fade, a black screen). The window of the effect's GUI resource opens when
//  the effect starts and closes when it finishes. Made directly by its
//  users, not from the bank.
//------------------------------------------------------------------------------
#include "vfx/effect.h"

namespace UI
{
class Window;
}

namespace VFX
{
class GuiEffect : public Effect
{
    FOUNDATION_DECLARE_CLASS(GuiEffect);

public:
    GuiEffect();
    // closes a window still open
    ~GuiEffect() override;

    // the base start; then a window of the resource opens, its animators counting from now
    // and its shapes ready to be drawn in the coming frame. Fatal without a resource name
    void OnStart() override;
    // closes the window when it is open, then the base finish
    void OnFinish() override;

    // the GUI resource to show
    void SetResourceName(const zString& n);
    const zString& GetResourceName() const;
    // null unless playing
    UI::Window* GetWindow() const;

private:
    zString resourceName;
    Ptr<UI::Window> window;
};

//------------------------------------------------------------------------------
inline void GuiEffect::SetResourceName(const zString& n)
{
    this->resourceName = n;
}

inline const zString& GuiEffect::GetResourceName() const
{
    return this->resourceName;
}

inline UI::Window* GuiEffect::GetWindow() const
{
    return this->window.get_unsafe();
}
}
