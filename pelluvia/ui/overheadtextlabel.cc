/*
 * Shows a text for a span of game time and keeps it over an entity's projected position. Display
 * stores start and length and makes the label visible, OnFrame hides it once IsDisplaying fails,
 * and OnRender calls PlaceAt only while it is visible. Visibility follows the timing here, so a
 * label out of view is moved off screen rather than hidden. OnCreate collects the child elements
 * and shapes, and OnDestroy lets go of them and of the entity.
 */
#include "ui/overheadtextlabel.h"

#include "attr/frameworkattributes.h"
#include "game/gametimesource.h"
#include "graphics/cameraentity.h"
#include "graphics/level.h"
#include "graphics/server.h"
#include "kernel/zroot.h"
#include "mathlib/matrix44.h"

FOUNDATION_IMPLEMENT_CLASS(UI::OverHeadTextLabel, "UI::OverHeadTextLabel", UI::Element);

namespace UI
{
//------------------------------------------------------------------------------
OverHeadTextLabel::OverHeadTextLabel() :
    worldOffset(0.0f, 0.0f, 0.0f),
    maxDistance(100.0f),
    displayTime(0.0),
    displayStart(0.0),
    distance(-1.0f),
    shape(0),
    labelScale(1.0f, 1.0f, 1.0f)
{
}

//------------------------------------------------------------------------------
//  A piece's drawn shape: the first child of its "normal" node.
//------------------------------------------------------------------------------
zRoot* OverHeadTextLabel::FirstShapeOf(Element* elem)
{
    zRoot* normal = elem->GetGfxNode()->Find("normal");
    // Null means either no "normal" node or one without children; the callers assert on it.
    return normal ? normal->GetHead() : 0;
}

//------------------------------------------------------------------------------
void OverHeadTextLabel::OnCreate(Element* parent)
{
    Element::OnCreate(parent);
    this->textLabel = static_cast<TextLabel*>(this->FindChildElementOfType("TextLabel"));
    this->background = static_cast<TiledLabel*>(this->FindChildElementOfType("TiledLabel"));
    z_assert(this->textLabel.isvalid());
    this->shape = FirstShapeOf(this->textLabel.get());
    z_assert(shape != 0);
    // The background is optional: without a TiledLabel both shape arrays stay empty.
    if (this->background.isvalid())
    {
        // the corners stay their size, the middles stretch: one middle more than corners
        for (int i = 0; i < TiledLabel::NumCorners; i++)
        {
            zRoot* shapeFixed = FirstShapeOf(this->background->GetCorner(i));
            z_assert(shapeFixed != 0);
            this->fixedShapes.Append(shapeFixed);
            zRoot* shapeFlex = FirstShapeOf(this->background->GetMiddle(i));
            z_assert(shapeFlex != 0);
            this->flexShapes.Append(shapeFlex);
        }
        // The loop paired middle i with corner i; this adds the middle at index NumCorners, so
        // flexShapes ends one longer than fixedShapes.
        zRoot* shapeFlex = FirstShapeOf(this->background->GetMiddle(TiledLabel::NumCorners));
        z_assert(shapeFlex != 0);
        this->flexShapes.Append(shapeFlex);
    }
    this->labelScale = this->textLabel->GetScale();
}

//------------------------------------------------------------------------------
void OverHeadTextLabel::OnDestroy()
{
    this->GiveUpFocusWithin();
    // These are plain pointers into the children's nodes and keep nothing alive, so they are
    // forgotten before the elements are released.
    this->shape = 0;
    this->fixedShapes.Clear();
    this->flexShapes.Clear();
    this->textLabel = 0;
    this->background = 0;
    this->entity = 0;
    Element::OnDestroy();
}

//------------------------------------------------------------------------------
double OverHeadTextLabel::Now()
{
    // Without a time source the clock stands at 0, and a display with a positive length then does
    // not run out.
    return Game::GameTimeSource::HasInstance() ? Game::GameTimeSource::Instance()->GetTime() : 0.0;
}

//------------------------------------------------------------------------------
bool OverHeadTextLabel::IsDisplaying(double start, double length, double now)
{
    // The end is inclusive: a start of 10 with length 3 runs through 13. A start or length of 0 is
    // never displaying.
    return start > 0.0 && length > 0.0 && now <= start + length;
}

//------------------------------------------------------------------------------
void OverHeadTextLabel::OnFrame()
{
    // This only ever hides. A label made visible by other means than Display is hidden again on
    // the next frame unless a display time is running.
    if (!IsDisplaying(this->displayStart, this->displayTime, Now()))
    {
        this->SetVisible(false);
    }
    Element::OnFrame();
}

//------------------------------------------------------------------------------
//  A game time of 0 is the moment a new game starts; a display begun then
//  counts from just after it, since a start of 0 means "never shown".
//------------------------------------------------------------------------------
void OverHeadTextLabel::Display(const zString& text, double seconds)
{
    if (!text.IsEmpty() && this->textLabel.isvalid())
    {
        this->textLabel->SetText(text);
    }
    const double now = Now();
    this->displayStart = now > 0.0 ? now : 1e-9;
    this->displayTime = seconds;
    // Zero or negative seconds hide the label at once, though a non-empty text has still been set.
    this->SetVisible(seconds > 0.0);
}

//------------------------------------------------------------------------------
void OverHeadTextLabel::SetEntity(Game::Entity* e)
{
    this->entity = e;
}

//------------------------------------------------------------------------------
void OverHeadTextLabel::PlaceAt(const vector3& worldPos, Graphics::CameraEntity* camera)
{
    z_assert(camera);
    // The distance is measured in world space from the camera's position, in every direction, not
    // as depth along the view.
    const float d = (worldPos - camera->GetTransform().translation()).len();
    const vector3 inView = worldPos * camera->GetView();
    // View space looks down negative z, so a negative z is in front of the camera. A distance of
    // exactly maxDistance still shows.
    if (inView.z < 0.0f && d <= this->maxDistance)
    {
        vector3 p;
        camera->GetViewProjection().transform_coord(p, worldPos);
        // Projected coordinates run from -1 to 1 with y up, screen positions from 0 to 1 with y
        // down: (0, 0) becomes (0.5, 0.5) and (1, 1) becomes (1, 0), the top right corner.
        this->SetScreenPosition(vector2(0.5f * p.x + 0.5f, -0.5f * p.y + 0.5f));
        this->distance = d;
    }
    else
    {
        // A y of 2 lies below the 0 to 1 screen. Hiding the label instead would stop OnRender from
        // placing it, and it could not return when the entity comes back into view.
        this->SetScreenPosition(vector2(0.0f, 2.0f));
        this->distance = -1.0f;
    }
}

//------------------------------------------------------------------------------
void OverHeadTextLabel::OnRender()
{
    // an entity without a place (no transform) has nothing to float over
    if (this->IsVisible() && this->entity.isvalid() && this->entity->IsActive() &&
        this->entity->HasAttr(Attr::Transform))
    {
        Graphics::CameraEntity* cameraEntity = 0;
        if (Graphics::Server::HasInstance() && Graphics::Server::Instance()->GetLevel())
        {
            cameraEntity = Graphics::Server::Instance()->GetLevel()->GetCamera();
        }
        // A visible label with an active, placed entity requires a graphics server, a level and a
        // camera.
        z_assert(cameraEntity);
        // The offset is added in world axes, so it does not turn with the entity.
        this->PlaceAt(this->entity->GetMatrix44(Attr::Transform).translation() + this->worldOffset, cameraEntity);
    }
    Element::OnRender();
}

//------------------------------------------------------------------------------
bool OverHeadTextLabel::Inside(const vector2& /*pos*/)
{
    return false;
}

//------------------------------------------------------------------------------
void OverHeadTextLabel::CopyValuesTo(Element* target)
{
    Element::CopyValuesTo(target);
    z_assert(target->IsA(OverHeadTextLabel::RTTI));
    OverHeadTextLabel* label = static_cast<OverHeadTextLabel*>(target);
    label->worldOffset = this->worldOffset;
    // The target starts with no display running and stays hidden from its next frame until its own
    // Display is called.
    label->displayTime = 0.0;
    label->displayStart = 0.0;
}
}
