#pragma once
//------------------------------------------------------------------------------
//  zGuiWidget: the base of every GUI element. Widgets form a tree inside the
//  kernel's object tree: a widget's children are its child objects and the
//  child order is the drawing order (first child furthest back). A bare
//  widget is an invisible container.
//
//  The virtual operations below keep their order in every GUI class; derived
//  classes add theirs after the last one. Who calls OnShow/OnHide sets the
//  shown flag after the call (so during OnShow it holds the old value); who
//  enables or disables sets the flag before OnEnable/OnDisable.
//------------------------------------------------------------------------------
#include "gui/zguibrush.h"
#include "gui/zguievent.h"
#include "kernel/zroot.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector2.h"
#include "util/zstring.h"

class zClass;
class zGuiWindow;

class zGuiWidget : public zRoot
{
public:
    zGuiWidget();
    ~zGuiWidget() override;
    bool SaveCmds(zPersistServer* ps) override;

    //--- virtual operations, in this order ----------------------------------------------
    virtual bool IsEnabled();
    virtual bool Render();
    virtual bool OnMouseMoved(const vector2& mousePos);
    virtual bool OnButtonDown(const vector2& mousePos);
    virtual bool OnButtonUp(const vector2& mousePos);
    virtual bool OnRButtonDown(const vector2& mousePos);
    virtual bool OnRButtonUp(const vector2& mousePos);
    virtual void OnDoubleClick(const vector2& mousePos);
    virtual void OnChar(unsigned char chr);
    virtual bool OnKeyDown(int key);
    virtual void OnKeyUp(int key);
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnFrame();
    virtual void OnAction();
    virtual void OnEnable();
    virtual void OnDisable();
    virtual void SetRect(const rectangle& r);
    virtual void OnEvent(const zGuiEvent& event);
    virtual void OnObtainFocus();
    virtual void OnLoseFocus();
    virtual bool Inside(const vector2& mousePos);
    virtual rectangle RectToScreenSpace(const rectangle& r);
    virtual rectangle GetScreenSpaceRect();

    //--- state ------------------------------------------------------------------------
    // OnShow, then shown = true
    void Show();
    // OnHide, then shown = false
    void Hide();
    bool IsShown() const { return this->shown; }
    // enabled = true, then OnEnable
    void Enable();
    // enabled = false, then OnDisable
    void Disable();
    bool HasFocus() const { return this->hasFocus; }
    void SetStickyMouse(bool b) { this->stickyMouse = b; }
    bool IsStickyMouse() const { return this->stickyMouse; }
    void SetBackground(bool b) { this->background = b; }
    bool IsBackground() const { return this->background; }
    const rectangle& GetRect() const { return this->rect; }
    void SetMinSize(const vector2& s) { this->minSize = s; }
    const vector2& GetMinSize() const { return this->minSize; }
    void SetMaxSize(const vector2& s) { this->maxSize = s; }
    const vector2& GetMaxSize() const { return this->maxSize; }
    // not owned; null for none
    void SetEventHandler(zGuiEventHandler* h) { this->eventHandler = h; }
    zGuiEventHandler* GetEventHandler() const { return this->eventHandler; }

    //--- command strings and tooltip ------------------------------------------------------
    void SetCommand(const char* cmd);
    const char* GetCommand() const { return this->command.Get(); }
    void SetShowCommand(const char* cmd);
    const char* GetShowCommand() const { return this->showCommand.Get(); }
    void SetHideCommand(const char* cmd);
    const char* GetHideCommand() const { return this->hideCommand.Get(); }
    void SetFrameCommand(const char* cmd);
    const char* GetFrameCommand() const { return this->frameCommand.Get(); }
    void SetButtonDownCommand(const char* cmd);
    const char* GetButtonDownCommand() const { return this->buttonDownCommand.Get(); }
    void SetTooltip(const char* text);
    const char* GetTooltip() const { return this->tooltip.Get(); }

    //--- blinking -------------------------------------------------------------------------
    // duration 0 or less blinks until switched off
    void SetBlinking(bool on, double duration);
    bool GetBlinking() const { return this->blinking; }
    void SetBlinkRate(double seconds) { this->blinkRate = seconds; }
    double GetBlinkRate() const { return this->blinkRate; }
    double GetBlinkStarted() const { return this->blinkStarted; }
    double GetBlinkDuration() const { return this->blinkDuration; }

    //--- brushes (getters give null for an empty name) -------------------------------------
    void SetDefaultBrush(const char* name) { this->defaultBrush.SetName(name); }
    const char* GetDefaultBrush() const;
    void SetPressedBrush(const char* name) { this->pressedBrush.SetName(name); }
    const char* GetPressedBrush() const;
    void SetHighlightBrush(const char* name) { this->highlightBrush.SetName(name); }
    const char* GetHighlightBrush() const;
    void SetDisabledBrush(const char* name) { this->disabledBrush.SetName(name); }
    const char* GetDisabledBrush() const;

    // the widget itself when it is a window, else the nearest window above it, else null
    zGuiWindow* GetOwnerWindow();
    // whether an object is a widget / a window (the class or a subclass)
    static bool IsWidget(const zRoot* obj);
    static bool IsWindow(const zRoot* obj);

protected:
    // the mouse wheel this frame while the mouse is over the widget: 1 turned towards the user
    // ("ScrollUp", later lines), -1 away ("ScrollDown"), 0 otherwise
    int GetWheelTurn();
    // Posts an event of this widget and type to the GUI server. The listeners may release this
    // widget: false then, and the caller must not touch it any more.
    bool PutEvent(int type);
    // Through the GUI server with this widget as current object; nothing for an empty one. The
    // command may release this widget: false then, as for PutEvent.
    bool RunCommandString(const zString& cmd);

    zString command;
    zString showCommand;
    zString hideCommand;
    zString frameCommand;
    zString buttonDownCommand;
    zString tooltip;
    double lastButtonDownTime;
    double hoverStart;
    zGuiEventHandler* eventHandler;
    bool shown;
    bool enabled;
    bool stickyMouse;
    bool hasFocus;
    bool background;
    bool hovering;
    rectangle rect;
    vector2 minSize;
    vector2 maxSize;
    bool blinking;
    double blinkStarted;
    double blinkDuration;
    double blinkRate;
    zGuiBrush defaultBrush;
    zGuiBrush pressedBrush;
    zGuiBrush highlightBrush;
    zGuiBrush disabledBrush;
};
