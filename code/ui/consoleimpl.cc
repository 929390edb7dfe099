#include "ui/consoleimpl.h"

#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "gui/zguitextview.h"
#include "gui/zguiwindow.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "resource/zresourceserver.h"
#include "mathlib/rectangle.h"

FOUNDATION_IMPLEMENT_CLASS(UI::ConsoleImpl, "UI::ConsoleImpl", UI::Console);

namespace UI
{
const char* const ConsoleImpl::ToggleKeyName = "F9";
const char* const ConsoleImpl::TextViewName = "console_textview";
const char* const ConsoleImpl::FontName = "FontTiny";
const char* const ConsoleImpl::BackdropBrushName = "console_background";

namespace
{
// A brush of either skin resolves; one of neither would stop the program at its first draw.
bool SkinsHaveBrush(const char* name)
{
    const zGuiServer* gui = zGuiServer::Instance();
    const zGuiSkin* skin = gui->GetSkin();
    const zGuiSkin* systemSkin = gui->GetSystemSkin();
    return (skin && skin->FindBrush(name)) || (systemSkin && systemSkin->FindBrush(name));
}
}

//------------------------------------------------------------------------------
//  Content names its fonts in its GUI script; a content without "FontTiny"
//  gets a small Arial rather than a console that stops the program.
//------------------------------------------------------------------------------
ConsoleImpl::ConsoleImpl() :
    textColor(1.0f, 1.0f, 1.0f, 1.0f),
    shown(false)
{
    zGuiServer* gui = zGuiServer::Instance();
    zGuiWindow* rootWindow = gui->GetRootWindowPointer();
    z_assert(rootWindow);
    if (!zResourceServer::Instance()->FindResource(FontName, zResource::Font))
    {
        gui->AddSystemFont(FontName, "Arial", 12, false, false, false);
    }
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(rootWindow);
    zGuiTextView* textView = static_cast<zGuiTextView*>(ks->New("zguitextview", TextViewName));
    ks->PopCwd();
    z_assert(textView);
    textView->SetRect(rectangle(vector2(0.0f, 0.1f), vector2(1.0f, 0.5f)));
    textView->SetFont(FontName);
    // never under the mouse: the GUI would take the keys and clicks meant for the game
    textView->SetBackground(true);
    if (SkinsHaveBrush(BackdropBrushName))
    {
        textView->SetDefaultBrush(BackdropBrushName);
    }
    else
    {
        LogPrintf("UI::ConsoleImpl: the skin has no brush '%s'; the console's lines have no backdrop\n",
                  BackdropBrushName);
    }
    textView->Show();
    this->refTextView.set(textView);
    // made hidden: nothing shows until someone asks for the console
    this->Hide();
}

//------------------------------------------------------------------------------
ConsoleImpl::~ConsoleImpl()
{
    z_assert(this->refTextView.isvalid());
    zGuiTextView* view = this->refTextView.get();
    this->refTextView.set(nullptr);
    view->Release();
    this->lines.Clear();
}

ConsoleImpl* ConsoleImpl::Instance()
{
    Console* console = Console::Instance();
    z_assert(console->IsA(ConsoleImpl::RTTI));
    return static_cast<ConsoleImpl*>(console);
}

bool ConsoleImpl::HasInstance()
{
    return Console::HasInstance() && Console::Instance()->IsA(ConsoleImpl::RTTI);
}

zGuiTextView* ConsoleImpl::GetTextView() const
{
    return this->refTextView.get_unsafe();
}

//------------------------------------------------------------------------------
//  Every line still reaches the log, shown or not: the log is where a
//  player's report is read. Texts printed while hidden are only kept, not
//  wrapped: the font is not touched until the console is shown.
//------------------------------------------------------------------------------
void ConsoleImpl::Print(const zString& text)
{
    z_assert(this->refTextView.isvalid());
    Console::Print(text);
    if (!this->shown)
    {
        this->heldTexts.Append(text);
        while (this->heldTexts.Size() > MaxHeldTexts)
        {
            this->heldTexts.Erase(0);
        }
        return;
    }
    this->AppendWrapped(text);
    this->UpdateView();
}

//------------------------------------------------------------------------------
void ConsoleImpl::AppendWrapped(const zString& text)
{
    zGuiTextView* view = this->refTextView.get();
    rectangle r = view->GetScreenSpaceRect();
    r.lo.x += view->GetBorder();
    r.hi.x -= view->GetBorder();
    view->ValidateFont();
    view->ApplyFont();
    zString wrapped;
    zGuiTextView::BreakLines(text, r, wrapped);
    const char* p = wrapped.Get();
    while (*p)
    {
        const char* end = p;
        while (*end && ('\n' != *end))
        {
            end++;
        }
        zString line;
        line.Set(p, static_cast<int>(end - p));
        this->lines.Append(line);
        p = ('\n' == *end) ? end + 1 : end;
    }
}

//------------------------------------------------------------------------------
//  A view too small for one line still shows the newest one.
//------------------------------------------------------------------------------
void ConsoleImpl::UpdateView()
{
    zGuiTextView* view = this->refTextView.get();
    int numVisibleLines = view->GetNumVisibleLines();
    if (numVisibleLines < 1)
    {
        numVisibleLines = 1;
    }
    while (this->lines.Size() > numVisibleLines)
    {
        this->lines.Erase(0);
    }
    view->BeginAppend();
    for (int i = 0; i < this->lines.Size(); i++)
    {
        view->AppendColoredLine(this->lines[i].Get(), this->textColor);
    }
    view->EndAppend();
}

//------------------------------------------------------------------------------
void ConsoleImpl::Show()
{
    this->refTextView->Show();
    this->shown = true;
    Console::Show();
    for (int i = 0; i < this->heldTexts.Size(); i++)
    {
        this->AppendWrapped(this->heldTexts[i]);
    }
    this->heldTexts.Clear();
    this->UpdateView();
}

void ConsoleImpl::Hide()
{
    this->refTextView->Hide();
    this->shown = false;
    Console::Hide();
}

bool ConsoleImpl::IsVisible() const
{
    return this->shown;
}
}
