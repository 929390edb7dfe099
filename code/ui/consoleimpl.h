#pragma once
//------------------------------------------------------------------------------
//  UI::ConsoleImpl: the on-screen console. While visible it shows the most
//  recent lines printed to it in an engine text view ("console_textview",
//  font "FontTiny") across the screen, from 10 % to 50 % of its height; text
//  printed while it is hidden is dropped (it still reaches the log through
//  nobody: the base's log output is replaced). Long text wraps at blanks to
//  the view's width; only as many lines as the view shows are kept.
//
//  Made hidden by the application with the game subsystem; the game state
//  shows and hides it with a developer key (F9). Main thread only.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "mathlib/vector4.h"
#include "ui/console.h"
#include "util/zarray.h"

class zGuiTextView;

namespace UI
{
class ConsoleImpl : public Console
{
    FOUNDATION_DECLARE_CLASS(ConsoleImpl);

public:
    // the text view under the engine GUI's current root window ("rootWindow", "textView")
    ConsoleImpl();
    // the text view goes with it
    ~ConsoleImpl() override;
    static ConsoleImpl* Instance();
    static bool HasInstance();

    // dropped while hidden; otherwise wrapped and appended, the oldest lines beyond the view's
    // visible lines dropped
    void Print(const zString& text) override;
    void Show() override;
    void Hide() override;
    //--- after the console's ----------------------------------------------------------------
    virtual bool IsVisible() const;

    // the lines shown, oldest first
    const zArray<zString>& GetLines() const;
    zGuiTextView* GetTextView() const;

    // the developer key that shows and hides the console during a game
    static const char* const ToggleKeyName;
    static const char* const TextViewName;
    static const char* const FontName;

private:
    zRef<zGuiTextView> refTextView;
    vector4 textColor;
    bool shown;
    zArray<zString> lines;
};

//------------------------------------------------------------------------------
inline const zArray<zString>& ConsoleImpl::GetLines() const
{
    return this->lines;
}
}
FOUNDATION_REGISTER_CLASS(UI::ConsoleImpl);
