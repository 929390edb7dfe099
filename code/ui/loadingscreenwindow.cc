/*
 * Shows loading progress as a trail of footprints and keeps sound and events going while the load
 * holds up the main loop. Open collects the footprints, starts the jingle and takes over the
 * expected number of steps; Render then turns the progress into a count of visible footprints.
 * That count is compared with the one last drawn, and only a difference costs a frame. Close stops
 * the jingle and drops the elements, so the trail is collected anew at each opening.
 */
#include "ui/loadingscreenwindow.h"

#include "application/vekapp.h"
#include "audio/server.h"
#include "kernel/zlog.h"
#include "managers/audio/vekaudiomanager.h"
#include "ui/canvas.h"
#include "ui/element.h"
#include "ui/interfaceaudio.h"

FOUNDATION_IMPLEMENT_CLASS(UI::LoadingScreenWindow, "UI::LoadingScreenWindow", UI::Window);

namespace UI
{
const char* const LoadingScreenWindow::ResourceName = "gui/loadingscreen";

namespace
{
const char* const TitleTheme = "Title Theme";

}

//------------------------------------------------------------------------------
LoadingScreenWindow::LoadingScreenWindow() :
    drawnFootprints(-1)
{
    this->SetResourceName(ResourceName);
}

LoadingScreenWindow::~LoadingScreenWindow()
{
    // Closed here because a base destructor can no longer reach this class's Close, which stops
    // the jingle and drops the footprints.
    if (Window::IsOpen())
    {
        this->Close();
    }
}

bool LoadingScreenWindow::IsOpen() const
{
    return Window::IsOpen();
}

//------------------------------------------------------------------------------
zString LoadingScreenWindow::FootprintName(int i)
{
    zString name("footprints");
    if (i > 0)
    {
        name.Format("footprints%d", 2 * i - 1);
    }
    return name;
}

int LoadingScreenWindow::FootprintsShown(int count, int progress, int maximum)
{
    // Also keeps a maximum of 0 out of the division below.
    if ((maximum <= 0) || (count <= 0) || (progress <= 0))
    {
        return 0;
    }
    // Rounds down: 20 footprints at step 30 of 59 give 600 / 59 = 10. Past the maximum the count
    // is capped, so step 70 gives 23 and shows 20. The wide type keeps the product from
    // overflowing an int.
    const long long shown = static_cast<long long>(count) * progress / maximum;
    return shown < count ? static_cast<int>(shown) : count;
}

int LoadingScreenWindow::GetNumFootprints() const
{
    return this->footprints.Size();
}

Element* LoadingScreenWindow::GetFootprint(int i) const
{
    return this->footprints[i].get_unsafe();
}

//------------------------------------------------------------------------------
//  The jingle is an effect, so that it plays over whatever music the level
//  starts; only the menu's theme makes way for it.
//------------------------------------------------------------------------------
void LoadingScreenWindow::Open()
{
    ProgressBarWindow::Open();
    // No count of footprints equals -1, so the first Render draws even when none show yet.
    this->drawnFootprints = -1;
    if (Managers::VekAudioManager* audio = InterfaceAudio::Manager())
    {
        if (audio->IsSoundPlaying(Managers::VekAudioManager::MusicSubsystem, TitleTheme))
        {
            audio->StopSound(Managers::VekAudioManager::MusicSubsystem, TitleTheme);
        }
        audio->PlaySound(Managers::VekAudioManager::EffectSubsystem, Managers::VekAudioManager::ChapterJingle, 0.0f,
                         0);
    }
    this->footprints.Clear();
    Canvas* root = this->GetCanvas();
    // The number of children bounds the names tried; without a canvas nothing is tried and the
    // trail stays empty.
    const int numChildren = root ? root->GetNumChildElements() : 0;
    zString missing;
    for (int i = 0; i < numChildren; i++)
    {
        const zString name = FootprintName(i);
        Element* footprint = root->FindChildElement(name);
        if (!footprint)
        {
            // Only the first gap is kept for the log line.
            if (missing.IsEmpty())
            {
                missing = name;
            }
            // Later finds close up: without "footprints1", "footprints3" takes index 1 and shows
            // second.
            continue;
        }
        footprint->SetVisible(false);
        this->footprints.Append(footprint);
    }
    if (missing.IsValid())
    {
        LogPrintf("LoadingScreenWindow: '%s' has no element '%s' (and maybe more); %d footprints show\n",
                  this->GetResourceName().Get(), missing.Get(), this->footprints.Size());
    }
    if (Application::VekApp::HasInstance())
    {
        Application::VekApp* app = Application::VekApp::Instance();
        if (app->GetLoadingSteps() > 0)
        {
            this->SetMaxProgress(app->GetLoadingSteps());
        }
        // Reset after the read, so that a count serves one opening; otherwise an opening without a
        // pre-scan would inherit it.
        app->SetLoadingSteps(DefaultLoadingSteps);
    }
}

//------------------------------------------------------------------------------
void LoadingScreenWindow::Close()
{
    ProgressBarWindow::Close();
    if (Managers::VekAudioManager* audio = InterfaceAudio::Manager())
    {
        if (audio->IsSoundPlaying(Managers::VekAudioManager::EffectSubsystem,
                                  Managers::VekAudioManager::ChapterJingle))
        {
            audio->StopSound(Managers::VekAudioManager::EffectSubsystem, Managers::VekAudioManager::ChapterJingle);
        }
    }
    this->footprints.Clear();
    this->drawnFootprints = -1;
}

//------------------------------------------------------------------------------
void LoadingScreenWindow::ShowFootprints(int n)
{
    for (int i = 0; i < this->footprints.Size(); i++)
    {
        this->footprints[i]->SetVisible(i < n);
    }
}

//------------------------------------------------------------------------------
//  The main loop waits while the level loads: the sound server gets its
//  frame here, so that the jingle goes on, and the window's events are taken
//  at every step, drawn or not. The progress window's texts are not the
//  loading screen's. A step that shows the same footprints as the last frame
//  draws nothing: the lamp's small move is not worth a full-screen frame.
//------------------------------------------------------------------------------
bool LoadingScreenWindow::Render()
{
    Audio::Server* sound = (Audio::Server::HasInstance() && Audio::Server::Instance()->IsOpen())
                               ? Audio::Server::Instance()
                               : 0;
    // A scene the caller has begun is left for the caller to end; the flag is remembered so that
    // BeginScene and EndScene stay paired.
    const bool inScene = sound && sound->IsInBeginScene();
    if (sound && !inScene)
    {
        sound->BeginScene();
    }
    const int shown = FootprintsShown(this->footprints.Size(), this->GetProgress(), this->GetMaxProgress());
    this->ShowFootprints(shown);
    this->SetShowProgressBar(false);
    bool drawn = false;
    if (shown != this->drawnFootprints)
    {
        drawn = ProgressBarWindow::Render();
        // A frame that was not drawn leaves the old count, so the next step tries again.
        if (drawn)
        {
            this->drawnFootprints = shown;
        }
    }
    else
    {
        this->PumpEvents();
    }
    if (sound && !inScene)
    {
        sound->EndScene();
    }
    return drawn;
}
}
