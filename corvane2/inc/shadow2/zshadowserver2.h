#pragma once
//------------------------------------------------------------------------------
//  zShadowServer2: stencil shadows (script class "zshadowserver2", the
//  singleton at "/sys/servers/shadow"). It decides per frame whether shadows
//  can be drawn, switches between Z-fail and Z-pass volumes and creates the
//  shadow casters by kind.
//------------------------------------------------------------------------------
#include "kernel/zroot.h"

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
    ~zShadowServer2() override;

    // the server; asserts that there is one
    static zShadowServer2* Instance();
    // the server, or null while there is none
    static zShadowServer2* InstanceIfAny();

    //--- switches --------------------------------------------------------------------------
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

private:
    static zShadowServer2* Singleton;

    bool useZFail;
    bool enableShadows;
    float shadowDistance;
};
