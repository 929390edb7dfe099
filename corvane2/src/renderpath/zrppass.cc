#include "renderpath/zrppass.h"

#include <cstring>

#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"
#include "renderpath/zrenderpath2.h"

namespace
{
const char* const QuadMeshName = "_rpmesh";
const char* const SharedShaderName = "shared";
}

//------------------------------------------------------------------------------
zRpPass::zRpPass() :
    renderPath(nullptr),
    inBegin(false),
    shaderIndex(-1),
    phases(0, 4),
    sharedVarBindings(0, 4),
    varBindings(0, 4),
    clearFlags(0),
    clearColor(0.0f, 0.0f, 0.0f, 1.0f),
    clearDepth(1.0f),
    clearStencil(0),
    shadowTechnique(NoShadows),
    drawQuad(false),
    drawGui(false),
    shadowEnabledCondition(false),
    occlusionQuery(false),
    statsEnabled(true)
{
}

void zRpPass::Validate()
{
    z_assert(this->renderPath);
    for (int i = 0; i < this->phases.Size(); i++)
    {
        this->phases[i].SetRenderPath(this->renderPath);
        this->phases[i].Validate();
    }
    if ((-1 == this->shaderIndex) && !this->shaderAlias.IsEmpty())
    {
        this->shaderIndex = this->renderPath->FindShaderIndex(this->shaderAlias);
        if (-1 == this->shaderIndex)
        {
            FatalError("zRpPass::Validate(): couldn't find shader alias '%s' in render path xml file!",
                       this->shaderAlias.Get());
        }
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    // taken once: the pass's count keeps the device's shared shader alive while it is used
    if (!this->refSharedShader.isvalid())
    {
        this->refSharedShader.Take(gfx->NewShader(SharedShaderName));
    }
    z_assert(this->refSharedShader->IsLoaded());
    if (!this->refQuadMesh.isvalid())
    {
        zMesh2* mesh = gfx->NewMesh(QuadMeshName);
        z_assert(mesh);
        if (!mesh->IsLoaded())
        {
            mesh->SetUsage(zMesh2::Dynamic);
            mesh->SetNumVertices(4);
            mesh->SetNumIndices(6);
            mesh->SetVertexComponents(zMesh2::Coord | zMesh2::Uv0);
            mesh->Load();
        }
        this->refQuadMesh.Take(mesh);
    }
}

zRpPass::ShadowTechnique zRpPass::StringToShadowTechnique(const char* str)
{
    z_assert(str);
    if (0 == strcmp(str, "NoShadows"))
    {
        return NoShadows;
    }
    if (0 == strcmp(str, "Simple"))
    {
        return Simple;
    }
    if (0 == strcmp(str, "MultiLight"))
    {
        return MultiLight;
    }
    FatalError("zRpPass::StringToShadowTechnique: Invalid string '%s'!", str);
}
