#pragma once
//------------------------------------------------------------------------------
//  VFX::GraphicsEffect: a graphics object shown in the current graphics
//  level while the effect plays (an explosion, sparkles, a marker). The
//  effect bank holds one as a template per row of its table and makes copies
//  of them; the copy creates its graphics entity when it starts, moves it
//  with the effect's world transform every frame and takes it out of the
//  level when it finishes (also when destroyed unfinished).
//------------------------------------------------------------------------------
#include "vfx/effect.h"

namespace Graphics
{
class Entity;
}

namespace VFX
{
class GraphicsEffect : public Effect
{
    FOUNDATION_DECLARE_CLASS(GraphicsEffect);

public:
    GraphicsEffect();
    // finishes an unfinished effect first, so its graphics entity leaves the level
    ~GraphicsEffect() override;

    // the base start; then a graphics entity of the resource joins the current level.
    // Fatal without a resource name
    void OnStart() override;
    // the graphics entity leaves the level, then the base finish
    void OnFinish() override;
    // the base frame; then, while playing, the graphics entity follows the effect
    void OnFrame() override;

    // the graphics object to show (a graphics resource name: category/object)
    void SetResourceName(const zString& n);
    const zString& GetResourceName() const;
    // null unless playing
    Graphics::Entity* GetGraphicsEntity() const;

private:
    zString resourceName;
    Ptr<Graphics::Entity> graphicsEntity;
};

//------------------------------------------------------------------------------
inline void GraphicsEffect::SetResourceName(const zString& n)
{
    this->resourceName = n;
}

inline const zString& GraphicsEffect::GetResourceName() const
{
    return this->resourceName;
}

inline Graphics::Entity* GraphicsEffect::GetGraphicsEntity() const
{
    return this->graphicsEntity.get_unsafe();
}
}
