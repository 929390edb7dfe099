#pragma once
//------------------------------------------------------------------------------
//  UI::VekWindow: what the game's small modal windows share over the
//  framework window: they open modal (alone getting the UI's input), answer
//  IsOpen through a virtual slot of their own, and close in their second
//  frame after an answer (Dismiss), not inside the answer's event, so the
//  button that sent the event is never destroyed under its own handling.
//
//  Interface sounds (category 7, no delay, no position) go through
//  PlayInterfaceSound, which stays silent without the audio manager.
//  Main thread only.
//------------------------------------------------------------------------------
#include "ui/window.h"

namespace UI
{
class VekWindow : public Window
{
public:
    VekWindow();
    // closes an open window
    ~VekWindow() override;

    // an open window is closed at once first; then opened modal, no close pending
    void Open() override;
    // closes the window once a Dismiss without "immediately" has let one more frame pass
    void OnFrame() override;

    //--- the game window's own slots, after the window's --------------------------------
    virtual bool IsOpen() const;
    // immediately: closes an open window now; otherwise it closes in its second frame
    virtual void Dismiss(bool immediately);

    bool IsClosePending() const;

    // the interface sounds' category
    static const int InterfaceSoundCategory = 7;
    // plays an interface cue through the game's audio manager, when there is one
    static void PlayInterfaceSound(const char* cue);

private:
    bool closePending;
    int frameCountdown;
    int lastFrameId;   // the main-loop pass whose run counted last
};

//------------------------------------------------------------------------------
inline bool VekWindow::IsClosePending() const
{
    return this->closePending;
}
}
