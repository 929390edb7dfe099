/*
 * Plays one movie at a time in the program's window and also drives a list of separate video
 * players. PlayFile() blanks the screen, enters dialog box mode, opens the movie and sets up its
 * picture and sound. Trigger() must then be called regularly: it measures the time since its last
 * call, advances players and movie by it, shows the picture, and ends the movie when it is
 * finished or a stop key is pressed. Stop() releases the movie and leaves the dialog box mode.
 */
#include "video/zdshowserver.h"

#include "audio3/zaudioserver3.h"
#include "file/zfileserver2.h"
#include "gfx2/zgfxserver2.h"
#include "input/zinputevent.h"
#include "input/zinputserver.h"
#include "kernel/zassert.h"
#include "kernel/zenv.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "platform/audio/soundqueue.h"
#include "platform/video/movie.h"
#include "platform/video/moviescreen.h"
#include "platform/window/window.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"
#include "video/zvideoplayer.h"

#include <string>

z_implement_class(zdshowserver, zDShowServer, "zvideoserver", nullptr)

//------------------------------------------------------------------------------
zDShowServer::zDShowServer() :
    refHwnd("/sys/env/hwnd"),
    refInputServer("/sys/servers/input"),
    videoRect{0, 0, 0, 0},
    skipInputOnce(false),
    lastTime(0.0),
    lastTimeSet(false),
    movieTime(0.0)
{
}

zDShowServer::~zDShowServer()
{
    // Close() asserts an open server, so one already closed must not reach it.
    if (this->IsOpen())
    {
        this->Close();
    }
}

//------------------------------------------------------------------------------
bool zDShowServer::Open()
{
    z_assert(!this->IsOpen());
    z_assert(!this->movie);
    return zVideoServer::Open();
}

void zDShowServer::Close()
{
    z_assert(this->IsOpen());
    // DeleteVideoPlayer() erases the player from the list, so index 0 names the next one on each
    // pass and the loop ends with an empty list.
    while (this->players.Size() > 0)
    {
        this->DeleteVideoPlayer(this->players[0]);
    }
    if (this->IsPlaying())
    {
        this->Stop();
    }
    zVideoServer::Close();
}

//------------------------------------------------------------------------------
zDShowServer::VideoRect zDShowServer::ComputeVideoRect(int left, int top, int right, int bottom, int videoWidth,
                                                       int videoHeight, bool scaling)
{
    // Scaling fills the whole area without keeping the movie's proportions. Otherwise the movie is
    // centred at its own size: 640x480 in a 1024x768 area gets x = (1024 - 640) / 2 = 192 and y =
    // (768 - 480) / 2 = 144. A movie larger than the area gets a negative x or y and hangs over on
    // both sides.
    if (scaling)
    {
        return VideoRect{0, 0, right, bottom};
    }
    return VideoRect{(left + right - videoWidth) / 2, (top + bottom - videoHeight) / 2, videoWidth, videoHeight};
}

void zDShowServer::BlankScreen()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    if (gfx->BeginFrame())
    {
        if (gfx->BeginScene())
        {
            gfx->Clear(zGfxServer2::ColorBuffer | zGfxServer2::DepthBuffer | zGfxServer2::StencilBuffer, 0.0f, 0.0f,
                       0.0f, 0.0f, 1.0f, 0);
            gfx->EndScene();
        }
        gfx->PresentScene();
        gfx->EndFrame();
    }
}

bool zDShowServer::PlayFile(const char* filename)
{
    z_assert(filename);
    if (this->IsPlaying())
    {
        this->Stop();
    }
    z_assert(!this->movie);
    z_assert(!this->screen);

    // Blanked on both sides of the mode switch, so that a black frame is presented in the old mode
    // and in the new one.
    this->BlankScreen();
    zGfxServer2::Instance()->EnterDialogBoxMode();
    this->BlankScreen();

    const zString path = zFileServer2::Instance()->ManglePath(filename);
    std::string reason;
    this->movie = platform::video::Movie::Open(path.Get(), reason);
    if (!this->movie)
    {
        LogPrintf("zDShowServer::PlayFile(): '%s': %s\n", path.Get(), reason.c_str());
        FatalError("zDShowServer::PlayFile(): could not render file '%s'", path.Get());
    }

    // the window's client area; without a window the movie plays unseen
    int clientWidth = 0;
    int clientHeight = 0;
    zEnv* hwnd = this->refHwnd.get();
    uint64_t handle = hwnd->HasHandle() ? hwnd->GetHandle() : 0;
    platform::Window* window = platform::HandleToWindow(handle);
    // If the size query fails, the size is set back to 0, whatever the call left in the variables.
    if (window && !platform::GetClientSize(window, clientWidth, clientHeight))
    {
        clientWidth = 0;
        clientHeight = 0;
    }
    this->videoRect = ComputeVideoRect(0, 0, clientWidth, clientHeight, this->movie->GetWidth(),
                                       this->movie->GetHeight(), this->GetEnableScaling());
    if (window)
    {
        this->screen = platform::video::MovieScreen::Create(handle);
    }

    this->StartMovieSound(path.Get());
    this->movieTime = 0.0;
    // Makes the first Trigger() ignore the stop keys, so a key press still among the input events
    // when the movie starts doesn't end it at once.
    this->skipInputOnce = true;
    return zVideoServer::PlayFile(filename);
}

void zDShowServer::StartMovieSound(const char* path)
{
    // Sound is optional: without an audio track, without a device or after a failed start the
    // movie plays on silently. The path serves just for the log.
    if (!this->movie->HasAudio())
    {
        return;
    }
    // Read once at the start; a later change of the music volume isn't passed on from here.
    const int volume =
        zAudioServer3::ToDirectSoundVolume(zAudioServer3::Instance()->GetMasterVolume(zAudioServer3::Music));
    std::unique_ptr<platform::SoundQueue> output = platform::SoundQueue::OpenDevice();
    if (!output)
    {
        LogPrintf("zDShowServer::PlayFile(): no sound device, '%s' plays silently\n", path);
        return;
    }
    std::string reason;
    if (!this->movie->StartSound(std::move(output), volume, reason))
    {
        LogPrintf("zDShowServer::PlayFile(): '%s' plays silently: %s\n", path, reason.c_str());
    }
}

void zDShowServer::Stop()
{
    z_assert(this->IsPlaying());
    zGfxServer2::Instance()->LeaveDialogBoxMode();
    // Screen and movie go before the window is restored. The window is looked up again and may be
    // missing, in which case there is nothing to restore.
    this->screen.reset();
    this->movie.reset();
    zEnv* hwnd = this->refHwnd.check();
    platform::Window* window = (hwnd && hwnd->HasHandle()) ? platform::HandleToWindow(hwnd->GetHandle()) : nullptr;
    if (window)
    {
        platform::RestoreWindow(window);
    }
    zVideoServer::Stop();
}

//------------------------------------------------------------------------------
bool zDShowServer::Trigger()
{
    z_assert(this->IsOpen());
    const double t = zTimeServer::Instance()->GetTime();
    // The first call has no earlier time to measure from, so it starts with a step of 0.
    if (!this->lastTimeSet)
    {
        this->lastTime = t;
        this->lastTimeSet = true;
    }
    // Setting lastTime to t makes this step 0 instead of negative: after 12.0 a clock at 0.5
    // rewinds the open players and adds nothing. The movie isn't rewound and goes on from its
    // movieTime.
    if (this->lastTime > t)
    {
        // the clock was reset: the players start again
        this->lastTime = t;
        for (int i = 0; i < this->players.Size(); i++)
        {
            if (this->players[i]->IsOpen())
            {
                this->players[i]->Rewind();
            }
        }
    }
    const double dt = t - this->lastTime;
    this->lastTime = t;
    for (int i = 0; i < this->players.Size(); i++)
    {
        if (this->players[i]->IsOpen())
        {
            this->players[i]->Trigger(dt);
        }
    }

    if (!this->IsPlaying())
    {
        return false;
    }
    z_assert(this->movie);
    this->movieTime += dt;
    // Without a screen the movie still advances, so it reaches its end and is stopped as usual.
    if (this->movie->AdvanceTo(this->movieTime) && this->screen)
    {
        const VideoRect& r = this->videoRect;
        this->screen->Show(this->movie->GetPicture(), this->movie->GetWidth(), this->movie->GetHeight(), r.x, r.y,
                           r.width, r.height);
    }
    // Checked after the picture is shown, so that the last one still appears. Returning here also
    // keeps Stop() from being called a second time for a key.
    if (this->movie->IsFinished())
    {
        this->Stop();
        return false;
    }
    if (this->skipInputOnce)
    {
        this->skipInputOnce = false;
        return true;
    }
    if (this->StopKeyPressed())
    {
        this->Stop();
        return false;
    }
    return true;
}

bool zDShowServer::StopKeyPressed()
{
    // Without an input server no key can end the movie, which then runs to its end.
    zInputServer* is = this->refInputServer.check();
    if (!is)
    {
        return false;
    }
    for (zInputEvent* e = is->FirstEvent(); e; e = is->NextEvent(e))
    {
        if (zInputEvent::KeyDown == e->GetType() && (KeyEscape == e->GetIndex() || KeySpace == e->GetIndex()))
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
zVideoPlayer* zDShowServer::NewVideoPlayer(const char* name)
{
    // The name serves as resource name and as file name. The player isn't opened here, and
    // Trigger() passes over it until someone does so.
    zRoot* obj = zResourceServer::Instance()->NewResource("zoggtheoraplayer", name, zResource::Other);
    zVideoPlayer* player = static_cast<zVideoPlayer*>(obj);
    player->SetFilename(name);
    this->players.Append(player);
    return player;
}

void zDShowServer::DeleteVideoPlayer(zVideoPlayer* player)
{
    z_assert(player);
    // Taken off the list before the release, so that Trigger() can't meet a released player. One
    // that isn't on the list is still closed and released.
    for (int i = 0; i < this->players.Size(); i++)
    {
        if (this->players[i] == player)
        {
            this->players.Erase(i);
            break;
        }
    }
    if (player->IsOpen())
    {
        player->Close();
    }
    player->Release();
}

//------------------------------------------------------------------------------
int zDShowServer::GetMovieWidth() const
{
    return this->movie ? this->movie->GetWidth() : 0;
}

int zDShowServer::GetMovieHeight() const
{
    return this->movie ? this->movie->GetHeight() : 0;
}

const uint8_t* zDShowServer::GetMoviePicture() const
{
    // The picture belongs to the movie, so the pointer must not be used after Stop() has released
    // it.
    return this->movie ? this->movie->GetPicture() : nullptr;
}

bool zDShowServer::HasMovieSound() const
{
    return this->movie && this->movie->HasSoundOutput();
}

int64_t zDShowServer::GetMovieSoundFrames() const
{
    return this->movie ? this->movie->GetSoundFramesQueued() : 0;
}

int zDShowServer::GetMovieSoundPeak() const
{
    return this->movie ? this->movie->GetSoundPeak() : 0;
}
