//------------------------------------------------------------------------------
//  Script commands of the particle nodes: emitter settings and curves, as
//  object scripts write them. No command reads a value back.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zassert.h"
#include "kernel/zroot.h"
#include "scene/zparticleeffect.h"

namespace
{
// the particle part of whichever particle node the command was sent to
zParticleEffect* Node(zRoot* slf)
{
    // The cast is checked at run time: it finds the particle part of an object known only as a
    // zRoot and gives null when the object has none. The assertion catches that null before a
    // setter is called on it.
    zParticleEffect* effect = dynamic_cast<zParticleEffect*>(slf);
    z_assert(effect);
    return effect;
}

// four values, two key positions, frequency, amplitude, modulation
envelopecurve ReadCurve(zCmd* cmd)
{
    // The reads follow the order of the script arguments, so they cannot be rearranged. Four
    // values, two key positions, frequency and amplitude make the eight f's of the curve commands'
    // names, and the modulation is the closing i.
    envelopecurve c;
    for (float& v : c.keyvalues)
    {
        v = cmd->In()->GetF();
    }
    c.keypos1 = cmd->In()->GetF();
    c.keypos2 = cmd->In()->GetF();
    c.frequency = cmd->In()->GetF();
    c.amplitude = cmd->In()->GetF();
    c.modulation = cmd->In()->GetI();
    return c;
}

// The curve is a template argument, so each curve gets its own function with the plain (zRoot*,
// zCmd*) signature that AddCmd is given, while ReadCurve does the reading for all of them.
template<zParticle2Emitter::CurveType CURVE> void n_setcurve(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetCurve(CURVE, ReadCurve(cmd));
}

// Colours have a reader of their own, because this curve has no frequency, amplitude or
// modulation. The 14 f's in the command's name are four colours of three components, 4 * 3 = 12,
// followed by the two key positions.
void n_setparticlergb(zRoot* slf, zCmd* cmd)
{
    vector3envelopecurve c;
    for (vector3& colour : c.keyvalues)
    {
        colour.x = cmd->In()->GetF();
        colour.y = cmd->In()->GetF();
        colour.z = cmd->In()->GetF();
    }
    c.keypos1 = cmd->In()->GetF();
    c.keypos2 = cmd->In()->GetF();
    Node(slf)->SetRGBCurve(c);
}

// The setter is a template argument too, and its parameter type fixes which reader is used: a
// setter taking an int or a bool does not fit here and needs n_setint or n_setbool.
template<void (zParticleEffect::*SETTER)(float)> void n_setfloat(zRoot* slf, zCmd* cmd)
{
    (Node(slf)->*SETTER)(cmd->In()->GetF());
}

template<void (zParticleEffect::*SETTER)(int)> void n_setint(zRoot* slf, zCmd* cmd)
{
    (Node(slf)->*SETTER)(cmd->In()->GetI());
}

template<void (zParticleEffect::*SETTER)(bool)> void n_setbool(zRoot* slf, zCmd* cmd)
{
    (Node(slf)->*SETTER)(cmd->In()->GetB());
}

using N = zParticleEffect;
using E = zParticle2Emitter;
}

// Adds the same commands to whichever class is passed in. The caller has to open the command list
// with BeginCmds before this call and close it with EndCmds afterwards, as both particle node
// classes do.
void zParticleEffect::AddCmds(zClass* cl)
{
    // The name's ending spells the arguments, and the handler must read just those: _b goes with
    // one GetB, _f with one GetF, _i with one GetI. The four-character code is the key by which
    // saving code asks for a command through GetCmd, so a code changed here must be changed there
    // as well.
    cl->AddCmd("v_setinvisible_b", FourCC("SINV"), n_setbool<&N::SetInvisible>);
    cl->AddCmd("v_setemissionduration_f", FourCC("SEMD"), n_setfloat<&N::SetEmissionDuration>);
    cl->AddCmd("v_setloop_b", FourCC("SLOP"), n_setbool<&N::SetLoop>);
    cl->AddCmd("v_setactivitydistance_f", FourCC("SACD"), n_setfloat<&N::SetActivityDistance>);
    cl->AddCmd("v_setrenderoldestfirst_b", FourCC("SROF"), n_setbool<&N::SetRenderOldestFirst>);
    cl->AddCmd("v_setbillboardorientation_b", FourCC("SBBO"), n_setbool<&N::SetBillboardOrientation>);
    cl->AddCmd("v_setstartrotationmin_f", FourCC("SRMN"), n_setfloat<&N::SetStartRotationMin>);
    cl->AddCmd("v_setstartrotationmax_f", FourCC("SRMX"), n_setfloat<&N::SetStartRotationMax>);
    cl->AddCmd("v_setgravity_f", FourCC("SGRV"), n_setfloat<&N::SetGravity>);
    cl->AddCmd("v_setparticlestretch_f", FourCC("SPST"), n_setfloat<&N::SetParticleStretch>);
    cl->AddCmd("v_settiletexture_i", FourCC("STTX"), n_setint<&N::SetTileTexture>);
    cl->AddCmd("v_setstretchtostart_b", FourCC("SSTS"), n_setbool<&N::SetStretchToStart>);
    cl->AddCmd("v_setprecalctime_f", FourCC("SPCT"), n_setfloat<&N::SetPrecalcTime>);
    cl->AddCmd("v_setstretchdetail_i", FourCC("SSDT"), n_setint<&N::SetStretchDetail>);
    cl->AddCmd("v_setviewanglefade_b", FourCC("SVAF"), n_setbool<&N::SetViewAngleFade>);
    cl->AddCmd("v_setstartdelay_f", FourCC("STDL"), n_setfloat<&N::SetStartDelay>);
    // The curve commands share one argument form, ffffffffi, and differ only in the curve passed
    // to n_setcurve.
    cl->AddCmd("v_setemissionfrequency_ffffffffi", FourCC("SCVA"), n_setcurve<E::EmissionFrequency>);
    cl->AddCmd("v_setparticlelifetime_ffffffffi", FourCC("SCVB"), n_setcurve<E::ParticleLifeTime>);
    cl->AddCmd("v_setparticlergb_ffffffffffffff", FourCC("SCVC"), n_setparticlergb);
    cl->AddCmd("v_setparticlespreadmin_ffffffffi", FourCC("SCVD"), n_setcurve<E::ParticleSpreadMin>);
    cl->AddCmd("v_setparticlespreadmax_ffffffffi", FourCC("SCVE"), n_setcurve<E::ParticleSpreadMax>);
    cl->AddCmd("v_setparticlestartvelocity_ffffffffi", FourCC("SCVF"), n_setcurve<E::ParticleStartVelocity>);
    cl->AddCmd("v_setparticlerotationvelocity_ffffffffi", FourCC("SCVH"),
               n_setcurve<E::ParticleRotationVelocity>);
    cl->AddCmd("v_setparticlesize_ffffffffi", FourCC("SCVJ"), n_setcurve<E::ParticleSize>);
    cl->AddCmd("v_setparticlemass_ffffffffi", FourCC("SCVL"), n_setcurve<E::ParticleMass>);
    cl->AddCmd("v_settimemanipulator_ffffffffi", FourCC("STMM"), n_setcurve<E::TimeManipulator>);
    cl->AddCmd("v_setparticlealpha_ffffffffi", FourCC("SCVM"), n_setcurve<E::ParticleAlpha>);
    cl->AddCmd("v_setparticlevelocityfactor_ffffffffi", FourCC("SCVN"),
               n_setcurve<E::ParticleVelocityFactor>);
    cl->AddCmd("v_setparticleairresistance_ffffffffi", FourCC("SCVQ"),
               n_setcurve<E::ParticleAirResistance>);
    // These take a single value again and not a curve, although their codes carry on the SCV
    // series.
    cl->AddCmd("v_setparticlevelocityrandomize_f", FourCC("SCVR"),
               n_setfloat<&N::SetParticleVelocityRandomize>);
    cl->AddCmd("v_setparticlerotationrandomize_f", FourCC("SCVS"),
               n_setfloat<&N::SetParticleRotationRandomize>);
    cl->AddCmd("v_setparticlesizerandomize_f", FourCC("SCVT"), n_setfloat<&N::SetParticleSizeRandomize>);
    cl->AddCmd("v_setrandomrotdir_b", FourCC("SCVU"), n_setbool<&N::SetRandomRotDir>);
}
