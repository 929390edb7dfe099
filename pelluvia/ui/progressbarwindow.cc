#include "ui/progressbarwindow.h"

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "gfx2/zfont2.h"
#include "gfx2/zgfxserver2.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector4.h"

FOUNDATION_IMPLEMENT_CLASS(UI::ProgressBarWindow, "UI::ProgressBarWindow", UI::Window);

namespace UI
{
//------------------------------------------------------------------------------
ProgressBarWindow::ProgressBarWindow() :
    maxProgress(100),
    progress(0),
    showProgressBar(true)
{
}

//------------------------------------------------------------------------------
void ProgressBarWindow::Open()
{
    this->maxProgress = 100;
    this->progress = 0;
    this->text.Set(nullptr);
    this->ReadMessageOfTheDay();
    Window::Open();
}

//------------------------------------------------------------------------------
void ProgressBarWindow::Close()
{
    Window::Close();
}

//------------------------------------------------------------------------------
void ProgressBarWindow::SetMaxProgress(int v)
{
    z_assert(v > 0);
    this->maxProgress = v;
}

//------------------------------------------------------------------------------
void ProgressBarWindow::AdvanceProgress(int count)
{
    this->SetProgress(this->progress + count);
}

//------------------------------------------------------------------------------
//  Only the first line counts; a line written on Windows loses its carriage
//  return too.
//------------------------------------------------------------------------------
void ProgressBarWindow::ReadMessageOfTheDay()
{
    this->messageOfTheDay.Set(nullptr);
    zFile* file = zFileServer2::Instance()->NewFileObject();
    if (file->Open("data:messageoftheday.txt", "r"))
    {
        char line[1024];
        if (file->GetS(line, sizeof(line)))
        {
            int length = 0;
            while (line[length] && line[length] != '\r')
            {
                length++;
            }
            this->messageOfTheDay.Set(line, length);
        }
        file->Close();
    }
    file->Release();
}

//------------------------------------------------------------------------------
//  One whole frame on the device: the loader calls this while the frame loop
//  waits. The status line in orange above the message of the day in red,
//  left-aligned, centred in their band, unclipped.
//------------------------------------------------------------------------------
bool ProgressBarWindow::Render()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    if (!gfx->IsDisplayOpen() || !gfx->BeginFrame())
    {
        return false;
    }
    if (!gfx->BeginScene())
    {
        gfx->EndFrame();
        return false;
    }
    gfx->Clear(1 | 2 | 4, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
    if (this->showProgressBar)
    {
        const unsigned int flags = zFont2::Left | zFont2::VCenter | zFont2::NoClip;
        if (!this->text.IsEmpty())
        {
            gfx->DrawText(this->text.Get(), vector4(1.0f, 0.5f, 0.0f, 1.0f),
                          rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 0.1f)), flags, false);
        }
        if (!this->messageOfTheDay.IsEmpty())
        {
            gfx->DrawText(this->messageOfTheDay.Get(), vector4(1.0f, 0.0f, 0.0f, 1.0f),
                          rectangle(vector2(0.0f, 0.05f), vector2(1.0f, 0.1f)), flags, false);
        }
    }
    gfx->EndScene();
    gfx->PresentScene();
    gfx->EndFrame();
    return true;
}
}
