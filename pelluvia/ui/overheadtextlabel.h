#pragma once
//------------------------------------------------------------------------------
//  UI::OverHeadTextLabel: a text label floating over a game entity, as the
//  names over Tobin and Mara.
//
//  Every render it projects the entity's position, raised by the world
//  offset, through the level's camera and puts itself there; behind the
//  camera or farther than the maximum distance it goes below the screen.
//  It is shown for a display time of game time from the moment the owner
//  shows it, then hides itself on the next frame. It is never clicked.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "mathlib/vector3.h"
#include "ui/element.h"
#include "ui/textlabel.h"
#include "ui/tiledlabel.h"
#include "util/zarray.h"

class zRoot;

namespace Graphics
{
class CameraEntity;
}

namespace UI
{
class OverHeadTextLabel : public Element
{
    FOUNDATION_DECLARE_CLASS(OverHeadTextLabel);

public:
    OverHeadTextLabel();

    // finds the text label and the background and their shapes; fatal without them
    void OnCreate(Element* parent) override;
    void OnDestroy() override;
    // hidden unless its display time runs
    void OnFrame() override;
    // while visible, placed over its active entity
    void OnRender() override;
    // never
    bool Inside(const vector2& pos) override;
    // the world offset; the target's display times are cleared
    void CopyValuesTo(Element* target) override;

    //--- the owner's operations ---------------------------------------------------------
    // the entity the label floats over (null: nothing is placed)
    void SetEntity(Game::Entity* e);
    Game::Entity* GetEntity() const;
    // shows the text for that many seconds of game time from now; the text unchanged when empty
    void Display(const zString& text, double seconds);

    void SetWorldOffset(const vector3& v);
    const vector3& GetWorldOffset() const;
    void SetMaxDistance(float d);
    float GetMaxDistance() const;
    double GetDisplayTime() const;
    double GetDisplayStart() const;
    // the camera distance at the last placement, -1 when put off screen
    float GetDistance() const;
    TextLabel* GetTextLabel() const;

    // puts the label over the world position seen by the camera, or below the screen
    void PlaceAt(const vector3& worldPos, Graphics::CameraEntity* camera);
    // whether a display begun at start for that long still runs at now
    static bool IsDisplaying(double start, double length, double now);

private:
    static double Now();
    static zRoot* FirstShapeOf(Element* elem);

    vector3 worldOffset;
    float maxDistance;
    double displayTime;
    double displayStart;
    Ptr<TextLabel> textLabel;
    Ptr<TiledLabel> background;
    Ptr<Game::Entity> entity;
    float distance;
    zRoot* shape;
    zArray<zRoot*> fixedShapes;
    zArray<zRoot*> flexShapes;
    vector3 labelScale;
};

//------------------------------------------------------------------------------
inline Game::Entity* OverHeadTextLabel::GetEntity() const
{
    return this->entity.get_unsafe();
}

inline void OverHeadTextLabel::SetWorldOffset(const vector3& v)
{
    this->worldOffset = v;
}

inline const vector3& OverHeadTextLabel::GetWorldOffset() const
{
    return this->worldOffset;
}

inline void OverHeadTextLabel::SetMaxDistance(float d)
{
    this->maxDistance = d;
}

inline float OverHeadTextLabel::GetMaxDistance() const
{
    return this->maxDistance;
}

inline double OverHeadTextLabel::GetDisplayTime() const
{
    return this->displayTime;
}

inline double OverHeadTextLabel::GetDisplayStart() const
{
    return this->displayStart;
}

inline float OverHeadTextLabel::GetDistance() const
{
    return this->distance;
}

inline TextLabel* OverHeadTextLabel::GetTextLabel() const
{
    return this->textLabel.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::OverHeadTextLabel);
