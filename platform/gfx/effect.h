#pragma once
//------------------------------------------------------------------------------
//  Effects: the techniques and passes of an effect file (effectfile.h) made
//  into GL programs on a Device, with their parameter values and pass states.
//
//  Rules:
//  - A parameter is addressed by its index in the effect's description (its
//    handle). Setting a value only stores it; values reach a pass's program
//    at BeginPass and CommitChanges, and only those changed since that
//    program last received them.
//  - Shared parameters live in the EffectPool the effect was made with: one
//    value per name for every effect of the pool, so a value set through one
//    effect is what every other effect draws with. A name must have the same
//    type and count in every effect that shares it.
//  - Samplers take texture units 0, 1, ... in declaration order.
//  - Begin saves the device states the technique's passes change, End puts
//    them back, unless the flags say not to (as the engine's sequence draws
//    do for speed).
//  - Textures set as values are not owned: one that is deleted while set is
//    taken out of the values (and of what Begin saved), as the device's own
//    bindings are, so the next draw goes without it rather than through it.
//------------------------------------------------------------------------------
#include "platform/gfx/effectfile.h"
#include "platform/gfx/gfxtypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::gfx
{
class Device;
class Program;
class Texture;

// the value of one parameter: 32-bit words (floats, or ints for bool and int) or a texture
struct EffectValue
{
    EffectParamType type = EffectParamType::Float;
    int count = 1;
    std::vector<uint32_t> words;   // count x components words
    Texture* texture = nullptr;    // Texture parameters; not owned
    uint64_t version = 0;          // changes with every write
};

class EffectPool
{
public:
    EffectPool();
    ~EffectPool();

    // the shared value of the declared name, made on first use with the declaration's
    // default; null with a reason when the name is shared with another type or count
    EffectValue* Acquire(const EffectParamDecl& decl, std::string& error);
    // the number of shared names
    int GetNumValues() const { return int(this->values.size()); }

private:
    std::map<std::string, std::unique_ptr<EffectValue>> values;
};

// Begin flags
enum EffectBeginFlags : uint32_t
{
    EffectDontSaveState = 1,         // render states
    EffectDontSaveShaderState = 2,   // the program
    EffectDontSaveSamplerState = 4,  // sampler states and textures
};

class Effect
{
public:
    // Compiles every pass of the description on the device; null with the reason (the
    // GLSL compiler's text, with the technique and pass) when a pass does not compile or
    // link, or a shared parameter clashes with the pool. pool may be null (nothing shared).
    static Effect* Create(Device* device, const EffectDesc& desc, EffectPool* pool, std::string& error);
    ~Effect();

    //--- description ------------------------------------------------------------------
    int GetNumParameters() const { return int(this->desc.params.size()); }
    const EffectParamDecl& GetParameterDesc(int p) const { return this->desc.params[p]; }
    // -1 when the effect has no parameter of that name
    int FindParameter(const char* name) const;
    int GetNumTechniques() const { return int(this->desc.techniques.size()); }
    const char* GetTechniqueName(int t) const { return this->desc.techniques[t].name.c_str(); }
    int FindTechnique(const char* name) const;
    int GetNumPasses(int technique) const { return int(this->desc.techniques[technique].passes.size()); }

    //--- technique ----------------------------------------------------------------------
    // InvalidCall for an index out of range or inside Begin/End
    Result SetTechnique(int technique);
    int GetTechnique() const { return this->technique; }

    //--- values (InvalidCall for a bad handle, a type mismatch or too many elements) ---------
    Result SetBool(int p, bool value);
    Result SetInt(int p, int value);
    Result SetFloat(int p, float value);
    Result SetVector(int p, const float* xyzw);
    // sixteen floats, row by row
    Result SetMatrix(int p, const float* m);
    // null: no texture
    Result SetTexture(int p, Texture* texture);
    Result SetBoolArray(int p, const bool* values, int count);
    Result SetIntArray(int p, const int* values, int count);
    Result SetFloatArray(int p, const float* values, int count);
    Result SetVectorArray(int p, const float* xyzw, int count);
    Result SetMatrixArray(int p, const float* m, int count);
    Result SetMatrixPointerArray(int p, const float* const* m, int count);
    // the parameter's current value (shared ones from the pool); null for a bad handle
    const EffectValue* GetValue(int p) const;

    //--- drawing ------------------------------------------------------------------------
    // *numPasses: the passes of the current technique; flags: EffectBeginFlags
    Result Begin(int* numPasses, uint32_t flags);
    // binds the pass's program, states, textures and changed values
    Result BeginPass(int pass);
    // values changed inside a pass reach its program
    Result CommitChanges();
    Result EndPass();
    // puts saved states back
    Result End();
    // nothing is held in device memory that a reset loses; kept for the device protocol
    void OnLostDevice() {}
    void OnResetDevice() {}

    //--- counters (tools and tests) -------------------------------------------------------
    // uniform uploads made since the effect was created
    uint64_t GetNumUploads() const { return this->numUploads; }

    //--- bookkeeping of this layer's objects (not for callers) --------------------------
    // an object of the device goes: a texture value or saved texture that is it turns null
    void Forget(const void* object);

private:
    struct PassProgram
    {
        Program* program = nullptr;                 // owned
        std::vector<int> locations;                 // per parameter; -1: not in this program
        std::vector<uint64_t> uploaded;             // per parameter: version last sent
        std::vector<EffectStateValue> samplerStates[MaxSamplers];  // merged with the pass's overrides
    };
    struct SavedRenderState
    {
        RenderState state;
        uint32_t value;
    };
    struct SavedSampler
    {
        int unit;
        Texture* texture;
        std::vector<uint32_t> states;  // all sampler states of the unit
    };

    Effect(Device* device, const EffectDesc& desc);
    EffectValue* Writable(int p, EffectParamType type, int elements);
    void Upload(PassProgram& pp, bool all);
    uint32_t StateValue(const EffectStateValue& sv) const;

    Device* device;                       // not owned; outlives the effect
    EffectDesc desc;
    std::vector<std::unique_ptr<EffectValue>> ownValues;  // unshared parameters (null for shared)
    std::vector<EffectValue*> values;     // per parameter: own or pool value
    std::vector<std::vector<PassProgram>> programs;  // per technique, per pass
    int technique = 0;
    int currentPass = -1;
    bool inBegin = false;
    uint32_t beginFlags = 0;
    Program* savedProgram = nullptr;
    std::vector<SavedRenderState> savedRenderStates;
    std::vector<SavedSampler> savedSamplers;
    uint64_t numUploads = 0;
};
}
