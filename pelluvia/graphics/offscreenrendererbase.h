#pragma once
//------------------------------------------------------------------------------
//  Graphics::OffscreenRendererBase: draws something into a texture of its own
//  instead of the screen (save-game thumbnails, item views, grass textures,
//  lines of text). The base owns the render target and brackets each
//  rendering so that the engine's graphics and scene state is the same
//  afterwards; subclasses do the drawing in Render.
//
//  Life: created -> configured (setters) -> Open (the render target exists)
//  -> any number of Render calls -> Close -> destroyed. Destruction closes an
//  open renderer; a subclass that adds to Close closes in its own destructor,
//  since the base destructor only reaches the base Close.
//
//  BeginRender redirects every pass of the render path section that draws into
//  the section's main render target to this renderer's texture, applies the
//  configured pass clear colours and switches the scene server to the section;
//  EndRender undoes all of it and hands the graphics server back its camera,
//  view and projection. Users get the texture with GetRenderTargetTexture.
//
//  Main thread only: rendering happens between frames of the main loop or
//  inside the owner's frame.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "gfx2/zcamera2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zref.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

class zRpSection;

namespace Graphics
{
class OffscreenRendererBase : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(OffscreenRendererBase);

public:
    // "PelluviaOffscreen" and the next number of a process-wide counter (the first renderer
    // gets 1), 160 x 96, A8R8G8B8, section "default"; closed
    OffscreenRendererBase();
    // closes the renderer when it is still open
    ~OffscreenRendererBase() override;

    //--- virtual operations, in this order --------------------------------------------
    // creates the render target; asserts that the renderer is closed and that the target
    // could be made
    virtual void Open();
    // releases the render target; asserts that the renderer is open
    virtual void Close();
    // the subclass's drawing between BeginRender and EndRender; the base only asserts that
    // the renderer is open
    virtual void Render();
    // saves the graphics server's camera and transforms, points the section's main-target
    // passes at the render target, applies the pass clear colours and switches the scene
    // server to the section; fatal when the render path has no such section
    virtual void BeginRender();
    // undoes BeginRender in reverse and marks the render target valid
    virtual void EndRender();

    //--- configuration, before Open ----------------------------------------------------
    // the engine resource name of the render target; asserts a non-empty name
    void SetRenderTargetName(const zString& name);
    const zString& GetRenderTargetName() const;
    // render target size in pixels
    void SetWidth(int w);
    int GetWidth() const;
    void SetHeight(int h);
    int GetHeight() const;
    // engine pixel format (zTexture2::Format)
    void SetFormat(int f);
    int GetFormat() const;
    // the render path section used while rendering
    void SetRenderPathSection(const zString& section);
    const zString& GetRenderPathSection() const;
    // the pass of that name clears to color while this renderer draws; a second call for the
    // same pass replaces the colour
    void SetPassClearColor(const zString& passName, const vector4& color);

    //--- state ---------------------------------------------------------------------------
    bool IsOpen() const;
    // the texture drawn into; fatal through the engine reference while none was created
    zTexture2* GetRenderTargetTexture() const;
    // true while the render target lost its contents with the device (or came back
    // without them), so that its owner renders again
    bool IsRenderTargetLost() const;

protected:
    // the graphics server's camera, view and projection go into the saved members
    void SaveGraphicsState();
    // the saved camera, view and projection go back to the graphics server and the render
    // target is marked valid: what every EndRender ends with
    void RestoreGraphicsState();

    static int uniqueCounter;

    zString renderTargetName;
    int width;
    int height;
    int format;
    zString renderPathSection;
    bool isOpen;
    zRef<zTexture2> renderTarget;
    zDictionary<zString, vector4> passClearColors;
    zDictionary<zString, vector4> savedPassClearColors;
    zCamera2 savedCamera;
    matrix44 savedView;
    matrix44 savedProjection;
    zString savedSection;

private:
    // the scene server's render path section of renderPathSection; fatal when none
    zRpSection& FindSection() const;
};

//------------------------------------------------------------------------------
inline const zString& OffscreenRendererBase::GetRenderTargetName() const
{
    return this->renderTargetName;
}

inline void OffscreenRendererBase::SetWidth(int w)
{
    this->width = w;
}

inline int OffscreenRendererBase::GetWidth() const
{
    return this->width;
}

inline void OffscreenRendererBase::SetHeight(int h)
{
    this->height = h;
}

inline int OffscreenRendererBase::GetHeight() const
{
    return this->height;
}

inline void OffscreenRendererBase::SetFormat(int f)
{
    this->format = f;
}

inline int OffscreenRendererBase::GetFormat() const
{
    return this->format;
}

inline void OffscreenRendererBase::SetRenderPathSection(const zString& section)
{
    this->renderPathSection = section;
}

inline const zString& OffscreenRendererBase::GetRenderPathSection() const
{
    return this->renderPathSection;
}

inline bool OffscreenRendererBase::IsOpen() const
{
    return this->isOpen;
}
}
