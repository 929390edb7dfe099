/*
 * Saves screenshots, singly or as a numbered sequence of frames. Start() makes a fresh folder and
 * locks the time step, each Trigger() then writes one frame, and Stop() ends the sequence. Single
 * shots work independently of a running sequence and leave its folder and frame count alone. Both
 * kinds of numbered folder draw on the same counter, so they never share one.
 */
#include "misc/zcaptureserver.h"

#include <string.h>

#include "file/zfileserver2.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"

void zcaptureserver_initcmds(zClass* cl);
z_implement_class(zcaptureserver, zCaptureServer, "zroot", zcaptureserver_initcmds)

zCaptureServer* zCaptureServer::Singleton = nullptr;

// The frame time of 0.04 seconds amounts to 25 frames per second of captured time.
zCaptureServer::zCaptureServer() :
    fileFormat(zTexture2::JPG),
    isCapturing(false),
    frameTime(0.04),
    baseDirectory("temp:"),
    folderIndex(0),
    frameIndex(0)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

zCaptureServer::~zCaptureServer()
{
    // Stopping here resets the time step, which would otherwise stay locked after the server is
    // gone.
    if (this->IsCapturing())
    {
        this->Stop();
    }
    Singleton = nullptr;
}

//------------------------------------------------------------------------------
bool zCaptureServer::NewCaptureFolder(zString& folder)
{
    zFileServer2* fs = zFileServer2::Instance();
    do
    {
        // Counting up first makes 0001 the first folder. Folders left by earlier runs are skipped:
        // with 0001 and 0002 present, the first call gives "temp:/0003".
        this->folderIndex++;
        folder.Format("%s/%04d", this->baseDirectory.Get(), this->folderIndex);
    } while (fs->DirectoryExists(folder));
    if (!fs->MakePath(folder))
    {
        LogPrintf("zCaptureServer: cannot create the capture folder '%s'.\n", folder.Get());
        return false;
    }
    return true;
}

bool zCaptureServer::Start()
{
    z_assert(!this->IsCapturing());
    // A local name is used because NewCaptureFolder() fills it in even when it fails;
    // captureFolder changes only on success.
    zString folder;
    if (!this->NewCaptureFolder(folder))
    {
        return false;
    }
    this->captureFolder = folder;
    // With a fixed step, time advances evenly from frame to frame however long saving an image
    // takes.
    zTimeServer::Instance()->LockDeltaT(this->frameTime);
    this->isCapturing = true;
    this->frameIndex = 0;
    return true;
}

void zCaptureServer::Stop()
{
    z_assert(this->IsCapturing());
    zTimeServer::Instance()->LockDeltaT(0.0);
    this->isCapturing = false;
}

void zCaptureServer::Toggle()
{
    if (this->IsCapturing())
    {
        this->Stop();
    }
    else
    {
        this->Start();
    }
}

bool zCaptureServer::Trigger()
{
    if (!this->IsCapturing())
    {
        // Having nothing to capture counts as success, so this can be called each frame regardless
        // of state.
        return true;
    }
    // The first frame is 00001. The number is used up even if saving fails, which leaves a gap
    // rather than shifting later frames.
    this->frameIndex++;
    zString fileName;
    fileName.Format("%s/%05d.%s", this->captureFolder.Get(), this->frameIndex,
                    zTexture2::FileFormatToString(this->fileFormat));
    zGfxServer2* gfx = zGfxServer2::Instance();
    if (!gfx)
    {
        return false;
    }
    return gfx->SaveScreenshot(fileName.Get(), this->fileFormat);
}

bool zCaptureServer::SaveScreenshot()
{
    // Each shot gets a numbered folder of its own, so the fixed file name never collides with an
    // earlier shot.
    zString folder;
    if (!this->NewCaptureFolder(folder))
    {
        return false;
    }
    zString fileName;
    fileName.Format("%s/screenshot.png", folder.Get());
    return WriteScreenshot(fileName);
}

//------------------------------------------------------------------------------
//  The name comes from outside (a play-through's script): only a plain word
//  can neither leave the base directory nor name an assign.
//------------------------------------------------------------------------------
bool zCaptureServer::IsScreenshotName(const char* name)
{
    if (!name)
    {
        return false;
    }
    const size_t length = strlen(name);
    // Names have 1 to 64 characters. "run-01_a" passes; "a/b", "temp:x" and "a.png" fail, the last
    // because the dot is refused and the caller adds the extension.
    if ((length == 0) || (length > 64))
    {
        return false;
    }
    for (size_t i = 0; i < length; i++)
    {
        const char c = name[i];
        const bool plain = ((c >= 'a') && (c <= 'z')) || ((c >= 'A') && (c <= 'Z')) || ((c >= '0') && (c <= '9')) ||
                           (c == '-') || (c == '_');
        if (!plain)
        {
            return false;
        }
    }
    return true;
}

bool zCaptureServer::SaveNamedScreenshot(const zString& name)
{
    if (!IsScreenshotName(name.Get()))
    {
        LogPrintf("zCaptureServer: '%s' is no screenshot name (letters, digits, '-' and '_').\n", name.Get());
        return false;
    }
    // The file goes straight into the base directory without a number, so using a name again leads
    // to the same path.
    if (!zFileServer2::Instance()->MakePath(this->baseDirectory))
    {
        LogPrintf("zCaptureServer: cannot create the capture folder '%s'.\n", this->baseDirectory.Get());
        return false;
    }
    zString fileName;
    fileName.Format("%s/%s.png", this->baseDirectory.Get(), name.Get());
    return WriteScreenshot(fileName);
}

bool zCaptureServer::WriteScreenshot(const zString& fileName)
{
    // Single shots are PNG whatever fileFormat says; that setting applies to the frames written by
    // Trigger().
    zGfxServer2* gfx = zGfxServer2::Instance();
    // a screenshot that was not written is reported, so the caller does not count on it
    if (!gfx || !gfx->SaveScreenshot(fileName.Get(), zTexture2::PNG))
    {
        LogPrintf("zCaptureServer: could not save the screenshot '%s'.\n", fileName.Get());
        return false;
    }
    return true;
}
