#pragma once
//------------------------------------------------------------------------------
//  UI::VekVolumeControls: what the two options screens share, the options
//  of the main menu and the in-game options: the check button "hotspots"
//  and the sliders "musicSlider", "effectSlider" and "speechSlider", direct
//  children of the window's root, each required.
//
//  On opening the button shows the application's hotspot setting and each
//  slider its channel's volume (music 2, effects 1, speech 0). While the
//  player drags or steps a slider the channel plays its example sound at
//  the slider's value; "Ok" applies the hotspot flag and the volumes (music,
//  speech, effects, in that order); "Cancel" puts back the volumes the
//  dragging changed, so that what was not confirmed is neither heard nor
//  saved at exit. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "util/zstring.h"

namespace UI
{
class CheckButton;
class Element;
class Event;
class Slider;

class VekVolumeControls
{
public:
    VekVolumeControls();
    ~VekVolumeControls();

    // finds the controls below the root (fatal without one: "this->hotspots",
    // "this->musicSlider", ...), shows the settings, remembers the volumes and lets the
    // audio manager's example sounds go
    void Open(Element* root);
    // lets the controls go
    void Clear();

    // "Hotspots", the volume steps ("MusicUp" ... "EffectsDown") and "UI_SL_MOVED" of one of
    // the sliders: true when the event was one of these
    bool HandleEvent(const Event* event);
    // the application's and the mouse cursor's hotspot setting, then the three volumes
    void Apply();
    // the volumes (by channel: 0 speech, 1 effects, 2 music) to the audio manager in ApplyOrder;
    // each channel's held sounds start anew at their new volume
    static void ApplyVolumes(const float volumes[3]);
    // the volumes as they were when the controls opened, without an example
    void RestoreVolumes();
    // stops and lets go of the example sounds
    static void StopExamples();

    // the hotspot setting being edited
    bool GetHotspots() const;
    CheckButton* GetHotspotsButton() const;
    // by channel: 0 speech, 1 effects, 2 music
    Slider* GetSlider(int channel) const;

    // the channels in the order Apply sets them
    static const int ApplyOrder[3];

private:
    // the slider's channel, -1 for another element
    int ChannelOf(const Element* sender) const;
    void PlayExample(int channel) const;

    bool hotspots;
    Ptr<CheckButton> hotspotsButton;
    Ptr<Slider> sliders[3];
    float openedVolumes[3];
};

//------------------------------------------------------------------------------
inline bool VekVolumeControls::GetHotspots() const
{
    return this->hotspots;
}

inline CheckButton* VekVolumeControls::GetHotspotsButton() const
{
    return this->hotspotsButton.get_unsafe();
}
}
