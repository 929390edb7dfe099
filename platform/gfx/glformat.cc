/*
 * Translates the layer's formats, primitive types and cube faces into OpenGL's terms, and reads
 * from the driver what the device can do. A format becomes a record of internal format, client
 * pixel layout and channel swizzle, built by Make and, where the channels GL stores differ from
 * those a shader should read, altered by Swizzled. The translations are pure lookups, but
 * ReadGLLimits queries GL and so needs a current context on the calling thread.
 */
#include "platform/gfx/glinternal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::gfx
{
namespace
{
// Leaves the swizzle as GLFormat sets it up; formats needing another one pass the result through
// Swizzled.
GLFormat Make(GLenum internalFormat, GLenum format, GLenum type, bool renderable)
{
    GLFormat f;
    f.internalFormat = internalFormat;
    f.format = format;
    f.type = type;
    f.colorRenderable = renderable;
    return f;
}

// The arguments name the source of the red, green, blue and alpha a shader reads, in that order.
// Works on its own copy, so it can wrap a Make call directly.
GLFormat Swizzled(GLFormat f, GLint r, GLint g, GLint b, GLint a)
{
    f.swizzle[0] = r;
    f.swizzle[1] = g;
    f.swizzle[2] = b;
    f.swizzle[3] = a;
    return f;
}

void CopyText(char* dst, size_t size, const GLubyte* text)
{
    // Cuts text that is too long and still terminates it. The "%s" keeps a percent sign in the
    // driver's text from being taken as a conversion, and null becomes empty text.
    std::snprintf(dst, size, "%s", text ? reinterpret_cast<const char*>(text) : "");
}
}

GLFormat ToGLFormat(Format f)
{
    switch (f)
    {
        // 32-bit ARGB is the bytes B, G, R, A in memory
        case Format::A8R8G8B8: return Make(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, true);
        // The top byte carries no meaning, so alpha is forced to one; otherwise leftover bytes
        // would show up as transparency.
        case Format::X8R8G8B8:
            return Swizzled(Make(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, true), GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
        case Format::R5G6B5: return Make(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true);
        // The REV type puts the first component in the lowest bits: with BGRA order blue takes
        // bits 0 to 4 and alpha bit 15, as the format's name asks.
        case Format::A1R5G5B5: return Make(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true);
        case Format::X1R5G5B5:
            return Swizzled(Make(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true), GL_RED, GL_GREEN,
                            GL_BLUE, GL_ONE);
        case Format::A4R4G4B4: return Make(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true);
        // Core GL has no alpha-only or luminance textures, so one or two channels are stored and
        // the swizzle spreads them: A8 reads as (0, 0, 0, red).
        case Format::A8: return Swizzled(Make(GL_R8, GL_RED, GL_UNSIGNED_BYTE, false), GL_ZERO, GL_ZERO, GL_ZERO, GL_RED);
        case Format::L8: return Swizzled(Make(GL_R8, GL_RED, GL_UNSIGNED_BYTE, false), GL_RED, GL_RED, GL_RED, GL_ONE);
        case Format::A8L8: return Swizzled(Make(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, false), GL_RED, GL_RED, GL_RED, GL_GREEN);
        // Channels the format lacks read as one, here and in the one- and two-channel float
        // formats below.
        case Format::G16R16:
            return Swizzled(Make(GL_RG16, GL_RG, GL_UNSIGNED_SHORT, true), GL_RED, GL_GREEN, GL_ONE, GL_ONE);
        case Format::A16B16G16R16: return Make(GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, true);
        case Format::R16F:
            return Swizzled(Make(GL_R16F, GL_RED, GL_HALF_FLOAT, true), GL_RED, GL_ONE, GL_ONE, GL_ONE);
        case Format::G16R16F:
            return Swizzled(Make(GL_RG16F, GL_RG, GL_HALF_FLOAT, true), GL_RED, GL_GREEN, GL_ONE, GL_ONE);
        case Format::A16B16G16R16F: return Make(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, true);
        case Format::R32F: return Swizzled(Make(GL_R32F, GL_RED, GL_FLOAT, true), GL_RED, GL_ONE, GL_ONE, GL_ONE);
        case Format::G32R32F:
            return Swizzled(Make(GL_RG32F, GL_RG, GL_FLOAT, true), GL_RED, GL_GREEN, GL_ONE, GL_ONE);
        case Format::A32B32G32R32F: return Make(GL_RGBA32F, GL_RGBA, GL_FLOAT, true);
        // Block data has no per-pixel client layout, so format and type stay 0; code that uploads
        // must not treat them as valid enums.
        case Format::DXT1: return Make(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, false);
        case Format::DXT2:
        case Format::DXT3: return Make(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, false);
        case Format::DXT4:
        case Format::DXT5: return Make(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, false);
        case Format::D16: return Make(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, false);
        case Format::D24X8: return Make(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false);
        // Depth fills the upper 24 bits of each 32-bit value and stencil the lower 8. The
        // renderable flag concerns colour only, so depth formats leave it false.
        case Format::D24S8: return Make(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, false);
        case Format::D32: return Make(GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false);
        // Formats with no translation, such as P8 or the index formats, end up here with an
        // untouched record.
        default: return GLFormat();
    }
}

GLenum ToGLPrimitive(PrimitiveType type)
{
    switch (type)
    {
        case PrimitiveType::PointList: return GL_POINTS;
        case PrimitiveType::LineList: return GL_LINES;
        case PrimitiveType::LineStrip: return GL_LINE_STRIP;
        case PrimitiveType::TriangleList: return GL_TRIANGLES;
        case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
        case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

GLenum ToGLCubeFace(int face)
{
    // GL numbers its six faces consecutively in the order of CubeFace, so 3 gives negative Y. The
    // face must be 0 to 5, as nothing checks it.
    return GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
}

GLLimits ReadGLLimits()
{
    GLLimits l;
    auto get = [](GLenum e) {
        // A query that GL rejects writes nothing, so such a limit reads as 0.
        GLint v = 0;
        glGetIntegerv(e, &v);
        return int(v);
    };
    Caps& c = l.caps;
    // a GL 3.3 core context carries what shader model 3 asked of a device
    c.vertexShaderVersion = 0x300;
    c.pixelShaderVersion = 0x300;
    c.hardwareTransformAndLight = true;
    // The layer's own maximum caps the driver's: with 8 draw buffers and 8 attachments the result
    // is still 4.
    c.maxSimultaneousRTs = std::min(int(MaxRenderTargets), std::min(get(GL_MAX_DRAW_BUFFERS), get(GL_MAX_COLOR_ATTACHMENTS)));
    c.maxUserClipPlanes = std::min(int(MaxClipPlanes), get(GL_MAX_CLIP_DISTANCES));
    c.maxActiveLights = 8;
    c.maxTextureWidth = get(GL_MAX_TEXTURE_SIZE);
    c.maxTextureHeight = c.maxTextureWidth;
    c.maxStreams = MaxStreams;
    // Fixed values, not asked of the driver.
    c.maxVertexIndex = 0xffffff;
    c.maxPrimitiveCount = 0xffffff;
    c.maxSamples = get(GL_MAX_SAMPLES);
    c.occlusionQueries = true;
    c.twoSidedStencil = true;
    l.s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    // Checks version as well as extension, since a driver may offer a feature as core without
    // listing its extension; epoxy reports 4.5 as 45.
    l.clipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    l.anisotropic = epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                    epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    // One means no anisotropic filtering. The real limit is queried only when supported, because
    // the enum is an error otherwise.
    c.maxAnisotropy = 1;
    if (l.anisotropic)
    {
        GLfloat a = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &a);
        c.maxAnisotropy = int(a);
    }

    CopyText(l.identifier.description, sizeof(l.identifier.description), glGetString(GL_RENDERER));
    CopyText(l.identifier.driver, sizeof(l.identifier.driver), glGetString(GL_VERSION));
    const GLubyte* vendor = glGetString(GL_VENDOR);
    const char* v = vendor ? reinterpret_cast<const char*>(vendor) : "";
    // GL gives no PCI number, so it is derived from the vendor text. The search is case-sensitive,
    // so "Corporation" does not match "ATI"; an unmatched vendor keeps the default 0.
    if (std::strstr(v, "Intel"))
    {
        l.identifier.vendorId = 0x8086;
    }
    else if (std::strstr(v, "NVIDIA"))
    {
        l.identifier.vendorId = 0x10de;
    }
    else if (std::strstr(v, "AMD") || std::strstr(v, "ATI"))
    {
        l.identifier.vendorId = 0x1002;
    }
    return l;
}
}
