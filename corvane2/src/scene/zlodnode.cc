#include "scene/zlodnode.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "scene/zrendercontext.h"
#include "script/zpersistserver.h"

void zlodnode_initcmds(zClass* cl);
z_implement_class(zlodnode, zLodNode, "ztransformnode", zlodnode_initcmds)

namespace
{
// the first threshold made when a script gives none; each further one doubles it
const float DefaultFirstThreshold = 100.0f;
}

zLodNode::zLodNode() :
    thresholds(0, 4),
    maxDistance(5000.0f),
    minDistance(-5000.0f),
    transformNodeClass(zKernelServer::Instance()->FindClass("ztransformnode"))
{
}

zLodNode::~zLodNode() = default;

void zLodNode::Attach(zSceneServer* sceneServer, zRenderContext* renderContext)
{
    z_assert(sceneServer);
    z_assert(renderContext);
    if (!this->IsActive())
    {
        return;
    }
    const matrix44& invView = zGfxServer2::Instance()->GetTransform(zGfxServer2::InvView);
    const vector3 camera(invView.m[3][0], invView.m[3][1], invView.m[3][2]);
    const float distance = (camera - renderContext->GetTransform().translation()).len();
    if (!((this->minDistance < distance) && (distance < this->maxDistance)))
    {
        return;
    }
    int numTransformChildren = 0;
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        numTransformChildren += child->IsA(this->transformNodeClass) ? 1 : 0;
    }
    if (this->thresholds.IsEmpty())
    {
        this->thresholds.Append(DefaultFirstThreshold);
    }
    while (this->thresholds.Size() < numTransformChildren - 1)
    {
        this->thresholds.Append(2.0f * this->thresholds.Back());
    }
    zRoot* chosen = this->GetHead();
    if (!chosen)
    {
        return;
    }
    int k = 0;
    for (zRoot* child = chosen->GetSucc(); child; child = child->GetSucc(), k++)
    {
        // Every further child uses up a threshold position, but only transform nodes were
        // counted above: a child of another class before them can ask for a position past the
        // end, and a threshold that does not exist is never met.
        if (child->IsA(this->transformNodeClass) && (k < this->thresholds.Size()) && (this->thresholds[k] <= distance))
        {
            chosen = child;
        }
    }
    if (chosen->IsA("zscenenode"))
    {
        static_cast<zSceneNode*>(chosen)->Attach(sceneServer, renderContext);
    }
}

bool zLodNode::SaveCmds(zPersistServer* ps)
{
    // the transform is not the node's to save: it has no effect on what is drawn
    if (!zSceneNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = nullptr;
    for (int i = 0; i < this->thresholds.Size(); i++)
    {
        cmd = ps->GetCmd(this, FourCC("ATHR"));
        cmd->In()->SetF(this->thresholds[i]);
        ps->PutCmd(cmd);
    }
    cmd = ps->GetCmd(this, FourCC("SMID"));
    cmd->In()->SetF(this->minDistance);
    ps->PutCmd(cmd);
    cmd = ps->GetCmd(this, FourCC("SMAD"));
    cmd->In()->SetF(this->maxDistance);
    ps->PutCmd(cmd);
    return true;
}
