#pragma once
//------------------------------------------------------------------------------
//  zShadowServer2: stencil shadows (script class "zshadowserver2", the
//  singleton at "/sys/servers/shadow").
//
//  It owns the shadow volume effect "shaders:shadow.fx", decides per frame
//  whether shadows can be drawn, and runs the per-light protocol in which
//  every caster extrudes and draws its volume into the stencil buffer:
//  BeginScene (false: no shadows this frame), then for each light BeginLight,
//  RenderShadowCaster for each caster, EndLight; then EndScene. Calls out of
//  this order are assertion failures. It also creates the casters by kind.
//------------------------------------------------------------------------------
#include "gfx2/zlight.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "mathlib/matrix44.h"

class zShader2;
class zShadowCaster2;

class zShadowServer2 : public zRoot
{
public:
    // kinds of NewShadowCaster
    enum CasterType
    {
        Static = 0,
        Skinned = 1,
    };

    zShadowServer2();
    // closes the server when open
    ~zShadowServer2() override;

    // the server; asserts that there is one
    static zShadowServer2* Instance();
    // the server, or null while there is none
    static zShadowServer2* InstanceIfAny();

    //--- opening ---------------------------------------------------------------------------
    // loads the shadow effect (a failed load is an assertion); after the display is open
    bool Open();
    void Close();
    bool IsOpen() const { return this->isOpen; }

    //--- switches --------------------------------------------------------------------------
    // takes effect at the next BeginScene
    void SetEnableShadows(bool b) { this->enableShadows = b; }
    bool GetEnableShadows() const { return this->enableShadows; }
    // Z-fail (caps drawn, robust with the camera inside a volume) or Z-pass (sides only)
    void SetUseZFail(bool b) { this->useZFail = b; }
    bool GetUseZFail() const { return this->useZFail; }
    // shadow nodes farther from the camera than this cast no shadow
    float GetShadowDistance() const { return this->shadowDistance; }

    //--- casters ---------------------------------------------------------------------------
    // a caster of the kind, shared by resource name (empty: a caster of its own); the
    // caller holds one counted reference and gives it back with Release
    zShadowCaster2* NewShadowCaster(int kind, const char* rsrcName);

    //--- per frame -------------------------------------------------------------------------
    // false when shadows are off, the device has no stencil or is the excluded adapter
    bool BeginScene();
    // the light's type and range to the effect, the effect begun (pass 0 too when it has one)
    void BeginLight(const zLight& light);
    // sets the model transform and lets the caster build and draw its volume for the light
    void RenderShadowCaster(zShadowCaster2* caster, const matrix44& modelMatrix);
    void EndLight();
    void EndScene();

private:
    static zShadowServer2* Singleton;

    zRef<zShader2> refShadowShader;  // one counted reference while open
    bool isOpen;
    bool inBeginScene;
    bool inBeginLight;
    bool useZFail;
    bool enableShadows;
    zLight currentLight;
    int numShaderPasses;             // of the current light
    float shadowDistance;
};
