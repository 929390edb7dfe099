/*
 * Answers the small questions the device layer has about its enums: names for printing and
 * parsing, sizes of formats and vertex elements, attribute locations and vertex counts. Constant
 * tables indexed by enumerator value or location hold the names, and the lookups check the range
 * before indexing. Sizes and locations come from switches instead. The pitch and row functions
 * build on the compression and bits-per-pixel functions, so a new format has to be entered in the
 * table and in those switches together. Nothing here keeps changing state, so the functions may be
 * called in any order.
 */
#include "platform/gfx/gfxtypes.h"

#include <cstring>

namespace platform::gfx
{
namespace
{
const char* const FormatNames[] = {
    "Unknown", "R8G8B8", "A8R8G8B8", "X8R8G8B8", "R5G6B5", "X1R5G5B5", "A1R5G5B5", "A4R4G4B4", "A8", "L8",
    "A8L8", "P8", "G16R16", "A16B16G16R16", "R16F", "G16R16F", "A16B16G16R16F", "R32F", "G32R32F",
    "A32B32G32R32F", "DXT1", "DXT2", "DXT3", "DXT4", "DXT5", "D16", "D24X8", "D24S8", "D24X4S4", "D32",
    "Index16", "Index32",
};
// Stops the build when an enumerator is added without a name, or the reverse. Only the count is
// checked: two swapped names would still compile.
static_assert(sizeof(FormatNames) / sizeof(FormatNames[0]) == int(Format::NumFormats));

// RenderStateFromName returns the index of a match as the state, so the order here decides parsing
// as well as printing.
const char* const RenderStateNames[] = {
    "ZEnable", "FillMode", "ZWriteEnable", "AlphaTestEnable", "SrcBlend", "DestBlend", "CullMode", "ZFunc",
    "AlphaRef", "AlphaFunc", "DitherEnable", "AlphaBlendEnable", "FogEnable", "SpecularEnable", "FogColor",
    "StencilEnable", "StencilFail", "StencilZFail", "StencilPass", "StencilFunc", "StencilRef", "StencilMask",
    "StencilWriteMask", "TextureFactor", "Lighting", "Ambient", "ClipPlaneEnable", "PointSize",
    "MultisampleAntialias", "ColorWriteEnable", "BlendOp", "ScissorTestEnable", "SlopeScaleDepthBias",
    "TwoSidedStencilMode", "CcwStencilFail", "CcwStencilZFail", "CcwStencilPass", "CcwStencilFunc", "DepthBias",
    "SeparateAlphaBlendEnable", "SrcBlendAlpha", "DestBlendAlpha", "BlendOpAlpha", "BlendFactor",
    "SrgbWriteEnable",
};
static_assert(sizeof(RenderStateNames) / sizeof(RenderStateNames[0]) == int(RenderState::NumRenderStates));

const char* const SamplerStateNames[] = {
    "AddressU", "AddressV", "AddressW", "BorderColor", "MagFilter", "MinFilter", "MipFilter", "MipMapLodBias",
    "MaxMipLevel", "MaxAnisotropy", "SrgbTexture",
};
static_assert(sizeof(SamplerStateNames) / sizeof(SamplerStateNames[0]) == int(SamplerState::NumSamplerStates));

// The index is the location AttributeLocation returns: uv0 sits at 3 and position1 at 11. Changing
// one side alone would put attributes under the wrong names.
const char* const AttributeNames[MaxVertexAttributes] = {
    "position", "normal", "color", "uv0", "uv1", "uv2", "uv3", "tangent", "binormal", "weights", "jindices",
    "position1", "normal1", "position2", "normal2", "color1",
};
}

const char* ResultText(Result r)
{
    switch (r)
    {
        case Result::Ok: return "no error";
        case Result::NotReady: return "not ready";
        case Result::Failed: return "the call failed";
        case Result::InvalidCall: return "invalid call";
        case Result::NotAvailable: return "not available";
        case Result::OutOfMemory: return "out of video memory";
        case Result::DeviceLost: return "device lost";
        case Result::DeviceNotReset: return "device not reset";
    }
    // Reached by a value that is no enumerator, such as a cast integer. The switch has no default,
    // so compilers can warn when a new result lacks a text.
    return "unknown result";
}

//------------------------------------------------------------------------------
const char* FormatName(Format f)
{
    const int i = int(f);
    return (i >= 0 && i < int(Format::NumFormats)) ? FormatNames[i] : "Unknown";
}

int FormatBitsPerPixel(Format f)
{
    switch (f)
    {
        case Format::R8G8B8: return 24;
        // Unused and stencil bits count too, so D24X8 takes 32 bits, not 24.
        case Format::A8R8G8B8: case Format::X8R8G8B8: case Format::G16R16: case Format::G16R16F:
        case Format::R32F: case Format::D24X8: case Format::D24S8: case Format::D24X4S4: case Format::D32:
        case Format::Index32:
            return 32;
        case Format::R5G6B5: case Format::X1R5G5B5: case Format::A1R5G5B5: case Format::A4R4G4B4:
        case Format::A8L8: case Format::R16F: case Format::D16: case Format::Index16:
            return 16;
        case Format::A8: case Format::L8: case Format::P8:
            return 8;
        case Format::A16B16G16R16: case Format::A16B16G16R16F: case Format::G32R32F:
            return 64;
        case Format::A32B32G32R32F:
            return 128;
        // A block of 4x4 pixels takes 8 bytes: 64 bits / 16 pixels = 4. The other DXT formats
        // store 16 bytes a block, hence 8.
        case Format::DXT1:
            return 4;
        case Format::DXT2: case Format::DXT3: case Format::DXT4: case Format::DXT5:
            return 8;
        default:
            return 0;
    }
}

bool IsCompressedFormat(Format f)
{
    return f == Format::DXT1 || f == Format::DXT2 || f == Format::DXT3 || f == Format::DXT4 || f == Format::DXT5;
}

bool IsDepthFormat(Format f)
{
    return f == Format::D16 || f == Format::D24X8 || f == Format::D24S8 || f == Format::D24X4S4 ||
           f == Format::D32;
}

bool FormatHasStencil(Format f)
{
    return f == Format::D24S8 || f == Format::D24X4S4;
}

int FormatPitch(Format f, int width)
{
    if (IsCompressedFormat(f))
    {
        // Rounds up, as a partly covered block is stored whole: DXT1 at width 10 has (10 + 3) / 4
        // = 3 blocks, so 24 bytes.
        const int blocks = (width + 3) / 4;
        return blocks * (f == Format::DXT1 ? 8 : 16);
    }
    // Rows are packed without alignment padding: R8G8B8 at width 5 gives 5 * 24 / 8 = 15 bytes. A
    // format of 0 bits gives pitch 0.
    return width * FormatBitsPerPixel(f) / 8;
}

int FormatRows(Format f, int height)
{
    // Pitch times rows is the size of a level: DXT5 at 10 x 6 has 48 bytes a row and (6 + 3) / 4 =
    // 2 rows, 96 bytes.
    return IsCompressedFormat(f) ? (height + 3) / 4 : height;
}

//------------------------------------------------------------------------------
int DeclTypeSize(DeclType t)
{
    switch (t)
    {
        case DeclType::Float1: return 4;
        case DeclType::Float2: return 8;
        case DeclType::Float3: return 12;
        case DeclType::Float4: return 16;
        case DeclType::Color: case DeclType::UByte4: case DeclType::UByte4N: case DeclType::Short2:
        case DeclType::Short2N:
            return 4;
        case DeclType::Short4: case DeclType::Short4N:
            return 8;
        case DeclType::Unused:
            return 0;
    }
    return 0;
}

int AttributeLocation(DeclUsage usage, int usageIndex)
{
    switch (usage)
    {
        // Both usages share locations, so one declaration cannot carry them at the same index
        // without a clash.
        case DeclUsage::Position:
        case DeclUsage::PositionT:
            return usageIndex == 0 ? 0 : usageIndex == 1 ? 11 : usageIndex == 2 ? 13 : -1;
        case DeclUsage::Normal:
            return usageIndex == 0 ? 1 : usageIndex == 1 ? 12 : usageIndex == 2 ? 14 : -1;
        case DeclUsage::Color:
            return usageIndex == 0 ? 2 : usageIndex == 1 ? 15 : -1;
        case DeclUsage::TexCoord:
            // Four consecutive locations, 3 to 6: index 2 gives 5, which AttributeNames calls uv2.
            return (usageIndex >= 0 && usageIndex < 4) ? 3 + usageIndex : -1;
        case DeclUsage::Tangent: return usageIndex == 0 ? 7 : -1;
        case DeclUsage::Binormal: return usageIndex == 0 ? 8 : -1;
        case DeclUsage::BlendWeight: return usageIndex == 0 ? 9 : -1;
        case DeclUsage::BlendIndices: return usageIndex == 0 ? 10 : -1;
        default: return -1;
    }
}

const char* AttributeName(int location)
{
    return (location >= 0 && location < MaxVertexAttributes) ? AttributeNames[location] : nullptr;
}

int VerticesForPrimitives(PrimitiveType type, int n)
{
    // Without this test a strip of no primitives would still ask for vertices: n = 0 would give 2
    // for a triangle strip.
    if (n <= 0)
    {
        return 0;
    }
    switch (type)
    {
        case PrimitiveType::PointList: return n;
        case PrimitiveType::LineList: return n * 2;
        case PrimitiveType::LineStrip: return n + 1;
        case PrimitiveType::TriangleList: return n * 3;
        // The first triangle takes three vertices and each later one adds one: 4 triangles need 6,
        // against 12 in a list.
        case PrimitiveType::TriangleStrip: case PrimitiveType::TriangleFan: return n + 2;
    }
    return 0;
}

//------------------------------------------------------------------------------
const char* RenderStateName(RenderState s)
{
    const int i = int(s);
    return (i >= 0 && i < int(RenderState::NumRenderStates)) ? RenderStateNames[i] : nullptr;
}

RenderState RenderStateFromName(const char* name)
{
    // A null name ends the loop before the first comparison and so counts as unknown. The match is
    // exact, case included.
    for (int i = 0; name && i < int(RenderState::NumRenderStates); i++)
    {
        if (0 == std::strcmp(name, RenderStateNames[i]))
        {
            return RenderState(i);
        }
    }
    // One past the last table entry, so a caller must test for it before using it as a state;
    // RenderStateName turns it into null.
    return RenderState::NumRenderStates;
}

const char* SamplerStateName(SamplerState s)
{
    const int i = int(s);
    return (i >= 0 && i < int(SamplerState::NumSamplerStates)) ? SamplerStateNames[i] : nullptr;
}

SamplerState SamplerStateFromName(const char* name)
{
    // Same search and same null handling as RenderStateFromName, over the sampler table.
    for (int i = 0; name && i < int(SamplerState::NumSamplerStates); i++)
    {
        if (0 == std::strcmp(name, SamplerStateNames[i]))
        {
            return SamplerState(i);
        }
    }
    return SamplerState::NumSamplerStates;
}

uint32_t FloatBits(float f)
{
    uint32_t bits;
    // Copying the bytes keeps the exact bit pattern, where a cast would convert the number: 1.0f
    // becomes 0x3f800000, not 1. Reading through a cast pointer would break the aliasing rules.
    std::memcpy(&bits, &f, 4);
    return bits;
}

float BitsFloat(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
}
