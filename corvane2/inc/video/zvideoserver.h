#pragma once
//------------------------------------------------------------------------------
//  zVideoServer: plays full-screen movies and drives the video players that
//  decode into textures. The abstract singleton; zDShowServer implements it
//  at "/sys/servers/video".
//
//  A movie plays between PlayFile and Stop (or its end, or the player's
//  Escape or Space); callers poll IsPlaying after each Trigger. Trigger runs
//  once per frame and gives every open player the time since the last frame.
//  Main thread only.
//------------------------------------------------------------------------------
#include "kernel/zroot.h"
#include "util/zarray.h"

class zVideoPlayer;

class zVideoServer : public zRoot
{
public:
    zVideoServer();
    // the server must be closed and idle
    ~zVideoServer() override;
    // the server; asserts that it exists
    static zVideoServer* Instance();
    // a video server exists
    static bool HasInstance() { return 0 != Singleton; }

    //--- virtual operations ---------------------------------------------------------
    virtual bool Open();
    virtual void Close();
    // starts a movie file; true when it plays
    virtual bool PlayFile(const char* filename);
    virtual void Stop();
    // once per frame; true while a movie plays
    virtual bool Trigger();
    // a new player for the video file name; owned by the server until DeleteVideoPlayer
    // (null here)
    virtual zVideoPlayer* NewVideoPlayer(const char* name);
    virtual void DeleteVideoPlayer(zVideoPlayer* player);

    //--- state ---------------------------------------------------------------------------
    bool IsOpen() const { return this->isOpen; }
    bool IsPlaying() const { return this->isPlaying; }
    // true: a movie fills the window; false: it keeps its own size, centred
    void SetEnableScaling(bool b) { this->enableScaling = b; }
    bool GetEnableScaling() const { return this->enableScaling; }
    int GetNumVideoPlayers() const { return this->players.Size(); }

protected:
    static zVideoServer* Singleton;

    zArray<zVideoPlayer*> players;  // each holds one reference, given back by DeleteVideoPlayer
    bool isOpen;
    bool isPlaying;
    bool enableScaling;
};
