#pragma once
//------------------------------------------------------------------------------
//  zDShowServer: the video server at "/sys/servers/video" (script class
//  "zdshowserver"). Plays AVI and MPEG movies full screen through the
//  platform's movie decoder and movie screen.
//
//  While a movie plays the graphics server is in dialog-box mode and the
//  movie screen owns the window. Trigger advances the movie by the time
//  server's clock; the movie ends at its last frame or when the player
//  presses Escape or Space (never with the key that started it: the input
//  of PlayFile's frame is skipped).
//
//  A movie's sound plays on the machine's output device at the audio server's
//  master volume of the category "Music" (the audio server must exist for a
//  movie with sound), in step with the movie's clock; without a device the
//  movie plays silently.
//------------------------------------------------------------------------------
#include <cstdint>
#include <memory>

#include "kernel/zref.h"
#include "video/zvideoserver.h"

class zEnv;
class zInputServer;

namespace platform::video
{
class Movie;
class MovieScreen;
}

class zDShowServer : public zVideoServer
{
public:
    // engine key codes that end a movie
    enum
    {
        KeyEscape = 12,
        KeySpace = 13,
    };

    // where a movie shows in the window's client area, in pixels
    struct VideoRect
    {
        int x, y, width, height;
    };

    zDShowServer();
    // closes an open server
    ~zDShowServer() override;

    //--- zVideoServer -------------------------------------------------------------------
    bool Open() override;
    // deletes the players, stops the movie
    void Close() override;
    // stops a playing movie first; a file the decoder cannot open is fatal
    bool PlayFile(const char* filename) override;
    void Stop() override;
    bool Trigger() override;
    zVideoPlayer* NewVideoPlayer(const char* name) override;
    void DeleteVideoPlayer(zVideoPlayer* player) override;

    //--- the playing movie (tools and tests) ------------------------------------------------
    // the movie's own size; 0 while none plays
    int GetMovieWidth() const;
    int GetMovieHeight() const;
    // seconds the movie has played
    double GetMovieTime() const { return this->movieTime; }
    // the movie's newest picture (B, G, R, A, GetMovieWidth x GetMovieHeight), owned by the
    // decoder and valid until the next Trigger; null while none plays
    const uint8_t* GetMoviePicture() const;
    const VideoRect& GetVideoRect() const { return this->videoRect; }
    // the playing movie's sound reaches an output
    bool HasMovieSound() const;
    // sound frames handed to the output so far, and the largest sample value among them
    int64_t GetMovieSoundFrames() const;
    int GetMovieSoundPeak() const;
    // the screen the movie shows on; null while none plays or without a window
    platform::video::MovieScreen* GetMovieScreen() const { return this->screen.get(); }

    // the movie's place in a client rectangle: the whole rectangle when scaling, else the
    // movie's own size centred (integer halves)
    static VideoRect ComputeVideoRect(int left, int top, int right, int bottom, int videoWidth, int videoHeight,
                                      bool scaling);

private:
    // clears the screen through the graphics server when it can begin a frame
    void BlankScreen();
    // true when this frame's input has Escape or Space going down
    bool StopKeyPressed();
    // starts the movie's sound, when it has any, at the music volume
    void StartMovieSound(const char* path);

    zAutoRef<zEnv> refHwnd;                           // "/sys/env/hwnd"
    zAutoRef<zInputServer> refInputServer;            // "/sys/servers/input"
    std::unique_ptr<platform::video::Movie> movie;    // while a movie plays
    std::unique_ptr<platform::video::MovieScreen> screen;  // while a movie plays on a window
    VideoRect videoRect;
    bool skipInputOnce;
    double lastTime;
    bool lastTimeSet;
    double movieTime;
};
