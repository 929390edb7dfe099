#include "ui/progressbarwindow.h"

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "gfx2/zfont2.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/server.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector4.h"
#include "scene/zsceneserver.h"
#include "ui/canvas.h"
#include "ui/progressbar.h"
#include "ui/server.h"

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
    // without the graphics (a tool that loads levels only) there is nothing to draw with
    if (Graphics::Server::HasInstance() && Graphics::Server::Instance()->IsOpen())
    {
        this->camera = Graphics::CameraEntity::Create();
        this->camera->OnActivate();
    }
    Window::Open();
}

//------------------------------------------------------------------------------
void ProgressBarWindow::Close()
{
    if (this->camera.isvalid())
    {
        this->camera->OnDeactivate();
        this->camera = 0;
    }
    Window::Close();
}

//------------------------------------------------------------------------------
void ProgressBarWindow::Advance(int count)
{
    this->AdvanceProgress(count);
}

//------------------------------------------------------------------------------
namespace
{
ProgressBar* FindBarBelow(Element* elem)
{
    if (elem->IsA(ProgressBar::RTTI))
    {
        return static_cast<ProgressBar*>(elem);
    }
    for (int i = 0; i < elem->GetNumChildElements(); i++)
    {
        if (ProgressBar* bar = FindBarBelow(elem->GetChildElementAt(i)))
        {
            return bar;
        }
    }
    return 0;
}
}

ProgressBar* ProgressBarWindow::FindProgressBar() const
{
    Canvas* canvas = this->GetCanvas();
    return canvas ? FindBarBelow(canvas) : 0;
}

//------------------------------------------------------------------------------
//  A smaller maximum takes the value with it: the bar never stands past
//  full.
//------------------------------------------------------------------------------
void ProgressBarWindow::SetMaxProgress(int v)
{
    z_assert(v > 0);
    this->maxProgress = v;
    if (this->progress > v)
    {
        this->progress = v;
    }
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
//  The main loop waits for the load: the window's events are taken here, so
//  that the system never finds the program unresponsive; a close request
//  stays with the window handler for the main loop to see once the load is
//  done.
//------------------------------------------------------------------------------
void ProgressBarWindow::PumpEvents()
{
    if (this->IsOpen() && this->camera.isvalid())
    {
        zGfxServer2::Instance()->Trigger();
    }
}

//------------------------------------------------------------------------------
//  One whole frame on the device: the loader calls this while the frame loop
//  waits. The canvas's animations stand at the fraction done, in seconds:
//  the window's tree reads the GUI time, which is lent for this frame only.
//  The status line in orange above the message of the day in red,
//  left-aligned, centred in their band, unclipped.
//------------------------------------------------------------------------------
bool ProgressBarWindow::Render()
{
    zSceneServer* sceneServer = zSceneServer::InstanceIfAny();
    if (!this->IsOpen() || !sceneServer || !this->camera.isvalid())
    {
        return false;
    }
    this->PumpEvents();
    const double fraction = double(this->progress) / double(this->maxProgress);
    if (ProgressBar* bar = this->FindProgressBar())
    {
        if (this->showProgressBar)
        {
            bar->SetProgress(float(fraction));
        }
        else
        {
            bar->SetVisible(false);
        }
    }
    if (!sceneServer->BeginScene(this->camera->GetTransform()))
    {
        return false;
    }
    this->camera->Render();
    Server* ui = Server::Instance();
    const double guiTime = ui->GetTime();
    ui->SetTime(fraction);
    sceneServer->SetFixedProjection(ui->GetProjection());
    this->OnRender();
    ui->SetTime(guiTime);
    if (this->showProgressBar)
    {
        zGfxServer2* gfx = zGfxServer2::Instance();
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
    sceneServer->EndScene();
    sceneServer->RenderScene();
    sceneServer->PresentScene();
    return true;
}
}
