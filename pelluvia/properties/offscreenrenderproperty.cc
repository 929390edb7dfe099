/*
 * Renders the graphics level from the entity's place into a render target of its own, at most once
 * per update interval. OnActivate creates, configures and opens the renderer, OnRender checks the
 * system clock and moves the renderer's camera to the entity before rendering, and OnDeactivate
 * closes and releases it. The renderer therefore exists only between activation and deactivation,
 * and OnRender relies on that.
 */
#include "properties/offscreenrenderproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/systemtimesource.h"
#include "graphics/cameraentity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "properties/entitylogname.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::OffscreenRenderProperty, "Properties::OffscreenRenderProperty",
                           Game::Property);

namespace Attr
{
const StringAttributeDefinition RenderTargetName("RenderTargetName", ReadOnly, zString());
const StringAttributeDefinition RenderTargetSection("RenderTargetSection", ReadOnly, zString("default"));
const IntAttributeDefinition RenderTargetWidth("RenderTargetWidth", ReadOnly, 320);
const IntAttributeDefinition RenderTargetHeight("RenderTargetHeight", ReadOnly, 256);
const FloatAttributeDefinition RenderTargetUpdateTime("RenderTargetUpdateTime", ReadOnly, 0.0f);
}

namespace Properties
{
//------------------------------------------------------------------------------
OffscreenRenderProperty::OffscreenRenderProperty() :
    updateInterval(0.0),
    lastRenderTime(0.0),
    firstRender(false)
{
}

//------------------------------------------------------------------------------
int OffscreenRenderProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void OffscreenRenderProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::RenderTargetName);
    entity->AddAttr(Attr::RenderTargetSection);
    entity->AddAttr(Attr::RenderTargetWidth);
    entity->AddAttr(Attr::RenderTargetHeight);
    entity->AddAttr(Attr::RenderTargetUpdateTime);
}

//------------------------------------------------------------------------------
void OffscreenRenderProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::Render);
}

//------------------------------------------------------------------------------
void OffscreenRenderProperty::OnActivate()
{
    Game::Property::OnActivate();
    const Game::Entity* entity = this->GetEntity();
    this->renderer = Graphics::OffscreenLevelRenderer::Create();
    const zString& targetName = entity->GetString(Attr::RenderTargetName);
    // Without a valid name the setter is not called, and the renderer keeps the target name it was
    // created with.
    if (targetName.IsValid())
    {
        this->renderer->SetRenderTargetName(targetName);
    }
    this->renderer->SetRenderPathSection(entity->GetString(Attr::RenderTargetSection));
    const int w = entity->GetInt(Attr::RenderTargetWidth);
    const int h = entity->GetInt(Attr::RenderTargetHeight);
    if ((w <= 0) || (h <= 0))
    {
        // the level's own data: the size is asserted below, the designer needs the row
        LogPrintf("OffscreenRenderProperty: entity '%s' asks for a render target of %d x %d pixels\n",
                  EntityLogName(entity).Get(), w, h);
    }
    // The log line has to come before these checks: a size of 0 x 256 is reported with the
    // entity's name and then fails the first one.
    z_assert(w > 0);
    z_assert(h > 0);
    this->renderer->SetWidth(w);
    this->renderer->SetHeight(h);
    // Opened only after the name, section and size are set, so that it opens with the entity's
    // values.
    this->renderer->Open();
    this->updateInterval = entity->GetFloat(Attr::RenderTargetUpdateTime);
    // so that the first render step renders
    this->lastRenderTime = Game::SystemTimeSource::Instance()->GetTime() - this->updateInterval;
    // The time set back above is not enough alone. At time 10 with an interval of 0.5 it is 9.5,
    // and a step still at 10 is exactly 0.5 away, which the strict comparison in OnRender refuses.
    this->firstRender = true;
}

//------------------------------------------------------------------------------
void OffscreenRenderProperty::OnDeactivate()
{
    // Close needs the renderer, so it comes before the pointer is cleared.
    if (this->renderer.isvalid())
    {
        this->renderer->Close();
        this->renderer = 0;
    }
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
//  Strictly more than the interval apart: with an interval of 0 every frame
//  whose clock moved renders, and two steps at one system time render once.
//  The first step renders whatever the clock says, even one in the frame of
//  activation, when the clock has not moved since.
//------------------------------------------------------------------------------
void OffscreenRenderProperty::OnRender()
{
    const double now = Game::SystemTimeSource::Instance()->GetTime();
    if (this->firstRender || ((now - this->lastRenderTime) > this->updateInterval))
    {
        this->firstRender = false;
        // The next wait counts from this render, not from when it was due. With an interval of 0.5
        // and a render at 10.0, a step at 10.5 is skipped and one at 10.6 renders; the next has to
        // be later than 11.1.
        this->lastRenderTime = now;
        const Game::Entity* entity = this->GetEntity();
        if (entity->HasAttr(Attr::Transform))
        {
            // The camera is moved only when a render is due, so between renders it stays at the
            // last rendered place. An entity without a transform leaves the camera as it is.
            this->renderer->GetCamera()->SetTransform(entity->GetMatrix44(Attr::Transform));
        }
        this->renderer->Render();
    }
}
}
