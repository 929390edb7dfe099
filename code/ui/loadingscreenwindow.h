#pragma once
//------------------------------------------------------------------------------
//  UI::LoadingScreenWindow: the game's loading screen, the loader server's
//  progress window. Instead of a bar it shows a trail of footprints that
//  grows with the progress, and plays the chapter jingle ("kapiteljingle")
//  while it is open; the title music stops when it opens, other music plays
//  on.
//
//  The footprints are the direct child elements of the resource's root,
//  named "footprints", "footprints1", "footprints3", "footprints5" ... (one
//  name for each child of the root). They are hidden when the window opens;
//  after each step the first footprints × progress ÷ maximum show. A name
//  the resource lacks is skipped, logged once per opening, and the trail is
//  that much shorter.
//
//  The maximum starts as the application's loading steps of the level's
//  pre-scan, which go back to 59 for the next opening; the level loader
//  replaces it with its own count once it starts. Every step keeps the
//  program answering (the window's events are taken) and the sound playing,
//  but a frame is drawn only when the picture changes: the first step after
//  opening, and a step that shows a footprint more (or fewer). A whole frame
//  costs the software rasteriser more than most loading steps. Main thread
//  only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "ui/progressbarwindow.h"
#include "util/zarray.h"

namespace UI
{
class Element;

class LoadingScreenWindow : public ProgressBarWindow
{
    FOUNDATION_DECLARE_CLASS(LoadingScreenWindow);

public:
    LoadingScreenWindow();
    // closes an open window
    ~LoadingScreenWindow() override;

    // the progress window's opening, the music, the footprints hidden, the maximum
    void Open() override;
    // the progress window's closing, the jingle stopped, the footprints let go
    void Close() override;
    // one step: the sound and the window's events; a frame (the footprints the progress reached,
    // the scene without texts) when the footprints shown changed since the last one drawn;
    // true when a frame was drawn
    bool Render() override;

    //--- the game window's own slots ------------------------------------------------------
    virtual bool IsOpen() const;

    // the footprints found when the window opened, in trail order
    int GetNumFootprints() const;
    Element* GetFootprint(int i) const;
    // how many of count footprints show at progress of maximum
    static int FootprintsShown(int count, int progress, int maximum);
    // the name of the i-th footprint: "footprints", then "footprints" and 2i - 1
    static zString FootprintName(int i);

    static const char* const ResourceName;
    // the steps the window expects when no pre-scan counted them
    static constexpr int DefaultLoadingSteps = 59;

private:
    // shows the first n footprints and hides the others
    void ShowFootprints(int n);

    zArray<Ptr<Element>> footprints;
    // the footprints the last drawn frame showed; -1 when none was drawn since opening
    int drawnFootprints;
};
}
FOUNDATION_REGISTER_CLASS(UI::LoadingScreenWindow);
