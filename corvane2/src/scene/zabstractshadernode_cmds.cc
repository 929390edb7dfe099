//------------------------------------------------------------------------------
//  Script commands of zabstractshadernode: shader parameters and texture
//  bindings by shader-state parameter name.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "scene/zabstractshadernode.h"

namespace
{
// The cast is unchecked. It relies on these handlers being registered only on the class passed to
// zabstractshadernode_initcmds, so slf must be a zAbstractShaderNode or derive from it.
zAbstractShaderNode* Node(zRoot* slf)
{
    return static_cast<zAbstractShaderNode*>(slf);
}

// a null name is no parameter name
zShaderState::Param Param(const char* name)
{
    return name ? zShaderState::StringToParam(name) : zShaderState::InvalidParameter;
}

// Gives the type word for HeldArg's log line. Of the four types the getters ask for, only Matrix44
// reaches the default case, so a getter for a further type needs its own case or it is logged as
// "matrix".
const char* TypeName(zShaderArg::Type type)
{
    switch (type)
    {
    case zShaderArg::Int:
        return "int";
    case zShaderArg::Float:
        return "float";
    case zShaderArg::Float4:
        return "vector";
    default:
        return "matrix";
    }
}

// The node's argument of the named parameter when it holds one of that type. Scripts and the
// console read parameters by name: a name the node does not hold is a script's mistake, logged,
// and the command answers zeros (the identity for a matrix) instead of stopping the program.
const zShaderArg* HeldArg(zRoot* slf, const char* name, zShaderArg::Type type)
{
    const zShaderState::Param param = Param(name);
    const zAbstractShaderNode* node = Node(slf);
    // HasParam is tested first, so GetArg is asked only for a parameter the node holds. The type
    // must match exactly and nothing is converted: a parameter stored with setint and read with
    // getfloat is logged and answers 0.
    if (node->HasParam(param) && (node->GetShaderParams().GetArg(param).GetType() == type))
    {
        return &node->GetShaderParams().GetArg(param);
    }
    // A null name is printed as an empty string, because passing null to %s is undefined.
    LogPrintf("zAbstractShaderNode '%s': no %s value for shader parameter '%s'\n", node->GetName(),
              TypeName(type), name ? name : "");
    return nullptr;
}

// Takes the next two floats of the input, x first. Separate statements fix that order; two reads
// inside one argument list could run in either order.
vector2 ReadVector2(zCmd* cmd)
{
    vector2 v;
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    return v;
}

void WriteVector2(zCmd* cmd, const vector2& v)
{
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
}

void n_setuvpos(zRoot* slf, zCmd* cmd)
{
    // The layer is read into a local before ReadVector2 runs. C++ leaves the order of argument
    // evaluation open, so with both reads inside the SetUvPos call the floats could be taken
    // before the integer.
    const int layer = cmd->In()->GetI();
    Node(slf)->SetUvPos(layer, ReadVector2(cmd));
}

void n_getuvpos(zRoot* slf, zCmd* cmd)
{
    // A single input is read here, so nesting the read in the call leaves no order in doubt.
    WriteVector2(cmd, Node(slf)->GetUvPos(cmd->In()->GetI()));
}

void n_setuveuler(zRoot* slf, zCmd* cmd)
{
    const int layer = cmd->In()->GetI();
    Node(slf)->SetUvEuler(layer, ReadVector2(cmd));
}

void n_getuveuler(zRoot* slf, zCmd* cmd)
{
    WriteVector2(cmd, Node(slf)->GetUvEuler(cmd->In()->GetI()));
}

void n_setuvscale(zRoot* slf, zCmd* cmd)
{
    const int layer = cmd->In()->GetI();
    Node(slf)->SetUvScale(layer, ReadVector2(cmd));
}

void n_getuvscale(zRoot* slf, zCmd* cmd)
{
    WriteVector2(cmd, Node(slf)->GetUvScale(cmd->In()->GetI()));
}

void n_settexture(zRoot* slf, zCmd* cmd)
{
    // The parameter name comes before the texture name in the input, so it must be read first. A
    // null name becomes InvalidParameter and is still passed on to SetTexture.
    const zShaderState::Param param = Param(cmd->In()->GetS());
    const char* texName = cmd->In()->GetS();
    // A null texture name is handed on as an empty string, so SetTexture gets a valid pointer from
    // here.
    Node(slf)->SetTexture(param, texName ? texName : "");
}

void n_gettexture(zRoot* slf, zCmd* cmd)
{
    // Unlike the value getters, this one does not go through HeldArg: nothing is logged here, and
    // the answer for a parameter without a texture is whatever GetTexture returns.
    cmd->Out()->SetS(Node(slf)->GetTexture(Param(cmd->In()->GetS())));
}

void n_setint(zRoot* slf, zCmd* cmd)
{
    const zShaderState::Param param = Param(cmd->In()->GetS());
    Node(slf)->SetInt(param, cmd->In()->GetI());
}

void n_getint(zRoot* slf, zCmd* cmd)
{
    const zShaderArg* arg = HeldArg(slf, cmd->In()->GetS(), zShaderArg::Int);
    cmd->Out()->SetI(arg ? arg->GetInt() : 0);
}

void n_setfloat(zRoot* slf, zCmd* cmd)
{
    const zShaderState::Param param = Param(cmd->In()->GetS());
    Node(slf)->SetFloat(param, cmd->In()->GetF());
}

void n_getfloat(zRoot* slf, zCmd* cmd)
{
    const zShaderArg* arg = HeldArg(slf, cmd->In()->GetS(), zShaderArg::Float);
    cmd->Out()->SetF(arg ? arg->GetFloat() : 0.0f);
}

void n_setvector(zRoot* slf, zCmd* cmd)
{
    const zShaderState::Param param = Param(cmd->In()->GetS());
    vector4 v;
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    v.z = cmd->In()->GetF();
    v.w = cmd->In()->GetF();
    Node(slf)->SetVector(param, v);
}

void n_getvector(zRoot* slf, zCmd* cmd)
{
    const zShaderArg* arg = HeldArg(slf, cmd->In()->GetS(), zShaderArg::Float4);
    const vector4 v = arg ? arg->GetVector4() : vector4(0.0f, 0.0f, 0.0f, 0.0f);
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
    cmd->Out()->SetF(v.z);
    cmd->Out()->SetF(v.w);
}

void n_setmatrix(zRoot* slf, zCmd* cmd)
{
    const zShaderState::Param param = Param(cmd->In()->GetS());
    matrix44 m;
    // The sixteen floats arrive row by row. Element m[1][2] is number 1 * 4 + 2 = 6 counting from
    // zero, so it is the seventh float after the name. n_getmatrix writes in the same order, so
    // its output can be fed back unchanged.
    for (int row = 0; row < 4; row++)
    {
        for (int col = 0; col < 4; col++)
        {
            m.m[row][col] = cmd->In()->GetF();
        }
    }
    Node(slf)->SetMatrix(param, m);
}

void n_getmatrix(zRoot* slf, zCmd* cmd)
{
    const zShaderArg* arg = HeldArg(slf, cmd->In()->GetS(), zShaderArg::Matrix44);
    // The fallback is the identity rather than zeros, so a script that multiplies by the answer
    // leaves its own matrix unchanged.
    const matrix44 m = arg ? arg->GetMatrix44() : matrix44::identity;
    for (int row = 0; row < 4; row++)
    {
        for (int col = 0; col < 4; col++)
        {
            cmd->Out()->SetF(m.m[row][col]);
        }
    }
}
}

// Ties each script command to its handler. In a prototype the letters before the name are the
// outputs and those after it the inputs, so they must agree with the handler's reads and writes in
// number, type and order: "v_setuvpos_iff" matches one GetI and two GetF with no output.
void zabstractshadernode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setuvpos_iff", FourCC("SUVP"), n_setuvpos);
    cl->AddCmd("ff_getuvpos_i", FourCC("GUVP"), n_getuvpos);
    cl->AddCmd("v_setuveuler_iff", FourCC("SUVE"), n_setuveuler);
    cl->AddCmd("ff_getuveuler_i", FourCC("GUVE"), n_getuveuler);
    cl->AddCmd("v_setuvscale_iff", FourCC("SUVS"), n_setuvscale);
    cl->AddCmd("ff_getuvscale_i", FourCC("GUVS"), n_getuvscale);
    cl->AddCmd("v_settexture_ss", FourCC("STXT"), n_settexture);
    cl->AddCmd("s_gettexture_s", FourCC("GTXT"), n_gettexture);
    cl->AddCmd("v_setint_si", FourCC("SINT"), n_setint);
    cl->AddCmd("i_getint_s", FourCC("GINT"), n_getint);
    cl->AddCmd("v_setfloat_sf", FourCC("SFLT"), n_setfloat);
    cl->AddCmd("f_getfloat_s", FourCC("GFLT"), n_getfloat);
    cl->AddCmd("v_setvector_sffff", FourCC("SVEC"), n_setvector);
    cl->AddCmd("ffff_getvector_s", FourCC("GVEC"), n_getvector);
    cl->AddCmd("ffffffffffffffff_getmatrix_s", FourCC("GMTX"), n_getmatrix);
    cl->AddCmd("v_setmatrix_sffffffffffffffff", FourCC("SMTX"), n_setmatrix);
    cl->EndCmds();
}
