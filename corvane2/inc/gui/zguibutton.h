#pragma once
//------------------------------------------------------------------------------
//  zGuiButton: an image button. It shows its default, highlight (mouse
//  over), pressed or disabled brush, plays the skin's "ButtonClick" sound
//  when pressed, and runs its command (OnAction, which also posts "Action")
//  when the mouse button is released while it is still pressed.
//
//  Moving the mouse off a held button cancels the press, unless the sticky
//  mouse flag is set (title bars and size buttons of client windows keep
//  their press while the mouse is dragged outside). While a modal window is
//  the front-most window, buttons of other windows neither highlight nor
//  press.
//
//  The text button has the same behaviour on a text label; both take it
//  from zGuiButtonBehaviour, instantiated on their different bases. The
//  check button shares only the look (zGuiButtonLook).
//------------------------------------------------------------------------------
#include <cmath>

#include "gui/zguiserver.h"
#include "gui/zguiwidget.h"
#include "gui/zguiwindow.h"

namespace zGuiButtonRules
{
// a modal front-most window blocks every widget that does not belong to it
bool IsBlockedByModal(zGuiWidget* widget);
}

// The look every button shares: the brush of its state.
template<class BASE> class zGuiButtonLook : public BASE
{
public:
    bool IsMouseOver() const { return this->mouseOver; }

protected:
    // disabled, else down, else highlight, else blinking between highlight and default
    zGuiBrush& StateBrush(bool down);

    bool mouseOver = false;
};

// Pressing and releasing: the image button's and the text button's behaviour.
template<class BASE> class zGuiButtonBehaviour : public zGuiButtonLook<BASE>
{
public:
    bool OnButtonDown(const vector2& mousePos) override;
    bool OnButtonUp(const vector2& mousePos) override;
    void OnFrame() override;

    bool IsPressed() const { return this->pressed; }

protected:
    bool pressed = false;
};

class zGuiButton : public zGuiButtonBehaviour<zGuiWidget>
{
public:
    zGuiButton();
    ~zGuiButton() override;
    // the state's brush; children are not drawn
    bool Render() override;
};

//------------------------------------------------------------------------------
template<class BASE> zGuiBrush& zGuiButtonLook<BASE>::StateBrush(bool down)
{
    if (!this->IsEnabled())
    {
        return this->disabledBrush;
    }
    if (down)
    {
        return this->pressedBrush;
    }
    if (this->mouseOver)
    {
        return this->highlightBrush;
    }
    if (this->blinking)
    {
        const double rate = this->blinkRate;
        const bool bright = std::fmod(zGuiServer::Instance()->GetTime(), rate) > rate * 0.5;
        return bright ? this->highlightBrush : this->defaultBrush;
    }
    return this->defaultBrush;
}

template<class BASE> bool zGuiButtonBehaviour<BASE>::OnButtonDown(const vector2& mousePos)
{
    zGuiWindow* owner = this->GetOwnerWindow();
    if (!this->Inside(mousePos) || !owner || !owner->HasFocus())
    {
        return false;
    }
    this->mouseOver = true;
    this->pressed = true;
    zGuiServer::Instance()->PlaySound("ButtonClick");
    zGuiWidget::OnButtonDown(mousePos);
    return true;
}

template<class BASE> bool zGuiButtonBehaviour<BASE>::OnButtonUp(const vector2& mousePos)
{
    // where the mouse is does not matter: a press that survived OnFrame fires
    if (this->pressed)
    {
        this->pressed = false;
        this->mouseOver = false;
        // a listener of "ButtonUp" may release the button: then there is no action to fire
        const zRef<zGuiWidget> self(this);
        zGuiWidget::OnButtonUp(mousePos);
        if (self.isvalid())
        {
            this->OnAction();
        }
    }
    return true;
}

template<class BASE> void zGuiButtonBehaviour<BASE>::OnFrame()
{
    if (zGuiButtonRules::IsBlockedByModal(this))
    {
        this->mouseOver = false;
        this->pressed = false;
    }
    else if (this->Inside(zGuiServer::Instance()->GetMousePos()))
    {
        this->mouseOver = true;
    }
    else if (!this->stickyMouse)
    {
        this->mouseOver = false;
        this->pressed = false;
    }
    zGuiWidget::OnFrame();
}
