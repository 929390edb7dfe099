#pragma once
//------------------------------------------------------------------------------
//  Actions::StartIntroMovie: switches the application to the intro movie
//  state after the current frame; an application without that state logs
//  it and goes on. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class StartIntroMovie : public VekAction
{
    FOUNDATION_DECLARE_CLASS(StartIntroMovie);
    MESSAGE_DECLARE_ID;

public:
    // requests the state "IntroMovieVozedidov" when the application has it
    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::StartIntroMovie);
