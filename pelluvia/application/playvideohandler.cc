/*
 * Plays one movie as an application state and then hands over to the next state. Entering tests
 * the file and starts it on the video server; the frames advance the video until playback stops,
 * then return nextState. A missing or unplayable file is logged and not started, so the state
 * moves on as soon as a frame finds the video server idle. When the graphics server's Trigger
 * returns false, the result is "Exit" instead.
 */
#include "application/playvideohandler.h"

#include <string>

#include "application/app.h"
#include "file/zfileserver2.h"
#include "gfx2/zgfxserver2.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "managers/timemanager.h"
#include "platform/video/movie.h"
#include "video/zvideoserver.h"

FOUNDATION_IMPLEMENT_CLASS(Application::PlayVideoHandler, "Application::PlayVideoHandler", Application::StateHandler);

namespace Application
{
PlayVideoHandler::PlayVideoHandler() :
    enableScaling(false)
{
}

//------------------------------------------------------------------------------
//  The engine's video server treats a file it cannot render as fatal; for the
//  application a broken intro is content to skip, so the file is tried first.
//------------------------------------------------------------------------------
bool PlayVideoHandler::IsPlayableFile(const zString& fileName)
{
    zFileServer2* fileServer = zFileServer2::Instance();
    if (!fileServer->FileExists(fileName))
    {
        LogPrintf("PlayVideoHandler: the movie '%s' does not exist, skipped\n", fileName.Get());
        return false;
    }
    std::string reason;
    // This is a trial open on the path from ManglePath: the result is tested and not kept, and
    // PlayFile later gets the file name again.
    if (!platform::video::Movie::Open(fileServer->ManglePath(fileName).Get(), reason))
    {
        LogPrintf("PlayVideoHandler: the movie '%s' cannot be played (%s), skipped\n", fileName.Get(),
                  reason.c_str());
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
void PlayVideoHandler::OnStateEnter(const zString& prevState)
{
    Managers::TimeManager::Instance()->Reset();
    Managers::TimeManager::Instance()->Update();
    StateHandler::OnStateEnter(prevState);
    z_assert(!this->videoFileName.IsEmpty());

    zVideoServer* videoServer = zVideoServer::Instance();
    // Scaling is set before PlayFile, so the movie starts with this state's choice.
    videoServer->SetEnableScaling(this->enableScaling);
    if (IsPlayableFile(this->videoFileName))
    {
        videoServer->PlayFile(this->videoFileName.Get());
    }
}

//------------------------------------------------------------------------------
zString PlayVideoHandler::OnFrame()
{
    // Staying in the current state is the default; only the two branches below replace it.
    zString result = App::Instance()->GetCurrentState();
    Managers::TimeManager::Instance()->Update();

    Input2::InputServer* inputServer = Input2::InputServer::Instance();
    inputServer->BeginFrame();
    if (zGfxServer2::Instance()->Trigger())
    {
        inputServer->Trigger();
        zVideoServer* videoServer = zVideoServer::Instance();
        videoServer->Trigger();
        // Playback is checked after Trigger, so a movie that ends during this frame's update
        // leaves in the same frame.
        if (!videoServer->IsPlaying())
        {
            result = this->nextState;
        }
    }
    else
    {
        result = "Exit";
    }
    // ended in both cases: the transition that follows resets the input outside a frame
    inputServer->EndFrame();

    zKernelServer::Instance()->Trigger();
    return result;
}
}
