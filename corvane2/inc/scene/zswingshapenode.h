#pragma once
//------------------------------------------------------------------------------
//  zSwingShapeNode: a shape that sways in the wind (grass, flowers, bushes).
//  Per instance it reads the render context's "time" and "wind", computes a
//  sway angle from the time and the instance's world position (so plants at
//  different places do not swing in step) and gives the shader a rotation
//  about the horizontal axis across the wind ("Swing") and the wind itself
//  ("Wind"); the node's box goes to the shader too, to bend the mesh
//  relative to it.
//
//  The amplitude is kept in radians; the commands speak degrees. The initial
//  45 is stored as it is, that is 45 radians, and saves as about 2578.31
//  degrees: existing content was tuned with it.
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"
#include "scene/zshapenode.h"
#include "variable/zvariable.h"

class zSwingShapeNode : public zShapeNode
{
public:
    zSwingShapeNode();
    ~zSwingShapeNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    // the shape's resources, then the "time" and "wind" handles
    bool LoadResources() override;
    void UnloadResources() override;
    // the box to the shader: "BoxMinPos", "BoxMaxPos", "BoxCenter"
    bool ApplyShader(zSceneServer* sceneServer, zShader2* shader) override;
    // the instance's "Swing" matrix and "Wind"
    bool RenderShader(zSceneServer* sceneServer, zShader2* shader, zRenderContext* renderContext) override;
    // usage 1 drawn through a vertex shader
    int GetMeshUsage() const override;

    void SetSwingAngle(float degrees);
    float GetSwingAngle() const;
    void SetSwingTime(float t) { this->swingTime = t; }
    float GetSwingTime() const { return this->swingTime; }

    // the sway angle in radians at a world position and time: between -0.4 and 1.0 times the
    // amplitude, around 0.3 times it
    float ComputeAngle(const vector3& pos, double time) const;

private:
    zVariable::Handle timeVarHandle;
    zVariable::Handle windVarHandle;
    float swingAngle;  // radians
    float swingTime;   // seconds per period
};
