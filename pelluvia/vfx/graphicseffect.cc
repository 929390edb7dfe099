#include "vfx/graphicseffect.h"

#include "graphics/entity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"

FOUNDATION_IMPLEMENT_CLASS(VFX::GraphicsEffect, "VFX::GraphicsEffect", VFX::Effect);

namespace VFX
{
//------------------------------------------------------------------------------
GraphicsEffect::GraphicsEffect()
{
}

//------------------------------------------------------------------------------
GraphicsEffect::~GraphicsEffect()
{
    if (!this->IsFinished())
    {
        GraphicsEffect::OnFinish();
    }
}

//------------------------------------------------------------------------------
//  The entity is placed at the world transform, not at the raw transform:
//  for an effect that follows an entity the raw transform is only an offset.
//  Without a current level the effect still plays, unseen.
//------------------------------------------------------------------------------
void GraphicsEffect::OnStart()
{
    z_assert(this->GetResourceName().IsValid());
    Effect::OnStart();
    this->graphicsEntity = Graphics::Entity::Create();
    this->graphicsEntity->SetResourceName(this->resourceName);
    this->graphicsEntity->SetTransform(this->GetTransform());
    Graphics::Level* level = Graphics::ServerLink::GetLevel();
    if (level)
    {
        level->AttachEntity(this->graphicsEntity);
    }
}

//------------------------------------------------------------------------------
void GraphicsEffect::OnFinish()
{
    if (this->graphicsEntity.isvalid())
    {
        Graphics::Level* level = Graphics::ServerLink::GetLevel();
        if (level)
        {
            level->RemoveEntity(this->graphicsEntity);
        }
        this->graphicsEntity = 0;
    }
    Effect::OnFinish();
}

//------------------------------------------------------------------------------
void GraphicsEffect::OnFrame()
{
    Effect::OnFrame();
    if (this->IsPlaying() && this->graphicsEntity.isvalid())
    {
        this->graphicsEntity->SetTransform(this->GetTransform());
    }
}
}
