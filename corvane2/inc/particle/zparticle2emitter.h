#pragma once
//------------------------------------------------------------------------------
//  zParticle2Emitter: one particle effect instance, driven by the sampled
//  curve table of its particle node. So far only the curve numbering that
//  the particle nodes share with it: the columns of the sampled table.
//------------------------------------------------------------------------------

class zParticle2Emitter
{
public:
    // the curves of a particle node, and the columns of the sampled curve table
    enum CurveType
    {
        EmissionFrequency = 0,         // particles per second
        ParticleLifeTime = 1,          // seconds
        ParticleStartVelocity = 2,
        ParticleRotationVelocity = 3,  // radians per second
        ParticleSize = 4,
        ParticleSpreadMin = 5,         // degrees from the normal
        ParticleSpreadMax = 6,
        ParticleAlpha = 7,
        ParticleAirResistance = 8,
        StaticRGBCurve = 9,            // the packed colour curve
        ParticleVelocityFactor = 10,
        ParticleMass = 11,
        TimeManipulator = 12,
        CurveTypeCount = 16,           // 13 .. 15 are sampled and never read
    };
};
