#pragma once
//------------------------------------------------------------------------------
//  Application::PlayVideoHandler: a state that plays one movie and then
//  switches to its next state. Closing the window during the movie ends the
//  program ("Exit"). Leaving the state does not stop the movie.
//
//  A movie file that cannot be played (missing, or no movie the decoder
//  reads) is logged and skipped: the state moves on after its first frame,
//  so broken content costs the player an intro, not the program.
//------------------------------------------------------------------------------
#include "application/statehandler.h"

namespace Application
{
class PlayVideoHandler : public StateHandler
{
    FOUNDATION_DECLARE_CLASS(PlayVideoHandler);

public:
    PlayVideoHandler();

    // restarts the time and starts the movie; fatal without a file name
    void OnStateEnter(const zString& prevState) override;
    // the current state while the movie plays, then the next state; "Exit" once the
    // window is closed
    zString OnFrame() override;

    void SetNextState(const zString& s);
    const zString& GetNextState() const;
    void SetVideoFileName(const zString& name);
    const zString& GetVideoFileName() const;
    // scaled to the window (true) or native size centred (false, the default)
    void SetEnableScaling(bool b);
    bool GetEnableScaling() const;

    // true when the file exists and the movie decoder can read it
    static bool IsPlayableFile(const zString& fileName);

private:
    zString nextState;
    zString videoFileName;
    bool enableScaling;
};

//------------------------------------------------------------------------------
inline void PlayVideoHandler::SetNextState(const zString& s)
{
    this->nextState = s;
}

inline const zString& PlayVideoHandler::GetNextState() const
{
    return this->nextState;
}

inline void PlayVideoHandler::SetVideoFileName(const zString& name)
{
    this->videoFileName = name;
}

inline const zString& PlayVideoHandler::GetVideoFileName() const
{
    return this->videoFileName;
}

inline void PlayVideoHandler::SetEnableScaling(bool b)
{
    this->enableScaling = b;
}

inline bool PlayVideoHandler::GetEnableScaling() const
{
    return this->enableScaling;
}
}
