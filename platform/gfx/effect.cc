/*
 * Builds GLSL programs from an effect description and applies them to a device pass by pass,
 * together with parameter values, textures and states. Create makes a program for each pass of
 * each technique and a value for each parameter, owned by the effect or shared through a pool.
 * Setters only store data and stamp the value with a new version; the device gets it in BeginPass
 * or CommitChanges, which send what the pass's program has not yet received. The order is Begin,
 * BeginPass, EndPass, End, with CommitChanges after parameter changes inside an open pass. Begin
 * records device state and End puts it back.
 */
#include "platform/gfx/effect.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/gfx/device.h"
#include "platform/gfx/program.h"
#include "platform/gfx/texture.h"

namespace platform::gfx
{
namespace
{
// The first version handed out is 1, which leaves 0 free to mean "never uploaded" in
// PassProgram::uploaded.
uint64_t NextVersion()
{
    // one counter for all values, so a pool value changed through another effect is never
    // mistaken for the version a program already holds
    static uint64_t counter = 0;
    return ++counter;
}

// Number of 32-bit words in one element; a Matrix parameter with count 3 takes 48. Texture takes
// none because its value is a pointer kept beside the words.
int Components(EffectParamType type)
{
    switch (type)
    {
    case EffectParamType::Float4: return 4;
    case EffectParamType::Matrix: return 16;
    case EffectParamType::Texture: return 0;
    default: return 1;
    }
}

// Null for Texture makes StageSource leave the parameter out of the GLSL; shaders reach textures
// through the sampler uniforms instead.
const char* GlslType(EffectParamType type)
{
    switch (type)
    {
    case EffectParamType::Bool: return "bool";
    case EffectParamType::Int: return "int";
    case EffectParamType::Float: return "float";
    case EffectParamType::Float4: return "vec4";
    case EffectParamType::Matrix: return "mat4";
    case EffectParamType::Texture: break;
    }
    return nullptr;
}

// Words without a default stay 0, and defaults beyond the value's size are ignored. Int and Bool
// keep the number itself, the other types the bits of the float: a default of 2 is stored as 2 for
// Int and as 0x40000000 for Float.
void InitValue(EffectValue& v, const EffectParamDecl& decl)
{
    v.type = decl.type;
    v.count = decl.count;
    v.words.assign(size_t(decl.count) * size_t(Components(decl.type)), 0);
    const bool isInt = decl.type == EffectParamType::Int || decl.type == EffectParamType::Bool;
    for (size_t i = 0; i < decl.defaultValue.size() && i < v.words.size(); i++)
    {
        if (isInt)
        {
            v.words[i] = uint32_t(int32_t(decl.defaultValue[i]));
        }
        else
        {
            memcpy(&v.words[i], &decl.defaultValue[i], sizeof(float));
        }
    }
    v.version = NextVersion();
}

// the GLSL text of one stage: version, declarations, shared code, the stage's own code
std::string StageSource(const EffectDesc& desc, const std::string& code, int line)
{
    // built by appending only: GCC 12 warns falsely about string temporaries joined with +
    std::string s = "#version 330 core\n";
    for (const EffectParamDecl& p : desc.params)
    {
        if (const char* t = GlslType(p.type))
        {
            s.append("uniform ").append(t).append(" ").append(p.name);
            if (p.count > 1)
            {
                s.append("[").append(std::to_string(p.count)).append("]");
            }
            s.append(";\n");
        }
    }
    for (const EffectSamplerDecl& smp : desc.samplers)
    {
        s.append(smp.cube ? "uniform samplerCube " : "uniform sampler2D ").append(smp.name).append(";\n");
    }
    if (!desc.code.empty())
    {
        // The directive resets the compiler's line count, so messages in the build log refer to
        // the effect's own source lines and not to the generated text above them.
        s.append("#line ").append(std::to_string(desc.codeLine)).append("\n").append(desc.code).append("\n");
    }
    // The stage's code comes last so that it can use the uniforms and the shared code, and it
    // needs a line directive of its own because its text starts elsewhere.
    s.append("#line ").append(std::to_string(line)).append("\n").append(code).append("\n");
    return s;
}
}

//------------------------------------------------------------------------------
EffectPool::EffectPool() = default;
EffectPool::~EffectPool() = default;

// The first declaration of a name creates the value and sets its default; later ones with the same
// type and count get the same value, and their defaults are ignored. The pool keeps ownership, so
// it must outlive the use of the returned pointer. The pointer stays valid as the map grows,
// because the map holds the value indirectly.
EffectValue* EffectPool::Acquire(const EffectParamDecl& decl, std::string& error)
{
    auto it = this->values.find(decl.name);
    if (it != this->values.end())
    {
        EffectValue* v = it->second.get();
        // Setters and Upload go by the type and count in the value, while each effect's GLSL is
        // written from its own declaration, so the two must agree.
        if (v->type != decl.type || v->count != decl.count)
        {
            error = "shared parameter \"" + decl.name + "\" is declared with another type or count elsewhere";
            return nullptr;
        }
        return v;
    }
    auto v = std::make_unique<EffectValue>();
    InitValue(*v, decl);
    EffectValue* result = v.get();
    this->values.emplace(decl.name, std::move(v));
    return result;
}

//------------------------------------------------------------------------------
Effect::Effect(Device* dev, const EffectDesc& d) :
    device(dev),
    desc(d)
{
    // Registering in the constructor pairs with the destructor, so an effect that Create abandons
    // halfway is also reported as destroyed.
    this->device->OnEffectCreated(this);
}

Effect::~Effect()
{
    this->device->OnEffectDestroyed(this);
    for (auto& technique : this->programs)
    {
        for (PassProgram& pp : technique)
        {
            // The pointer is null in slots that Create did not reach before it failed.
            if (pp.program)
            {
                pp.program->Release();
            }
        }
    }
}

// Returns an effect that the caller owns, or null with the reason in error. Until the final
// release the unique_ptr holds it, so each early return also frees the programs made so far.
Effect* Effect::Create(Device* device, const EffectDesc& desc, EffectPool* pool, std::string& error)
{
    // Sampler s is tied to texture unit s, so this also limits the units an effect uses.
    if (desc.samplers.size() > size_t(MaxSamplers))
    {
        error = "the effect declares more than " + std::to_string(int(MaxSamplers)) + " samplers";
        return nullptr;
    }
    std::unique_ptr<Effect> effect(new Effect(device, desc));
    const size_t numParams = desc.params.size();
    effect->ownValues.resize(numParams);
    effect->values.resize(numParams);
    for (size_t i = 0; i < numParams; i++)
    {
        const EffectParamDecl& decl = desc.params[i];
        // Without a pool, a parameter marked shared is simply private to this effect. For a pooled
        // one the ownValues slot stays null and only values points to it.
        if (decl.shared && pool)
        {
            effect->values[i] = pool->Acquire(decl, error);
            if (!effect->values[i])
            {
                return nullptr;
            }
        }
        else
        {
            effect->ownValues[i] = std::make_unique<EffectValue>();
            InitValue(*effect->ownValues[i], decl);
            effect->values[i] = effect->ownValues[i].get();
        }
    }

    // Setting the sampler uniforms below changes the current program, so every way out from here
    // on must put this one back.
    Program* previous = device->GetProgram();
    effect->programs.resize(desc.techniques.size());
    for (size_t t = 0; t < desc.techniques.size(); t++)
    {
        const EffectTechniqueDecl& technique = desc.techniques[t];
        effect->programs[t].resize(technique.passes.size());
        for (size_t p = 0; p < technique.passes.size(); p++)
        {
            const EffectPassDecl& pass = technique.passes[p];
            PassProgram& pp = effect->programs[t][p];
            if (!Succeeded(device->CreateProgram(&pp.program)) || !pp.program)
            {
                error = "the device could not make a program";
                device->SetProgram(previous);
                return nullptr;
            }
            std::string log;
            const std::string vs = StageSource(desc, pass.vertexSource, pass.vertexLine);
            const std::string fs = StageSource(desc, pass.fragmentSource, pass.fragmentLine);
            if (!pp.program->Build(vs.c_str(), fs.c_str(), log))
            {
                // Gives for example: technique "Main", pass 0 "Base": followed by the build log.
                // An unnamed pass shows only its number.
                error = "technique \"" + technique.name + "\", pass " + std::to_string(p) +
                        (pass.name.empty() ? "" : " \"" + pass.name + "\"") + ": " + log;
                device->SetProgram(previous);
                return nullptr;
            }
            // A location of -1 means there is nothing to send. The uploaded version 0 is below any
            // real one, so the first Upload sends every parameter that has a location.
            pp.locations.assign(numParams, -1);
            pp.uploaded.assign(numParams, 0);
            for (size_t i = 0; i < numParams; i++)
            {
                // Texture parameters keep -1, which is what makes Upload pass over them.
                if (desc.params[i].type != EffectParamType::Texture)
                {
                    pp.locations[i] = pp.program->GetUniformLocation(desc.params[i].name.c_str());
                }
            }
            // Uniform calls in OpenGL act on the program in use, so it has to be current before
            // the sampler uniforms are set.
            device->SetProgram(pp.program);
            for (size_t s = 0; s < desc.samplers.size(); s++)
            {
                const int location = pp.program->GetUniformLocation(desc.samplers[s].name.c_str());
                if (location >= 0)
                {
                    // A sampler uniform holds a texture unit number. It is set once here, since
                    // the sampler's index never changes; later only the texture bound to that unit
                    // does.
                    pp.program->SetInt(location, int(s));
                }
                // The sampler's general states go first and the pass's overrides after them.
                // BeginPass applies the list in order, so the later entry wins: a state listed as
                // 1 and then overridden with 2 ends as 2.
                pp.samplerStates[s] = desc.samplers[s].states;
                for (const EffectSamplerOverride& o : pass.samplers)
                {
                    if (o.sampler == int(s))
                    {
                        pp.samplerStates[s].insert(pp.samplerStates[s].end(), o.states.begin(), o.states.end());
                    }
                }
            }
        }
    }
    device->SetProgram(previous);
    return effect.release();
}

//------------------------------------------------------------------------------
int Effect::FindParameter(const char* name) const
{
    return name ? this->desc.FindParam(name) : -1;
}

int Effect::FindTechnique(const char* name) const
{
    return name ? this->desc.FindTechnique(name) : -1;
}

Result Effect::SetTechnique(int t)
{
    // The technique may not change between Begin and End, because BeginPass and CommitChanges look
    // up passes through it and Begin saved the render states of that technique only.
    if (t < 0 || t >= this->GetNumTechniques() || this->inBegin)
    {
        return Result::InvalidCall;
    }
    this->technique = t;
    return Result::Ok;
}

// The result is the live value, not a copy; for a pooled parameter it also changes when another
// effect sets it.
const EffectValue* Effect::GetValue(int p) const
{
    if (p < 0 || p >= this->GetNumParameters())
    {
        return nullptr;
    }
    return this->values[p];
}

//------------------------------------------------------------------------------
// the value of p when it has that type and room for the elements; null otherwise
EffectValue* Effect::Writable(int p, EffectParamType type, int elements)
{
    // Fewer elements than declared are allowed: setting 3 of 8 changes the first 3 and keeps the
    // rest, and Upload then sends all 8. Zero or negative counts are refused here, before the
    // setters turn them into a size_t.
    if (p < 0 || p >= this->GetNumParameters() || elements < 1)
    {
        return nullptr;
    }
    EffectValue* v = this->values[p];
    // bool and int values take either setter, as ints
    const bool intLike = (type == EffectParamType::Bool || type == EffectParamType::Int) &&
                         (v->type == EffectParamType::Bool || v->type == EffectParamType::Int);
    if ((v->type != type && !intLike) || elements > v->count)
    {
        return nullptr;
    }
    return v;
}

Result Effect::SetBool(int p, bool value)
{
    return this->SetInt(p, value ? 1 : 0);
}

// Single values convert between the scalar types as they are stored (an int set on a float
// parameter is that float, a float on an int is truncated); a vector on a float gives its x.
Result Effect::SetInt(int p, int value)
{
    // Only the first element is written, also when the parameter is an array. Vector, matrix and
    // texture parameters are refused before the version changes.
    if (p < 0 || p >= this->GetNumParameters())
    {
        return Result::InvalidCall;
    }
    EffectValue* v = this->values[p];
    switch (v->type)
    {
    case EffectParamType::Bool: v->words[0] = value != 0 ? 1 : 0; break;
    case EffectParamType::Int: v->words[0] = uint32_t(value); break;
    case EffectParamType::Float:
    {
        const float f = float(value);
        // The words are untyped, so the float's bits are copied; an assignment would convert the
        // number back to an integer.
        memcpy(&v->words[0], &f, sizeof(f));
        break;
    }
    default: return Result::InvalidCall;
    }
    v->version = NextVersion();
    return Result::Ok;
}

Result Effect::SetFloat(int p, float value)
{
    if (p >= 0 && p < this->GetNumParameters() && this->values[p]->type != EffectParamType::Float)
    {
        // Bool is tested before any conversion to int, since 0.5 would be truncated to 0 and
        // become false.
        if (this->values[p]->type == EffectParamType::Bool)
        {
            return this->SetInt(p, value != 0.0f ? 1 : 0);
        }
        return this->values[p]->type == EffectParamType::Int ? this->SetInt(p, int(value)) : Result::InvalidCall;
    }
    // An index out of range also ends up here and is refused by Writable.
    return this->SetFloatArray(p, &value, 1);
}

Result Effect::SetVector(int p, const float* xyzw)
{
    if (xyzw && p >= 0 && p < this->GetNumParameters() && this->values[p]->type == EffectParamType::Float)
    {
        // Reads only the first of the floats.
        return this->SetFloatArray(p, xyzw, 1);
    }
    return this->SetVectorArray(p, xyzw, 1);
}

Result Effect::SetMatrix(int p, const float* m)
{
    return this->SetMatrixArray(p, m, 1);
}

// Only the pointer is stored and no reference is taken here, so Forget must be called before the
// texture goes away. Null is accepted and unbinds. Inside a pass the change reaches the device
// with the next CommitChanges.
Result Effect::SetTexture(int p, Texture* texture)
{
    if (p < 0 || p >= this->GetNumParameters() || this->values[p]->type != EffectParamType::Texture)
    {
        return Result::InvalidCall;
    }
    EffectValue* v = this->values[p];
    v->texture = texture;
    v->version = NextVersion();
    return Result::Ok;
}

// Drops every pointer to an object that is about to disappear, found by its address.
void Effect::Forget(const void* object)
{
    for (EffectValue* v : this->values)
    {
        // Values can still be null here, because the effect is registered with the device before
        // Create fills them in.
        if (v && (v->type == EffectParamType::Texture) && (v->texture == object))
        {
            v->texture = nullptr;
            v->version = NextVersion();
        }
    }
    // Without this, a texture destroyed between Begin and End would be bound again by End.
    for (SavedSampler& s : this->savedSamplers)
    {
        if (s.texture == object)
        {
            s.texture = nullptr;
        }
    }
}

Result Effect::SetBoolArray(int p, const bool* values, int count)
{
    EffectValue* v = this->Writable(p, EffectParamType::Bool, count);
    if (!v || !values)
    {
        return Result::InvalidCall;
    }
    for (int i = 0; i < count; i++)
    {
        // Converted one by one, because a bool need not have the size of a word.
        v->words[i] = values[i] ? 1 : 0;
    }
    v->version = NextVersion();
    return Result::Ok;
}

Result Effect::SetIntArray(int p, const int* values, int count)
{
    EffectValue* v = this->Writable(p, EffectParamType::Int, count);
    if (!v || !values)
    {
        return Result::InvalidCall;
    }
    // A Bool parameter keeps the numbers as given, without reducing them to 0 or 1; OpenGL takes
    // any nonzero value as true.
    memcpy(v->words.data(), values, size_t(count) * sizeof(uint32_t));
    v->version = NextVersion();
    return Result::Ok;
}

Result Effect::SetFloatArray(int p, const float* values, int count)
{
    EffectValue* v = this->Writable(p, EffectParamType::Float, count);
    if (!v || !values)
    {
        return Result::InvalidCall;
    }
    memcpy(v->words.data(), values, size_t(count) * sizeof(float));
    v->version = NextVersion();
    return Result::Ok;
}

Result Effect::SetVectorArray(int p, const float* xyzw, int count)
{
    EffectValue* v = this->Writable(p, EffectParamType::Float4, count);
    if (!v || !xyzw)
    {
        return Result::InvalidCall;
    }
    memcpy(v->words.data(), xyzw, size_t(count) * 4 * sizeof(float));
    v->version = NextVersion();
    return Result::Ok;
}

Result Effect::SetMatrixArray(int p, const float* m, int count)
{
    EffectValue* v = this->Writable(p, EffectParamType::Matrix, count);
    if (!v || !m)
    {
        return Result::InvalidCall;
    }
    // The 16 floats of each matrix keep the order in which they are passed; nothing is transposed
    // here.
    memcpy(v->words.data(), m, size_t(count) * 16 * sizeof(float));
    v->version = NextVersion();
    return Result::Ok;
}

Result Effect::SetMatrixPointerArray(int p, const float* const* m, int count)
{
    EffectValue* v = this->Writable(p, EffectParamType::Matrix, count);
    if (!v || !m)
    {
        return Result::InvalidCall;
    }
    for (int i = 0; i < count; i++)
    {
        if (!m[i])
        {
            return Result::InvalidCall;
        }
        // Gathers matrices stored apart into one block: matrix 2 starts at word 32.
        memcpy(v->words.data() + size_t(i) * 16, m[i], 16 * sizeof(float));
    }
    v->version = NextVersion();
    return Result::Ok;
}

//------------------------------------------------------------------------------
uint32_t Effect::StateValue(const EffectStateValue& sv) const
{
    // A state tied to a parameter takes the raw first word of its current value, so a Float
    // parameter of 1.0 gives the bits 0x3F800000. The parameter must have at least one word, which
    // a texture has not.
    if (sv.param >= 0)
    {
        return this->values[sv.param]->words[0];
    }
    return uint32_t(sv.value);
}

// sends the values the program lacks (all of them when all is set)
void Effect::Upload(PassProgram& pp, bool all)
{
    const int numParams = this->GetNumParameters();
    for (int i = 0; i < numParams; i++)
    {
        const int location = pp.locations[i];
        const EffectValue* v = this->values[i];
        // Uniforms belong to a program, so each pass keeps its own record. If a value gets version
        // 9, pass 0 sends it and notes 9, and pass 1 still sends it once when its turn comes.
        if (location < 0 || (!all && pp.uploaded[i] == v->version))
        {
            continue;
        }
        pp.uploaded[i] = v->version;
        this->numUploads++;
        switch (v->type)
        {
        case EffectParamType::Bool:
        case EffectParamType::Int:
            pp.program->SetInts(location, reinterpret_cast<const int*>(v->words.data()), v->count);
            break;
        case EffectParamType::Float:
            pp.program->SetFloats(location, reinterpret_cast<const float*>(v->words.data()), v->count);
            break;
        case EffectParamType::Float4:
            pp.program->SetFloat4(location, reinterpret_cast<const float*>(v->words.data()), v->count);
            break;
        case EffectParamType::Matrix:
            pp.program->SetMatrix(location, reinterpret_cast<const float*>(v->words.data()), v->count);
            break;
        case EffectParamType::Texture:
            break;
        }
    }
}

Result Effect::Begin(int* numPasses, uint32_t flags)
{
    if (this->inBegin)
    {
        return Result::InvalidCall;
    }
    this->inBegin = true;
    this->beginFlags = flags;
    this->savedRenderStates.clear();
    this->savedSamplers.clear();
    const EffectTechniqueDecl& t = this->desc.techniques[this->technique];
    // States are collected from all passes at once, because End restores only after the last one.
    if (!(flags & EffectDontSaveState))
    {
        for (const EffectPassDecl& pass : t.passes)
        {
            for (const EffectStateValue& sv : pass.renderStates)
            {
                const RenderState state = RenderState(sv.state);
                const bool known = std::any_of(this->savedRenderStates.begin(), this->savedRenderStates.end(),
                                               [state](const SavedRenderState& s) { return s.state == state; });
                // A state that several passes set is saved and restored once.
                if (!known)
                {
                    this->savedRenderStates.push_back({state, this->device->GetRenderState(state)});
                }
            }
        }
    }
    if (!(flags & EffectDontSaveSamplerState))
    {
        for (int unit = 0; unit < int(this->desc.samplers.size()); unit++)
        {
            SavedSampler s;
            s.unit = unit;
            s.texture = this->device->GetTexture(unit);
            // All sampler states are saved, not only those the effect sets. The position in the
            // vector is the state's number, which End relies on.
            for (int st = 0; st < int(SamplerState::NumSamplerStates); st++)
            {
                s.states.push_back(this->device->GetSamplerState(unit, SamplerState(st)));
            }
            this->savedSamplers.push_back(s);
        }
    }
    this->savedProgram = (flags & EffectDontSaveShaderState) ? nullptr : this->device->GetProgram();
    if (numPasses)
    {
        *numPasses = int(t.passes.size());
    }
    return Result::Ok;
}

Result Effect::BeginPass(int pass)
{
    // Passes do not nest: the previous one must be closed with EndPass first.
    if (!this->inBegin || this->currentPass >= 0 || pass < 0 || pass >= this->GetNumPasses(this->technique))
    {
        return Result::InvalidCall;
    }
    // Must be set before CommitChanges below, which refuses to run without a current pass.
    this->currentPass = pass;
    PassProgram& pp = this->programs[this->technique][pass];
    this->device->SetProgram(pp.program);
    const EffectPassDecl& decl = this->desc.techniques[this->technique].passes[pass];
    for (const EffectStateValue& sv : decl.renderStates)
    {
        this->device->SetRenderState(RenderState(sv.state), this->StateValue(sv));
    }
    for (int unit = 0; unit < int(this->desc.samplers.size()); unit++)
    {
        for (const EffectStateValue& sv : pp.samplerStates[unit])
        {
            // Sampler states are always constants, never tied to a parameter, so CommitChanges has
            // no need to apply them again.
            this->device->SetSamplerState(unit, SamplerState(sv.state), uint32_t(sv.value));
        }
    }
    return this->CommitChanges();
}

Result Effect::CommitChanges()
{
    if (this->currentPass < 0)
    {
        return Result::InvalidCall;
    }
    PassProgram& pp = this->programs[this->technique][this->currentPass];
    this->Upload(pp, false);
    for (int unit = 0; unit < int(this->desc.samplers.size()); unit++)
    {
        // Textures have no version check and are bound on every call. The sampler's texture field
        // must be a valid parameter index, as it is not checked here.
        this->device->SetTexture(unit, this->values[this->desc.samplers[unit].texture]->texture);
    }
    // states that follow parameters may have changed with them
    const EffectPassDecl& decl = this->desc.techniques[this->technique].passes[this->currentPass];
    for (const EffectStateValue& sv : decl.renderStates)
    {
        if (sv.param >= 0)
        {
            this->device->SetRenderState(RenderState(sv.state), this->StateValue(sv));
        }
    }
    return Result::Ok;
}

Result Effect::EndPass()
{
    if (this->currentPass < 0)
    {
        return Result::InvalidCall;
    }
    // The pass's program and states stay on the device until another pass or End replaces them.
    this->currentPass = -1;
    return Result::Ok;
}

Result Effect::End()
{
    if (!this->inBegin || this->currentPass >= 0)
    {
        return Result::InvalidCall;
    }
    // The save flags need no test for these two lists: Begin leaves a list empty when its saving
    // is turned off.
    for (const SavedRenderState& s : this->savedRenderStates)
    {
        this->device->SetRenderState(s.state, s.value);
    }
    for (const SavedSampler& s : this->savedSamplers)
    {
        this->device->SetTexture(s.unit, s.texture);
        for (int st = 0; st < int(s.states.size()); st++)
        {
            this->device->SetSamplerState(s.unit, SamplerState(st), s.states[st]);
        }
    }
    // The flag is tested and not the pointer, because null may also be what was current at Begin
    // and then has to be restored.
    if (!(this->beginFlags & EffectDontSaveShaderState))
    {
        this->device->SetProgram(this->savedProgram);
    }
    this->savedRenderStates.clear();
    this->savedSamplers.clear();
    this->savedProgram = nullptr;
    this->inBegin = false;
    return Result::Ok;
}
}
