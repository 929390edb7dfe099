#pragma once
//------------------------------------------------------------------------------
//  Graphics::OffscreenLevelRenderer: draws the graphics server's current
//  level, seen through a camera of its own, into the renderer's texture (the
//  thumbnail of a saved game). The level's own camera is lent out only for the
//  one rendering and is the level's camera again afterwards. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/offscreenrendererbase.h"

namespace Graphics
{
class CameraEntity;

class OffscreenLevelRenderer : public OffscreenRendererBase
{
    FOUNDATION_DECLARE_CLASS(OffscreenLevelRenderer);

public:
    OffscreenLevelRenderer();
    // closes the renderer when it is still open
    ~OffscreenLevelRenderer() override;

    //--- OffscreenRendererBase ------------------------------------------------------------
    // the render target, then the camera
    void Open() override;
    // lets the camera go, then the render target
    void Close() override;
    // the current level through the camera; fatal without a current level
    void Render() override;

    // the renderer's camera; null while closed. Place it (SetTransform) before rendering
    CameraEntity* GetCamera() const;

private:
    Ptr<CameraEntity> camera;
};
}
