#pragma once
//------------------------------------------------------------------------------
//  zRpPass: one pass of a render path section: its render target, what it
//  clears, its own shader and shader states (and those it sets on the shared
//  shader), whether it draws a full-screen quad, the GUI, shadows or the
//  occlusion queries, and its phases. Each copy holds one count of the shared
//  shader and of the quad mesh.
//------------------------------------------------------------------------------
#include "gfx2/zmesh2.h"
#include "gfx2/zshader2.h"
#include "gfx2/zshaderparams.h"
#include "gfx2/ztexture2.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"
#include "renderpath/zrpphase.h"
#include "renderpath/zrpresourceref.h"
#include "util/zarray.h"
#include "util/zstring.h"
#include "variable/zvariable.h"

class zRenderPath2;

class zRpPass
{
public:
    enum ShadowTechnique
    {
        NoShadows = 0,
        Simple,
        MultiLight,
    };
    enum ClearFlag
    {
        ColorBuffer = 1,
        DepthBuffer = 2,
        StencilBuffer = 4,
    };

    zRpPass();

    //--- set up by the reader ----------------------------------------------------
    void SetRenderPath(zRenderPath2* rp) { this->renderPath = rp; }
    void SetName(const zString& n) { this->name = n; }
    const zString& GetName() const { return this->name; }
    void SetShaderAlias(const zString& s) { this->shaderAlias = s; }
    const zString& GetShaderAlias() const { return this->shaderAlias; }
    void SetTechnique(const zString& t) { this->technique = t; }
    const zString& GetTechnique() const { return this->technique; }
    void SetRenderTargetName(const zString& n) { this->renderTargetName = n; }
    const zString& GetRenderTargetName() const { return this->renderTargetName; }
    // ColorBuffer | DepthBuffer | StencilBuffer; 0: the pass does not clear
    void SetClearFlags(int f) { this->clearFlags = f; }
    int GetClearFlags() const { return this->clearFlags; }
    void SetClearColor(const vector4& c) { this->clearColor = c; }
    const vector4& GetClearColor() const { return this->clearColor; }
    void SetClearDepth(float d) { this->clearDepth = d; }
    float GetClearDepth() const { return this->clearDepth; }
    void SetClearStencil(int s) { this->clearStencil = s; }
    int GetClearStencil() const { return this->clearStencil; }
    void SetShadowTechnique(ShadowTechnique t) { this->shadowTechnique = t; }
    ShadowTechnique GetShadowTechnique() const { return this->shadowTechnique; }
    void SetDrawFullscreenQuad(bool b) { this->drawQuad = b; }
    bool GetDrawFullscreenQuad() const { return this->drawQuad; }
    void SetDrawGui(bool b) { this->drawGui = b; }
    bool GetDrawGui() const { return this->drawGui; }
    // the pass draws with the scene server's fixed camera instead of the frame's (an overlay
    // laid out in a view space of its own, such as the framework's windows)
    void SetFixedCamera(bool b) { this->fixedCamera = b; }
    bool GetFixedCamera() const { return this->fixedCamera; }
    void SetShadowEnabledCondition(bool b) { this->shadowEnabledCondition = b; }
    bool GetShadowEnabledCondition() const { return this->shadowEnabledCondition; }
    void SetOcclusionQuery(bool b) { this->occlusionQuery = b; }
    bool GetOcclusionQuery() const { return this->occlusionQuery; }
    void SetStatsEnabled(bool b) { this->statsEnabled = b; }
    bool GetStatsEnabled() const { return this->statsEnabled; }
    // appends a copy
    void AddPhase(const zRpPhase& p) { this->phases.Append(p); }
    int GetNumPhases() const { return this->phases.Size(); }
    zRpPhase& GetPhase(int i) { return this->phases[i]; }
    const zRpPhase& GetPhase(int i) const { return this->phases[i]; }
    // the states of the pass shader and of the shared shader
    zShaderParams& GetShaderParams() { return this->shaderParams; }
    const zShaderParams& GetShaderParams() const { return this->shaderParams; }
    zShaderParams& GetSharedShaderParams() { return this->sharedShaderParams; }
    const zShaderParams& GetSharedShaderParams() const { return this->sharedShaderParams; }
    // bindings: a variable handle with an Int value that is the shader parameter
    zArray<zVariable>& GetVariableBindings() { return this->varBindings; }
    zArray<zVariable>& GetSharedVariableBindings() { return this->sharedVarBindings; }
    const zArray<zVariable>& GetVariableBindings() const { return this->varBindings; }
    const zArray<zVariable>& GetSharedVariableBindings() const { return this->sharedVarBindings; }

    //--- render target redirection --------------------------------------------------
    // not counted: the caller keeps the texture alive while the pass uses it
    void SetRenderTarget(zTexture2* t) { this->refRenderTarget.set(t); }
    zTexture2* GetRenderTarget() const { return this->refRenderTarget.get_unsafe(); }

    //--- validation ------------------------------------------------------------------
    // validates the phases, resolves the shader alias once (fatal when unknown), takes the
    // shared shader and the full-screen quad mesh
    void Validate();
    // -1: the pass has no shader of its own
    int GetShaderIndex() const { return this->shaderIndex; }
    // variant 0 of the pass's render-path shader, null when it has none
    zShader2* GetShader() const;

    //--- drawing ---------------------------------------------------------------------
    // sets the render target, clears, applies the shader states, begins the pass shader,
    // draws the GUI and the quad; the number of phases, 0 when the pass is skipped
    int Begin();
    // nothing when the pass was skipped
    void End();
    bool IsBegun() const { return this->inBegin; }
    // a quad over the whole render target with the current shader, texels centred
    void DrawFullScreenQuad();
    // the texture the pass draws into, null for the back buffer; fatal for an unknown name
    zTexture2* ResolveRenderTarget();
    // the variables' current values into the block
    static void UpdateVariableShaderParams(const zArray<zVariable>& bindings, zShaderParams& params);

    // "NoShadows", "Simple", "MultiLight"; any other text is fatal
    static ShadowTechnique StringToShadowTechnique(const char* str);
    static bool IsShadowTechniqueName(const char* str);

private:
    zRenderPath2* renderPath;  // not owned
    zRpResourceRef<zShader2> refSharedShader;
    bool inBegin;
    zString name;
    zString shaderAlias;
    zString technique;
    zString renderTargetName;
    zRef<zTexture2> refRenderTarget;
    int shaderIndex;
    zShaderParams shaderParams;
    zShaderParams sharedShaderParams;
    zRpResourceRef<zMesh2> refQuadMesh;
    zArray<zRpPhase> phases;
    zArray<zVariable> sharedVarBindings;
    zArray<zVariable> varBindings;
    int clearFlags;
    vector4 clearColor;
    float clearDepth;
    int clearStencil;
    ShadowTechnique shadowTechnique;
    bool drawQuad;
    bool drawGui;
    bool fixedCamera;
    bool shadowEnabledCondition;
    bool occlusionQuery;
    bool statsEnabled;
};
