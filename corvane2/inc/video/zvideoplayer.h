#pragma once
//------------------------------------------------------------------------------
//  zVideoPlayer: the abstract player that decodes a video file into a
//  texture, frame by frame, paced by the video server's clock.
//
//  Players are made and deleted by the video server (NewVideoPlayer,
//  DeleteVideoPlayer), which calls Rewind and Trigger on every open player
//  once per frame. Main thread only.
//------------------------------------------------------------------------------
#include "kernel/zroot.h"
#include "util/zstring.h"

class zTexture2;

class zVideoPlayer : public zRoot
{
public:
    zVideoPlayer();
    // the player must be closed
    ~zVideoPlayer() override;

    //--- virtual operations ---------------------------------------------------------
    virtual bool Open();
    virtual void Close();
    // back to the first frame
    virtual void Rewind();
    virtual void DecodeNextFrame();
    // seconds since the last frame
    virtual void Trigger(double deltaTime);
    // the picture's size in pixels and its frame rate (0 until a stream is open)
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual float GetFps() const;
    // 0 when the stream does not tell
    virtual int GetNumFrames() const;

    //--- set-up ------------------------------------------------------------------------
    bool IsOpen() const { return this->isOpen; }
    // stores the file server's native path of name
    void SetFilename(const char* name);
    const char* GetFilename() const { return this->filename.Get(); }
    // not owned: the texture must outlive every update (the texture deletes its player)
    void SetTexture(zTexture2* tex) { this->texturePtr = tex; }
    zTexture2* GetTexture() const { return this->texturePtr; }
    void SetUpdateTexture(bool b) { this->updateTexture = b; }
    bool GetUpdateTexture() const { return this->updateTexture; }
    // 1: start again at the end; any other value: stop at the end
    void SetLoopType(int t) { this->loopType = t; }
    int GetLoopType() const { return this->loopType; }

protected:
    bool isOpen;
    zString filename;       // native path
    zTexture2* texturePtr;  // not owned, null until set
    int width;
    int height;
    float fps;
    int numFrames;
    bool updateTexture;
    int loopType;
};
