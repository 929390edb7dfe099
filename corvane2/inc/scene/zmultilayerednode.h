#pragma once
//------------------------------------------------------------------------------
//  zMultiLayeredNode: a shape node whose surface is made of up to eight
//  texture layers, each with its own uv stretch factor and specular
//  intensity for the shader.
//------------------------------------------------------------------------------
#include "scene/zshapenode.h"

class zMultiLayeredNode : public zShapeNode
{
public:
    enum
    {
        MaxLayers = 8,
    };

    // every stretch and intensity 1.0
    zMultiLayeredNode();
    ~zMultiLayeredNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    // the layers' parameters by the device's feature set: below dx9 one uv stretch matrix per
    // layer ("UVStretch0".."UVStretch7"), from dx9 on two float4 arrays of stretches and
    // specular intensities; then the material's parameters. Parameters the shader lacks are
    // left out (logged once)
    bool ApplyShader(zSceneServer* sceneServer, zShader2* shader) override;

    // layer i in 0 .. MaxLayers - 1
    void SetUvStretch(int i, float val);
    float GetUvStretch(int i) const;
    void SetSpecIntensity(int i, float val);
    float GetSpecIntensity(int i) const;

private:
    float uvStretch[MaxLayers];
    float specIntensity[MaxLayers];
    bool missingParamsReported;  // a shader without the layers' parameters was logged
};
