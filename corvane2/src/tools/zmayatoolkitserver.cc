/*
 * Applies parameter changes sent as text by a Maya tool to the live scene nodes.
 * ChangeShaderParameter walks the subtree of each node in the node list and picks the material
 * nodes whose Maya shader name matches. The group then chooses the route: "common" goes to
 * ApplyShaderParameter, which sets shader parameters and UV stretch, and "particle2" to
 * ApplyParticleParameter, which looks the id up in tables of setters. Both convert the text to the
 * type the target expects, and an id that fits nothing changes nothing.
 */
#include "tools/zmayatoolkitserver.h"

#include "file/zfileserver2.h"
#include "gfx2/zshaderstate.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "mathlib/envelopecurve.h"
#include "mathlib/vector3envelopecurve.h"
#include "mathlib/zmath.h"
#include "scene/zmaterialnode.h"
#include "scene/zmultilayerednode.h"
#include "scene/zparticleshapenode2.h"
#include "scene/ztransformnode.h"
#include "tools/znodelist.h"

// The declaration has to come before the class macro, which takes the function as an argument.
void zmayatoolkitserver_initcmds(zClass* cl);
z_implement_class(zmayatoolkitserver, zMayaToolkitServer, "zroot", zmayatoolkitserver_initcmds)

zMayaToolkitServer* zMayaToolkitServer::Singleton = nullptr;

namespace
{
// how a shader parameter's value text is read
enum class ValueKind
{
    None,     // not a parameter the tool chain sets
    Vector,   // four numbers
    Float,    // a number
    Texture,  // a texture file path
    Int,      // an integer
};

// Maps a parameter to the way its text is parsed. Anything not listed yields None, which
// ApplyShaderParameter treats as not settable.
ValueKind KindOf(zShaderState::Param p)
{
    using namespace zShaderState;
    switch (p)
    {
    case MatAmbient:
    case MatDiffuse:
    case MatEmissive:
    case MatSpecular:
        return ValueKind::Vector;
    case MatEmissiveIntensity:
    case MatSpecularIntensity:
    case MatSpecularPower:
    case BumpScale:
        return ValueKind::Float;
    case AlphaSrcBlend:
    case AlphaDstBlend:
        return ValueKind::Int;
    default:
        break;
    }
    // The range tests rely on the numbered parameters being consecutive in the enum. A value
    // inserted between Intensity0 and Intensity3, for instance, would be read as a float too.
    if ((p >= Intensity0) && (p <= Intensity3))
    {
        return ValueKind::Float;
    }
    if (((p >= DiffMap0) && (p <= DiffMap7)) || ((p >= SpecMap0) && (p <= SpecMap3)) ||
        ((p >= EmsvMap0) && (p <= EmsvMap3)) || ((p >= BumpMap0) && (p <= BumpMap3)))
    {
        return ValueKind::Texture;
    }
    return ValueKind::None;
}

// the prefix of the layered nodes' stretch ids and the length of text before the layer number
const char* const UvStretchId = "ysUVStretch";
// "ysUVStretch" has 11 characters, so in "ysUVStretch3" the layer number starts at index 11. The
// offset must change together with the id.
const int UvStretchLayerOffset = 11;

// the settings belong to the particle effect every particle node carries
typedef void (zParticleEffect::*FloatSetter)(float);
// Pointers to member functions let a table row name its setter, so a plain setting needs only a
// new row and no further branch.
typedef void (zParticleEffect::*BoolSetter)(bool);

// One row pairs the id sent by the tool with the setter that takes its number. AngleSettings uses
// the same type, but its values are converted before the call.
struct FloatSetting
{
    const char* id;
    FloatSetter setter;
};

struct BoolSetting
{
    const char* id;
    BoolSetter setter;
};

struct CurveSetting
{
    const char* id;
    zParticle2Emitter::CurveType curve;
};

// The values of this table reach the setters unconverted. An angle in degrees belongs in
// AngleSettings instead.
const FloatSetting FloatSettings[] = {
    {"EmissionDuration", &zParticleEffect::SetEmissionDuration},
    {"ActivityDistance", &zParticleEffect::SetActivityDistance},
    {"ParticleGravity", &zParticleEffect::SetGravity},
    {"ParticleStretch", &zParticleEffect::SetParticleStretch},
    {"ParticleStartVelocityRandomize", &zParticleEffect::SetParticleVelocityRandomize},
    {"ParticleRotationRandomize", &zParticleEffect::SetParticleRotationRandomize},
    {"ParticleSizeRandomize", &zParticleEffect::SetParticleSizeRandomize},
    {"PrecalcTime", &zParticleEffect::SetPrecalcTime},
    {"ParticleStartDelay", &zParticleEffect::SetStartDelay},
};

// angles in degrees, stored in radians
const FloatSetting AngleSettings[] = {
    {"ParticleInitialRotationMin", &zParticleEffect::SetStartRotationMin},
    {"ParticleInitialRotationMax", &zParticleEffect::SetStartRotationMax},
};

const BoolSetting BoolSettings[] = {
    {"StretchToStart", &zParticleEffect::SetStretchToStart},
    {"ViewAngleFade", &zParticleEffect::SetViewAngleFade},
    {"RenderOldestFirst", &zParticleEffect::SetRenderOldestFirst},
    {"RandomRotDir", &zParticleEffect::SetRandomRotDir},
    {"Loop", &zParticleEffect::SetLoop},
};

// These ids keep their "ys" prefix, because ApplyParticleParameter compares the whole id, whereas
// ApplyShaderParameter strips the prefix first.
const CurveSetting CurveSettings[] = {
    {"ysEmissionFrequency", zParticle2Emitter::EmissionFrequency},
    {"ysParticleLifeTime", zParticle2Emitter::ParticleLifeTime},
    {"ysParticleStartVelocity", zParticle2Emitter::ParticleStartVelocity},
    {"ysParticleRotationVelocity", zParticle2Emitter::ParticleRotationVelocity},
    {"ysParticleSize", zParticle2Emitter::ParticleSize},
    {"ysParticleSpreadMin", zParticle2Emitter::ParticleSpreadMin},
    {"ysParticleSpreadMax", zParticle2Emitter::ParticleSpreadMax},
    {"ysParticleAlpha", zParticle2Emitter::ParticleAlpha},
    {"ysParticleAirResistance", zParticle2Emitter::ParticleAirResistance},
    {"ysParticleVelocityFactor", zParticle2Emitter::ParticleVelocityFactor},
    {"ysParticleMass", zParticle2Emitter::ParticleMass},
    {"ysTimeManipulator", zParticle2Emitter::TimeManipulator},
};
}

zMayaToolkitServer::zMayaToolkitServer() :
    isOpen(false),
    materialNodeClass(nullptr),
    multiLayeredNodeClass(nullptr),
    particleShapeNodeClass(nullptr)
{
    z_assert(0 == Singleton);
    Singleton = this;
    zKernelServer* ks = zKernelServer::Instance();
    // The class pointers are looked up once and kept, as ChangeSubtree tests every visited node
    // against them.
    this->materialNodeClass = ks->FindClass("zmaterialnode");
    this->multiLayeredNodeClass = ks->FindClass("zmultilayerednode");
    this->particleShapeNodeClass = ks->FindClass("zparticleshapenode2");
}

zMayaToolkitServer::~zMayaToolkitServer()
{
    z_assert(Singleton);
    Singleton = nullptr;
}

bool zMayaToolkitServer::Open()
{
    z_assert(!this->isOpen);
    this->isOpen = true;
    return true;
}

void zMayaToolkitServer::Close()
{
    z_assert(this->isOpen);
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void zMayaToolkitServer::ChangeShaderParameter(const zString& shaderName, const zString& group,
                                               const zString& parameterID, const zString& value)
{
    LogPrintf("zMayaToolkitServer: received command %s %s\n", parameterID.Get(), value.Get());
    zNodeList* nodeList = zNodeList::Instance();
    for (int i = 0; i < nodeList->GetNumElements(); i++)
    {
        this->ChangeSubtree(nodeList->GetNodeAt(i), shaderName, group, parameterID, value);
    }
}

void zMayaToolkitServer::ChangeSubtree(zRoot* node, const zString& shaderName, const zString& group,
                                       const zString& parameterID, const zString& value)
{
    // The type test comes before the cast, which is unchecked. Nodes of other types are passed
    // over, but their children are still visited.
    if (node->IsA(this->materialNodeClass))
    {
        zMaterialNode* material = static_cast<zMaterialNode*>(node);
        if (material->GetMayaShaderName() == shaderName)
        {
            if (group == "common")
            {
                this->ApplyShaderParameter(material, parameterID, value);
            }
            else if (group == "particle2")
            {
                this->ApplyParticleParameter(material, parameterID, value);
            }
        }
    }
    // The descent goes on below a matching node as well, so one command reaches all the materials
    // in the subtree that carry the shader name.
    for (zRoot* child = node->GetHead(); child; child = child->GetSucc())
    {
        this->ChangeSubtree(child, shaderName, group, parameterID, value);
    }
}

void zMayaToolkitServer::ApplyShaderParameter(zMaterialNode* node, const zString& parameterID,
                                              const zString& value)
{
    z_assert(0 != node);
    z_assert(parameterID.IsValid());
    z_assert(value.IsValid());

    zString paramName = parameterID;
    // The tool's ids may carry a "ys" prefix that the shader parameter names lack: "ysMatDiffuse"
    // has 12 characters, and the 10 from index 2 on give "MatDiffuse". An id without the prefix is
    // used as it is.
    if (zString::MatchPattern(parameterID, "ys*"))
    {
        paramName = parameterID.ExtractRange(2, parameterID.Length() - 2);
    }
    const zShaderState::Param param = zShaderState::StringToParam(paramName.Get());
    // HasParam limits the change to parameters the node already has, so a command never adds a new
    // one. If the test fails, the id may still be a UV stretch and is checked further down.
    if ((zShaderState::InvalidParameter != param) && node->HasParam(param))
    {
        switch (KindOf(param))
        {
        case ValueKind::Vector:
            node->SetVector(param, value.AsVector4());
            return;
        case ValueKind::Float:
            node->SetFloat(param, value.AsFloat());
            return;
        case ValueKind::Int:
            node->SetInt(param, value.AsInt());
            return;
        case ValueKind::Texture:
            // A path to a file that doesn't exist is ignored, and the node keeps its present
            // texture.
            if (zFileServer2::Instance()->FileExists(value))
            {
                node->SetTexture(param, value.Get());
            }
            return;
        // A known parameter of no supported kind leaves the switch without returning and goes on
        // to the UV stretch test.
        case ValueKind::None:
            break;
        }
    }

    if ((parameterID.FindStringIndex(UvStretchId, 0) != InvalidIndex) &&
        node->IsA(this->multiLayeredNodeClass))
    {
        // An id that ends right after "ysUVStretch" means layer 0, while "ysUVStretch2" means
        // layer 2.
        const int layer = (parameterID.Length() > UvStretchLayerOffset)
                              ? parameterID.ExtractRange(UvStretchLayerOffset,
                                                         parameterID.Length() - UvStretchLayerOffset)
                                    .AsInt()
                              : 0;
        // The number comes from the message text, so it is checked against the layer count before
        // it is used as an index.
        if ((layer < 0) || (layer >= zMultiLayeredNode::MaxLayers))
        {
            LogPrintf("zMayaToolkitServer: '%s' names no layer of '%s' (0..%d), nothing changed\n",
                      parameterID.Get(), node->GetName(), zMultiLayeredNode::MaxLayers - 1);
            return;
        }
        static_cast<zMultiLayeredNode*>(node)->SetUvStretch(layer, value.AsFloat());
    }
}

void zMayaToolkitServer::ApplyParticleParameter(zMaterialNode* node, const zString& parameterID,
                                                const zString& value)
{
    LogPrintf("zMayaToolkitServer: set particle2 parameter '%s' to '%s' on node '%s'\n",
              parameterID.Get(), value.Get(), node->GetName());
    // Checked before the downcast: a material can carry the right shader name without being a
    // particle node.
    if (!node->IsA(this->particleShapeNodeClass))
    {
        return;
    }
    zParticleShapeNode2* particle = static_cast<zParticleShapeNode2*>(node);
    // The setter tables point to members of zParticleEffect, so the calls go through this base
    // class pointer.
    zParticleEffect* effect = particle;
    for (const FloatSetting& s : FloatSettings)
    {
        if (parameterID == s.id)
        {
            (effect->*s.setter)(value.AsFloat());
            return;
        }
    }
    // The text holds degrees and the effect stores radians, so "180" arrives as about 3.1416.
    for (const FloatSetting& s : AngleSettings)
    {
        if (parameterID == s.id)
        {
            (effect->*s.setter)(degrees_to_radians(value.AsFloat()));
            return;
        }
    }
    if (parameterID == "StretchDetail")
    {
        particle->SetStretchDetail(value.AsInt());
        return;
    }
    if (parameterID == "TileTexture")
    {
        // The setter is given 1 or 0 instead of a bool, which is why this id has its own branch
        // and no row in BoolSettings.
        particle->SetTileTexture(value.AsBool() ? 1 : 0);
        return;
    }
    for (const BoolSetting& s : BoolSettings)
    {
        if (parameterID == s.id)
        {
            (effect->*s.setter)(value.AsBool());
            return;
        }
    }
    for (const CurveSetting& s : CurveSettings)
    {
        if (parameterID == s.id)
        {
            zArray<zString> tokens = value.Tokenize(" ");
            // A curve is exactly nine numbers separated by spaces: four key values, two key
            // positions, frequency, amplitude and modulation. "0 1 1 0 0.2 0.8 5 0.1 0" gives the
            // keys 0, 1, 1, 0 with positions 0.2 and 0.8, frequency 5, amplitude 0.1 and
            // modulation 0.
            z_assert(tokens.Size() == 9);
            envelopecurve curve;
            for (int i = 0; i < 4; i++)
            {
                curve.keyvalues[i] = tokens[i].AsFloat();
            }
            curve.keypos1 = tokens[4].AsFloat();
            curve.keypos2 = tokens[5].AsFloat();
            curve.frequency = tokens[6].AsFloat();
            curve.amplitude = tokens[7].AsFloat();
            curve.modulation = tokens[8].AsInt();
            particle->SetCurve(s.curve, curve);
            return;
        }
    }
    if (parameterID == "ysParticleColor")
    {
        zArray<zString> tokens = value.Tokenize(" ");
        // A colour curve has 4 keys of 3 components plus 2 key positions, 4 * 3 + 2 = 14 numbers,
        // and no frequency, amplitude or modulation.
        z_assert(tokens.Size() == 14);
        vector3envelopecurve curve;
        for (int i = 0; i < 4; i++)
        {
            // Key i starts at token i * 3, so key 2 takes tokens 6, 7 and 8, and the last key ends
            // at 11, just before the positions.
            curve.keyvalues[i].set(tokens[i * 3].AsFloat(), tokens[i * 3 + 1].AsFloat(),
                                   tokens[i * 3 + 2].AsFloat());
        }
        curve.keypos1 = tokens[12].AsFloat();
        curve.keypos2 = tokens[13].AsFloat();
        particle->SetRGBCurve(curve);
    }
}
