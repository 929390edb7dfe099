#pragma once
//------------------------------------------------------------------------------
//  Application::VekCreditsScreenState: a menu screen of the credits as a
//  window, "Ok" (with its "OK Button" sound) to its OK state, Escape to its
//  cancel state. The game's state table shows the credits movie instead
//  ("CreditsScreen"); this state is there for content that wants a window.
//  Main thread only.
//------------------------------------------------------------------------------
#include "application/vekokcancelstate.h"

namespace Application
{
class VekCreditsScreenState : public VekOkCancelState
{
    FOUNDATION_DECLARE_CLASS(VekCreditsScreenState);

public:
    VekCreditsScreenState();

    // "Ok"; other events are ignored; fatal for null
    void OnEvent(UI::Event* event) override;
};
}
FOUNDATION_REGISTER_CLASS(Application::VekCreditsScreenState);
