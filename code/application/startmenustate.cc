#include "application/startmenustate.h"

#include "application/app.h"
#include "foundation/server.h"
#include "kernel/zlog.h"
#include "script/zscriptserver.h"
#include "ui/event.h"
#include "ui/slider.h"

FOUNDATION_IMPLEMENT_CLASS(Application::StartMenuState, "Application::StartMenuState",
                           Application::GuiStateHandler);

namespace Application
{
const char* const StartMenuState::VolumeProcedure = "MainMenuSetVolume";

namespace
{
// the events of the menu's buttons, and the slider that sets the volume
const char* const NewGameEvent = "NewGame";
const char* const QuitEvent = "Quit";
const char* const SliderMoved = "UI_SL_MOVED";
const char* const VolumeSlider = "volume";
}

//------------------------------------------------------------------------------
StartMenuState::StartMenuState() = default;

//------------------------------------------------------------------------------
//  The switch waits for the end of the frame (RequestState): the button that
//  sent the event is still inside its own handling now.
//------------------------------------------------------------------------------
void StartMenuState::OnEvent(UI::Event* event)
{
    const zString& name = event->GetEventName();
    if (name == NewGameEvent)
    {
        App::Instance()->RequestState(this->newGameState);
    }
    else if (name == QuitEvent)
    {
        App::Instance()->RequestState("Exit");
    }
    else if (name == SliderMoved)
    {
        UI::Element* sender = event->GetSender();
        if (!sender || !sender->IsA(UI::Slider::RTTI) || sender->GetName() != VolumeSlider)
        {
            return;
        }
        // the slider's value runs over the range less one page
        const UI::Slider* slider = static_cast<UI::Slider*>(sender);
        const float span = slider->GetRangeSize() - slider->GetPageSize();
        const float volume = span > 0.0f ? slider->GetValue() / span : 0.0f;
        zString line;
        line.Format("%s %f", VolumeProcedure, volume);
        zString result;
        if (!Foundation::Server::Instance()->GetScriptServer()->Run(line.Get(), result))
        {
            LogPrintf("StartMenuState: the volume script '%s' failed: %s\n", VolumeProcedure, result.Get());
        }
    }
}
}
