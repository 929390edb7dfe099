/*
 * A debug window that lists the environment variables under /sys/var whose names match a typed
 * pattern. OnShow builds a label, a pattern entry and a text view inside the form layout, and
 * OnHide releases them, so the three controls are made anew for each showing. While the window is
 * shown, OnFrame calls Update, which reads the pattern, formats the matching variables and appends
 * them to the view in sorted order.
 */
#include "gui/zguiwatcherwindow.h"

#include <cstdio>

#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "kernel/zassert.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "kernel/zstrutil.h"
#include "util/zarray.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguiwatcherwindow, zGuiWatcherWindow, "zguiclientwindow", nullptr)

zGuiWatcherWindow::zGuiWatcherWindow() :
    envClass(zKernelServer::Instance()->FindClass("zenv"))
{
    // Update filters with this class pointer, so it has to be found before the first frame.
    z_assert(0 != this->envClass);
}

zGuiWatcherWindow::~zGuiWatcherWindow()
{
}

//------------------------------------------------------------------------------
void zGuiWatcherWindow::OnShow()
{
    zGuiClientWindow::OnShow();
    this->SetTitle("Debug Watcher");
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    // New objects are created under the current directory, so this makes the layout the parent of
    // the three controls. The PopCwd below must match it, or later creations elsewhere would land
    // here.
    ks->PushCwd(layout);
    const vector4 black(0.0f, 0.0f, 0.0f, 1.0f);

    zGuiTextLabel* textLabel = static_cast<zGuiTextLabel*>(ks->NewNoFail("zguitextlabel", "TextLabel"));
    z_assert(textLabel);
    textLabel->SetText("Pattern:");
    textLabel->SetFont("GuiSmall");
    textLabel->SetAlignment(zGuiTextLabel::Right);
    textLabel->SetColor(black);
    // the label and the entry are one line of the label's text high, with some air
    const float h = 1.25f * textLabel->GetTextExtent().y;
    // Equal minimum and maximum heights fix the height at h, while the width stays free for the
    // attachments to decide.
    textLabel->SetMinSize(vector2(0.0f, h));
    textLabel->SetMaxSize(vector2(1.0f, h));
    layout->AttachForm(textLabel, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
    layout->AttachForm(textLabel, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
    // The label ends at a quarter of the layout's width; the entry starts one gap after it and
    // ends at three quarters.
    layout->AttachPos(textLabel, zGuiFormLayout::Right, 0.25f);
    this->refTextLabel.set(textLabel);

    zGuiTextEntry* textEntry = static_cast<zGuiTextEntry*>(ks->NewNoFail("zguitextentry", "TextEntry"));
    z_assert(textEntry);
    // The starting pattern, which Update reads from the entry on its first run.
    textEntry->SetText("*");
    textEntry->SetFont("GuiSmall");
    textEntry->SetAlignment(zGuiTextLabel::Left);
    textEntry->SetDefaultBrush("textentry_n");
    textEntry->SetPressedBrush("textentry_p");
    textEntry->SetHighlightBrush("textentry_h");
    textEntry->SetCursorBrush("textcursor");
    textEntry->SetColor(black);
    textEntry->SetMinSize(vector2(0.0f, h));
    textEntry->SetMaxSize(vector2(1.0f, h));
    layout->AttachForm(textEntry, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
    layout->AttachWidget(textEntry, zGuiFormLayout::Left, textLabel, zGuiLayoutMetrics::Gap);
    layout->AttachPos(textEntry, zGuiFormLayout::Right, 0.75f);
    this->refTextEntry.set(textEntry);

    zGuiTextView* textView = static_cast<zGuiTextView*>(ks->NewNoFail("zguitextview", "TextView"));
    z_assert(textView);
    // Hangs below the label and is tied to the other three sides of the form, so the list takes
    // the remaining space and grows with the window.
    layout->AttachWidget(textView, zGuiFormLayout::Top, textLabel, zGuiLayoutMetrics::Gap);
    layout->AttachForm(textView, zGuiFormLayout::Left, 0.0f);
    layout->AttachForm(textView, zGuiFormLayout::Right, 0.0f);
    layout->AttachForm(textView, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
    this->refTextView.set(textView);

    // shows the three with it
    layout->OnShow();
    ks->PopCwd();
    // The controls were added after the window got its rectangle, so the layout is run once more
    // with the current one.
    this->UpdateLayout(this->rect);
}

void zGuiWatcherWindow::OnHide()
{
    // Drops the controls before the base class hides, so the next OnShow can create its own under
    // the same names.
    zGuiReleaseChild(this->refTextLabel);
    zGuiReleaseChild(this->refTextEntry);
    zGuiReleaseChild(this->refTextView);
    zGuiClientWindow::OnHide();
}

void zGuiWatcherWindow::OnFrame()
{
    if (this->shown)
    {
        this->Update();
    }
    zGuiClientWindow::OnFrame();
}

//------------------------------------------------------------------------------
zString zGuiWatcherWindow::FormatValue(zEnv* env)
{
    // snprintf cuts a longer line at MaxLineLength characters and still terminates it, so a long
    // string value is shortened and cannot overrun the buffer.
    char line[MaxLineLength + 1];
    const char* name = env->GetName();
    switch (env->GetType())
    {
    case zArg::Int:
        std::snprintf(line, sizeof(line), "%s:\t%d", name, env->GetI());
        break;
    case zArg::Float:
        std::snprintf(line, sizeof(line), "%s:\t%f", name, double(env->GetF()));
        break;
    case zArg::String:
    {
        // a value set to a null text holds none
        const char* s = env->GetS();
        std::snprintf(line, sizeof(line), "%s:\t%s", name, s ? s : "");
        break;
    }
    case zArg::Bool:
        std::snprintf(line, sizeof(line), "%s:\t%s", name, env->GetB() ? "true" : "false");
        break;
    case zArg::Float4:
    {
        float x, y, z, w;
        env->GetF4(x, y, z, w);
        std::snprintf(line, sizeof(line), "%s: %f %f %f %f\n", name, double(x), double(y), double(z), double(w));
        break;
    }
    default:
        std::snprintf(line, sizeof(line), "%s: <unknown data type>\n", name);
        break;
    }
    return zString(line);
}

void zGuiWatcherWindow::Update()
{
    zGuiTextView* view = this->refTextView.get();
    view->BeginAppend();
    zArray<zString> lines;
    // If the directory does not exist, the list stays empty and the view shows "no matches".
    if (zRoot* vars = zKernelServer::Instance()->Lookup("/sys/var"))
    {
        // Read again on each update, so an edited pattern takes effect on the next frame without a
        // separate notification.
        const char* watchPattern = this->refTextEntry.get()->GetText();
        z_assert(watchPattern);
        for (zRoot* child = vars->GetHead(); child; child = child->GetSucc())
        {
            // The class test comes first because FormatValue is handed the child through an
            // unchecked cast to zEnv.
            if (child->IsA(this->envClass) && MatchPattern(child->GetName(), watchPattern))
            {
                lines.Append(FormatValue(static_cast<zEnv*>(child)));
            }
        }
    }
    if (lines.Size() > 0)
    {
        // Each line begins with the variable's name, so sorting the finished lines groups them by
        // name, whatever order the children are stored in.
        lines.Sort();
        for (int i = 0; i < lines.Size(); i++)
        {
            view->AppendLine(lines[i].Get());
        }
    }
    else
    {
        view->AppendLine("no matches");
    }
    view->EndAppend();
}
