#pragma once
//------------------------------------------------------------------------------
//  Managers::CameraPathInfo: one camera path of a location, or one static
//  set-up, as the camera manager builds it from the level's "CameraMarker"
//  entities. A path follows the player character along one world axis: the
//  camera's coordinate on that axis is the player character's, the other two
//  come from the polyline through the markers (its segments) or from a
//  B-spline through them (its samples). Offsets, waving factor and field of
//  view are interpolated along the same axis.
//
//  Axes are coded 0 none, 1 x, 2 y, 3 z, as the markers' "PathAxis" does.
//  The camera manager also names them VekCameraManager::PathRecord and
//  VekCameraManager::PathSegment.
//
//  Plain records owned by the camera manager; the marker pointers are
//  counted, the player character pointer of a segment is not.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "mathlib/vector3.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Managers
{
// one pair of consecutive markers: positions, values and their slopes per axis
struct CameraPathSegment
{
    CameraPathSegment();

    // the segment between the markers' values; a slope whose axis difference is 0 is 0
    // (such a segment is never matched on that axis, so the evaluation passes on to the next
    // marker: the whole step at once)
    void Build(const vector3& p0, const vector3& p1, const vector3& cameraOffset0, const vector3& cameraOffset1,
               const vector3& focusOffset0, const vector3& focusOffset1, float waving0, float waving1, float fov0,
               float fov1);
    // the position slope of coordinate c (0 x, 1 y, 2 z) along axis a (0 x, 1 y, 2 z)
    float PositionSlope(int c, int a) const;

    vector3 p0;
    vector3 p1;
    float dydx, dzdx, dxdy, dzdy, dxdz, dydz;
    vector3 cameraOffset0;
    vector3 cameraOffset1;
    vector3 cameraOffsetSlope[3];  // d(offset)/dx, /dy, /dz
    vector3 focusOffset0;
    vector3 focusOffset1;
    vector3 focusOffsetSlope[3];
    float wavingFactor0;
    float wavingFactor1;
    float wavingFactorSlope[3];
    float fieldOfView0;
    float fieldOfView1;
    float fieldOfViewSlope[3];
    Game::Entity* pc;  // not owned; the player character when the segment was built
};

class CameraPathInfo
{
public:
    // what a path gives for a position on its axis
    struct Evaluation
    {
        vector3 position;     // camera position, offset included
        vector3 focusOffset;  // added to the look-at point
        float wavingFactor = 0.0f;
        float fieldOfView = 0.0f;
    };

    CameraPathInfo();

    // start and end values from the marker (its "Transform" translation and its offsets,
    // waving factor and field of view); the marker becomes the only one
    void FillFromMarker(Game::Entity* marker);
    // inserts a marker of the path before the first one with a greater "Index"
    void InsertMarker(Game::Entity* marker);
    // reverses the markers when the second lies before the first on the axis; the start values
    // then come from the new first marker
    void Orient();
    // the segments, the end values, the knot vector and the spline samples (the samples'
    // closest one to pcPosition); only for two or more markers
    void BuildSegments(Game::Entity* pc, const vector3& pcPosition, int& splineOrder);
    // open uniform knots for the order
    void BuildKnotVector(int order);
    // the Cox-de Boor basis N(i, k) at t; a term with a zero knot span is left out
    float BSplineBasis(int i, int k, float t) const;
    // samples t = 0, 0.01, ... below the last knot (t a float); the closest to position is kept
    void SampleSpline(const vector3& position, int order);
    // the sample closest on the axis (1..3) to the position; index 0 when none is within 1000
    void FindClosestSampleOnAxis(int axis, const vector3& position);
    // the path's values at p on the axis (1..3); false when no segment holds p (out unchanged)
    bool Evaluate(int axis, const vector3& p, const vector3& pcPosition, Evaluation& out);
    // a static set-up has fewer than two markers
    bool IsStatic() const { return this->markers.Size() < 2; }

    vector3 startPosition;
    vector3 endPosition;
    vector3 startCameraOffset;
    vector3 endCameraOffset;
    vector3 startFocusOffset;
    vector3 endFocusOffset;
    float startWavingFactor;
    float endWavingFactor;
    float startFieldOfView;
    float endFieldOfView;
    zString name;
    zArray<Ptr<Game::Entity>> markers;
    zArray<CameraPathSegment> segments;
    zArray<vector3> samples;  // the spline ("splineArray")
    zArray<float> knots;
    vector3 lastPosition;
    int axis;
    int closestSample;
    bool useSpline;

private:
    // the start and end values as the marker gives them
    void TakeValuesOf(Game::Entity* marker, bool start, bool end);
};
}

//------------------------------------------------------------------------------
//  The camera markers' own attributes. "Transform", "CameraOffset" and
//  "FieldOfView" are the framework's.
//------------------------------------------------------------------------------
namespace Attr
{
extern const StringAttributeDefinition Path;           // the path a marker belongs to
extern const IntAttributeDefinition Index;             // its place on the path; < 0: a static set-up
extern const Vector3AttributeDefinition FocusOffset;   // added to the look-at point
extern const FloatAttributeDefinition WavingFactor;    // scale of the sway
extern const StringAttributeDefinition FocusEntity;    // "Name" the camera looks at, "PC" the player
}
