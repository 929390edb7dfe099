/*
 * Ties the hotspot check button and the three volume sliders to the application and the audio
 * manager. Open fills them from the running settings and keeps a copy of the subsystem volumes;
 * HandleEvent then tracks the hotspot flag and plays examples, while the chosen volumes stay in
 * the sliders until Apply reads them. RestoreVolumes needs only the copy, so it works without the
 * controls, but before Open it would set the 1.0 of the constructor. Without an audio manager the
 * volume calls do nothing.
 */
#include "ui/ingame_menu/vekvolumecontrols.h"

#include "application/vekapp.h"
#include "kernel/zassert.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "ui/checkbutton.h"
#include "ui/element.h"
#include "ui/event.h"
#include "ui/interfaceaudio.h"
#include "ui/slider.h"

namespace UI
{
// The entries are channel numbers, 2, 0, 1, and ApplyVolumes uses each as an index into its array,
// so they must stay a permutation of 0 to 2.
const int VekVolumeControls::ApplyOrder[3] = {Managers::VekAudioManager::MusicSubsystem,
                                              Managers::VekAudioManager::DialogSubsystem,
                                              Managers::VekAudioManager::EffectSubsystem};

namespace
{
// the sliders' names and step events by channel (0 speech, 1 effects, 2 music)
const struct
{
    const char* slider;
    // Reported by z_assert2 when the element is missing or is no Slider.
    const char* assertion;
    const char* up;
    const char* down;
} Channels[3] = {
    {"speechSlider", "this->speechSlider", "SpeechUp", "SpeechDown"},
    {"effectSlider", "this->effectSlider", "EffectsUp", "EffectsDown"},
    {"musicSlider", "this->musicSlider", "MusicUp", "MusicDown"},
};

// the slider's knob steps; the range leaves room for the knob so that the value runs 0 to 1
const float SliderStep = 0.1f;

}

//------------------------------------------------------------------------------
VekVolumeControls::VekVolumeControls() :
    hotspots(true),
    openedVolumes{1.0f, 1.0f, 1.0f}
{
}

// Defaulted here, where CheckButton and Slider are complete types; the header only declares them,
// and the Ptr members have to release them.
VekVolumeControls::~VekVolumeControls() = default;

//------------------------------------------------------------------------------
void VekVolumeControls::Open(Element* root)
{
    z_assert(root);
    Element* button = root->FindChildElement("hotspots");
    z_assert2(button && button->IsA(CheckButton::RTTI), "this->hotspots");
    this->hotspotsButton = static_cast<CheckButton*>(button);
    this->hotspots = Application::VekApp::Instance()->GetShowHotspots();
    this->hotspotsButton->SetChecked(this->hotspots);
    Managers::VekAudioManager* audio = InterfaceAudio::Manager();
    // Counts down, so music is looked up first and is the one reported when several sliders are
    // missing.
    for (int channel = 2; channel >= 0; channel--)
    {
        Element* element = root->FindChildElement(Channels[channel].slider);
        z_assert2(element && element->IsA(Slider::RTTI), Channels[channel].assertion);
        Slider* slider = static_cast<Slider*>(element);
        this->sliders[channel] = slider;
        slider->SetPageSize(SliderStep);
        // The knob takes 0.1 of the 1.1 range, which leaves 1.1 - 0.1 = 1.0 of travel, ten steps
        // of 0.1.
        slider->SetRangeSize(1.0f + SliderStep);
        slider->SetStepSize(SliderStep);
        slider->SetFixedKnobSize(true);
        slider->SetDirection(1);
        slider->SetValue(audio ? audio->GetVolume(channel) : 1.0f);
        slider->UpdateKnob();
        // Read through GetSubsystemVolume and not from the slider, since RestoreVolumes gives it
        // back through SetSubsystemVolume.
        this->openedVolumes[channel] = audio ? audio->GetSubsystemVolume(channel) : 1.0f;
    }
    if (audio)
    {
        audio->ForgetVolumeExamples();
    }
}

void VekVolumeControls::Clear()
{
    this->hotspotsButton = 0;
    for (Ptr<Slider>& slider : this->sliders)
    {
        slider = 0;
    }
}

//------------------------------------------------------------------------------
int VekVolumeControls::ChannelOf(const Element* sender) const
{
    for (int channel = 0; channel < 3; channel++)
    {
        // An emptied slot yields null, so without the first test an event with no sender would
        // match channel 0 after Clear.
        if (sender && (sender == this->sliders[channel].get_unsafe()))
        {
            return channel;
        }
    }
    return -1;
}

void VekVolumeControls::PlayExample(int channel) const
{
    Managers::VekAudioManager* audio = InterfaceAudio::Manager();
    if (audio && this->sliders[channel].isvalid())
    {
        audio->PlayVolumeExample(channel, this->sliders[channel]->GetValue());
    }
}

//------------------------------------------------------------------------------
bool VekVolumeControls::HandleEvent(const Event* event)
{
    const zString& name = event->GetEventName();
    if (name == "Hotspots")
    {
        // Changes only the copy being edited; the application learns of it in Apply.
        this->hotspots = this->hotspotsButton.isvalid() && this->hotspotsButton->IsChecked();
        return true;
    }
    if (name == "UI_SL_MOVED")
    {
        const int channel = this->ChannelOf(event->GetSender());
        if (channel >= 0)
        {
            this->PlayExample(channel);
        }
        // A sender that is none of the sliders counts as handled too; it just plays nothing.
        return true;
    }
    for (int channel = 0; channel < 3; channel++)
    {
        if ((name == Channels[channel].up) || (name == Channels[channel].down))
        {
            this->PlayExample(channel);
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void VekVolumeControls::Apply()
{
    Application::VekApp::Instance()->SetShowHotspots(this->hotspots);
    if (Managers::MouseCursorManager::HasInstance())
    {
        Managers::MouseCursorManager::Instance()->SetShowHotspots(this->hotspots);
    }
    // -1 marks a missing slider: {0.5, 0.7, -1} sets speech and effects and skips music, because
    // ApplyVolumes takes only values from 0 up.
    float volumes[3];
    for (int channel = 0; channel < 3; channel++)
    {
        // a control the window lacks keeps its channel as it is
        volumes[channel] = this->sliders[channel].isvalid() ? this->sliders[channel]->GetValue() : -1.0f;
    }
    ApplyVolumes(volumes);
    Application::VekApp::Instance()->SetSettingsSaved(true);
}

//------------------------------------------------------------------------------
//  Each channel restarts the sounds it holds at its new volume: they come
//  back in ApplyOrder, music, speech, effects.
//------------------------------------------------------------------------------
void VekVolumeControls::ApplyVolumes(const float volumes[3])
{
    Managers::VekAudioManager* audio = InterfaceAudio::Manager();
    if (!audio)
    {
        return;
    }
    for (int channel : ApplyOrder)
    {
        if (volumes[channel] >= 0.0f)
        {
            audio->ActivateSubsystemWithVolume(channel, volumes[channel]);
        }
    }
}

void VekVolumeControls::RestoreVolumes()
{
    Managers::VekAudioManager* audio = InterfaceAudio::Manager();
    if (!audio)
    {
        return;
    }
    for (int channel = 0; channel < 3; channel++)
    {
        audio->SetSubsystemVolume(channel, this->openedVolumes[channel]);
    }
}

void VekVolumeControls::StopExamples()
{
    // Needs no controls, so a window may call it after Clear.
    if (Managers::VekAudioManager* audio = InterfaceAudio::Manager())
    {
        audio->StopVolumeExamples();
    }
}
}
