#include "renderpath/zrpsequence.h"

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
