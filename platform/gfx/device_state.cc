// Render states, sampler states, textures, viewport, scissor and clip planes.
#include "platform/gfx/device.h"

#include "platform/gfx/glinternal.h"
#include "platform/gfx/program.h"
#include "platform/gfx/texture.h"

namespace platform::gfx
{
namespace
{
GLenum ToGLCmp(uint32_t c)
{
    switch (c)
    {
        case CmpNever: return GL_NEVER;
        case CmpLess: return GL_LESS;
        case CmpEqual: return GL_EQUAL;
        case CmpLessEqual: return GL_LEQUAL;
        case CmpGreater: return GL_GREATER;
        case CmpNotEqual: return GL_NOTEQUAL;
        case CmpGreaterEqual: return GL_GEQUAL;
        // Covers the always-pass comparison and also any value without a case, so an unknown
        // comparison rejects nothing.
        default: return GL_ALWAYS;
    }
}

GLenum ToGLBlend(uint32_t b)
{
    switch (b)
    {
        case BlendZero: return GL_ZERO;
        case BlendOne: return GL_ONE;
        case BlendSrcColor: return GL_SRC_COLOR;
        case BlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendSrcAlpha: return GL_SRC_ALPHA;
        case BlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendDestAlpha: return GL_DST_ALPHA;
        case BlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendDestColor: return GL_DST_COLOR;
        case BlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendSrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
        // The constant color is the one ApplyRenderState hands to glBlendColor for
        // RenderState::BlendFactor.
        case BlendBlendFactor: return GL_CONSTANT_COLOR;
        case BlendInvBlendFactor: return GL_ONE_MINUS_CONSTANT_COLOR;
        // An unknown factor acts as BlendOne, so the term goes into the blend unscaled.
        default: return GL_ONE;
    }
}

GLenum ToGLBlendOp(uint32_t op)
{
    switch (op)
    {
        case BlendOpSubtract: return GL_FUNC_SUBTRACT;
        case BlendOpRevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
        case BlendOpMin: return GL_MIN;
        case BlendOpMax: return GL_MAX;
        default: return GL_FUNC_ADD;
    }
}

// The Sat operations stop at the ends of the range and the plain ones wrap: in an 8-bit buffer,
// 255 stays 255 with StencilIncrSat and becomes 0 with StencilIncr.
GLenum ToGLStencilOp(uint32_t op)
{
    switch (op)
    {
        case StencilZero: return GL_ZERO;
        case StencilReplace: return GL_REPLACE;
        case StencilIncrSat: return GL_INCR;
        case StencilDecrSat: return GL_DECR;
        case StencilInvert: return GL_INVERT;
        case StencilIncr: return GL_INCR_WRAP;
        case StencilDecr: return GL_DECR_WRAP;
        default: return GL_KEEP;
    }
}

GLenum ToGLWrap(uint32_t a)
{
    switch (a)
    {
        case AddressMirror: return GL_MIRRORED_REPEAT;
        case AddressClamp: return GL_CLAMP_TO_EDGE;
        case AddressBorder: return GL_CLAMP_TO_BORDER;
        case AddressMirrorOnce: return GL_MIRRORED_REPEAT;
        default: return GL_REPEAT;
    }
}

// Reorders as well as scales, since GL wants red first: 0x80ff3300 becomes 1.0, 0.2, 0.0 and alpha
// about 0.502. The output needs room for four floats.
void ArgbToFloats(uint32_t argb, float* rgba)
{
    rgba[0] = float((argb >> 16) & 0xff) / 255.0f;
    rgba[1] = float((argb >> 8) & 0xff) / 255.0f;
    rgba[2] = float(argb & 0xff) / 255.0f;
    rgba[3] = float((argb >> 24) & 0xff) / 255.0f;
}

void Toggle(GLenum cap, bool on)
{
    if (on)
    {
        glEnable(cap);
    }
    else
    {
        glDisable(cap);
    }
}

constexpr uint32_t True = 1;
constexpr uint32_t False = 0;
}

//------------------------------------------------------------------------------
void Device::ResetStates()
{
    Data& d = *this->data;
    uint32_t* rs = d.renderStates;
    // Writes the table only and leaves GL alone. SetRenderState would skip values that already
    // match the table, although GL itself may hold something else.
    auto set = [rs](RenderState s, uint32_t v) { rs[int(s)] = v; };
    set(RenderState::ZEnable, d.params.enableAutoDepthStencil ? True : False);
    set(RenderState::FillMode, FillSolid);
    set(RenderState::ZWriteEnable, True);
    set(RenderState::AlphaTestEnable, False);
    set(RenderState::SrcBlend, BlendOne);
    set(RenderState::DestBlend, BlendZero);
    set(RenderState::CullMode, CullCCW);
    set(RenderState::ZFunc, CmpLessEqual);
    set(RenderState::AlphaRef, 0);
    set(RenderState::AlphaFunc, CmpAlways);
    set(RenderState::DitherEnable, False);
    set(RenderState::AlphaBlendEnable, False);
    set(RenderState::FogEnable, False);
    set(RenderState::SpecularEnable, False);
    set(RenderState::FogColor, 0);
    set(RenderState::StencilEnable, False);
    set(RenderState::StencilFail, StencilKeep);
    set(RenderState::StencilZFail, StencilKeep);
    set(RenderState::StencilPass, StencilKeep);
    set(RenderState::StencilFunc, CmpAlways);
    set(RenderState::StencilRef, 0);
    set(RenderState::StencilMask, 0xffffffff);
    set(RenderState::StencilWriteMask, 0xffffffff);
    set(RenderState::TextureFactor, 0xffffffff);
    set(RenderState::Lighting, True);
    set(RenderState::Ambient, 0);
    set(RenderState::ClipPlaneEnable, 0);
    set(RenderState::PointSize, FloatBits(1.0f));
    set(RenderState::MultisampleAntialias, True);
    set(RenderState::ColorWriteEnable, 0xf);
    set(RenderState::BlendOp, BlendOpAdd);
    set(RenderState::ScissorTestEnable, False);
    set(RenderState::SlopeScaleDepthBias, 0);
    set(RenderState::TwoSidedStencilMode, False);
    set(RenderState::CcwStencilFail, StencilKeep);
    set(RenderState::CcwStencilZFail, StencilKeep);
    set(RenderState::CcwStencilPass, StencilKeep);
    set(RenderState::CcwStencilFunc, CmpAlways);
    set(RenderState::DepthBias, 0);
    set(RenderState::SeparateAlphaBlendEnable, False);
    set(RenderState::SrcBlendAlpha, BlendOne);
    set(RenderState::DestBlendAlpha, BlendZero);
    set(RenderState::BlendOpAlpha, BlendOpAdd);
    set(RenderState::BlendFactor, 0xffffffff);
    set(RenderState::SrgbWriteEnable, False);
    // Applied only once the whole table is filled, because the blend, stencil and depth bias cases
    // read several states together and would otherwise mix old values with new ones.
    for (int i = 0; i < int(RenderState::NumRenderStates); i++)
    {
        this->ApplyRenderState(RenderState(i), rs[i]);
    }
    for (int s = 0; s < MaxSamplers; s++)
    {
        uint32_t* ss = d.samplerStates[s];
        ss[int(SamplerState::AddressU)] = AddressWrap;
        ss[int(SamplerState::AddressV)] = AddressWrap;
        ss[int(SamplerState::AddressW)] = AddressWrap;
        ss[int(SamplerState::BorderColor)] = 0;
        ss[int(SamplerState::MagFilter)] = FilterPoint;
        ss[int(SamplerState::MinFilter)] = FilterPoint;
        // FilterNone keeps sampling on the base level, so a texture without mipmaps works with the
        // defaults.
        ss[int(SamplerState::MipFilter)] = FilterNone;
        ss[int(SamplerState::MipMapLodBias)] = 0;
        ss[int(SamplerState::MaxMipLevel)] = 0;
        ss[int(SamplerState::MaxAnisotropy)] = 1;
        ss[int(SamplerState::SrgbTexture)] = 0;
        // Called directly instead of marking the slot dirty, so the sampler objects are in step
        // with the table when this method returns.
        this->ApplySampler(s);
    }
    for (int i = 0; i < 8; i++)
    {
        d.lights[i] = LightDesc();
        d.lightEnabled[i] = false;
    }
    for (int i = 0; i < MaxClipPlanes; i++)
    {
        for (int k = 0; k < 4; k++)
        {
            d.clipPlanes[i][k] = 0.0f;
        }
    }
    // A new version makes ApplyClipPlanes send the zeroed planes to the next program that clips.
    d.clipPlanesVersion++;
}

// Render states reach GL at once, unlike sampler states and textures, which wait for the next
// draw.
Result Device::SetRenderState(RenderState state, uint32_t value)
{
    const int i = int(state);
    if (i < 0 || i >= int(RenderState::NumRenderStates))
    {
        return Result::InvalidCall;
    }
    if (this->data->renderStates[i] != value)
    {
        // The table is written before the apply step, because ApplyRenderState reads related
        // states, and for some cases this very one, from the table.
        this->data->renderStates[i] = value;
        this->ApplyRenderState(state, value);
    }
    return Result::Ok;
}

// An index out of range returns 0, which cannot be told from a state whose value is 0.
uint32_t Device::GetRenderState(RenderState state) const
{
    const int i = int(state);
    return (i >= 0 && i < int(RenderState::NumRenderStates)) ? this->data->renderStates[i] : 0;
}

// Sends one state to GL without checking whether it changed, which is what lets the Restore
// methods and ResetStates use it to overwrite whatever GL holds.
void Device::ApplyRenderState(RenderState state, uint32_t value)
{
    const uint32_t* rs = this->data->renderStates;
    auto get = [rs](RenderState s) { return rs[int(s)]; };
    switch (state)
    {
        case RenderState::ZEnable:
            Toggle(GL_DEPTH_TEST, value != 0);
            break;
        case RenderState::FillMode:
            glPolygonMode(GL_FRONT_AND_BACK, value == FillPoint ? GL_POINT : value == FillWireframe ? GL_LINE : GL_FILL);
            break;
        case RenderState::ZWriteEnable:
            glDepthMask(value ? GL_TRUE : GL_FALSE);
            break;
        case RenderState::CullMode:
            // front faces are the clockwise ones on screen (glFrontFace in the constructor)
            Toggle(GL_CULL_FACE, value == CullCW || value == CullCCW);
            // With clockwise faces as the front, CullCCW removes the back ones. For a value that
            // is neither CullCW nor CullCCW culling is off, and the face set here has no effect.
            glCullFace(value == CullCW ? GL_FRONT : GL_BACK);
            break;
        case RenderState::ZFunc:
            glDepthFunc(ToGLCmp(value));
            break;
        case RenderState::DitherEnable:
            Toggle(GL_DITHER, value != 0);
            break;
        case RenderState::AlphaBlendEnable:
            Toggle(GL_BLEND, value != 0);
            break;
        // These five share one case because GL takes the factors in a single call. The equation is
        // set too, since SeparateAlphaBlendEnable switches both between one shared setting and
        // separate ones for color and alpha.
        case RenderState::SrcBlend:
        case RenderState::DestBlend:
        case RenderState::SrcBlendAlpha:
        case RenderState::DestBlendAlpha:
        case RenderState::SeparateAlphaBlendEnable:
            if (get(RenderState::SeparateAlphaBlendEnable))
            {
                glBlendFuncSeparate(ToGLBlend(get(RenderState::SrcBlend)), ToGLBlend(get(RenderState::DestBlend)),
                                    ToGLBlend(get(RenderState::SrcBlendAlpha)),
                                    ToGLBlend(get(RenderState::DestBlendAlpha)));
                glBlendEquationSeparate(ToGLBlendOp(get(RenderState::BlendOp)),
                                        ToGLBlendOp(get(RenderState::BlendOpAlpha)));
            }
            else
            {
                // The alpha factors and alpha operation stay in the table while separate blending
                // is off, and take effect once it is turned on.
                glBlendFunc(ToGLBlend(get(RenderState::SrcBlend)), ToGLBlend(get(RenderState::DestBlend)));
                glBlendEquation(ToGLBlendOp(get(RenderState::BlendOp)));
            }
            break;
        case RenderState::BlendOp:
        case RenderState::BlendOpAlpha:
            if (get(RenderState::SeparateAlphaBlendEnable))
            {
                glBlendEquationSeparate(ToGLBlendOp(get(RenderState::BlendOp)),
                                        ToGLBlendOp(get(RenderState::BlendOpAlpha)));
            }
            else
            {
                glBlendEquation(ToGLBlendOp(get(RenderState::BlendOp)));
            }
            break;
        case RenderState::BlendFactor:
        {
            // The factor is stored packed, so 0xffffffff from ResetStates becomes 1.0 in all four
            // channels.
            float c[4];
            ArgbToFloats(value, c);
            glBlendColor(c[0], c[1], c[2], c[3]);
            break;
        }
        case RenderState::StencilEnable:
            Toggle(GL_STENCIL_TEST, value != 0);
            break;
        case RenderState::StencilFail:
        case RenderState::StencilZFail:
        case RenderState::StencilPass:
        case RenderState::StencilFunc:
        case RenderState::StencilRef:
        case RenderState::StencilMask:
        case RenderState::TwoSidedStencilMode:
        case RenderState::CcwStencilFail:
        case RenderState::CcwStencilZFail:
        case RenderState::CcwStencilPass:
        case RenderState::CcwStencilFunc:
        {
            // GL takes function, reference and mask in one call and the three operations in
            // another, so a change to any of these states sends the full set for both faces again.
            const GLint ref = GLint(get(RenderState::StencilRef));
            const GLuint mask = get(RenderState::StencilMask);
            const bool twoSided = get(RenderState::TwoSidedStencilMode) != 0;
            // clockwise (front) faces use the plain states, the others the Ccw ones when two-sided
            glStencilFuncSeparate(GL_FRONT, ToGLCmp(get(RenderState::StencilFunc)), ref, mask);
            glStencilOpSeparate(GL_FRONT, ToGLStencilOp(get(RenderState::StencilFail)),
                                ToGLStencilOp(get(RenderState::StencilZFail)),
                                ToGLStencilOp(get(RenderState::StencilPass)));
            // With two-sided mode off, back faces take the same states as front faces. The Ccw
            // values stay in the table until the mode is turned on.
            const RenderState func = twoSided ? RenderState::CcwStencilFunc : RenderState::StencilFunc;
            const RenderState fail = twoSided ? RenderState::CcwStencilFail : RenderState::StencilFail;
            const RenderState zfail = twoSided ? RenderState::CcwStencilZFail : RenderState::StencilZFail;
            const RenderState pass = twoSided ? RenderState::CcwStencilPass : RenderState::StencilPass;
            // Reference and mask are shared by both faces; only the comparison and the operations
            // can differ.
            glStencilFuncSeparate(GL_BACK, ToGLCmp(get(func)), ref, mask);
            glStencilOpSeparate(GL_BACK, ToGLStencilOp(get(fail)), ToGLStencilOp(get(zfail)),
                                ToGLStencilOp(get(pass)));
            break;
        }
        case RenderState::StencilWriteMask:
            glStencilMask(value);
            break;
        case RenderState::ClipPlaneEnable:
            // applied per draw, to the planes the program clips against (ApplyClipPlanes)
            break;
        case RenderState::PointSize:
            // The state holds the bits of a float. Zero, negative and NaN sizes all fail the
            // comparison and become 1.0, because glPointSize rejects sizes that are not positive.
            glPointSize(BitsFloat(value) > 0.0f ? BitsFloat(value) : 1.0f);
            break;
        case RenderState::MultisampleAntialias:
            Toggle(GL_MULTISAMPLE, value != 0);
            break;
        case RenderState::ColorWriteEnable:
            glColorMask((value & ColorWriteRed) != 0, (value & ColorWriteGreen) != 0, (value & ColorWriteBlue) != 0,
                        (value & ColorWriteAlpha) != 0);
            break;
        case RenderState::ScissorTestEnable:
            Toggle(GL_SCISSOR_TEST, value != 0);
            break;
        case RenderState::DepthBias:
        case RenderState::SlopeScaleDepthBias:
        {
            // the bias is in depth units; GL counts steps of the 24-bit buffer
            const float bias = BitsFloat(get(RenderState::DepthBias));
            const float slope = BitsFloat(get(RenderState::SlopeScaleDepthBias));
            // Either value alone is enough to need the offset; with both at zero it is switched
            // off altogether.
            const bool on = bias != 0.0f || slope != 0.0f;
            // GL has a separate enable for each polygon mode, so all three are set and the bias
            // keeps working when FillMode changes.
            Toggle(GL_POLYGON_OFFSET_FILL, on);
            Toggle(GL_POLYGON_OFFSET_LINE, on);
            Toggle(GL_POLYGON_OFFSET_POINT, on);
            // 16777215 is 2^24 - 1, so a bias of 0.0001 becomes about 1678 steps. The slope factor
            // goes in unchanged.
            glPolygonOffset(slope, bias * 16777215.0f);
            break;
        }
        case RenderState::SrgbWriteEnable:
            Toggle(GL_FRAMEBUFFER_SRGB, value != 0);
            break;
        default:
            // kept for the programs to read (alpha test, fog, lighting, ambient, factors)
            break;
    }
}

// Clear, ReadTarget and StretchRect change these GL settings without touching the state table, so
// the table still holds what was asked for and can be sent again.
void Device::RestoreScissorAndSrgb()
{
    Toggle(GL_SCISSOR_TEST, this->GetRenderState(RenderState::ScissorTestEnable) != 0);
    Toggle(GL_FRAMEBUFFER_SRGB, this->GetRenderState(RenderState::SrgbWriteEnable) != 0);
    // The box is restored along with the enable, because Clear replaces it with its own rectangle.
    const Rect& r = this->data->scissor;
    glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Goes through ApplyRenderState because SetRenderState would find the table unchanged and do
// nothing. All three masks are sent, whichever of them Clear had opened.
void Device::RestoreWriteMasks()
{
    this->ApplyRenderState(RenderState::ColorWriteEnable, this->GetRenderState(RenderState::ColorWriteEnable));
    this->ApplyRenderState(RenderState::ZWriteEnable, this->GetRenderState(RenderState::ZWriteEnable));
    this->ApplyRenderState(RenderState::StencilWriteMask, this->GetRenderState(RenderState::StencilWriteMask));
}

//------------------------------------------------------------------------------
Result Device::SetSamplerState(int sampler, SamplerState state, uint32_t value)
{
    const int i = int(state);
    if (sampler < 0 || sampler >= MaxSamplers || i < 0 || i >= int(SamplerState::NumSamplerStates))
    {
        return Result::InvalidCall;
    }
    uint32_t& slot = this->data->samplerStates[sampler][i];
    // The change is only noted here. ApplyTextures calls ApplySampler before the next draw, so
    // several changes to one sampler cost a single update.
    if (slot != value)
    {
        slot = value;
        this->data->samplerDirty[sampler] = true;
    }
    return Result::Ok;
}

uint32_t Device::GetSamplerState(int sampler, SamplerState state) const
{
    const int i = int(state);
    if (sampler < 0 || sampler >= MaxSamplers || i < 0 || i >= int(SamplerState::NumSamplerStates))
    {
        return 0;
    }
    return this->data->samplerStates[sampler][i];
}

// Sends the whole slot each time. The settings live in a sampler object bound to the unit, so they
// hold for whatever texture is bound there and stay when the texture changes.
void Device::ApplySampler(int s)
{
    Data& d = *this->data;
    const uint32_t* ss = d.samplerStates[s];
    const GLuint name = d.samplers[s];
    glSamplerParameteri(name, GL_TEXTURE_WRAP_S, GLint(ToGLWrap(ss[int(SamplerState::AddressU)])));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_T, GLint(ToGLWrap(ss[int(SamplerState::AddressV)])));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_R, GLint(ToGLWrap(ss[int(SamplerState::AddressW)])));
    float border[4];
    ArgbToFloats(ss[int(SamplerState::BorderColor)], border);
    glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, border);
    const uint32_t mag = ss[int(SamplerState::MagFilter)];
    const uint32_t min = ss[int(SamplerState::MinFilter)];
    const uint32_t mip = ss[int(SamplerState::MipFilter)];
    // Magnification never uses mipmaps, so MipFilter plays no part. Every filter other than
    // FilterPoint, anisotropic included, counts as linear.
    glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, mag == FilterPoint ? GL_NEAREST : GL_LINEAR);
    const bool linear = (min != FilterPoint);
    // Stays in place when MipFilter is FilterNone, and then only the base level is sampled.
    GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
    if (mip == FilterPoint)
    {
        // The first half of the GL name is the filter inside a level, the second the step between
        // levels: a linear MinFilter with a point MipFilter gives GL_LINEAR_MIPMAP_NEAREST.
        minFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    }
    else if (mip == FilterLinear || mip == FilterAnisotropic)
    {
        minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
    glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, minFilter);
    // The bias is kept as the bits of a float, so it is reinterpreted, not converted from an
    // integer.
    glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, BitsFloat(ss[int(SamplerState::MipMapLodBias)]));
    // MaxMipLevel names the largest image that may be used, and larger images have lower numbers,
    // so it becomes the minimum LOD: a value of 2 keeps levels 0 and 1 out.
    glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, float(ss[int(SamplerState::MaxMipLevel)]));
    // The parameter belongs to an extension, and GL would raise an error for it where that is
    // absent.
    if (d.limits.anisotropic)
    {
        float aniso = 1.0f;
        if (min == FilterAnisotropic || mag == FilterAnisotropic)
        {
            aniso = float(ss[int(SamplerState::MaxAnisotropy)]);
            // Clamped to between 1 and the device limit: asking for 16 where the limit is 8 gives
            // 8, and 0 gives 1. GL rejects values below 1.
            aniso = aniso < 1.0f ? 1.0f : aniso > float(d.limits.caps.maxAnisotropy) ? float(d.limits.caps.maxAnisotropy) : aniso;
        }
        glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, aniso);
    }
    // glBindSampler takes the plain unit number, unlike glActiveTexture, which wants GL_TEXTURE0
    // added.
    glBindSampler(GLuint(s), name);
    d.samplerDirty[s] = false;
}

Result Device::SetTexture(int sampler, Texture* texture)
{
    if (sampler < 0 || sampler >= MaxSamplers)
    {
        return Result::InvalidCall;
    }
    // Null is a valid texture and empties the slot. Binding waits for ApplyTextures, so a texture
    // replaced before a draw is never bound for it.
    if (this->data->textures[sampler] != texture)
    {
        this->data->textures[sampler] = texture;
        this->data->textureDirty[sampler] = true;
    }
    return Result::Ok;
}

Texture* Device::GetTexture(int sampler) const
{
    return (sampler >= 0 && sampler < MaxSamplers) ? this->data->textures[sampler] : nullptr;
}

void Device::ApplyTextures()
{
    Data& d = *this->data;
    // Samplers and textures have separate dirty flags, so a filter change does not bind the
    // texture again and a new texture does not send the sampler again.
    for (int s = 0; s < MaxSamplers; s++)
    {
        if (d.samplerDirty[s])
        {
            this->ApplySampler(s);
        }
        if (d.textureDirty[s])
        {
            glActiveTexture(GLenum(GL_TEXTURE0 + s));
            Texture* t = d.textures[s];
            if (t)
            {
                glBindTexture(t->GetGLTarget(), t->GetGLName());
            }
            else
            {
                // A unit has separate bindings for 2D and cube textures, and the slot does not
                // record which kind was there, so both are emptied.
                glBindTexture(GL_TEXTURE_2D, 0);
                glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
            }
            d.textureDirty[s] = false;
        }
    }
}

//------------------------------------------------------------------------------
Result Device::SetViewport(const Viewport& viewport)
{
    // A refused viewport leaves the previous one in force, both in GL and in the copy that Clear
    // uses.
    if (viewport.width <= 0 || viewport.height <= 0 || viewport.minZ < 0.0f || viewport.maxZ > 1.0f)
    {
        return Result::InvalidCall;
    }
    this->data->viewport = viewport;
    // rows from the top: with the top-left origin GL counts rows the same way
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthRange(viewport.minZ, viewport.maxZ);
    return Result::Ok;
}

const Viewport& Device::GetViewport() const
{
    return this->data->viewport;
}

Result Device::SetScissorRect(const Rect& rect)
{
    // An empty rectangle is allowed: with the scissor test on, draws then write nothing and Clear
    // skips its glClear.
    if (rect.right < rect.left || rect.bottom < rect.top)
    {
        return Result::InvalidCall;
    }
    // The rectangle is kept even while the test is off, because Clear and RestoreScissorAndSrgb
    // read it from here.
    this->data->scissor = rect;
    glScissor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return Result::Ok;
}

const Rect& Device::GetScissorRect() const
{
    return this->data->scissor;
}

Result Device::SetLight(int index, const LightDesc& light)
{
    // The device limit may be above or below the array size of 8, so both are checked. A negative
    // range is refused too.
    if (index < 0 || index >= this->data->limits.caps.maxActiveLights || index >= 8 || light.range < 0.0f)
    {
        return Result::InvalidCall;
    }
    this->data->lights[index] = light;
    return Result::Ok;
}

// Checks only the array size, so a light above the device limit can still be read and returns what
// ResetStates put there.
Result Device::GetLight(int index, LightDesc& light) const
{
    if (index < 0 || index >= 8)
    {
        return Result::InvalidCall;
    }
    light = this->data->lights[index];
    return Result::Ok;
}

Result Device::LightEnable(int index, bool enable)
{
    if (index < 0 || index >= this->data->limits.caps.maxActiveLights || index >= 8)
    {
        return Result::InvalidCall;
    }
    this->data->lightEnabled[index] = enable;
    return Result::Ok;
}

bool Device::IsLightEnabled(int index) const
{
    return index >= 0 && index < 8 && this->data->lightEnabled[index];
}

Result Device::SetClipPlane(int index, const float* plane)
{
    if (index < 0 || index >= this->data->limits.caps.maxUserClipPlanes || !plane)
    {
        return Result::InvalidCall;
    }
    float* kept = this->data->clipPlanes[index];
    // The version moves only when a coefficient differs, so setting the same plane for every
    // object does not cause another uniform upload.
    if (kept[0] != plane[0] || kept[1] != plane[1] || kept[2] != plane[2] || kept[3] != plane[3])
    {
        for (int k = 0; k < 4; k++)
        {
            kept[k] = plane[k];
        }
        this->data->clipPlanesVersion++;
    }
    return Result::Ok;
}

// Returns a pointer to four floats inside the device, so a later SetClipPlane or ResetStates shows
// through it. An index out of range gives null.
const float* Device::GetClipPlane(int index) const
{
    return (index >= 0 && index < MaxClipPlanes) ? this->data->clipPlanes[index] : nullptr;
}

void Device::ApplyClipPlanes()
{
    Data& d = *this->data;
    const Program* program = d.program;
    if (!program)
    {
        return;
    }
    // A plane clips only if it is enabled and the program handles it: states 0011 and program mask
    // 0110 leave 0010, plane 1 alone.
    const uint32_t on = d.renderStates[int(RenderState::ClipPlaneEnable)] & program->GetClipPlaneMask();
    // the program as written draws while no plane clips: the clipping variant's distances
    // and discard would slow every fragment for nothing
    const GLuint name = (on != 0) ? program->GetClippingGLName() : program->GetGLName();
    // SetProgram and Unbind keep boundProgramName in step with GL, so the variant is switched only
    // when clipping starts or stops for the current program.
    if (name != d.boundProgramName)
    {
        glUseProgram(name);
        d.boundProgramName = name;
    }
    // The record of the last upload is left alone, so clipping can resume without an upload if
    // nothing has changed by then.
    if (on == 0)
    {
        return;
    }
    // the clipping variant is bound; its uniforms keep what they were given, so they go in
    // again only after the planes, the mask or the program changed
    if (program == d.clipPlanesProgram && on == d.clipPlanesProgramMask &&
        d.clipPlanesVersion == d.clipPlanesProgramVersion)
    {
        return;
    }
    // glUniform calls write to the program in use, so this has to come after the glUseProgram
    // above.
    glUniform1i(program->GetClipMaskLocation(), int(on));
    // Sends all MaxClipPlanes planes in one call, enabled or not, which relies on the array being
    // contiguous; the mask tells the shader which ones count.
    glUniform4fv(program->GetClipPlaneLocation(), MaxClipPlanes, &d.clipPlanes[0][0]);
    // Only the last program is remembered, so two clipping programs used in turn get their
    // uniforms again at each switch.
    d.clipPlanesProgram = program;
    d.clipPlanesProgramMask = on;
    d.clipPlanesProgramVersion = d.clipPlanesVersion;
}
}
