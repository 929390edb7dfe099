/*
 * Sways a shape in the wind by handing its shader a rotation matrix computed anew for each
 * rendered instance. LoadResources looks up the handles of the "time" and "wind" variables, and
 * RenderShader uses them to read the values from the render context, so it must run after loading.
 * ApplyShader sets what is the same for all instances, the local bounding box; RenderShader sets
 * what depends on the instance, the swing matrix and the wind. ComputeAngle turns position and
 * time into the angle.
 */
#include "scene/zswingshapenode.h"

#include <cmath>

#include "gfx2/zgfxserver2.h"
#include "gfx2/zshader2.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "mathlib/matrix44.h"
#include "mathlib/zmath.h"
#include "scene/zrendercontext.h"
#include "script/zpersistserver.h"
#include "variable/zvariableserver.h"

void zswingshapenode_initcmds(zClass* cl);
z_implement_class(zswingshapenode, zSwingShapeNode, "zshapenode", zswingshapenode_initcmds)

namespace
{
// single-precision constants, so that saved degrees come back as they were written
}

zSwingShapeNode::zSwingShapeNode() :
    timeVarHandle(zVariable::InvalidHandle),
    windVarHandle(zVariable::InvalidHandle),
    swingAngle(45.0f),
    swingTime(5.0f)
{
}

zSwingShapeNode::~zSwingShapeNode() = default;

// Fixed value: the stored mask and SetNeedsVertexShader have no influence on it.
int zSwingShapeNode::GetMeshUsage() const
{
    return 1 | NeedsVertexShader;
}

// Takes degrees and stores radians, the unit ComputeAngle works in: 90 is stored as about 1.5708.
// GetSwingAngle converts back.
void zSwingShapeNode::SetSwingAngle(float degrees)
{
    this->swingAngle = degrees * Z_PI / 180.0f;
}

float zSwingShapeNode::GetSwingAngle() const
{
    return this->swingAngle * 180.0f / Z_PI;
}

//------------------------------------------------------------------------------
bool zSwingShapeNode::LoadResources()
{
    if (!zShapeNode::LoadResources())
    {
        return false;
    }
    // Looked up only after the base class has loaded, so a failed load leaves the handles as they
    // were.
    zVariableServer* varServer = zVariableServer::Instance();
    this->timeVarHandle = varServer->GetVariableHandleByName("time");
    this->windVarHandle = varServer->GetVariableHandleByName("wind");
    return true;
}

void zSwingShapeNode::UnloadResources()
{
    // Handles are dropped here and looked up again by the next LoadResources.
    this->timeVarHandle = zVariable::InvalidHandle;
    this->windVarHandle = zVariable::InvalidHandle;
    zShapeNode::UnloadResources();
}

bool zSwingShapeNode::ApplyShader(zSceneServer* sceneServer, zShader2* shader)
{
    z_assert(shader);
    if (!zShapeNode::ApplyShader(sceneServer, shader))
    {
        return false;
    }
    const bbox3& box = this->GetLocalBox();
    // Parameters the shader does not use are skipped. The box corners and centre are sent as
    // points, with w = 1.
    if (shader->IsParameterUsed(zShaderState::BoxMinPos))
    {
        shader->SetVector4(zShaderState::BoxMinPos, vector4(box.vmin, 1.0f));
    }
    if (shader->IsParameterUsed(zShaderState::BoxMaxPos))
    {
        shader->SetVector4(zShaderState::BoxMaxPos, vector4(box.vmax, 1.0f));
    }
    if (shader->IsParameterUsed(zShaderState::BoxCenter))
    {
        shader->SetVector4(zShaderState::BoxCenter, vector4((box.vmin + box.vmax) * 0.5f, 1.0f));
    }
    return true;
}

// Gives an angle that swings around 0.3 of swingAngle with an amplitude of 0.7, so it runs from
// -0.4 to 1.0 times swingAngle. The sum of the coordinates shifts the phase, so instances at
// different places do not sway in step. With swingTime 5, position (1, 0, 0.25) and time 0, t is
// 1.25, a quarter period, the sine is 1 and the result is the full swingAngle. swingTime must not
// be zero, as it is the divisor.
float zSwingShapeNode::ComputeAngle(const vector3& pos, double time) const
{
    // Summed in double so that a large time value does not swallow small differences in position.
    const double t = static_cast<double>(pos.x) + static_cast<double>(pos.y) + static_cast<double>(pos.z) + time;
    const double turn = static_cast<double>(Z_TWO_PI) / static_cast<double>(this->swingTime);
    const float s = static_cast<float>(std::sin(t * turn));
    return this->swingAngle * 0.3f + this->swingAngle * s * 0.7f;
}

bool zSwingShapeNode::RenderShader(zSceneServer* sceneServer, zShader2* shader, zRenderContext* renderContext)
{
    z_assert(shader);
    if (!zShapeNode::RenderShader(sceneServer, shader, renderContext))
    {
        return false;
    }
    // the application gives every instance of swaying content both variables
    const zVariable* timeVar = renderContext->GetVariableContext().GetVariable(this->timeVarHandle);
    const zVariable* windVar = renderContext->GetVariableContext().GetVariable(this->windVarHandle);
    z_assert(timeVar && windVar);
    z_assert(zVariable::Float == timeVar->GetType());
    z_assert(zVariable::Float4 == windVar->GetType());

    // the scene server has set the instance's model matrix: its translation is the position
    const matrix44& model = zGfxServer2::Instance()->GetTransform(zGfxServer2::Model);
    // Row 3 of the matrix holds the translation.
    const vector3 pos(model.m[3][0], model.m[3][1], model.m[3][2]);
    const float angle = this->ComputeAngle(pos, static_cast<double>(timeVar->GetFloat()));
    const vector4 wind = windVar->GetFloat4();
    // the horizontal axis across the wind; no wind (or wind straight up) gives a zero axis,
    // which leaves a plain cosine scale
    const vector3 axis = cross(vector3(wind.x, wind.y, wind.z), vector3(0.0f, 1.0f, 0.0f));
    matrix44 m;
    m.rotate(axis, angle);
    if (shader->IsParameterUsed(zShaderState::Swing))
    {
        shader->SetMatrix(zShaderState::Swing, m);
    }
    if (shader->IsParameterUsed(zShaderState::Wind))
    {
        shader->SetVector4(zShaderState::Wind, wind);
    }
    return true;
}

//------------------------------------------------------------------------------
bool zSwingShapeNode::SaveCmds(zPersistServer* ps)
{
    if (!zShapeNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SSWA"));
    // Saved in degrees, because the command's handler passes its argument to SetSwingAngle, which
    // expects degrees.
    cmd->In()->SetF(this->GetSwingAngle());
    ps->PutCmd(cmd);
    cmd = ps->GetCmd(this, FourCC("SSWT"));
    cmd->In()->SetF(this->swingTime);
    ps->PutCmd(cmd);
    return true;
}
