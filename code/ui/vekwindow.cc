#include "ui/vekwindow.h"

#include "application/vekapp.h"
#include "managers/audio/vekaudiomanager.h"

namespace UI
{
//------------------------------------------------------------------------------
VekWindow::VekWindow() :
    closePending(false),
    frameCountdown(1),
    lastFrameId(-1)
{
}

VekWindow::~VekWindow()
{
    if (Window::IsOpen())
    {
        Window::Close();
    }
}

//------------------------------------------------------------------------------
void VekWindow::Open()
{
    if (Window::IsOpen())
    {
        this->Close();
    }
    Window::Open();
    this->SetModal(true);
    this->closePending = false;
    this->frameCountdown = 1;
}

//------------------------------------------------------------------------------
//  The countdown runs every frame while open; a Dismiss sets it back to 1,
//  so the window closes in the second frame after it. A menu frame runs the
//  UI's windows twice (before and after the input): only the first run in a
//  pass of the application's main loop counts.
//------------------------------------------------------------------------------
void VekWindow::OnFrame()
{
    if (!Window::IsOpen())
    {
        return;
    }
    const int frameId = Application::VekApp::HasInstance() ? Application::VekApp::Instance()->GetNumMainLoopPasses()
                                                           : this->lastFrameId + 1;
    if (frameId == this->lastFrameId)
    {
        Window::OnFrame();
        return;
    }
    this->lastFrameId = frameId;
    if (this->closePending && (this->frameCountdown < 1))
    {
        this->closePending = false;
        this->Close();
        return;
    }
    this->frameCountdown--;
    Window::OnFrame();
}

//------------------------------------------------------------------------------
bool VekWindow::IsOpen() const
{
    return Window::IsOpen();
}

void VekWindow::Dismiss(bool immediately)
{
    if (!Window::IsOpen())
    {
        return;
    }
    if (immediately)
    {
        this->closePending = false;
        this->Close();
        return;
    }
    this->closePending = true;
    this->frameCountdown = 1;
}

//------------------------------------------------------------------------------
void VekWindow::PlayInterfaceSound(const char* cue)
{
    if (Managers::VekAudioManager::HasInstance())
    {
        Managers::VekAudioManager::Instance()->PlaySound(InterfaceSoundCategory, cue, 0.0f, 0);
    }
}
}
