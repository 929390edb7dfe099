#pragma once
//------------------------------------------------------------------------------
//  vector3envelopecurve: a vector curve over [0, 1] through four key vectors at
//  the positions 0, keypos1, keypos2 and 1, joined by straight segments; the
//  particle emitter's colour curve. No modulation.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "mathlib/vector3.h"

class vector3envelopecurve
{
public:
    // key values (1, 1, 1), positions 0.2 and 0.8
    vector3envelopecurve();
    vector3envelopecurve(const vector3& v0, const vector3& v1, const vector3& v2, const vector3& v3,
                         float pos1, float pos2);
    void setup(const vector3& v0, const vector3& v1, const vector3& v2, const vector3& v3,
               float pos1, float pos2);

    // pos must lie in [0, 1] (asserted). The result is one vector shared by all
    // vector curves: valid until the next call on any of them, so copy it at once.
    // Not for use from two threads at the same time.
    const vector3& value_at(float pos) const;

    vector3 keyvalues[4];
    float keypos1;
    float keypos2;
};

//------------------------------------------------------------------------------
inline void
vector3envelopecurve::setup(const vector3& v0, const vector3& v1, const vector3& v2,
                            const vector3& v3, float pos1, float pos2)
{
    this->keyvalues[0] = v0;
    this->keyvalues[1] = v1;
    this->keyvalues[2] = v2;
    this->keyvalues[3] = v3;
    this->keypos1 = pos1;
    this->keypos2 = pos2;
}

inline vector3envelopecurve::vector3envelopecurve()
{
    const vector3 one(1.0f, 1.0f, 1.0f);
    this->setup(one, one, one, one, 0.2f, 0.8f);
}

inline vector3envelopecurve::vector3envelopecurve(const vector3& v0, const vector3& v1,
                                                  const vector3& v2, const vector3& v3, float pos1,
                                                  float pos2)
{
    this->setup(v0, v1, v2, v3, pos1, pos2);
}

inline const vector3&
vector3envelopecurve::value_at(float pos) const
{
    static vector3 result;
    z_assert(pos >= 0.0);
    z_assert(pos <= 1.0);
    const vector3* k = this->keyvalues;
    if (pos < this->keypos1)
    {
        result = k[1];
        result.lerp(k[0], pos / this->keypos1);
    }
    else if (pos < this->keypos2)
    {
        result = k[2];
        result.lerp(k[1], (pos - this->keypos1) / (this->keypos2 - this->keypos1));
    }
    else
    {
        // a last segment of zero length (keypos2 at 1) ends on k3 instead of 0 / 0
        float rest = 1.0f - this->keypos2;
        result = k[3];
        result.lerp(k[2], (rest > 0.0f) ? ((pos - this->keypos2) / rest) : 1.0f);
    }
    return result;
}
