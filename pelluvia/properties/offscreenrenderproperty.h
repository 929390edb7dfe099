#pragma once
//------------------------------------------------------------------------------
//  Properties::OffscreenRenderProperty: a screen or mirror of the scene. It
//  renders the level, seen from the entity's "Transform", into a named render
//  target that the scene's materials show, at most once per
//  "RenderTargetUpdateTime" seconds of system time (0: every frame). The
//  first render step after activation always renders.
//
//  The renderer is open from OnActivate to OnDeactivate. Size, section and
//  target are read at activation only. Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/property.h"
#include "graphics/offscreenlevelrenderer.h"

namespace Properties
{
class OffscreenRenderProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(OffscreenRenderProperty);

public:
    OffscreenRenderProperty();

    // Live pool only: a sleeping entity shows nothing
    int GetActiveEntityPools() const override;
    // the property's, then the five render target attributes below
    void SetupDefaultAttributes() override;
    // the render step
    void SetupCallbacks() override;
    // makes and opens the renderer from the attributes; a size that is not positive is fatal,
    // after a log line naming the entity
    void OnActivate() override;
    // closes and releases the renderer
    void OnDeactivate() override;
    // the first step after activation renders; later ones when more than the interval of
    // system time has passed since the last render
    void OnRender() override;

    // null while inactive
    Graphics::OffscreenLevelRenderer* GetRenderer() const;
    // seconds between renders
    double GetUpdateInterval() const;
    // system time of the last render (before the first: activation time minus the interval)
    double GetLastRenderTime() const;

private:
    Ptr<Graphics::OffscreenLevelRenderer> renderer;
    double updateInterval;
    double lastRenderTime;
    // set at activation: the next render step renders
    bool firstRender;
};

//------------------------------------------------------------------------------
inline Graphics::OffscreenLevelRenderer* OffscreenRenderProperty::GetRenderer() const
{
    return this->renderer.get_unsafe();
}

inline double OffscreenRenderProperty::GetUpdateInterval() const
{
    return this->updateInterval;
}

inline double OffscreenRenderProperty::GetLastRenderTime() const
{
    return this->lastRenderTime;
}
}
FOUNDATION_REGISTER_CLASS(Properties::OffscreenRenderProperty);

namespace Attr
{
// the engine name of the texture drawn into; empty: the renderer's own
extern const StringAttributeDefinition RenderTargetName;
// the render path section that draws it
extern const StringAttributeDefinition RenderTargetSection;
// pixels
extern const IntAttributeDefinition RenderTargetWidth;
extern const IntAttributeDefinition RenderTargetHeight;
// seconds of system time between renders; 0 renders every frame
extern const FloatAttributeDefinition RenderTargetUpdateTime;
}
