/*
 * Works out where a camera stands on a path of marker entities, together with its focus offset,
 * waving factor and field of view. Markers are kept sorted by index, may be reversed by Orient,
 * and are then turned by BuildSegments into linear segments, a knot vector and a sampled B-spline.
 * Evaluate reads these results for one point, using a single world axis as the path parameter.
 * FillFromMarker, InsertMarker and Orient therefore have to come before BuildSegments, since a
 * later change to the markers does not reach the segments or samples.
 */
#include "managers/camera/camerapathinfo.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "properties/chasecameraproperty.h"

namespace Attr
{
const StringAttributeDefinition Path("Path", ReadOnly, zString());
const IntAttributeDefinition Index("Index", ReadOnly, -1);
const Vector3AttributeDefinition FocusOffset("FocusOffset", ReadOnly, vector3(0.0f, 0.0f, 0.0f));
const FloatAttributeDefinition WavingFactor("WavingFactor", ReadOnly, 2.0f);
const StringAttributeDefinition FocusEntity("FocusEntity", ReadOnly, zString("PC"));
}

namespace Managers
{
namespace
{
// coordinate a (0 x, 1 y, 2 z)
float Coord(const vector3& v, int a)
{
    return (0 == a) ? v.x : ((1 == a) ? v.y : v.z);
}

// Any a other than 0 or 1 addresses z, as in Coord, so callers pass the 1-based path axis minus
// one.
void SetCoord(vector3& v, int a, float value)
{
    if (0 == a)
    {
        v.x = value;
    }
    else if (1 == a)
    {
        v.y = value;
    }
    else
    {
        v.z = value;
    }
}

// a zero axis difference gives no slope rather than an infinite one
float Slope(float difference, float axisDifference)
{
    return (0.0f == axisDifference) ? 0.0f : difference / axisDifference;
}

// Divides all three components by the same axis difference, giving the change of the vector per
// unit travelled along that axis.
vector3 Slope(const vector3& difference, float axisDifference)
{
    return vector3(Slope(difference.x, axisDifference), Slope(difference.y, axisDifference),
                   Slope(difference.z, axisDifference));
}
}

//------------------------------------------------------------------------------
CameraPathSegment::CameraPathSegment() :
    dydx(0.0f),
    dzdx(0.0f),
    dxdy(0.0f),
    dzdy(0.0f),
    dxdz(0.0f),
    dydz(0.0f),
    wavingFactor0(0.0f),
    wavingFactor1(0.0f),
    wavingFactorSlope{0.0f, 0.0f, 0.0f},
    fieldOfView0(0.0f),
    fieldOfView1(0.0f),
    fieldOfViewSlope{0.0f, 0.0f, 0.0f},
    pc(0)
{
}

//------------------------------------------------------------------------------
void CameraPathSegment::Build(const vector3& a, const vector3& b, const vector3& cameraOffsetA,
                              const vector3& cameraOffsetB, const vector3& focusOffsetA, const vector3& focusOffsetB,
                              float wavingA, float wavingB, float fovA, float fovB)
{
    this->p0 = a;
    this->p1 = b;
    const vector3 d = b - a;
    // The names read as numerator then denominator: a step of (10, 5, 0) gives dydx 0.5 and dxdy
    // 2, while dxdz and dydz are 0 because z does not change.
    this->dydx = Slope(d.y, d.x);
    this->dzdx = Slope(d.z, d.x);
    this->dxdy = Slope(d.x, d.y);
    this->dzdy = Slope(d.z, d.y);
    this->dxdz = Slope(d.x, d.z);
    this->dydz = Slope(d.y, d.z);
    this->cameraOffset0 = cameraOffsetA;
    this->cameraOffset1 = cameraOffsetB;
    this->focusOffset0 = focusOffsetA;
    this->focusOffset1 = focusOffsetB;
    this->wavingFactor0 = wavingA;
    this->wavingFactor1 = wavingB;
    this->fieldOfView0 = fovA;
    this->fieldOfView1 = fovB;
    for (int axis = 0; axis < 3; axis++)
    {
        const float da = Coord(d, axis);
        // One slope is kept per axis because the path axis is only chosen when Evaluate is called.
        // If the offset's x goes from 2 to 4 while the path's x goes from 10 to 20, the slope for
        // axis 0 has x 0.2.
        this->cameraOffsetSlope[axis] = Slope(cameraOffsetB - cameraOffsetA, da);
        this->focusOffsetSlope[axis] = Slope(focusOffsetB - focusOffsetA, da);
        // the waving factor and the field of view keep a steep but finite slope over a zero step
        const float divisor = (0.0f == da) ? 0.000001f : da;
        this->wavingFactorSlope[axis] = (wavingB - wavingA) / divisor;
        this->fieldOfViewSlope[axis] = (fovB - fovA) / divisor;
    }
}

//------------------------------------------------------------------------------
float CameraPathSegment::PositionSlope(int c, int a) const
{
    // Row c is the coordinate wanted and column a the axis travelled, so [1][0] is dydx. Both must
    // lie in 0 to 2; the null diagonal marks a coordinate measured against itself.
    const float* slopes[3][3] = {{nullptr, &this->dxdy, &this->dxdz},
                                 {&this->dydx, nullptr, &this->dydz},
                                 {&this->dzdx, &this->dzdy, nullptr}};
    // a coordinate along its own axis moves one for one
    return slopes[c][a] ? *slopes[c][a] : 1.0f;
}

//------------------------------------------------------------------------------
CameraPathInfo::CameraPathInfo() :
    startPosition(0.0f, 0.0f, 0.0f),
    endPosition(0.0f, 0.0f, 0.0f),
    startCameraOffset(0.0f, 0.0f, 0.0f),
    endCameraOffset(0.0f, 0.0f, 0.0f),
    startFocusOffset(0.0f, 0.0f, 0.0f),
    endFocusOffset(0.0f, 0.0f, 0.0f),
    startWavingFactor(0.0f),
    endWavingFactor(0.0f),
    startFieldOfView(0.0f),
    endFieldOfView(0.0f),
    lastPosition(0.0f, 0.0f, 0.0f),
    axis(0),
    closestSample(0),
    useSpline(false)
{
}

//------------------------------------------------------------------------------
void CameraPathInfo::TakeValuesOf(Game::Entity* marker, bool start, bool end)
{
    // The position is stored without the camera offset; Evaluate adds the offset when it answers
    // for the path's ends.
    const vector3 position = marker->GetMatrix44(Attr::Transform).translation();
    const vector3& cameraOffset = marker->GetVector3(Attr::CameraOffset);
    const vector3& focusOffset = marker->GetVector3(Attr::FocusOffset);
    const float waving = marker->GetFloat(Attr::WavingFactor);
    const float fov = marker->GetFloat(Attr::FieldOfView);
    if (start)
    {
        this->startPosition = position;
        this->startCameraOffset = cameraOffset;
        this->startFocusOffset = focusOffset;
        this->startWavingFactor = waving;
        this->startFieldOfView = fov;
    }
    if (end)
    {
        this->endPosition = position;
        this->endCameraOffset = cameraOffset;
        this->endFocusOffset = focusOffset;
        this->endWavingFactor = waving;
        this->endFieldOfView = fov;
    }
}

//------------------------------------------------------------------------------
void CameraPathInfo::FillFromMarker(Game::Entity* marker)
{
    z_assert(marker);
    // With a single marker, start and end are the same. BuildSegments later moves the end values
    // on to the last marker.
    this->TakeValuesOf(marker, true, true);
    this->markers.Clear();
    this->markers.Append(marker);
}

//------------------------------------------------------------------------------
//  Equal indices keep the order the markers came in.
//------------------------------------------------------------------------------
void CameraPathInfo::InsertMarker(Game::Entity* marker)
{
    z_assert(marker);
    const int index = marker->GetInt(Attr::Index);
    for (int i = 0; i < this->markers.Size(); i++)
    {
        // The strict comparison places a marker behind those with the same index: 2 goes into 1, 3
        // at slot 1, and a second 3 is appended.
        if (this->markers[i]->GetInt(Attr::Index) > index)
        {
            this->markers.Insert(i, Ptr<Game::Entity>(marker));
            return;
        }
    }
    this->markers.Append(marker);
}

//------------------------------------------------------------------------------
void CameraPathInfo::Orient()
{
    // Axis 0 means that no path axis is set, and a lone marker has no direction, so in both cases
    // the order stays.
    if ((this->markers.Size() < 2) || (0 == this->axis))
    {
        return;
    }
    const int a = this->axis - 1;
    const float first = Coord(this->markers[0]->GetMatrix44(Attr::Transform).translation(), a);
    const float second = Coord(this->markers[1]->GetMatrix44(Attr::Transform).translation(), a);
    // Only the first two markers decide the direction. On axis 1, markers at x 30, 20, 10 become
    // 10, 20, 30; equal coordinates leave the order alone.
    if (second < first)
    {
        zArray<Ptr<Game::Entity>> reversed;
        for (int i = this->markers.Size() - 1; i >= 0; i--)
        {
            reversed.Append(this->markers[i]);
        }
        this->markers = reversed;
        // The start values must follow the new first marker. The end values are set to it too and
        // stay so until BuildSegments walks the list.
        this->TakeValuesOf(this->markers[0], true, true);
    }
}

//------------------------------------------------------------------------------
void CameraPathInfo::BuildSegments(Game::Entity* pc, const vector3& pcPosition, int& splineOrder)
{
    const int m = this->markers.Size();
    // With fewer than two markers nothing is rebuilt, and splineOrder keeps the value the caller
    // gave it.
    if (m < 2)
    {
        return;
    }
    this->segments.Clear();
    for (int i = 1; i < m; i++)
    {
        Game::Entity* a = this->markers[i - 1];
        Game::Entity* b = this->markers[i];
        CameraPathSegment segment;
        segment.Build(a->GetMatrix44(Attr::Transform).translation(), b->GetMatrix44(Attr::Transform).translation(),
                      a->GetVector3(Attr::CameraOffset), b->GetVector3(Attr::CameraOffset),
                      a->GetVector3(Attr::FocusOffset), b->GetVector3(Attr::FocusOffset),
                      a->GetFloat(Attr::WavingFactor), b->GetFloat(Attr::WavingFactor), a->GetFloat(Attr::FieldOfView),
                      b->GetFloat(Attr::FieldOfView));
        segment.pc = pc;
        this->segments.Append(segment);
        // Each pass overwrites the end values, so after the loop they belong to the last marker;
        // the start values are not touched.
        this->TakeValuesOf(b, false, true);
    }
    // Two markers give order 2, a straight line, and three or more give order 3, a quadratic
    // curve. The knots must be built before sampling, which takes its upper limit from the last
    // knot.
    splineOrder = (m < 3) ? m : 3;
    this->BuildKnotVector(splineOrder);
    this->SampleSpline(pcPosition, splineOrder);
}

//------------------------------------------------------------------------------
void CameraPathInfo::BuildKnotVector(int k)
{
    // Makes m + k knots, with the first and last values repeated k times so that the curve begins
    // at the first marker and runs towards the last. Four markers at order 3 give 0, 0, 0, 1, 2,
    // 2, 2; two markers at order 2 give 0, 0, 1, 1.
    const int m = this->markers.Size();
    this->knots.Clear();
    for (int j = 0; j <= m + k - 1; j++)
    {
        if (j < k)
        {
            this->knots.Append(0.0f);
        }
        else if (j <= m - 1)
        {
            this->knots.Append(float(j - k + 1));
        }
        else
        {
            this->knots.Append(float(m - k + 1));
        }
    }
}

//------------------------------------------------------------------------------
float CameraPathInfo::BSplineBasis(int i, int k, float t) const
{
    // The recursion reads knots up to i + k, and both recursive calls stay within that bound.
    z_assert((i >= 0) && (i + k < this->knots.Size()));
    if (1 == k)
    {
        // The interval is half open, so exactly one span is active for a t inside the range, but
        // none at the last knot, where all weights would be 0.
        return ((this->knots[i] <= t) && (t < this->knots[i + 1])) ? 1.0f : 0.0f;
    }
    const float d1 = this->knots[i + k - 1] - this->knots[i];
    const float d2 = this->knots[i + k] - this->knots[i + 1];
    float value = 0.0f;
    // Repeated knots make a span of zero width; its term is left out, which avoids dividing by
    // zero. For knots 0, 0, 1, 1 at t 0.25 the two order-2 weights come out as 0.75 and 0.25.
    if (0.0f != d1)
    {
        value += (t - this->knots[i]) / d1 * this->BSplineBasis(i, k - 1, t);
    }
    if (0.0f != d2)
    {
        value += (this->knots[i + k] - t) / d2 * this->BSplineBasis(i + 1, k - 1, t);
    }
    return value;
}

//------------------------------------------------------------------------------
//  t advances in single precision as the designers' tools did: a two-marker
//  path gets 101 samples, the last just below the end.
//------------------------------------------------------------------------------
void CameraPathInfo::SampleSpline(const vector3& position, int order)
{
    this->samples.Clear();
    const float last = this->knots.Back();
    float best = 1000.0f;
    this->closestSample = -1;
    // t has to stay below the last knot, because there the weights vanish and the sample would
    // fall on the origin.
    for (float t = 0.0f; t < last; t += 0.01f)
    {
        vector3 sample(0.0f, 0.0f, 0.0f);
        for (int i = 0; i < this->markers.Size(); i++)
        {
            sample = sample + this->markers[i]->GetMatrix44(Attr::Transform).translation() *
                                  this->BSplineBasis(i, order, t);
        }
        const float distance = (sample - position).len();
        // Only a sample nearer than 1000 units is accepted, otherwise closestSample remains -1. On
        // a tie the earlier sample wins.
        if (distance < best)
        {
            best = distance;
            // The sample is appended further down, so the current size is the index it is about to
            // get.
            this->closestSample = this->samples.Size();
        }
        this->samples.Append(sample);
    }
    z_assert(this->samples.Size() != 0);
    this->lastPosition = position;
}

//------------------------------------------------------------------------------
void CameraPathInfo::FindClosestSampleOnAxis(int pathAxis, const vector3& position)
{
    // Starting from 0 rather than -1 keeps the index usable for Evaluate when the axis is out of
    // range or no sample lies within 1000 units along it.
    this->closestSample = 0;
    if ((pathAxis >= 1) && (pathAxis <= 3))
    {
        const int a = pathAxis - 1;
        float best = 1000.0f;
        for (int i = 0; i < this->samples.Size(); i++)
        {
            // Distance is measured along the path axis alone, so a sample far off to the side can
            // still be the closest.
            const float d = fabsf(Coord(this->samples[i], a) - Coord(position, a));
            if (d < best)
            {
                best = d;
                this->closestSample = i;
            }
        }
    }
    this->lastPosition = position;
}

//------------------------------------------------------------------------------
bool CameraPathInfo::Evaluate(int pathAxis, const vector3& p, const vector3& pcPosition, Evaluation& out)
{
    z_assert((pathAxis >= 1) && (pathAxis <= 3));
    const int a = pathAxis - 1;
    const float s = Coord(this->startPosition, a);
    const float e = Coord(this->endPosition, a);
    const float pa = Coord(p, a);
    // The direction of the path decides which side counts as before the start. With start 30 and
    // end 10, a point at 35 is before the start and one at 5 is past the end. If both ends share
    // the coordinate, one of the two tests holds for any point, and the segments are not
    // consulted.
    const bool beforeStart = (e > s) ? (pa <= s) : (pa >= s);
    const bool afterEnd = (e > s) ? (pa >= e) : (pa <= e);
    if (beforeStart)
    {
        out.focusOffset = this->startFocusOffset;
        out.wavingFactor = this->startWavingFactor;
        out.fieldOfView = this->startFieldOfView;
        out.position = this->startPosition + this->startCameraOffset;
        return true;
    }
    if (afterEnd)
    {
        out.focusOffset = this->endFocusOffset;
        out.wavingFactor = this->endWavingFactor;
        out.fieldOfView = this->endFieldOfView;
        out.position = this->endPosition + this->endCameraOffset;
        return true;
    }
    for (int i = 0; i < this->segments.Size(); i++)
    {
        const CameraPathSegment& seg = this->segments[i];
        const float a0 = Coord(seg.p0, a);
        const float a1 = Coord(seg.p1, a);
        bool atStart = false;
        if (a1 > a0)
        {
            if (!((a0 <= pa) && (pa < a1)))
            {
                continue;
            }
            atStart = true;
        }
        else if (!((a1 <= pa) && (pa < a0)))
        {
            // A segment with no extent along the axis has an empty interval and is skipped here,
            // so its steep slopes are not used.
            continue;
        }
        // The reference is the end with the smaller coordinate, so u is not negative. For a
        // segment falling from 20 to 10 with waving 2 to 4, a point at 13 gives u 3 and slope
        // -0.2, hence 4 - 0.6 = 3.4.
        const vector3& reference = atStart ? seg.p0 : seg.p1;
        const float u = pa - Coord(reference, a);
        out.wavingFactor = (atStart ? seg.wavingFactor0 : seg.wavingFactor1) + seg.wavingFactorSlope[a] * u;
        out.fieldOfView = (atStart ? seg.fieldOfView0 : seg.fieldOfView1) + seg.fieldOfViewSlope[a] * u;
        out.focusOffset = (atStart ? seg.focusOffset0 : seg.focusOffset1) + seg.focusOffsetSlope[a] * u;
        const vector3 cameraOffset = (atStart ? seg.cameraOffset0 : seg.cameraOffset1) + seg.cameraOffsetSlope[a] * u;
        vector3 base;
        if (this->useSpline && (this->samples.Size() > 0))
        {
            // The sample is looked up by pcPosition, not by p, and the search also updates
            // closestSample and lastPosition.
            this->FindClosestSampleOnAxis(pathAxis, pcPosition);
            base = this->samples[this->closestSample];
        }
        else
        {
            for (int c = 0; c < 3; c++)
            {
                // The axis coordinate is left out here because the line after the branches sets
                // it.
                if (c != a)
                {
                    SetCoord(base, c, Coord(reference, c) + seg.PositionSlope(c, a) * u);
                }
            }
        }
        // In both branches the path coordinate comes straight from p; with the spline, the sample
        // supplies just the other two.
        SetCoord(base, a, pa);
        out.position = base + cameraOffset;
        return true;
    }
    // Reached when p lies between the ends but in no segment; out has not been written then, so
    // the caller must check the result.
    return false;
}
}
