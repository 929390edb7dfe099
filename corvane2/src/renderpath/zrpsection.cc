/*
 * Keeps the passes of one named section and brackets their drawing with Begin and End. Begin
 * validates the passes each time and returns their count, and the caller then walks them by index.
 * Externally supplied render targets are given to the passes by name and can be taken away again.
 */
#include "renderpath/zrpsection.h"

#include "kernel/zlog.h"

//------------------------------------------------------------------------------
zRpSection::zRpSection() :
    renderPath(nullptr),
    inBegin(false),
    passes(0, 8)
{
}

// Returns the first match if several passes share a name, or -1 if there is none.
int zRpSection::FindPassIndex(const zString& passName) const
{
    for (int i = 0; i < this->passes.Size(); i++)
    {
        if (this->passes[i].GetName() == passName)
        {
            return i;
        }
    }
    return -1;
}

void zRpSection::Validate()
{
    z_assert(this->renderPath);
    for (int i = 0; i < this->passes.Size(); i++)
    {
        this->passes[i].SetRenderPath(this->renderPath);
        this->passes[i].Validate();
    }
}

// Every pass with this target name gets the texture, and a name that no pass uses changes nothing.
// Null is refused here; ResetRenderTargets is the way to remove a target.
void zRpSection::SetRenderTarget(const zString& renderTargetName, zTexture2* renderTarget)
{
    z_assert(0 != renderTarget);
    for (int i = 0; i < this->passes.Size(); i++)
    {
        if (this->passes[i].GetRenderTargetName() == renderTargetName)
        {
            this->passes[i].SetRenderTarget(renderTarget);
        }
    }
}

// Clears the target of every pass, whatever its target name.
void zRpSection::ResetRenderTargets()
{
    for (int i = 0; i < this->passes.Size(); i++)
    {
        this->passes[i].SetRenderTarget(nullptr);
    }
}

// Validation happens on every Begin, so passes added since the last one are ready before they are
// drawn.
int zRpSection::Begin()
{
    z_assert(!this->inBegin);
    this->Validate();
    this->inBegin = true;
    return this->passes.Size();
}

void zRpSection::End()
{
    z_assert(this->inBegin);
    this->inBegin = false;
}
