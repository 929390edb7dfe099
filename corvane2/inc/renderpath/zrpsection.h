#pragma once
//------------------------------------------------------------------------------
//  zRpSection: a named, ordered list of passes. The scene renders one section
//  per frame; offscreen renderers redirect a section's main render target to
//  a texture of their own.
//------------------------------------------------------------------------------
#include "renderpath/zrppass.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zRenderPath2;
class zTexture2;

class zRpSection
{
public:
    zRpSection();

    void SetRenderPath(zRenderPath2* rp) { this->renderPath = rp; }
    void SetName(const zString& n) { this->name = n; }
    const zString& GetName() const { return this->name; }
    void SetMainRenderTarget(const zString& n) { this->mainRenderTarget = n; }
    const zString& GetMainRenderTarget() const { return this->mainRenderTarget; }
    // appends a copy
    void AddPass(const zRpPass& p) { this->passes.Append(p); }
    int GetNumPasses() const { return this->passes.Size(); }
    zRpPass& GetPass(int i) { return this->passes[i]; }
    const zRpPass& GetPass(int i) const { return this->passes[i]; }
    // the first pass of the name, -1 when none
    int FindPassIndex(const zString& passName) const;

    // sets the render path of every pass and validates it
    void Validate();
    // validates again and marks the section begun; the number of passes
    int Begin();
    void End();
    bool IsBegun() const { return this->inBegin; }
    // every pass whose render target name is renderTargetName draws into renderTarget (not
    // counted; must not be null)
    void SetRenderTarget(const zString& renderTargetName, zTexture2* renderTarget);
    // every pass resolves its render target by name again
    void ResetRenderTargets();

private:
    zRenderPath2* renderPath;  // not owned
    zString name;
    zString mainRenderTarget;
    bool inBegin;
    zArray<zRpPass> passes;
};
