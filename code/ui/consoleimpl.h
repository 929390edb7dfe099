#pragma once
//------------------------------------------------------------------------------
//  UI::ConsoleImpl: the on-screen console. While visible it shows the most
//  recent lines printed to it in an engine text view ("console_textview",
//  font "FontTiny") across the screen, from 10 % to 50 % of its height, over
//  a dark backdrop (the skin's brush "console_background") so that they can
//  be read over any window of the game. Long text wraps at blanks to the
//  view's width; only as many lines as the view shows are kept. Every text
//  also reaches the log. The latest texts printed while it is hidden are
//  kept and shown when it is shown: one press of its key shows what the game
//  has just done.
//
//  The console is there to be read: it takes neither the mouse nor the keys,
//  which reach the game under it as if it were not there.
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

    // kept while hidden (the latest MaxHeldTexts); otherwise wrapped and appended, the oldest
    // lines beyond the view's visible lines dropped
    void Print(const zString& text) override;
    // the view shown, with the texts kept while it was hidden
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
    // the backdrop's brush; a skin without it gets lines without a backdrop (logged)
    static const char* const BackdropBrushName;
    // texts printed while hidden that are kept for the next Show: more than the view shows
    static const int MaxHeldTexts = 64;

private:
    // the text wrapped to the view's width and appended to the lines
    void AppendWrapped(const zString& text);
    // the oldest lines beyond what the view shows dropped, and the view filled anew
    void UpdateView();

    zRef<zGuiTextView> refTextView;
    vector4 textColor;
    bool shown;
    zArray<zString> lines;
    zArray<zString> heldTexts;   // printed while hidden, oldest first
};

//------------------------------------------------------------------------------
inline const zArray<zString>& ConsoleImpl::GetLines() const
{
    return this->lines;
}
}
FOUNDATION_REGISTER_CLASS(UI::ConsoleImpl);
