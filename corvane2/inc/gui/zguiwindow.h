#pragma once
//------------------------------------------------------------------------------
//  zGuiWindow: a widget that holds other windows and decides which of them
//  gets the input. The front-most child window (the last child) owns the
//  keyboard and the mouse buttons; a click on another child window brings it
//  to the front and focuses it; a modal front-most window swallows clicks
//  outside itself. A window draws its default brush as background, tints its
//  contents with the skin's active or inactive colour, fades in when shown and
//  out when closed, and is removed by the GUI server once dismissed.
//
//  Fades run on the time server's clock, not on the GUI time.
//------------------------------------------------------------------------------
#include "gui/zguiwidget.h"
#include "mathlib/vector4.h"

class zGuiWindow : public zGuiWidget
{
public:
    zGuiWindow();
    ~zGuiWindow() override;

    bool Render() override;
    bool OnMouseMoved(const vector2& mousePos) override;
    bool OnButtonDown(const vector2& mousePos) override;
    bool OnButtonUp(const vector2& mousePos) override;
    bool OnRButtonDown(const vector2& mousePos) override;
    bool OnRButtonUp(const vector2& mousePos) override;
    void OnChar(unsigned char chr) override;
    bool OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnShow() override;
    void OnFrame() override;

    //--- window operations, in this order ----------------------------------------------
    // brings a child window to the front and focuses it (a background window stays)
    virtual void SetFocusWindow(zGuiWindow* window);
    // the front-most shown child window, or null
    virtual zGuiWindow* GetTopMostWindow();
    // the window colour from the skin and the fade state
    virtual void UpdateWindowColor();

    void SetEscapeCommand(const char* cmd);
    const char* GetEscapeCommand() const { return this->escapeCommand.Get(); }
    void SetCloseCommand(const char* cmd);
    const char* GetCloseCommand() const { return this->closeCommand.Get(); }
    void SetModal(bool b) { this->modal = b; }
    bool IsModal() const { return this->modal; }
    void SetDismissed(bool b) { this->dismissed = b; }
    bool IsDismissed() const { return this->dismissed; }
    bool IsClosing() const { return this->closing; }
    void SetFadeInTime(double t) { this->fadeInTime = t; }
    double GetFadeInTime() const { return this->fadeInTime; }
    void SetFadeOutTime(double t) { this->fadeOutTime = t; }
    double GetFadeOutTime() const { return this->fadeOutTime; }
    double GetFadeOutStart() const { return this->fadeOutStart; }
    // starts the fade-out; a second call keeps the first start
    void Close();
    const vector4& GetWindowColor() const { return this->windowColor; }

    // the key code of the escape key
    enum
    {
        EscapeKey = 12,
    };

protected:
    zString closeCommand;
    zString escapeCommand;
    zClass* windowClass;
    bool modal;
    bool dismissed;
    bool closing;
    bool justShown;
    double fadeInTime;
    double fadeOutTime;
    double fadeInStart;
    double fadeOutStart;
    vector4 windowColor;
};
