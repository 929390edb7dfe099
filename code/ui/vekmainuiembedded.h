#pragma once
//------------------------------------------------------------------------------
//  UI::VekMainUIEmbedded: the thin window over the whole screen while the
//  game runs. It catches no clicks itself (only its children count for the
//  hit test), carries the element that follows the mouse with an item held
//  for combining, and opens the inventory bar when the mouse touches the
//  strip "inventory_opener"; five seconds (system time) after the mouse has
//  left the bar's frame "Frame1" the bar closes again, unless a combination
//  is in progress, in which case it closes in the first frame after it.
//
//  The opener does not open the bar while a dialog was active in the
//  previous frame, while the journal, the quest log or a talk is up, or
//  while a cut-scene plays, but it arms the close all the same. Leaving the
//  frame while the examine window is open starts no close. While the
//  in-game menu is open nothing happens.
//
//  Its resource "gui/main" must hold "inventory_opener", "Frame1" and
//  "PickedItem" (a label): a resource without them is broken content and
//  stops the program at opening. A singleton, made by the game state at
//  every entry. Main thread only.
//------------------------------------------------------------------------------
#include "mathlib/rectangle.h"
#include "ui/window.h"

namespace UI
{
class VekMainUIEmbedded : public Window
{
    FOUNDATION_DECLARE_CLASS(VekMainUIEmbedded);

public:
    // fatal when one exists already
    VekMainUIEmbedded();
    // closes an open window
    ~VekMainUIEmbedded() override;
    // fatal when none exists
    static VekMainUIEmbedded* Instance();
    static bool HasInstance();

    // fatal when open; opens and takes its elements (Setup)
    void Open() override;
    void Close() override;
    // the opener, the close timer, then the elements' frame; nothing while the in-game menu is open
    void OnFrame() override;

    //--- the window's own slots, after the window's ----------------------------------------
    virtual bool IsOpen() const;
    // only while open: the rectangles of the opener (then hidden) and of the frame, and the
    // item label handed to the mouse cursor manager
    virtual void Setup();

    const rectangle& GetOpenerRect() const;
    const rectangle& GetFrameRect() const;
    // system time at which the mouse left the frame; 0 while no close is pending
    double GetCloseTime() const;
    bool IsHoverOpened() const;
    // the inventory bar a journal notice held open is let go while the player uses it: the
    // mouse on the bar (not the band above its slots) keeps it as if the mouse had opened it (it closes once the mouse has
    // left), an item held at the cursor closes it after the combination; false when nothing
    // keeps it (the caller closes it) or this window is not open
    bool TakeOverNoticedBar();

    // seconds between leaving the frame and the bar's close
    static const double CloseDelay;

private:
    static VekMainUIEmbedded* Singleton;

    // the child of the canvas of that name; a missing one is broken content
    Element* RequireElement(const char* name) const;

    rectangle openerRect;
    rectangle frameRect;
    double closeTime;
    bool hoverOpened;
    bool dialogWasActive;
};

//------------------------------------------------------------------------------
inline const rectangle& VekMainUIEmbedded::GetOpenerRect() const
{
    return this->openerRect;
}

inline const rectangle& VekMainUIEmbedded::GetFrameRect() const
{
    return this->frameRect;
}

inline double VekMainUIEmbedded::GetCloseTime() const
{
    return this->closeTime;
}

inline bool VekMainUIEmbedded::IsHoverOpened() const
{
    return this->hoverOpened;
}
}
FOUNDATION_REGISTER_CLASS(UI::VekMainUIEmbedded);
