#pragma once
//------------------------------------------------------------------------------
//  Application::VekOkCancelState: the base of the game's menu screens that
//  have one way forward and one way back. The window's "Ok" event requests
//  the OK state, "Cancel" the cancel state; Escape is the cancel button too
//  (with its "Back Button" sound), or, while a question is asking (see
//  UI::QuestionWindow), that question's Cancel. Main thread only.
//------------------------------------------------------------------------------
#include "application/guistatehandler.h"

namespace Application
{
class VekOkCancelState : public GuiStateHandler
{
    FOUNDATION_DECLARE_CLASS(VekOkCancelState);

public:
    VekOkCancelState();

    // the menu frame; Escape pressed in it returns the cancel state, or answers an open
    // question as Cancel
    zString OnFrame() override;
    // "Ok" and "Cancel"; fatal for null
    void OnEvent(UI::Event* event) override;

    void SetOkState(const zString& s);
    const zString& GetOkState() const;
    void SetCancelState(const zString& s);
    const zString& GetCancelState() const;

    // the framework keyboard's Escape went down in this input frame
    static bool EscapePressed();

private:
    zString okState;
    zString cancelState;
};

//------------------------------------------------------------------------------
inline void VekOkCancelState::SetOkState(const zString& s)
{
    this->okState = s;
}

inline const zString& VekOkCancelState::GetOkState() const
{
    return this->okState;
}

inline void VekOkCancelState::SetCancelState(const zString& s)
{
    this->cancelState = s;
}

inline const zString& VekOkCancelState::GetCancelState() const
{
    return this->cancelState;
}
}
FOUNDATION_REGISTER_CLASS(Application::VekOkCancelState);
