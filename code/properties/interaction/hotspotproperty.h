#pragma once
//------------------------------------------------------------------------------
//  Properties::HotspotProperty: shows where the player can interact. When
//  the player releases Space (in the game states Normal, SafeMinigameActive
//  and CloseUp), every hotspot nearer than 20 units to the player character
//  lights up for five seconds: a glow sprite ("dummies/hotspot", always
//  facing the camera, a soft round spot of light added to the picture) in
//  front of the middle of what the thing shows, as seen from the camera (on a
//  character: at its hips), in the room a little wider than the thing (each
//  glow its own size, through the "glowscale" variable of its marker's render
//  context: the markers share the sprite's resource), animated through the
//  frames "textures:cursor/hotspotglow_frame<n>.dds", 2 to 20 and back down to
//  1, again and again. Releasing Space while it glows changes nothing.
//
//  Who may glow: an item while "Visible" (and "ShowHotspot", when it has
//  one) and not shut in the safe, a click trigger while "Active", a labyrinth
//  trigger while "TriggerActive" (its clicks' switch; "Active" without one),
//  anything else (a door
//  among them) while its "ShowHotspot" (when it has one) says so; and each
//  only while the player can use it: it has a "Name", a body the mouse finds,
//  and it offers something to a click (Actions::Interact collects a choice; a
//  door or a trigger takes its clicks itself). A glow on a
//  thing the mouse passes over without a name and that takes no click would
//  only mislead: whatever a level's rows say, such a thing stays dark.
//
//  Two switches, kept apart: the entity's own show flag (from its
//  "ShowHotspot" as it is activated, and Actions::ActivateHotspotForEntity,
//  which sets both, so that it is saved), and the player's global setting
//  held by the mouse-cursor manager ("ShowHotspots"), which this property
//  reads each frame and never writes into the entity's flag: switching the
//  setting off and on again leaves a hotspot the story switched off
//  switched off. The safe's hotspot ("Tresor") tells the safe minigame, as
//  it is activated, whether the safe's door is open: the minigame keeps
//  nothing in a saved game. It takes no clicks. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/property.h"
#include "graphics/entity.h"
#include "mathlib/bbox3.h"
#include "mathlib/vector3.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zAbstractShaderNode;
class zClass;

namespace Properties
{
class HotspotProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(HotspotProperty);

public:
    // the frames of one round of the glow: 2..20, 19..1
    static constexpr int NumGlowFrames = 38;
    // the glow's size in the room: half its width over the longest side of what its thing
    // shows, within the smallest (also for a thing that shows nothing) and the largest size
    static constexpr float GlowPerSize = 0.75f;
    static constexpr float SmallGlowScale = 0.2f;
    static constexpr float LargestGlowScale = 1.5f;

    HotspotProperty();
    ~HotspotProperty() override;

    // Actions::ActivateHotspotForEntity, then the base's
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // begin frame
    void SetupCallbacks() override;
    // the base's; the show flag from "ShowHotspot" (false without one); on the safe
    // ("Tresor") also the safe minigame's door-open flag, from whether its "State" contains
    // "Open", when there is a minigame
    void OnActivate() override;
    // the glow's marker leaves the level
    void OnDeactivate() override;
    // the glow's end, frames and camera following; the Space key starts it
    void OnBeginFrame() override;

    // this entity's own switch; true at first
    void SetShowHotspot(bool b);
    bool GetShowHotspot() const;
    // may glow now, by its category and attributes, and only while usable
    bool IsHotspotVisible() const;
    // the player can use it now: a "Name", a body the mouse finds and a choice for a click (a
    // door or a trigger takes its clicks itself)
    bool IsUsable() const;
    // the glow is on
    bool IsGlowing() const;
    // -1 before the first frame
    int GetCurrentFrame() const;
    // the texture name of a frame, 0 <= i < NumGlowFrames
    const zString& GetGlowFrame(int i) const;
    // the glow's sprite, null before the first glow
    Graphics::Entity* GetHotspotMarker() const;
    // where the sprite goes for a camera at cameraPos, and its size
    vector3 ComputePlacement(const vector3& cameraPos, bool normalState);
    float GetGlowScale() const;
    // the glow starts now (nothing while this entity may not glow)
    void StartGlow();
    // the frame's Space key: released, it lights the hotspot when the setting shows hotspots, it
    // does not glow yet, the game state lets it (Normal, SafeMinigameActive, CloseUp) and it is
    // near the player character
    void OnSpaceKey(bool released);
    // the player character is nearer than the largest distance at which Space lights it
    bool IsNearPlayer() const;
    // that largest distance
    void SetMaxDistance(float d);

private:
    // the position of the camera the level is drawn through (else the camera manager's camera)
    static vector3 CameraPosition();
    // the box round the graphics the entity shows; false (box unchanged) when it shows none
    static bool ShownBox(Game::Entity* entity, bbox3& box);
    // the glow's size in the room for a thing showing the box (null: showing nothing)
    static float GlowScaleFor(const bbox3* shown);
    static double Now();
    void CreateMarker();
    void RemoveMarker();
    void ShowSprite(const vector3& position, const vector3& cameraPos);
    void Animate(double now);
    void FollowCamera();
    void StopGlow();

    bool showHotspot;
    bool glowing;
    double glowEndTime;
    Ptr<Graphics::Entity> hotspotMarker;
    vector3 lastCameraPos;
    float glowScale;
    float closeUpScale;
    float maxDistance;
    float glowDuration;
    zArray<zString> glowFrames;
    int currentFrame;
    double nextFrameTime;
    float frameInterval;
    const zClass* abstractShaderNodeClass;
    zAbstractShaderNode* shaderNode;
    bool attached;
    bool toldNoCharacterGraphics;   // a character's lack of character graphics was logged
};

//------------------------------------------------------------------------------
inline void HotspotProperty::SetShowHotspot(bool b)
{
    this->showHotspot = b;
}

inline bool HotspotProperty::GetShowHotspot() const
{
    return this->showHotspot;
}

inline bool HotspotProperty::IsGlowing() const
{
    return this->glowing;
}

inline int HotspotProperty::GetCurrentFrame() const
{
    return this->currentFrame;
}

inline Graphics::Entity* HotspotProperty::GetHotspotMarker() const
{
    return this->hotspotMarker.get_unsafe();
}

inline float HotspotProperty::GetGlowScale() const
{
    return this->glowScale;
}

inline void HotspotProperty::SetMaxDistance(float d)
{
    this->maxDistance = d;
}
}
FOUNDATION_REGISTER_CLASS(Properties::HotspotProperty);

namespace Attr
{
// the entity's hotspot may light up (set by the story)
extern const BoolAttributeDefinition ShowHotspot;
// where over the entity its hotspot shows, from its position
extern const Vector3AttributeDefinition HotspotOffset;
}
