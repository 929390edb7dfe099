#pragma once
//------------------------------------------------------------------------------
//  envelopecurve: a float curve over [0, 1] through four key values at the
//  positions 0, keypos1, keypos2 and 1, joined by straight segments, with an
//  optional sine or cosine modulation on top. The particle emitter samples
//  its curves into key arrays; its curve commands take the parameters in the
//  field order below (four values, two positions, frequency, amplitude,
//  modulation).
//------------------------------------------------------------------------------
#include "mathlib/zmath.h"

class envelopecurve
{
public:
    enum
    {
        Sine = 0,    // any value other than Sine modulates by cosine
        Cosine = 1,
    };

    // key values 0, positions 0.2 and 0.8, no modulation
    envelopecurve();
    envelopecurve(float v0, float v1, float v2, float v3, float pos1, float pos2, float freq,
                  float amp, int mod);
    void setup(float v0, float v1, float v2, float v3, float pos1, float pos2, float freq, float amp,
               int mod);

    // pos is clamped to [0, 1]
    float value_at(float pos) const;

    float keyvalues[4];
    float keypos1;
    float keypos2;
    float frequency;
    float amplitude;
    int modulation;
};

//------------------------------------------------------------------------------
inline void
envelopecurve::setup(float v0, float v1, float v2, float v3, float pos1, float pos2, float freq,
                     float amp, int mod)
{
    this->keyvalues[0] = v0;
    this->keyvalues[1] = v1;
    this->keyvalues[2] = v2;
    this->keyvalues[3] = v3;
    this->keypos1 = pos1;
    this->keypos2 = pos2;
    this->frequency = freq;
    this->amplitude = amp;
    this->modulation = mod;
}

inline envelopecurve::envelopecurve()
{
    this->setup(0.0f, 0.0f, 0.0f, 0.0f, 0.2f, 0.8f, 0.0f, 0.0f, Sine);
}

inline envelopecurve::envelopecurve(float v0, float v1, float v2, float v3, float pos1, float pos2,
                                    float freq, float amp, int mod)
{
    this->setup(v0, v1, v2, v3, pos1, pos2, freq, amp, mod);
}

inline float
envelopecurve::value_at(float pos) const
{
    if (pos < 0.0f) pos = 0.0f;
    if (pos > 1.0f) pos = 1.0f;
    const float* k = this->keyvalues;
    float v;
    if (pos < this->keypos1)
    {
        v = k[0] + (k[1] - k[0]) * (pos / this->keypos1);
    }
    else if (pos < this->keypos2)
    {
        v = k[1] + (k[2] - k[1]) * ((pos - this->keypos1) / (this->keypos2 - this->keypos1));
    }
    else
    {
        // a last segment of zero length (keypos2 at 1) ends on k3 instead of 0 / 0
        float rest = 1.0f - this->keypos2;
        float f = (rest > 0.0f) ? ((pos - this->keypos2) / rest) : 1.0f;
        v = k[2] + (k[3] - k[2]) * f;
    }
    if (this->amplitude > 0.0f)
    {
        float angle = pos * Z_PI * 2.0f * this->frequency;
        if (Sine == this->modulation)
        {
            v += std::sin(angle) * this->amplitude;
        }
        else
        {
            v += std::cos(angle) * this->amplitude;
        }
    }
    return v;
}
