#pragma once
//------------------------------------------------------------------------------
//  zGuiClientWindow: the framed window of the GUI. Shown, it builds a title
//  bar (shows the title, moves the window), a close button, a size button
//  (drags the bottom-right corner) and a form layout for the content, and
//  keeps them placed inside its rectangle. Hidden, it releases all four, so
//  whatever a derived window put into the layout goes with them and is
//  built again by the next OnShow.
//
//  Tool and dialog windows derive from it: they call its OnShow, fill the
//  layout, and call UpdateLayout with their own rectangle at the end of
//  their own OnShow (a first show does not lay out: the window is not
//  shown yet while OnShow runs).
//
//  Moving and resizing start with the title bar's or size button's
//  "ButtonDown" and end only with their "ButtonUp": both buttons are sticky,
//  so they keep their press while the mouse is dragged off them.
//------------------------------------------------------------------------------
#include "gui/zguibutton.h"
#include "gui/zguiformlayout.h"
#include "gui/zguitextbutton.h"
#include "gui/zguiwindow.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"

class zGuiClientWindow : public zGuiWindow
{
public:
    enum Flags
    {
        Movable = 1,
        Resizable = 2,
        CloseButton = 4,
        TitleBar = 8,
        AllFlags = Movable | Resizable | CloseButton | TitleBar,
    };

    zGuiClientWindow();
    ~zGuiClientWindow() override;

    bool OnMouseMoved(const vector2& mousePos) override;
    void OnShow() override;
    void OnHide() override;
    // the window's frame work; then the controls built in OnShow count as settled
    void OnFrame() override;
    // a shown window lays its children out for r first
    void SetRect(const rectangle& r) override;
    void OnEvent(const zGuiEvent& event) override;

    //--- operations of client windows -------------------------------------------------------
    // places the title bar, buttons and form layout for a window of rectangle r
    virtual void UpdateLayout(const rectangle& r);

    // the flags decide which children the next OnShow builds
    void SetMovable(bool b) { this->SetFlag(Movable, b); }
    bool IsMovable() const { return 0 != (this->flags & Movable); }
    void SetResizable(bool b) { this->SetFlag(Resizable, b); }
    bool IsResizable() const { return 0 != (this->flags & Resizable); }
    void SetCloseButton(bool b) { this->SetFlag(CloseButton, b); }
    bool HasCloseButton() const { return 0 != (this->flags & CloseButton); }
    // derived windows without a title bar clear it in code (there is no command)
    void SetTitleBar(bool b) { this->SetFlag(TitleBar, b); }
    bool HasTitleBar() const { return 0 != (this->flags & TitleBar); }

    void SetTitle(const char* text);
    // null for an empty title
    const char* GetTitle() const;
    // the current skin's window border: left, top, right, bottom
    vector4 GetWindowBorder() const;

    // From OnShow to the end of the first OnFrame after it. The controls a window builds in
    // OnShow report the values set into them from code in their first frame (a slider posts
    // "SliderChanged" for its value, clamped to its range): a window that writes what its
    // controls show elsewhere ignores those, so that opening it changes nothing.
    bool IsSettling() const { return this->settling; }
    bool IsMoving() const { return this->moving; }
    bool IsResizing() const { return this->resizing; }
    float GetTitleBarHeight() const { return this->titleBarHeight; }
    // the children while shown (null otherwise or without their flag)
    zGuiTextButton* GetTitleBarButton() const { return this->refTitleBar.get_unsafe(); }
    zGuiButton* GetCloseButton() const { return this->refCloseButton.get_unsafe(); }
    zGuiButton* GetSizeButton() const { return this->refSizeButton.get_unsafe(); }
    zGuiFormLayout* GetFormLayout() const { return this->refFormLayout.get_unsafe(); }

protected:
    void SetFlag(int flag, bool on) { this->flags = on ? (this->flags | flag) : (this->flags & ~flag); }
    void BeginMove();
    void BeginResize();

    zString title;
    unsigned short flags;
    zRef<zGuiButton> refCloseButton;
    zRef<zGuiButton> refSizeButton;
    zRef<zGuiTextButton> refTitleBar;
    zRef<zGuiFormLayout> refFormLayout;
    bool settling;
    bool moving;
    bool resizing;
    vector2 dragStart;
    rectangle rectAtDragStart;
    float titleBarHeight;
};
