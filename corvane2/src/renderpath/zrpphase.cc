/*
 * Runs one phase of a render pass: it makes the phase's shader current, leaves it open while the
 * caller draws the sequences, and closes it again. Validate has to come first, since it turns the
 * shader alias into the index that Begin and End use and hands the render path down to the
 * sequences. Begin and End must alternate, which inBegin checks. The two string converters turn
 * the sort and light mode texts of the XML file into enum values.
 */
#include "renderpath/zrpphase.h"

#include <cstring>

#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"
#include "mathlib/rectangle.h"
#include "renderpath/zrenderpath2.h"
#include "renderpath/zrpnames.h"

//------------------------------------------------------------------------------
zRpPhase::zRpPhase() :
    renderPath(nullptr),
    inBegin(false),
    shaderIndex(-1),
    sortingOrder(FrontToBack),
    lightMode(Off),
    sequences(0, 4)
{
}

// The alias lookup runs only while shaderIndex is -1, so repeated calls cost little more than the
// walk over the sequences. The render path must be set beforehand.
void zRpPhase::Validate()
{
    z_assert(this->renderPath);
    for (int i = 0; i < this->sequences.Size(); i++)
    {
        // Each sequence needs the path before its own Validate, which asserts on it and looks its
        // alias up there.
        this->sequences[i].SetRenderPath(this->renderPath);
        this->sequences[i].Validate();
    }
    if (-1 == this->shaderIndex)
    {
        z_assert(!this->shaderAlias.IsEmpty());
        this->shaderIndex = this->renderPath->FindShaderIndex(this->shaderAlias);
        if (-1 == this->shaderIndex)
        {
            FatalError("zRpPhase::Validate(): couldn't find shader alias '%s' in render path xml file!",
                       this->shaderAlias.Get());
        }
    }
}

namespace
{
// The position of a name is cast straight to the enum, so both tables must keep the order of their
// enums: "BackToFront" is found at 2 and becomes SortingOrder(2).
const char* const SortingOrderNames[] = {"None", "FrontToBack", "BackToFront"};
const char* const LightModeNames[] = {"Off", "FFP", "Shader"};
}

zRpPhase::SortingOrder zRpPhase::StringToSortingOrder(const char* str)
{
    z_assert(str);
    const int order = zRpFindName(str, SortingOrderNames);
    if (-1 == order)
    {
        FatalError("zRpPhase::StringToSortingOrder(): invalid string '%s'!", str);
    }
    return SortingOrder(order);
}

zRpPhase::LightMode zRpPhase::StringToLightMode(const char* str)
{
    z_assert(str);
    const int mode = zRpFindName(str, LightModeNames);
    if (-1 == mode)
    {
        FatalError("zRpPhase::StringToLightMode(): invalid string '%s'!", str);
    }
    return LightMode(mode);
}

// Returns the number of sequences for the caller to draw before End. The shader pass opened here
// stays open around them.
int zRpPhase::Begin()
{
    z_assert(!this->inBegin);
    z_assert(-1 != this->shaderIndex);
    z_assert(this->renderPath);
    zGfxServer2* gfx = zGfxServer2::Instance();
    // The rectangle from 0 to 1 on both axes covers the whole target, so a smaller scissor set
    // earlier does not cut this phase.
    gfx->SetScissorRect(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    zShader2* shader = this->renderPath->GetShader(this->shaderIndex).GetShader(zRpShader::Default);
    // Without a technique name the shader keeps the technique it already has.
    if (!this->technique.IsEmpty())
    {
        shader->SetTechnique(this->technique.Get());
    }
    zRenderPath2::SetCurrentShader(shader);
    const int numShaderPasses = shader->Begin(true);
    // Only pass 0 is begun, so a phase shader technique must have exactly one pass.
    z_assert(1 == numShaderPasses);
    shader->BeginPass(0);
    this->inBegin = true;
    return this->sequences.Size();
}

void zRpPhase::End()
{
    z_assert(this->inBegin);
    z_assert(-1 != this->shaderIndex);
    // Begin's shader is fetched again by index, so shaderIndex must not change between the two
    // calls.
    zShader2* shader = this->renderPath->GetShader(this->shaderIndex).GetShader(zRpShader::Default);
    shader->EndPass();
    shader->End();
    this->inBegin = false;
}
