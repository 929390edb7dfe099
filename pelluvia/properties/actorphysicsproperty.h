#pragma once
//------------------------------------------------------------------------------
//  Properties::ActorPhysicsProperty: moves a character.
//
//  The character's body is a Physics::CharEntity in the physics level (its
//  "Physics", when set, names the ragdoll composite). Movement messages set
//  the body's desired velocity and facing: Message::MoveDirection walks one
//  frame's worth, Message::MoveGoto plans a navigation path and sends the
//  entity one MoveDirection a frame along it until it arrives (then
//  Message::MoveStop), Message::MoveFollow keeps going to another entity.
//  While walking a path, a probe sphere ahead of the character steers it
//  round other characters and obstacles.
//
//  After every physics step the body's position and heading are smoothed by
//  two feedback loops into one Message::UpdateTransform: the entity stays
//  upright whatever the body's tilt, and "VelocityVector" gets the body's
//  velocity.
//
//  A placement (Message::SetTransform) reaches "Transform" at the next
//  move-after, even when the body rests exactly where it was put.
//
//  Two rules beyond the plain protocol:
//  - following survives the go-tos it issues itself (they begin with a stop,
//    which otherwise clears "Following"); any other stop ends it;
//  - a go-to whose path search has not finished after SearchTimeout seconds
//    of game time (a search that can never finish, such as one whose map was
//    closed under it) is given up with a logged line and a Message::MoveStop.
//  Positions and directions that are not finite are logged and ignored: they
//  never reach the body.
//
//  Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/angularfeedbackloop.h"
#include "mathlib/feedbackloop.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "properties/abstractphysicsproperty.h"

namespace Game
{
class Entity;
}

namespace Navigation
{
class Path3D;
}

namespace Physics
{
class CharEntity;
class ProbeSphere;
}

namespace Properties
{
class ActorPhysicsProperty : public AbstractPhysicsProperty
{
    FOUNDATION_DECLARE_CLASS(ActorPhysicsProperty);

public:
    ActorPhysicsProperty();
    // fatal while the body is held (deactivate first)
    ~ActorPhysicsProperty() override;

    // the movement messages, then the transformable property's
    void SetupAcceptedMessages() override;
    // while enabled the movement messages are handled here only; all else (and everything
    // while disabled) goes to the transformable property
    void HandleMessage(Message::Msg* msg) override;
    // the transformable property's, then "VelocityVector", "RelVelocity", "MaxVelocity",
    // "Following", "Moving", "TargetEntityId"
    void SetupDefaultAttributes() override;
    // move-before, move-after, render-debug, lose-activity
    void SetupCallbacks() override;
    // the base's (which enables), then the probe sphere
    void OnActivate() override;
    // takes the probe out of the level, then the base's (which disables)
    void OnDeactivate() override;
    // continues the go-to and the following
    void OnMoveBefore() override;
    // smooths the body's motion into "Transform"; moves the probe
    void OnMoveAfter() override;
    // the path's points
    void OnRenderDebug() override;
    // the body stops pushing
    void OnLoseActivity() override;
    Physics::Entity* GetPhysicsEntity() const override;
    void EnablePhysics() override;
    void DisablePhysics() override;

    // the direction from one entity to another, for the game's movement code
    struct DirectionRecord
    {
        // with both entities set and the first placed: vector = the first's position minus the
        // second's, normalised, and state cleared; otherwise vector unchanged. Returns vector.
        vector3 GetDirection();

        Ptr<Game::Entity> first;
        Ptr<Game::Entity> second;
        vector3 vector;
        int state = 0;
    };

    // seconds of game time a go-to waits for its path search before giving up
    static constexpr double SearchTimeout = 10.0;
    // the go-to distance of the go-tos that following issues
    static constexpr float FollowGotoDistance = 0.5f;

protected:
    // the path a go-to walks: the navigation server's, which may need further frames
    virtual Ptr<Navigation::Path3D> FindPath(const vector3& from, const vector3& to);

    // a game's actor physics property may change the probe before activation
    float probeClearance;
    float probeRadius;

private:
    void Stop();
    void SetRelVelocity(float relVelocity);
    void Walk(const vector3& direction, bool camRelative, float maxMovement);
    void Turn(const vector3& direction, bool camRelative);
    void Rotate(float angle);
    void Place(const matrix44& m);
    void Goto(const vector3& position, float distance);
    void Follow(int targetId, float distance);
    void ContinueGoto();
    void ContinueFollowing();
    void SkipPassedPoints();
    // the direction of the auto-evade steering; may stop the entity (goal occupied)
    vector3 ComputeEvadeDirection();
    // sends a message to the own entity; false when the property is no longer enabled after it
    bool SendToSelf(Message::Msg* msg);
    void SendStop();
    // the direction in world space, flattened and normalised; zero when it has no length
    static vector3 FlatDirection(vector3 d, bool camRelative);
    // resets both smoothing loops at the matrix
    void ResetSmoothing(const matrix44& m);
    static double GameTime();

    Ptr<Physics::CharEntity> physicsEntity;
    FeedbackLoop positionSmoothing;
    AngularFeedbackLoop headingSmoothing;
    float gotoDistance;
    float nodeReachedDistance;
    float followDistance;
    Ptr<Navigation::Path3D> gotoPath;
    int currentNode;
    double lastGotoTime;
    float headingGain;
    float positionGain;
    Ptr<Physics::ProbeSphere> autoEvadeProbe;
    bool autoEvade;
    bool evadeStatic;
    // a placement waits for the next move-after, which sends it even when the body is still
    bool placementPending;
};
}
FOUNDATION_REGISTER_CLASS(Properties::ActorPhysicsProperty);
