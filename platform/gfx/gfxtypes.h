#pragma once
//------------------------------------------------------------------------------
//  Values and records of the graphics device layer (platform/gfx).
//
//  The layer gives the engine a device in the shape it was written for: a
//  system object that knows the adapters, a device with render states,
//  sampler states, streams and draw calls, buffers and textures that are
//  locked and unlocked, surfaces and queries. Underneath it is OpenGL 3.3
//  core; no GL header is needed to use it.
//
//  Conventions the whole layer keeps:
//  - Colours are packed ARGB (alpha in the top byte), as in ColorArgb.
//  - Pixel rows run from the top: row 0 of a locked texture level, of a read
//    back render target and of a saved image is the top row, and texture
//    coordinate v = 0 is the top of a texture.
//  - Depth runs 0 (near) to 1 (far) after projection.
//  - Matrices are sixteen floats, row-vector convention (v' = v x M), stored
//    row by row; a GL program gets them as they are, so GLSL writes M * v.
//  - Triangles wound clockwise on screen are front faces; the default cull
//    mode culls counter-clockwise ones.
//------------------------------------------------------------------------------
#include <cstdint>

namespace platform
{
struct Window;
}

namespace platform::gfx
{
//--- results ----------------------------------------------------------------------
enum class Result
{
    Ok = 0,
    NotReady,        // a query's data is not there yet (not an error)
    Failed,
    InvalidCall,     // bad arguments or a call in the wrong state
    NotAvailable,    // a format, type or feature the device does not offer
    OutOfMemory,
    DeviceLost,      // the device is lost and cannot be reset yet
    DeviceNotReset,  // the device is lost and can be reset now
};
// a short English text of the result ("D3DERR_..." style names are not used)
const char* ResultText(Result r);
inline bool Succeeded(Result r) { return r == Result::Ok || r == Result::NotReady; }
// the spelling the engine's assertions print ("SUCCEEDED(hr)")
inline bool SUCCEEDED(Result r) { return Succeeded(r); }
inline bool FAILED(Result r) { return !Succeeded(r); }

//--- formats ----------------------------------------------------------------------
// Bit layouts as the names say, highest bits first; in memory (little endian)
// A8R8G8B8 is the bytes B, G, R, A.
enum class Format
{
    Unknown = 0,
    R8G8B8,          // only as a desktop format
    A8R8G8B8,
    X8R8G8B8,
    R5G6B5,
    X1R5G5B5,
    A1R5G5B5,
    A4R4G4B4,
    A8,
    L8,
    A8L8,
    P8,              // palettised: never offered
    G16R16,
    A16B16G16R16,
    R16F,
    G16R16F,
    A16B16G16R16F,
    R32F,
    G32R32F,
    A32B32G32R32F,
    DXT1,
    DXT2,            // premultiplied DXT3; sampled as DXT3
    DXT3,
    DXT4,            // premultiplied DXT5; sampled as DXT5
    DXT5,
    D16,
    D24X8,
    D24S8,
    D24X4S4,         // never offered
    D32,
    Index16,
    Index32,
    NumFormats,
};
// "A8R8G8B8", ... ("Unknown" for anything else)
const char* FormatName(Format f);
// bits per pixel; 4 for DXT1, 8 for the other block formats, 0 for Unknown
int FormatBitsPerPixel(Format f);
bool IsCompressedFormat(Format f);
bool IsDepthFormat(Format f);
bool FormatHasStencil(Format f);
// bytes from one row of a level to the next (a row of 4x4 blocks for DXT)
int FormatPitch(Format f, int width);
// rows of a level as the lock sees them (rows of blocks for DXT)
int FormatRows(Format f, int height);

//--- resource kinds ----------------------------------------------------------------
enum class ResourceType
{
    Surface,
    VolumeTexture,   // never offered
    Texture,
    CubeTexture,
    VertexBuffer,
    IndexBuffer,
};

enum class Pool
{
    Default,     // device memory; must be released before a Reset
    Managed,     // kept by the layer; survives a Reset
    SystemMem,   // process memory only (lockable, copy source and target)
    Scratch,
};

// usage bits
enum Usage : uint32_t
{
    UsageNone = 0,
    UsageRenderTarget = 1 << 0,
    UsageDepthStencil = 1 << 1,
    UsageWriteOnly = 1 << 3,
    UsageSoftwareProcessing = 1 << 4,
    UsageDoNotClip = 1 << 5,
    UsagePoints = 1 << 6,
    UsageRtPatches = 1 << 7,
    UsageNPatches = 1 << 8,
    UsageDynamic = 1 << 9,
    UsageAutoGenMipMap = 1 << 10,
};

// lock flags
enum LockFlags : uint32_t
{
    LockNone = 0,
    LockReadOnly = 1 << 4,
    LockDiscard = 1 << 13,
    LockNoOverwrite = 1 << 12,
    LockNoSysLock = 1 << 11,
};

struct LockedRect
{
    int pitch = 0;            // bytes from one row to the next
    void* bits = nullptr;     // first byte of the locked area; valid until the unlock
};

// a rectangle in pixels, right and bottom exclusive
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SurfaceDesc
{
    Format format = Format::Unknown;
    ResourceType type = ResourceType::Surface;
    uint32_t usage = 0;
    Pool pool = Pool::Default;
    int multiSampleType = 0;  // 0 none, else the number of samples
    int width = 0;
    int height = 0;
};

enum class CubeFace
{
    PositiveX = 0,
    NegativeX,
    PositiveY,
    NegativeY,
    PositiveZ,
    NegativeZ,
};

//--- vertex declarations -----------------------------------------------------------
enum class DeclType
{
    Float1 = 0,
    Float2,
    Float3,
    Float4,
    Color,       // four bytes B, G, R, A, read as 0..1 in the order R, G, B, A
    UByte4,
    Short2,
    Short4,
    UByte4N,
    Short2N,
    Short4N,
    Unused = 17,
};

enum class DeclUsage
{
    Position = 0,
    BlendWeight,
    BlendIndices,
    Normal,
    PSize,
    TexCoord,
    Tangent,
    Binormal,
    TessFactor,
    PositionT,
    Color,
    Fog,
    Depth,
    Sample,
};

struct VertexElement
{
    uint16_t stream;     // 0..15; 255 ends a declaration
    uint16_t offset;     // bytes from the start of the vertex
    DeclType type;
    uint8_t method;      // 0: the default method (the only one offered)
    DeclUsage usage;
    uint8_t usageIndex;
};
// the element that ends a declaration
constexpr VertexElement DeclEnd = {255, 0, DeclType::Unused, 0, DeclUsage::Position, 0};
// bytes of one element of the type; 0 for Unused
int DeclTypeSize(DeclType t);

// Vertex attributes reach GL programs at fixed locations, by usage and usage
// index, under fixed names; CreateProgram binds these names before linking.
enum
{
    MaxVertexAttributes = 16,
    MaxStreams = 16,
    MaxSamplers = 16,
    MaxRenderTargets = 4,
    MaxClipPlanes = 6,
};
// the location of (usage, index), -1 when the layer does not pass it on
int AttributeLocation(DeclUsage usage, int usageIndex);
// "position", "normal", "color", "uv0".."uv3", "tangent", "binormal", "weights",
// "jindices", "position1", "normal1", "position2", "normal2", "color1", "psize";
// null for a location outside 0..MaxVertexAttributes-1
const char* AttributeName(int location);

//--- drawing -----------------------------------------------------------------------
enum class PrimitiveType
{
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};
// vertices (or indices) that numPrimitives primitives of the type take
int VerticesForPrimitives(PrimitiveType type, int numPrimitives);

// Clear flags
enum ClearFlags : uint32_t
{
    ClearTarget = 1,
    ClearZBuffer = 2,
    ClearStencil = 4,
};

struct Viewport
{
    int x = 0;       // from the left
    int y = 0;       // from the top
    int width = 0;
    int height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

//--- render states -----------------------------------------------------------------
enum class RenderState
{
    ZEnable = 0,            // bool
    FillMode,               // FillMode
    ZWriteEnable,           // bool
    AlphaTestEnable,        // bool; kept for programs (GL core has no alpha test)
    SrcBlend,               // Blend
    DestBlend,              // Blend
    CullMode,               // Cull
    ZFunc,                  // Cmp
    AlphaRef,               // 0..255; kept for programs
    AlphaFunc,              // Cmp; kept for programs
    DitherEnable,           // bool
    AlphaBlendEnable,       // bool
    FogEnable,              // bool; kept for programs
    SpecularEnable,         // bool; kept for programs
    FogColor,               // ARGB; kept for programs
    StencilEnable,          // bool
    StencilFail,            // StencilOp
    StencilZFail,           // StencilOp
    StencilPass,            // StencilOp
    StencilFunc,            // Cmp
    StencilRef,             // int
    StencilMask,            // read mask
    StencilWriteMask,
    TextureFactor,          // ARGB; kept for programs
    Lighting,               // bool; kept for programs
    Ambient,                // ARGB; kept for programs
    ClipPlaneEnable,        // bit i enables user clip plane i
    PointSize,              // float bits
    MultisampleAntialias,   // bool
    ColorWriteEnable,       // ColorWrite bits of render target 0
    BlendOp,                // BlendOp
    ScissorTestEnable,      // bool
    SlopeScaleDepthBias,    // float bits
    TwoSidedStencilMode,    // bool
    CcwStencilFail,         // StencilOp
    CcwStencilZFail,        // StencilOp
    CcwStencilPass,         // StencilOp
    CcwStencilFunc,         // Cmp
    DepthBias,              // float bits
    SeparateAlphaBlendEnable, // bool
    SrcBlendAlpha,          // Blend
    DestBlendAlpha,         // Blend
    BlendOpAlpha,           // BlendOp
    BlendFactor,            // ARGB
    SrgbWriteEnable,        // bool
    NumRenderStates,
};
// the state's name as effect files write it ("ZWriteEnable", ...), and back;
// NumRenderStates for an unknown name
const char* RenderStateName(RenderState s);
RenderState RenderStateFromName(const char* name);
// a float state's value as the 32 bits SetRenderState takes
uint32_t FloatBits(float f);
float BitsFloat(uint32_t bits);

enum FillMode : uint32_t { FillPoint = 1, FillWireframe = 2, FillSolid = 3 };
enum Cull : uint32_t { CullNone = 1, CullCW = 2, CullCCW = 3 };
enum Cmp : uint32_t
{
    CmpNever = 1, CmpLess, CmpEqual, CmpLessEqual, CmpGreater, CmpNotEqual, CmpGreaterEqual, CmpAlways,
};
enum Blend : uint32_t
{
    BlendZero = 1, BlendOne, BlendSrcColor, BlendInvSrcColor, BlendSrcAlpha, BlendInvSrcAlpha,
    BlendDestAlpha, BlendInvDestAlpha, BlendDestColor, BlendInvDestColor, BlendSrcAlphaSat,
    BlendBlendFactor = 14, BlendInvBlendFactor,
};
enum BlendOp : uint32_t
{
    BlendOpAdd = 1, BlendOpSubtract, BlendOpRevSubtract, BlendOpMin, BlendOpMax,
};
enum StencilOp : uint32_t
{
    StencilKeep = 1, StencilZero, StencilReplace, StencilIncrSat, StencilDecrSat, StencilInvert,
    StencilIncr, StencilDecr,
};
enum ColorWrite : uint32_t
{
    ColorWriteRed = 1, ColorWriteGreen = 2, ColorWriteBlue = 4, ColorWriteAlpha = 8,
};

//--- sampler states ------------------------------------------------------------------
enum class SamplerState
{
    AddressU = 0,     // Address
    AddressV,
    AddressW,
    BorderColor,      // ARGB
    MagFilter,        // Filter
    MinFilter,
    MipFilter,
    MipMapLodBias,    // float bits
    MaxMipLevel,      // the largest level used (0 is the largest)
    MaxAnisotropy,
    SrgbTexture,      // bool
    NumSamplerStates,
};
const char* SamplerStateName(SamplerState s);
SamplerState SamplerStateFromName(const char* name);

enum Address : uint32_t { AddressWrap = 1, AddressMirror, AddressClamp, AddressBorder, AddressMirrorOnce };
enum Filter : uint32_t { FilterNone = 0, FilterPoint, FilterLinear, FilterAnisotropic };

//--- device description -------------------------------------------------------------
// What an adapter can do, in the terms the engine asks in. Versions are
// major * 256 + minor (2.0 is 0x200).
struct Caps
{
    int vertexShaderVersion = 0;
    int pixelShaderVersion = 0;
    bool hardwareTransformAndLight = false;
    int maxSimultaneousRTs = 0;
    int maxUserClipPlanes = 0;
    int maxActiveLights = 0;
    int maxTextureWidth = 0;
    int maxTextureHeight = 0;
    int maxAnisotropy = 0;
    int maxStreams = 0;
    int maxVertexIndex = 0;
    int maxPrimitiveCount = 0;
    int maxSamples = 0;          // multisample count limit of colour and depth buffers
    bool occlusionQueries = false;
    bool twoSidedStencil = false;
};

struct AdapterIdentifier
{
    char driver[256] = {};
    char description[256] = {};
    uint32_t vendorId = 0;     // PCI vendor, 0 when the GL driver does not tell
    uint32_t deviceId = 0;
};

struct DisplayMode
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    Format format = Format::Unknown;
};

enum class SwapEffect { Discard = 1, Flip, Copy };
enum PresentFlags : uint32_t
{
    PresentFlagLockableBackBuffer = 1,
    PresentFlagDiscardDepthStencil = 2,
};
enum class PresentInterval { Default, Immediate, One };

// vertex processing choice at device creation
enum CreateFlags : uint32_t
{
    CreateFpuPreserve = 1 << 1,
    CreateMultithreaded = 1 << 2,
    CreateSoftwareVertexProcessing = 1 << 5,
    CreateHardwareVertexProcessing = 1 << 6,
    CreateMixedVertexProcessing = 1 << 7,
};

struct PresentParameters
{
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    int backBufferCount = 1;
    int multiSampleType = 0;     // 0 none, else samples
    int multiSampleQuality = 0;
    SwapEffect swapEffect = SwapEffect::Discard;
    platform::Window* deviceWindow = nullptr;  // the window presented to; not owned
    bool windowed = true;
    bool enableAutoDepthStencil = false;
    Format autoDepthStencilFormat = Format::Unknown;
    uint32_t flags = 0;          // PresentFlags
    int fullScreenRefreshRate = 0;
    PresentInterval presentationInterval = PresentInterval::Default;
};

enum class DeviceType { Hal = 1, Ref = 2 };

enum class QueryType { Event, Occlusion };
enum IssueFlags : uint32_t { IssueBegin = 2, IssueEnd = 1 };
enum GetDataFlags : uint32_t { GetDataFlush = 1 };

//--- fixed-function lights (kept for programs; GL core has no lighting of its own) -----
enum class LightType { Point = 1, Spot = 2, Directional = 3 };
struct LightDesc
{
    LightType type = LightType::Point;
    float diffuse[4] = {};
    float specular[4] = {};
    float ambient[4] = {};
    float position[3] = {};
    float direction[3] = {0.0f, 0.0f, 1.0f};
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float theta = 0.0f;
    float phi = 0.0f;
};

//--- colours -----------------------------------------------------------------------
constexpr uint32_t ColorArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return ((a & 0xff) << 24) | ((r & 0xff) << 16) | ((g & 0xff) << 8) | (b & 0xff);
}

//--- image files --------------------------------------------------------------------
// file formats of SaveSurfaceToFile, numbered like the engine's texture file formats
enum class ImageFileFormat { Bmp = 0, Jpg, Tga, Png, Dds, Ppm, Dib, Hdr, Pfm };
}
