#pragma once
//------------------------------------------------------------------------------
//  Managers::VekCameraManager: places and orients the one game camera of a
//  location. The level's "CameraMarker" entities describe it: a marker on its
//  own is a static set-up; markers sharing a "Path" and carrying an "Index"
//  form a path along which the camera follows the player character on one
//  world axis. The manager switches paths on request (MoveToPath), smooths
//  every movement with a feedback loop, blends between paths and focus
//  entities, freezes on request, sways the camera and the ambience bubbles on
//  a slow sine wave, and owns the screen fades.
//
//  Its state lives in attributes of the camera entity ("CameraPath",
//  "PathAxis", ...), which the entity layer saves with the level; it has no
//  table of its own.
//
//  Times: the camera follows the input time source (still while paused); the
//  fades run on the GUI time source, whose factor they scale.
//
//  A singleton created with the other game managers. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "managers/camera/camerapathinfo.h"
#include "mathlib/feedbackloop.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace VFX
{
class Effect;
}

namespace Managers
{
class VekCameraManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekCameraManager);

public:
    // a path or set-up, and one segment of a path, under their other names
    using PathRecord = CameraPathInfo;
    using PathSegment = CameraPathSegment;

    // an ambience bubble and the transform it sways about
    struct AmbienceBubbleEntry
    {
        Ptr<Game::Entity> entity;
        matrix44 baseTransform;
    };

    // fatal when one exists already
    VekCameraManager();
    ~VekCameraManager() override;
    // fatal when none exists
    static VekCameraManager* Instance();
    static bool HasInstance();

    // "X" 1, "Y" 2, "Z" 3, anything else 0 (no axis)
    static int AxisCode(const zString& axis);
    // "Forward" 1, "Backward" 2, anything else 0 ("Fast")
    static int DirectionCode(const zString& direction);

    //--- manager operations -------------------------------------------------------------
    // builds the paths from the markers and moves to the path the camera entity names
    void OnStart() override;
    // fades, waving, then the camera mode of the frame
    void OnBeginFrame() override;

    //--- the camera ---------------------------------------------------------------------
    // the camera entity the manager drives, null before one registered
    Game::Entity* GetActiveCamera() const;
    // fatal for null; the game camera property calls it when activated
    void SetCameraEntity(Game::Entity* camera);
    // the camera looks at the entity from now on, without a transition
    void SetFocusEntity(Game::Entity* entity);
    // the entity of that "Name" ("PC": the player character); the current name changes
    // nothing, nor does a name no or several live entities bear (logged); fatal when empty
    void SetFocusEntityByName(const zString& name);
    Game::Entity* GetFocusEntity() const;
    const zString& GetFocusEntityName() const;
    // true freezes the camera where it is; false releases a frozen one over ten frames
    void FreezeCamera(bool freeze);
    // puts the camera at the first marker of every path of that name, unsmoothed
    void SetCameraPosition(const zString& markerName);
    // switches to the named path or set-up; axis 0..3, direction 0 "Fast", 1 "Forward",
    // 2 "Backward"
    void MoveToPath(const zString& name, int axis, int direction, float pathChangeTime, float blendingTime,
                    float cameraSpeed, bool blending, bool fromCutscene, bool spline, bool focusBlending);
    // rebuilds every path from the markers (a marker's attributes changed)
    void ReloadPaths();
    // while blending from a cut-scene camera the target, else the current field of view
    void SetFieldOfView(float degrees);
    const vector3& GetFocusOffset() const;

    //--- screen fades -------------------------------------------------------------------
    // darkens the screen over d seconds, leaving it black when black is set; ignored while a
    // fade runs. d <= 0 is a fade of one frame
    void DoFadeOut(double d, bool black);
    // brightens it over d seconds, removing any black screen; refused while a fade runs (the
    // black screen excepted) and for d <= 0
    void DoFadeIn(double d);
    // a fade runs, or the black screen after a fade-out is up
    bool IsFading() const;
    // a fade-out is darkening the screen (the black screen it may leave does not count)
    bool IsFadingOut() const;
    // per-frame bookkeeping of the fades, run by OnBeginFrame
    void UpdateFade();

    //--- paths --------------------------------------------------------------------------
    void CollectCameraMarkers();
    // fatal unless the entity is a "CameraMarker"
    void AddCameraMarker(Game::Entity* marker);
    void AddPathMarker(Game::Entity* marker);
    // orders each path along its axis, then builds the segments
    void OrientPaths();
    void BuildPathSegments();
    // index into the paths of the first of that name, -1 when none
    int FindPath(const zString& name) const;
    // the closest spline sample of the current path on the path's axis
    void FindClosestSampleOnAxis();
    // the camera position of the current path for p; also sets focus offset, waving factor
    // and field of view. No segment holds p: (0,0,0)
    vector3 EvaluatePathX(const vector3& p);
    vector3 EvaluatePathY(const vector3& p);
    vector3 EvaluatePathZ(const vector3& p);
    // the camera position for the player character; (0,0,0) without an axis
    vector3 EvaluateCurrentPath();
    // the transition's destination looking at the entity (fatal for null)
    vector3 ComputeBlendDestination(Game::Entity* entity);
    // one step from current towards target at the camera speed
    vector3 ApproachWithSpeed(const vector3& target, const vector3& current);

    //--- state the neighbours and the tests read ----------------------------------------
    const zArray<CameraPathInfo>& GetPaths() const;
    int GetCurrentPath() const;
    const zString& GetCurrentPathName() const;
    int GetPathAxis() const;
    int GetSplineOrder() const;
    float GetFieldOfView() const;
    float GetWavingFactor() const;
    float GetWaveValue() const;
    bool IsFrozen() const;
    bool IsUnfreezing() const;
    bool IsFocusChangePending() const;
    bool IsPathChangePending() const;
    bool IsBlending() const;
    bool IsBlendingFromCutscene() const;
    int GetTransitionFrame() const;
    const vector3& GetFollowState() const;
    const zArray<AmbienceBubbleEntry>& GetAmbienceBubbles() const;
    // transitions may run; the cut-scenes and the location blending switch them
    void SetTransitionsEnabled(bool b);
    bool GetTransitionsEnabled() const;
    bool IsBlackScreenShown() const;
    bool IsFadeInRefused() const;

protected:
    // the GUI effect of a fade or black screen, bound to the GUI time source; the tests put a
    // windowless effect in its place
    virtual Ptr<VFX::Effect> CreateFadeEffect(const zString& resource, double duration, const zString& name);

private:
    // the camera state from the camera entity's attributes
    void ReadCameraState();
    // one entry per "AmbienceBubble" entity; backUp keeps the unswayed transform in attributes
    void CollectAmbienceBubbles(bool backUp);
    // the entities of the name: "PC" the player character, else the live entities of that
    // "Name"; none for the empty name
    zArray<Ptr<Game::Entity>> FindEntitiesByName(const zString& name) const;
    void UpdateWaving();
    void UpdateUnfreeze();
    void UpdateTransition(double now);
    void UpdateBlendFromCutscene(double now);
    void PositionCamera(double now);
    // turns the camera toward the focus (player character + 1.3 up, or the focus entity)
    void OrientCamera();
    // the fade-in watchdog: a refused fade-in leaves no black screen behind for long
    void WatchRefusedFadeIn();
    // the evaluation of the current path on an axis (1..3) into the manager's values
    vector3 EvaluatePath(int axis, const vector3& p);
    // the player character's position; fatal without one
    vector3 PcPosition() const;
    // sends the camera entity its "Transform" with the follow state as translation
    void MoveCameraToFollowState();
    // the look-at target of the transitions: the entity's position, +1.3 up for the player
    vector3 FocusPoint(Game::Entity* entity) const;
    // removes every active effect of the VFX server with that name
    static void RemoveEffectsNamed(const zString& name);
    static double GuiTime();
    static double InputTime();

    static VekCameraManager* Singleton;

    bool fadingOut;
    bool fadingIn;
    bool fadeActive;
    double fadeStartTime;
    double fadeLength;
    Ptr<VFX::Effect> blackScreen;
    bool blackScreenShown;
    bool blackScreenAfterFadeOut;
    bool resetFollow;
    vector3 cameraGoal;
    FeedbackLoop follow;
    float waveValue;
    float waveAmplitude;
    double waveDivisor;
    bool reloading;
    zArray<CameraPathInfo> paths;
    zArray<AmbienceBubbleEntry> ambienceBubbles;
    int currentPath;
    zString currentPathName;
    int pathAxis;
    int rotDirection;
    float pathChangeTime;
    float cameraSpeed;
    float blendingTime;
    bool blending;
    bool useSplineCam;
    Ptr<Game::Entity> pcEntity;
    Ptr<Game::Entity> activeCamera;
    vector3 focusOffset;
    vector3 previousFocusOffset;
    float wavingFactor;
    float fieldOfView;
    float targetFieldOfView;
    zString focusEntityName;
    Ptr<Game::Entity> focusEntity;
    matrix44 cameraTransform;
    bool focusChangePending;
    bool pathChangePending;
    bool transitionsEnabled;
    bool useFocusBlending;
    bool frozen;
    bool unfreezing;
    int transitionFrame;
    vector3 frozenTarget;
    bool blendFromCutscene;
    float blendEndTime;
    matrix44 blendDestination;
    bool fadeInRefused;
    int refusedFrames;
    int splineOrder;
};

//------------------------------------------------------------------------------
inline Game::Entity* VekCameraManager::GetActiveCamera() const
{
    return this->activeCamera.get_unsafe();
}

inline const vector3& VekCameraManager::GetFocusOffset() const
{
    return this->focusOffset;
}

inline bool VekCameraManager::IsFading() const
{
    return this->fadeActive;
}

inline bool VekCameraManager::IsFadingOut() const
{
    return this->fadeActive && this->fadingOut;
}

inline const zArray<CameraPathInfo>& VekCameraManager::GetPaths() const
{
    return this->paths;
}

inline int VekCameraManager::GetCurrentPath() const
{
    return this->currentPath;
}

inline const zString& VekCameraManager::GetCurrentPathName() const
{
    return this->currentPathName;
}

inline int VekCameraManager::GetPathAxis() const
{
    return this->pathAxis;
}

inline int VekCameraManager::GetSplineOrder() const
{
    return this->splineOrder;
}

inline float VekCameraManager::GetFieldOfView() const
{
    return this->fieldOfView;
}

inline float VekCameraManager::GetWavingFactor() const
{
    return this->wavingFactor;
}

inline float VekCameraManager::GetWaveValue() const
{
    return this->waveValue;
}

inline bool VekCameraManager::IsFrozen() const
{
    return this->frozen;
}

inline bool VekCameraManager::IsUnfreezing() const
{
    return this->unfreezing;
}

inline bool VekCameraManager::IsFocusChangePending() const
{
    return this->focusChangePending;
}

inline bool VekCameraManager::IsPathChangePending() const
{
    return this->pathChangePending;
}

inline bool VekCameraManager::IsBlending() const
{
    return this->blending;
}

inline bool VekCameraManager::IsBlendingFromCutscene() const
{
    return this->blendFromCutscene;
}

inline int VekCameraManager::GetTransitionFrame() const
{
    return this->transitionFrame;
}

inline const vector3& VekCameraManager::GetFollowState() const
{
    return this->follow.GetState();
}

inline const zArray<VekCameraManager::AmbienceBubbleEntry>& VekCameraManager::GetAmbienceBubbles() const
{
    return this->ambienceBubbles;
}

inline void VekCameraManager::SetTransitionsEnabled(bool b)
{
    this->transitionsEnabled = b;
}

inline bool VekCameraManager::GetTransitionsEnabled() const
{
    return this->transitionsEnabled;
}

inline bool VekCameraManager::IsBlackScreenShown() const
{
    return this->blackScreenShown;
}

inline bool VekCameraManager::IsFadeInRefused() const
{
    return this->fadeInRefused;
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekCameraManager);

//------------------------------------------------------------------------------
//  The camera entity's attributes that keep the camera state across saving
//  and loading, and the ambience bubbles' unswayed transform.
//------------------------------------------------------------------------------
namespace Attr
{
extern const StringAttributeDefinition CameraPath;
extern const StringAttributeDefinition PathAxis;       // "X", "Y", "Z" or "NONE"
extern const StringAttributeDefinition RotDirection;   // "Forward", "Backward" or "Fast"
extern const FloatAttributeDefinition CameraSpeed;
extern const BoolAttributeDefinition Blending;
extern const BoolAttributeDefinition UseSplineCam;
extern const BoolAttributeDefinition UseFocusBlending;
extern const FloatAttributeDefinition FocusBlendingTime;
extern const FloatAttributeDefinition BlendingTime;
extern const FloatAttributeDefinition PathChangeTime;
extern const Matrix44AttributeDefinition BackUpTransform;
extern const BoolAttributeDefinition BackUpTransformFlag;
}
