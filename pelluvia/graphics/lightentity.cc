#include "graphics/lightentity.h"

#include "foundation/server.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "mathlib/sphere.h"
#include "scene/zlightnode.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::LightEntity, "Graphics::LightEntity", Graphics::Entity);

namespace Graphics
{
int LightEntity::lightCounter = 0;

LightEntity::LightEntity() :
    intensity(1.0f)
{
}

LightEntity::~LightEntity()
{
    // the base destructor would only run the base deactivation and leave the node behind
    if (this->active)
    {
        this->OnDeactivate();
    }
}

int LightEntity::GetType() const
{
    return Light;
}

void LightEntity::OnActivate()
{
    z_assert(!this->active);
    z_assert(!this->resource.isvalid());
    z_assert(!this->refLightNode.isvalid());

    // a fresh name for every activation: a node that outlives its entity in the resource
    // manager's keeping never clashes with the next one
    zString nodeName("lights/light");
    nodeName.AppendInt(lightCounter++);

    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(Foundation::Server::Instance()->GetResourcePool(Foundation::Server::GfxResourcePool));
    zLightNode* node = static_cast<zLightNode*>(ks->New("zlightnode", nodeName.Get()));
    ks->PopCwd();
    this->refLightNode.set(node);

    this->UpdateLightNode();
    this->SetRenderFlag(zRenderContext::CastShadows, this->light.GetCastShadows());

    // the resource manager finds the node just made, under the same name
    this->resourceName = nodeName;
    Entity::OnActivate();
}

void LightEntity::OnDeactivate()
{
    z_assert(this->refLightNode.isvalid());
    Entity::OnDeactivate();
    this->refLightNode->Release();
    this->refLightNode.set(0);
}

void LightEntity::UpdateLightNode()
{
    zLightNode* node = this->refLightNode.get();
    node->SetType(this->light.GetType());
    node->SetCastShadows(this->light.GetCastShadows());
    node->SetVector(zShaderState::LightDiffuse, this->light.GetDiffuse() * this->intensity);
    node->SetVector(zShaderState::LightSpecular, this->light.GetSpecular());
    node->SetVector(zShaderState::LightAmbient, this->light.GetAmbient());
    node->SetVector(zShaderState::LightBackColor, this->light.GetBackColor());
    node->SetFloat(zShaderState::LightBackFactor, this->light.GetBackFactor());
    node->SetFloat(zShaderState::LightShadowIntensity, this->light.GetShadowIntensity());
    // a directional light reaches everything
    const float r = (zLight::Directional == this->light.GetType()) ? 100000.0f : this->light.GetRange();
    node->SetLocalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(r, r, r)));
    node->SetFloat(zShaderState::LightRange, r);
}

void LightEntity::UpdateRenderContextVariables()
{
    Entity::UpdateRenderContextVariables();
    // intensity changes show at once, without a call of UpdateLightNode
    this->refLightNode->SetVector(zShaderState::LightDiffuse, this->light.GetDiffuse() * this->intensity);
    this->renderContext.SetTransform(this->lightTransform * this->transform);
}

int LightEntity::GetBoxClipStatus(const bbox3& box)
{
    switch (this->light.GetType())
    {
        case zLight::Directional:
            return Inside;
        case zLight::Point:
        {
            const sphere range(this->transform.translation(), this->light.GetRange());
            if (range.contains_box(box))
            {
                return Inside;
            }
            return range.intersects_box(box) ? Clipped : Outside;
        }
        default:
            break;
    }
    // name the light in the log before the stop, so the data that made it can be found
    const vector3 pos = this->transform.translation();
    LogPrintf("LightEntity: light '%s' at (%f, %f, %f) has the light type '%s'; only point and directional "
              "lights can be drawn\n",
              this->resourceName.Get(), pos.x, pos.y, pos.z, zLight::TypeToString(this->light.GetType()));
    FatalError("LightEntity::GetBoxClipStatus() Invalid light type!");
}

bool LightEntity::TestLodVisibility()
{
    if (zLight::Directional == this->light.GetType())
    {
        return true;
    }
    return Entity::TestLodVisibility();
}

void LightEntity::RenderDebug()
{
    if (zLight::Directional != this->light.GetType())
    {
        return;
    }
    const bbox3& box = this->GetBox();
    const float radius = box.size().len() * 0.5f;
    matrix44 m;
    m.scale(vector3(radius, radius, radius));
    m.translate(box.center());
    zGfxServer2::Instance()->DrawShape(zGfxServer2::Sphere, m, vector4(1.0f, 1.0f, 0.0f, 0.05f));
}
}
