#pragma once
//------------------------------------------------------------------------------
//  zRpPhase: a level of a pass with its own shader, sorting order and light
//  mode; holds the sequences.
//------------------------------------------------------------------------------
#include "renderpath/zrpsequence.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zRenderPath2;

class zRpPhase
{
public:
    enum SortingOrder
    {
        None = 0,
        FrontToBack,
        BackToFront,
    };
    enum LightMode
    {
        Off = 0,
        FFP,
        Shader,
    };

    zRpPhase();

    void SetRenderPath(zRenderPath2* rp) { this->renderPath = rp; }
    void SetName(const zString& n) { this->name = n; }
    const zString& GetName() const { return this->name; }
    void SetShaderAlias(const zString& s) { this->shaderAlias = s; }
    const zString& GetShaderAlias() const { return this->shaderAlias; }
    void SetTechnique(const zString& t) { this->technique = t; }
    const zString& GetTechnique() const { return this->technique; }
    void SetSortingOrder(SortingOrder o) { this->sortingOrder = o; }
    SortingOrder GetSortingOrder() const { return this->sortingOrder; }
    void SetLightMode(LightMode m) { this->lightMode = m; }
    LightMode GetLightMode() const { return this->lightMode; }
    // appends a copy
    void AddSequence(const zRpSequence& s) { this->sequences.Append(s); }
    int GetNumSequences() const { return this->sequences.Size(); }
    zRpSequence& GetSequence(int i) { return this->sequences[i]; }
    const zRpSequence& GetSequence(int i) const { return this->sequences[i]; }

    // validates the sequences, then resolves the shader alias once (fatal when unknown)
    void Validate();
    int GetShaderIndex() const { return this->shaderIndex; }
    // resets the scissor rectangle, begins variant 0 of the phase shader (saving state) and
    // its one pass; the number of sequences
    int Begin();
    void End();
    bool IsBegun() const { return this->inBegin; }

    // "None", "FrontToBack", "BackToFront"; any other text is fatal
    static SortingOrder StringToSortingOrder(const char* str);
    // "Off", "FFP", "Shader"; any other text is fatal
    static LightMode StringToLightMode(const char* str);

private:
    zRenderPath2* renderPath;  // not owned
    bool inBegin;
    zString name;
    zString shaderAlias;
    zString technique;
    int shaderIndex;
    SortingOrder sortingOrder;
    LightMode lightMode;
    zArray<zRpSequence> sequences;
};
