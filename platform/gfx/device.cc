/*
 * Runs the life of a device on one GL context: construction, loss and reset, presentation, default
 * surfaces, object creation and the mouse cursor. The constructor makes GL helper objects but no
 * back buffer. Reset makes that, binds it with the automatic depth buffer and puts the states back
 * to their defaults, so it has to succeed before Present can run. Bindings are raw pointers held
 * in Data, and setters mark them with dirty flags such as fboDirty and inputDirty instead of
 * calling GL at once. Create methods check their arguments, make the context current where they go
 * on to GL work, and hand the new object to the caller, who must release Pool::Default objects
 * before the next Reset.
 */
#include "platform/gfx/device.h"

#include "platform/gfx/buffer.h"
#include "platform/gfx/glinternal.h"
#include "platform/gfx/program.h"
#include "platform/gfx/query.h"
#include "platform/gfx/system.h"
#include "platform/gfx/texture.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>

namespace platform::gfx
{
namespace
{
// Accepts any colour renderbuffer, or a texture level whose texture was created with
// UsageRenderTarget. The container is looked at only for texture levels, after the other kinds
// have been dealt with; memory surfaces and null give false.
bool IsRenderTargetSurface(const Surface* s)
{
    if (!s || IsDepthFormat(s->GetFormat()))
    {
        return false;
    }
    if (s->GetKind() == Surface::Kind::Renderbuffer)
    {
        return true;
    }
    return s->GetKind() == Surface::Kind::TextureLevel && (s->GetContainer()->GetUsage() & UsageRenderTarget);
}

// Memory surfaces are refused even with a depth format, because they have no GL image to attach to
// a framebuffer. Null gives false, so callers that allow null must test for it first, as
// SetDepthStencilSurface does.
bool IsDepthSurface(const Surface* s)
{
    return s && IsDepthFormat(s->GetFormat()) && s->GetKind() != Surface::Kind::Memory;
}

// Deleting a surface unbinds it, and an unbound colour target falls back to the back buffer:
// the fields are cleared first, so nothing falls back to a buffer that is being deleted.
void DeleteDefaultSurfaces(Surface*& backBuffer, Surface*& autoDepth)
{
    Surface* back = backBuffer;
    Surface* depth = autoDepth;
    backBuffer = nullptr;
    autoDepth = nullptr;
    delete back;
    delete depth;
}
}

//------------------------------------------------------------------------------
Device::Device(System* system, void* glContext, uint32_t behaviourFlags) :
    data(new Data)
{
    // The context must already be current here, since GL calls follow without a MakeCurrent. The
    // window and the limits are not set by this constructor, yet Reset reads the limits and
    // Present needs the window, so both must be filled in before those calls.
    Data& d = *this->data;
    d.system = system;
    d.context = glContext;
    d.behaviourFlags = behaviourFlags;
    d.softwareVertexProcessing = (behaviourFlags & CreateSoftwareVertexProcessing) != 0;

    glGenFramebuffers(1, &d.drawFbo);
    glGenFramebuffers(1, &d.readFbo);
    // A core profile context refuses attribute setup and draws without a vertex array object, so
    // one is bound here for the whole life of the device.
    glGenVertexArrays(1, &d.vao);
    glBindVertexArray(d.vao);
    glGenBuffers(1, &d.upVertexBuffer);
    glGenBuffers(1, &d.upIndexBuffer);
    glGenSamplers(MaxSamplers, d.samplers);
    // Top-left origin and depth 0..1 after projection: the conventions the engine's
    // matrices and texture coordinates were made for.
    if (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control"))
    {
        glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    }
    else
    {
        std::fprintf(stderr, "platform/gfx: GL_ARB_clip_control missing: images come out upside down\n");
    }
    // Rows are packed without padding. With GL's default alignment of 4, a row of five 3-byte
    // pixels would be taken as 16 bytes instead of 15, and each following row would be read from a
    // shifted place.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // the triangle wound clockwise on screen is the front face (see the culling states);
    // the top-left origin turns GL's sense of winding round
    glFrontFace(GL_CW);
}

// Tears down in reverse: GL objects while the context is still current, then the cursor and window
// mode, and the context last. The glDelete calls act on whichever context is current, hence the
// MakeCurrent at the start.
Device::~Device()
{
    Data& d = *this->data;
    this->MakeCurrent();
    // The device's own surfaces count as default pool objects too, so they go before the counter
    // is read; what remains above zero belongs to callers.
    DeleteDefaultSurfaces(d.backBuffer, d.autoDepth);
    if (d.defaultPoolObjects > 0)
    {
        std::fprintf(stderr, "platform/gfx: device ended with %d objects of the default pool alive\n",
                     d.defaultPoolObjects);
    }
    glDeleteSamplers(MaxSamplers, d.samplers);
    glDeleteBuffers(1, &d.upVertexBuffer);
    glDeleteBuffers(1, &d.upIndexBuffer);
    glDeleteVertexArrays(1, &d.vao);
    glDeleteFramebuffers(1, &d.drawFbo);
    glDeleteFramebuffers(1, &d.readFbo);
    // The default cursor is put in place first, so the window is not left showing the cursor about
    // to be freed.
    if (d.cursor)
    {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(static_cast<SDL_Cursor*>(d.cursor));
    }
    // Only a full-screen mode that Reset itself switched on is undone; a window that was never
    // changed is left alone.
    if (d.fullscreenApplied && d.window)
    {
        SDL_SetWindowFullscreen(d.window, 0);
    }
    SDL_GL_MakeCurrent(d.window, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(d.context));
}

// The comparison keeps repeated calls cheap, since switching contexts can force a flush. It lets
// entry points call this freely before touching GL.
void Device::MakeCurrent()
{
    if (SDL_GL_GetCurrentContext() != this->data->context)
    {
        SDL_GL_MakeCurrent(this->data->window, static_cast<SDL_GLContext>(this->data->context));
    }
}

System* Device::GetSystem() const
{
    return this->data->system;
}

uint32_t Device::GetBehaviourFlags() const
{
    return this->data->behaviourFlags;
}

Result Device::GetDeviceCaps(Caps& caps) const
{
    caps = this->data->limits.caps;
    return Result::Ok;
}

const PresentParameters& Device::GetPresentParameters() const
{
    return this->data->params;
}

//------------------------------------------------------------------------------
void Device::OnObjectCreated(Pool pool)
{
    if (pool == Pool::Default)
    {
        this->data->defaultPoolObjects++;
    }
}

void Device::OnObjectDestroyed(Pool pool)
{
    if (pool == Pool::Default)
    {
        this->data->defaultPoolObjects--;
    }
}

// With a raw counter of 5 and both own surfaces present, callers still hold 3 objects, and Reset
// refuses until this reaches 0.
int Device::GetNumDefaultPoolObjects() const
{
    // the back buffer and the automatic depth buffer are the device's own
    return this->data->defaultPoolObjects - (this->data->backBuffer ? 1 : 0) - (this->data->autoDepth ? 1 : 0);
}

uint64_t Device::GetNumDrawCalls() const
{
    return this->data->numDrawCalls;
}

uint64_t Device::GetNumPresents() const
{
    return this->data->numPresents;
}

//------------------------------------------------------------------------------
Result Device::TestCooperativeLevel()
{
    Data& d = *this->data;
    // Simulated loss counts down per call. After SimulateDeviceLoss(2), two calls return
    // DeviceLost, and the third finds the counter at 0 and returns DeviceNotReset, as do later
    // ones until Reset clears the flag.
    if (d.lostChecks > 0)
    {
        d.lostChecks--;
        d.lost = true;
        return Result::DeviceLost;
    }
    // The lost flag outlives the minimised state: once the window is restored this test no longer
    // matches, but the last line then reports DeviceNotReset, which tells the caller to reset.
    if (!d.params.windowed && d.window && (SDL_GetWindowFlags(d.window) & SDL_WINDOW_MINIMIZED))
    {
        // a full-screen device gives up the screen while its window is minimised
        d.lost = true;
        return Result::DeviceLost;
    }
    return d.lost ? Result::DeviceNotReset : Result::Ok;
}

void Device::SimulateDeviceLoss(int lostChecks)
{
    this->data->lost = true;
    // Zero or a negative count still loses the device, but the first TestCooperativeLevel then
    // goes straight to DeviceNotReset, unless the window is minimised in full screen.
    this->data->lostChecks = lostChecks > 0 ? lostChecks : 0;
}

// The checks come first and the old surfaces are deleted only after the last of them, so a refused
// call leaves the device with its previous buffers, bindings and lost state.
Result Device::Reset(PresentParameters& params)
{
    Data& d = *this->data;
    this->MakeCurrent();
    if (d.inScene)
    {
        return Result::InvalidCall;
    }
    if (this->GetNumDefaultPoolObjects() > 0)
    {
        // objects of the default pool must be given up before a reset
        return Result::InvalidCall;
    }
    // A multiSampleType of 0 means a plain buffer and passes whatever the device's limit is;
    // higher values must not exceed maxSamples.
    if (params.backBufferWidth <= 0 || params.backBufferHeight <= 0 || params.multiSampleType < 0 ||
        (params.multiSampleType > 0 && params.multiSampleType > d.limits.caps.maxSamples))
    {
        return Result::InvalidCall;
    }
    if (params.backBufferFormat == Format::Unknown)
    {
        // The chosen format is written into the caller's own struct, so the caller sees what was
        // used. This happens even when a later check refuses the call.
        params.backBufferFormat = Format::X8R8G8B8;
    }
    if (!ToGLFormat(params.backBufferFormat).colorRenderable)
    {
        return Result::InvalidCall;
    }
    if (params.enableAutoDepthStencil && !IsDepthFormat(params.autoDepthStencilFormat))
    {
        return Result::InvalidCall;
    }
    if (params.enableAutoDepthStencil && ToGLFormat(params.autoDepthStencilFormat).internalFormat == 0)
    {
        return Result::InvalidCall;
    }

    // The old buffers go before the new ones are made, so the two sets never take up memory
    // together. The bindings that may still refer to them are replaced further down.
    DeleteDefaultSurfaces(d.backBuffer, d.autoDepth);
    d.params = params;
    d.backBuffer = new Surface(this, Surface::Kind::Renderbuffer, params.backBufferWidth, params.backBufferHeight,
                               params.backBufferFormat, params.multiSampleType,
                               (params.flags & PresentFlagLockableBackBuffer) != 0, Pool::Default);
    if (params.enableAutoDepthStencil)
    {
        d.autoDepth = new Surface(this, Surface::Kind::Renderbuffer, params.backBufferWidth,
                                  params.backBufferHeight, params.autoDepthStencilFormat, params.multiSampleType,
                                  false, Pool::Default);
    }
    if (d.window)
    {
        if (!params.windowed)
        {
            // The desktop variant keeps the desktop's resolution instead of switching the display
            // mode. The window may therefore differ in size from the back buffer, and Present
            // scales the copy to fit.
            SDL_SetWindowFullscreen(d.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            d.fullscreenApplied = true;
        }
        else if (d.fullscreenApplied)
        {
            SDL_SetWindowFullscreen(d.window, 0);
            d.fullscreenApplied = false;
        }
        // Only Immediate turns off waiting for the vertical blank; any other interval waits for
        // one.
        SDL_GL_SetSwapInterval(params.presentationInterval == PresentInterval::Immediate ? 0 : 1);
    }
    d.lost = false;
    d.lostChecks = 0;

    // a reset device starts from the default states with nothing bound
    for (int i = 0; i < MaxRenderTargets; i++)
    {
        d.renderTargets[i] = nullptr;
    }
    // Target 0 must not stay null, since SetRenderTarget refuses a null there. The depth binding
    // may be null when no automatic depth buffer was asked for.
    d.renderTargets[0] = d.backBuffer;
    d.depthStencil = d.autoDepth;
    d.fboDirty = true;
    for (int i = 0; i < MaxStreams; i++)
    {
        d.streams[i] = nullptr;
        d.streamOffsets[i] = 0;
        d.streamStrides[i] = 0;
        d.boundStreamNames[i] = 0;
    }
    d.indices = nullptr;
    d.declaration = nullptr;
    d.program = nullptr;
    // The remembered name and GL's own binding are cleared together, so the record of what is
    // bound stays true.
    d.boundProgramName = 0;
    glUseProgram(0);
    d.inputDirty = true;
    for (int i = 0; i < MaxSamplers; i++)
    {
        d.textures[i] = nullptr;
        d.textureDirty[i] = true;
    }
    // Follows the clearing of the bindings and marks the sampler textures dirty beforehand, so the
    // states are applied to a device with nothing of the caller's left on it.
    this->ResetStates();
    Viewport vp;
    vp.width = params.backBufferWidth;
    vp.height = params.backBufferHeight;
    this->SetViewport(vp);
    Rect full;
    full.right = params.backBufferWidth;
    full.bottom = params.backBufferHeight;
    this->SetScissorRect(full);
    return Result::Ok;
}

//------------------------------------------------------------------------------
Result Device::BeginScene()
{
    if (this->data->inScene)
    {
        return Result::InvalidCall;
    }
    this->MakeCurrent();
    this->data->inScene = true;
    return Result::Ok;
}

Result Device::EndScene()
{
    if (!this->data->inScene)
    {
        return Result::InvalidCall;
    }
    this->data->inScene = false;
    return Result::Ok;
}

// Copies the off-screen back buffer to the window and swaps. The copy goes through readFbo, so the
// caller's render targets stay set, and the GL state it changes is put back before returning.
Result Device::Present()
{
    Data& d = *this->data;
    if (d.inScene)
    {
        return Result::InvalidCall;
    }
    // A minimised full-screen window marks the device lost here as well, so a caller that only
    // presents learns of it without calling TestCooperativeLevel. From then on Present fails until
    // a Reset.
    if (d.lost || (!d.params.windowed && (SDL_GetWindowFlags(d.window) & SDL_WINDOW_MINIMIZED)))
    {
        d.lost = true;
        return Result::DeviceLost;
    }
    this->MakeCurrent();
    int w = 0;
    int h = 0;
    // The drawable size is in pixels, which on high-density displays can be larger than the window
    // size in screen units.
    SDL_GL_GetDrawableSize(d.window, &w, &h);
    const int bw = d.backBuffer->GetWidth();
    const int bh = d.backBuffer->GetHeight();
    GLuint resolved = 0;
    GLuint resolveFbo = 0;
    // The scissor rectangle clips blits, and sRGB conversion would alter the copied colours, so
    // both are switched off. RestoreScissorAndSrgb below brings back the caller's settings.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.readFbo);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              d.backBuffer->GetGLRenderbuffer());
    // GL does not allow a multisampled blit to scale or flip, so the samples are first resolved
    // into a temporary single-sample renderbuffer of the same size and format. That one becomes
    // the read source for the copy to the window.
    if (d.backBuffer->GetMultiSample() > 0)
    {
        // a multisampled buffer is resolved at its own size before the flipped copy
        glGenRenderbuffers(1, &resolved);
        glBindRenderbuffer(GL_RENDERBUFFER, resolved);
        glRenderbufferStorage(GL_RENDERBUFFER, ToGLFormat(d.backBuffer->GetFormat()).internalFormat, bw, bh);
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved);
        glBlitFramebuffer(0, 0, bw, bh, 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    }
    // A drawable of zero size skips the copy, but the swap and the present counter still go ahead.
    if (w > 0 && h > 0)
    {
        // the window's framebuffer has its origin at the bottom
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Swapping the two destination y values does the flip. With an 800x600 buffer and a
        // 1600x1200 window, source row 0, the top of the image, lands at y 1200, the top edge of
        // the window. Equal sizes copy pixel for pixel with GL_NEAREST; this example scales, so it
        // uses GL_LINEAR.
        glBlitFramebuffer(0, 0, bw, bh, 0, h, w, 0, GL_COLOR_BUFFER_BIT,
                          (w == bw && h == bh) ? GL_NEAREST : GL_LINEAR);
    }
    if (resolveFbo)
    {
        glDeleteFramebuffers(1, &resolveFbo);
        glDeleteRenderbuffers(1, &resolved);
    }
    // The draw binding returns to drawFbo, because the copy left the window's framebuffer bound
    // and later drawing must not go there.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.drawFbo);
    SDL_GL_SwapWindow(d.window);
    this->RestoreScissorAndSrgb();
    d.numPresents++;
    return Result::Ok;
}

//------------------------------------------------------------------------------
Result Device::GetBackBuffer(int swapChain, int index, Surface** surface)
{
    // There is a single swap chain with a single back buffer, so only 0 and 0 are accepted. The
    // pointer handed out is borrowed: the caller must not delete it, and Reset replaces it.
    if (!surface || swapChain != 0 || index != 0)
    {
        return Result::InvalidCall;
    }
    *surface = this->data->backBuffer;
    return Result::Ok;
}

Result Device::GetDepthStencilSurface(Surface** surface)
{
    if (!surface)
    {
        return Result::InvalidCall;
    }
    *surface = this->data->depthStencil;
    // Without a depth buffer the caller gets a null surface along with NotAvailable. What is
    // returned is the current binding, which SetDepthStencilSurface may have changed from the
    // automatic buffer.
    return this->data->depthStencil ? Result::Ok : Result::NotAvailable;
}

Result Device::SetRenderTarget(int index, Surface* surface)
{
    Data& d = *this->data;
    // The upper limit is what this device supports, and null is allowed only from index 1 on,
    // where it unbinds the target.
    if (index < 0 || index >= d.limits.caps.maxSimultaneousRTs || (index == 0 && !surface))
    {
        return Result::InvalidCall;
    }
    if (surface && !IsRenderTargetSurface(surface))
    {
        return Result::InvalidCall;
    }
    if (d.renderTargets[index] != surface)
    {
        d.renderTargets[index] = surface;
        d.fboDirty = true;
    }
    // The viewport is reset even when the same surface is set again, so a caller's own viewport
    // has to be set after the target, not before.
    if (index == 0)
    {
        Viewport vp;
        vp.width = surface->GetWidth();
        vp.height = surface->GetHeight();
        this->SetViewport(vp);
    }
    return Result::Ok;
}

Surface* Device::GetRenderTarget(int index) const
{
    return (index >= 0 && index < MaxRenderTargets) ? this->data->renderTargets[index] : nullptr;
}

Result Device::SetDepthStencilSurface(Surface* surface)
{
    // Null is valid and means drawing without a depth buffer.
    if (surface && !IsDepthSurface(surface))
    {
        return Result::InvalidCall;
    }
    if (this->data->depthStencil != surface)
    {
        this->data->depthStencil = surface;
        this->data->fboDirty = true;
    }
    return Result::Ok;
}

// Makes a surface in plain memory. The two failures differ: InvalidCall for sizes or formats that
// make no sense here, such as depth formats, and NotAvailable for a format with no GL counterpart.
Result Device::CreateOffscreenPlainSurface(int width, int height, Format format, Pool pool, Surface** surface)
{
    if (!surface)
    {
        return Result::InvalidCall;
    }
    *surface = nullptr;
    if (width <= 0 || height <= 0 || IsDepthFormat(format) || FormatBitsPerPixel(format) == 0)
    {
        return Result::InvalidCall;
    }
    if (ToGLFormat(format).internalFormat == 0)
    {
        return Result::NotAvailable;
    }
    *surface = new Surface(this, Surface::Kind::Memory, width, height, format, 0, true, pool);
    return Result::Ok;
}

Result Device::CreateRenderTarget(int width, int height, Format format, int multiSample, bool lockable,
                                  Surface** surface)
{
    if (!surface)
    {
        return Result::InvalidCall;
    }
    *surface = nullptr;
    // The sample count is not rounded or lowered: with maxSamples 8, a request for 8 passes this
    // check and one for 16 is refused.
    if (width <= 0 || height <= 0 || multiSample < 0 || multiSample > this->data->limits.caps.maxSamples)
    {
        return Result::InvalidCall;
    }
    if (!ToGLFormat(format).colorRenderable)
    {
        return Result::NotAvailable;
    }
    this->MakeCurrent();
    *surface = new Surface(this, Surface::Kind::Renderbuffer, width, height, format, multiSample, lockable,
                           Pool::Default);
    return Result::Ok;
}

Result Device::CreateDepthStencilSurface(int width, int height, Format format, int multiSample, Surface** surface)
{
    if (!surface)
    {
        return Result::InvalidCall;
    }
    *surface = nullptr;
    if (width <= 0 || height <= 0 || multiSample < 0 || multiSample > this->data->limits.caps.maxSamples)
    {
        return Result::InvalidCall;
    }
    if (!IsDepthFormat(format) || ToGLFormat(format).internalFormat == 0)
    {
        return Result::NotAvailable;
    }
    // The surface goes into Pool::Default, so it has to be released before Reset, and it is made
    // non-lockable.
    this->MakeCurrent();
    *surface = new Surface(this, Surface::Kind::Renderbuffer, width, height, format, multiSample, false,
                           Pool::Default);
    return Result::Ok;
}

//------------------------------------------------------------------------------
Result Device::CreateVertexBuffer(int length, uint32_t usage, Pool pool, VertexBuffer** buffer)
{
    // The output is cleared before the arguments are checked, so a refused call leaves null behind
    // and not an old pointer. The other buffer, surface and texture creators work the same way.
    if (!buffer)
    {
        return Result::InvalidCall;
    }
    *buffer = nullptr;
    if (length <= 0)
    {
        return Result::InvalidCall;
    }
    *buffer = new VertexBuffer(this, length, usage, pool);
    return Result::Ok;
}

Result Device::CreateIndexBuffer(int length, uint32_t usage, Format format, Pool pool, IndexBuffer** buffer)
{
    if (!buffer)
    {
        return Result::InvalidCall;
    }
    *buffer = nullptr;
    // Only the two index formats are taken. The length is in bytes, as for vertex buffers, so 300
    // indices of Index16 need 600.
    if (length <= 0 || (format != Format::Index16 && format != Format::Index32))
    {
        return Result::InvalidCall;
    }
    *buffer = new IndexBuffer(this, length, usage, format, pool);
    return Result::Ok;
}

Result Device::CreateVertexDeclaration(const VertexElement* elements, VertexDeclaration** decl)
{
    if (!decl)
    {
        return Result::InvalidCall;
    }
    *decl = nullptr;
    if (!elements)
    {
        return Result::InvalidCall;
    }
    // The scan stops only at the entry whose stream is 255, so the array must end with one or it
    // is read past its end. One element with a stream out of range, a type without a size or a
    // non-zero method refuses the whole declaration.
    for (const VertexElement* e = elements; e->stream != 255; e++)
    {
        if (e->stream >= MaxStreams || DeclTypeSize(e->type) == 0 || e->method != 0)
        {
            return Result::InvalidCall;
        }
    }
    *decl = new VertexDeclaration(this, elements);
    return Result::Ok;
}

Result Device::CreateTexture(int width, int height, int levels, uint32_t usage, Format format, Pool pool,
                             Texture** texture)
{
    if (!texture)
    {
        return Result::InvalidCall;
    }
    *texture = nullptr;
    const Caps& caps = this->data->limits.caps;
    if (width <= 0 || height <= 0 || levels < 0 || width > caps.maxTextureWidth || height > caps.maxTextureHeight)
    {
        return Result::InvalidCall;
    }
    // Textures that are drawn into must live in the default pool, which also means they must be
    // released before a Reset.
    if ((usage & (UsageRenderTarget | UsageDepthStencil)) && pool != Pool::Default)
    {
        return Result::InvalidCall;
    }
    // The format question is left to the System, with the usage included, so a format that can be
    // sampled may still be refused as a render target. Its result is passed on unchanged.
    const Result r = this->data->system->CheckDeviceFormat(0, DeviceType::Hal, Format::X8R8G8B8, usage,
                                                           ResourceType::Texture, format);
    if (r != Result::Ok)
    {
        return r;
    }
    this->MakeCurrent();
    *texture = new Texture(this, ResourceType::Texture, width, height, levels, usage, format, pool);
    return Result::Ok;
}

Result Device::CreateCubeTexture(int edgeLength, int levels, uint32_t usage, Format format, Pool pool,
                                 Texture** texture)
{
    if (!texture)
    {
        return Result::InvalidCall;
    }
    *texture = nullptr;
    if (edgeLength <= 0 || levels < 0 || edgeLength > this->data->limits.caps.maxTextureWidth)
    {
        return Result::InvalidCall;
    }
    if ((usage & (UsageRenderTarget | UsageDepthStencil)) && pool != Pool::Default)
    {
        return Result::InvalidCall;
    }
    // Asked with the cube resource type, so the answer is for cube maps and not for 2D textures of
    // the same format.
    const Result r = this->data->system->CheckDeviceFormat(0, DeviceType::Hal, Format::X8R8G8B8, usage,
                                                           ResourceType::CubeTexture, format);
    if (r != Result::Ok)
    {
        return r;
    }
    this->MakeCurrent();
    *texture = new Texture(this, ResourceType::CubeTexture, edgeLength, edgeLength, levels, usage, format, pool);
    return Result::Ok;
}

Result Device::CreateQuery(QueryType type, Query** query)
{
    // The type is tested before the pointer, so passing null works as a question: Ok for event and
    // occlusion queries, NotAvailable for others. A refused type leaves the caller's pointer
    // untouched.
    if (type != QueryType::Event && type != QueryType::Occlusion)
    {
        return Result::NotAvailable;
    }
    if (!query)
    {
        return Result::Ok;
    }
    this->MakeCurrent();
    *query = new Query(this, type);
    return Result::Ok;
}

Result Device::CreateProgram(Program** program)
{
    if (!program)
    {
        return Result::InvalidCall;
    }
    this->MakeCurrent();
    *program = new Program(this);
    return Result::Ok;
}

//------------------------------------------------------------------------------
Result Device::SetCursorProperties(int hotspotX, int hotspotY, Surface* image)
{
    Data& d = *this->data;
    if (!image || image->GetFormat() != Format::A8R8G8B8 || image->GetWidth() > 64 || image->GetHeight() > 64)
    {
        return Result::InvalidCall;
    }
    LockedRect locked;
    if (image->LockRect(locked, nullptr, LockReadOnly) != Result::Ok)
    {
        return Result::InvalidCall;
    }
    // The copy is filled before SDL is asked for a cursor, so GetCursorImage reports the new image
    // even where no cursor can be made.
    Device::CursorImage& kept = d.cursorImage;
    kept.hotspotX = hotspotX;
    kept.hotspotY = hotspotY;
    kept.width = image->GetWidth();
    kept.height = image->GetHeight();
    kept.argb.resize(size_t(kept.width) * size_t(kept.height));
    for (int y = 0; y < kept.height; y++)
    {
        const uint8_t* row = static_cast<const uint8_t*>(locked.bits) + y * locked.pitch;
        // Copied row by row because the locked rows may be wider than the image. For a 32-pixel
        // width and a pitch of 256, each row copies 128 bytes, the source moves on by 256 and the
        // destination by 32 entries.
        std::memcpy(&kept.argb[size_t(y) * size_t(kept.width)], row, size_t(kept.width) * 4);
    }
    // This SDL surface only points at the locked pixels, so it has to be freed before UnlockRect.
    // SDL_CreateColorCursor takes its own copy, which is why the cursor may outlive both.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(locked.bits, image->GetWidth(), image->GetHeight(), 32,
                                                             locked.pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* cursor = pixels ? SDL_CreateColorCursor(pixels, hotspotX, hotspotY) : nullptr;
    if (pixels)
    {
        SDL_FreeSurface(pixels);
    }
    image->UnlockRect();
    if (!cursor)
    {
        // headless video drivers have no cursors: the properties are kept as if shown
        return Result::Ok;
    }
    // If the old cursor is the active one, SDL falls back to its default when freeing it;
    // ApplyCursor then sets the new one if it is to be shown.
    if (d.cursor)
    {
        SDL_FreeCursor(static_cast<SDL_Cursor*>(d.cursor));
    }
    d.cursor = cursor;
    this->ApplyCursor();
    return Result::Ok;
}

void Device::SetCursorPosition(int x, int y, uint32_t)
{
    SDL_WarpMouseGlobal(x, y);
}

// Returns the earlier setting so that a caller can put it back. Only the flag is compared or
// returned, so true does not mean that an image has been set.
bool Device::ShowCursor(bool show)
{
    const bool previous = this->data->cursorShown;
    this->data->cursorShown = show;
    this->ApplyCursor();
    return previous;
}

void Device::SetSystemCursorVisible(bool visible)
{
    this->data->systemCursorVisible = visible;
    this->ApplyCursor();
}

bool Device::IsSystemCursorVisible() const
{
    return this->data->systemCursorVisible;
}

// Chooses from three pieces of state, so each method that changes one of them calls this
// afterwards. Shown with an image gives that image; shown without one gives no cursor at all, not
// the arrow. Not shown gives the system arrow if it is allowed, else nothing.
void Device::ApplyCursor()
{
    Data& d = *this->data;
    if (d.cursorShown && d.cursor)
    {
        SDL_SetCursor(static_cast<SDL_Cursor*>(d.cursor));
        SDL_ShowCursor(SDL_ENABLE);
    }
    else if (!d.cursorShown && d.systemCursorVisible)
    {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_ShowCursor(SDL_ENABLE);
    }
    else
    {
        SDL_ShowCursor(SDL_DISABLE);
    }
}

const Device::CursorImage& Device::GetCursorImage() const
{
    return this->data->cursorImage;
}

bool Device::IsCursorShown() const
{
    return this->data->cursorShown;
}

Result Device::SetDialogBoxMode(bool enable)
{
    this->data->dialogBoxMode = enable;
    return Result::Ok;
}

bool Device::GetDialogBoxMode() const
{
    return this->data->dialogBoxMode;
}

Result Device::EvictManagedResources()
{
    return Result::Ok;
}

Result Device::SetSoftwareVertexProcessing(bool software)
{
    // The switch exists only for devices created with CreateMixedVertexProcessing. On others the
    // value stays as the constructor took it from the behaviour flags.
    if (!(this->data->behaviourFlags & CreateMixedVertexProcessing))
    {
        return Result::InvalidCall;
    }
    this->data->softwareVertexProcessing = software;
    return Result::Ok;
}

bool Device::GetSoftwareVertexProcessing() const
{
    return this->data->softwareVertexProcessing;
}
}
