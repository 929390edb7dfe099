#pragma once
//------------------------------------------------------------------------------
//  zCaptureServer: records rendered frames as numbered image files and takes
//  single screenshots, for making movies. A singleton at
//  "/sys/servers/capture".
//
//  Every capture and every screenshot gets a new numbered folder under the
//  base directory ("<base>/0001", "<base>/0002", ...; numbers that exist
//  already are skipped). Frames are "<folder>/00001.<ext>" onwards, a
//  screenshot is "<folder>/screenshot.png". A named screenshot is
//  "<base>/<name>.png", beside the numbered folders, replacing one of that
//  name. Paths go through the file server's assigns; the graphics server
//  writes the images.
//
//  While a capture runs, the time server advances by exactly the frame time
//  per frame, so the sequence plays back at a steady rate however slowly the
//  frames were made. The frames of a capture stay in the folder chosen when
//  it started, whatever happens to the base directory meanwhile.
//------------------------------------------------------------------------------
#include "kernel/zroot.h"
#include "util/zstring.h"

class zCaptureServer : public zRoot
{
public:
    // jpg frames, 0.04 s per frame (25 per second), base directory "temp:"
    zCaptureServer();
    // stops a running capture
    ~zCaptureServer() override;
    // the capture server, null while there is none
    static zCaptureServer* Instance();

    //--- capturing -------------------------------------------------------------
    // makes a new capture folder and locks the time step; false (idle, time unlocked) when
    // the folder cannot be made. Not while capturing.
    bool Start();
    // unlocks the time step; the files stay. Only while capturing.
    void Stop();
    void Toggle();
    bool IsCapturing() const;
    // once per presented frame: while capturing, writes the frame and returns whether the
    // graphics server saved it (the frame number advances either way); else true
    bool Trigger();
    // one PNG into a new capture folder; true only when the graphics server wrote it
    bool SaveScreenshot();
    // one PNG as "<base>/<name>.png" (the base made when missing); false, logged, for a name
    // that is no screenshot name or a file that was not written
    bool SaveNamedScreenshot(const zString& name);
    // a name that stays in the base directory: 1 to 64 letters, digits, "-" and "_" (no
    // folder separator, no "..", no assign's ":")
    static bool IsScreenshotName(const char* name);

    //--- settings ------------------------------------------------------------------
    void SetBaseDirectory(const zString& dir);
    const zString& GetBaseDirectory() const;
    void SetFrameTime(double seconds);
    double GetFrameTime() const;
    // a zTexture2 file-format code
    void SetCaptureFileFormat(int format);
    int GetCaptureFileFormat() const;

    //--- state ----------------------------------------------------------------------
    // the folder of the running (or last) capture; empty before the first
    const zString& GetCaptureFolder() const;
    // the number of the last frame written in the current capture
    int GetFrameIndex() const;

private:
    // the next free numbered folder, made with its parents; false when it cannot be made
    bool NewCaptureFolder(zString& folder);
    // the PNG of the current frame; false, logged, when the graphics server did not write it
    static bool WriteScreenshot(const zString& fileName);

    static zCaptureServer* Singleton;

    int fileFormat;
    bool isCapturing;
    double frameTime;
    zString baseDirectory;
    int folderIndex;     // number of the last folder chosen
    int frameIndex;      // number of the last frame of the current capture
    zString captureFolder;
};

//------------------------------------------------------------------------------
inline zCaptureServer* zCaptureServer::Instance()
{
    return Singleton;
}

inline bool zCaptureServer::IsCapturing() const
{
    return this->isCapturing;
}

inline void zCaptureServer::SetBaseDirectory(const zString& dir)
{
    this->baseDirectory = dir;
}

inline const zString& zCaptureServer::GetBaseDirectory() const
{
    return this->baseDirectory;
}

inline void zCaptureServer::SetFrameTime(double seconds)
{
    this->frameTime = seconds;
}

inline double zCaptureServer::GetFrameTime() const
{
    return this->frameTime;
}

inline void zCaptureServer::SetCaptureFileFormat(int format)
{
    this->fileFormat = format;
}

inline int zCaptureServer::GetCaptureFileFormat() const
{
    return this->fileFormat;
}

inline const zString& zCaptureServer::GetCaptureFolder() const
{
    return this->captureFolder;
}

inline int zCaptureServer::GetFrameIndex() const
{
    return this->frameIndex;
}
