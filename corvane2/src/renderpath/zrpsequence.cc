/*
 * Wraps the shader work for one group of shapes: it picks the shader variant, loads its parameters
 * and steps through its passes. Validate must have resolved the shader alias first. Calls then run
 * Begin, BeginPass and EndPass for each pass, and End. The shader member is non-null only between
 * Begin and End, and the asserts use it to catch calls out of order.
 */
#include "renderpath/zrpsequence.h"

#include "gfx2/zgfxserver2.h"
#include "gfx2/zshader2.h"
#include "kernel/zlog.h"
#include "renderpath/zrenderpath2.h"

//------------------------------------------------------------------------------
zRpSequence::zRpSequence() :
    renderPath(nullptr),
    varBindings(0, 4),
    shaderIndex(-1),
    firstLightAlpha(false),
    shaderUpdates(true),
    mvpOnly(false),
    shader(nullptr)
{
}

// The index is looked up once and then kept, so later calls return without a search.
void zRpSequence::Validate()
{
    z_assert(this->renderPath);
    if (-1 == this->shaderIndex)
    {
        z_assert(!this->shaderAlias.IsEmpty());
        this->shaderIndex = this->renderPath->FindShaderIndex(this->shaderAlias);
        if (-1 == this->shaderIndex)
        {
            FatalError("zRpSequence::Validate(): couldn't find shader alias '%s' in render path xml file!",
                       this->shaderAlias.Get());
        }
    }
}

int zRpSequence::Begin(int variant)
{
    return this->BeginShader(variant, this->technique);
}

// Uses the given technique in place of the sequence's own for this one run. An empty name leaves
// the shader's technique alone.
int zRpSequence::Begin(int variant, const zString& techniqueName)
{
    z_assert(techniqueName.IsValid());
    return this->BeginShader(variant, techniqueName);
}

// Returns the number of shader passes the caller must step through.
int zRpSequence::BeginShader(int variant, const zString& techniqueName)
{
    z_assert(-1 != this->shaderIndex);
    z_assert(this->renderPath);
    z_assert(0 == this->shader);
    zGfxServer2* gfx = zGfxServer2::Instance();
    // The hint is device state, so it is set or cleared explicitly and does not depend on what was
    // drawn before.
    if (this->mvpOnly)
    {
        gfx->SetHint(zGfxServer2::MvpOnly);
    }
    else
    {
        gfx->ClearHint(zGfxServer2::MvpOnly);
    }
    this->shader = this->renderPath->GetShader(this->shaderIndex).GetShader(variant);
    if (this->shaderUpdates)
    {
        // Values of bound variables are written into the parameter block first, so that SetParams
        // passes on their current state. With shader updates off, the shader keeps the parameters
        // it already has.
        zRpPass::UpdateVariableShaderParams(this->varBindings, this->shaderParams);
        this->shader->SetParams(this->shaderParams);
    }
    if (!techniqueName.IsEmpty())
    {
        this->shader->SetTechnique(techniqueName.Get());
    }
    return this->shader->Begin(false);
}

void zRpSequence::BeginPass(int pass)
{
    z_assert(pass >= 0);
    z_assert(0 != this->shader);
    this->shader->BeginPass(pass);
}

void zRpSequence::EndPass()
{
    z_assert(0 != this->shader);
    this->shader->EndPass();
}

void zRpSequence::End()
{
    z_assert(0 != this->shader);
    this->shader->End();
    // Null marks the sequence as closed, which the next Begin asserts.
    this->shader = nullptr;
    // The hint must not reach draws made after this sequence.
    zGfxServer2::Instance()->ClearHint(zGfxServer2::MvpOnly);
}

zShader2* zRpSequence::GetCurrentShader() const
{
    z_assert(0 != this->shader);
    return this->shader;
}
