/*
 * Answers what the display adapters and GL can do, and makes devices on GL 3.3 core contexts
 * through SDL. CreateSystem starts the video system, reads the limits from a short-lived hidden
 * context and stores them with a snapshot of the overrides; the query methods answer from that
 * data and from SDL's displays. CreateDevice gives the engine's window a context of its own and
 * runs the device's first Reset. The destructor stops the video system, so CreateSystem also has
 * to stop it when it fails after starting it.
 */
#include "platform/gfx/system.h"

#include "platform/gfx/glinternal.h"
#include "platform/window/videosystem.h"
#include "platform/window/window.h"

#include <SDL.h>
#include <cstdio>
#include <mutex>
#include <string>

namespace platform::gfx
{
namespace
{
// Guards the two variables below, which belong to the whole process and not to one System.
std::mutex overridesLock;
bool haveOverrides = false;
SystemOverrides overrides;

// Copies the overrides and their flag under one lock, so the two belong together even if another
// thread sets new ones meanwhile.
SystemOverrides CurrentOverrides(bool& active)
{
    std::lock_guard<std::mutex> lock(overridesLock);
    active = haveOverrides;
    return overrides;
}

bool InList(const Format* list, int n, Format f)
{
    for (int i = 0; i < n; i++)
    {
        // Unknown marks an unused entry, so asking for Unknown itself finds nothing.
        if (list[i] != Format::Unknown && list[i] == f)
        {
            return true;
        }
    }
    return false;
}

void SetContextAttributes()
{
    // only the context's version: the pixel format is the one the window was made with
    // (every target is an off-screen buffer; the window only receives finished frames)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}
}

// Filled once by CreateSystem. The overrides count only while overridden is true.
struct System::Data
{
    GLLimits limits;
    SystemOverrides overrides;
    bool overridden = false;
};

// Null switches the overrides off and resets them to their defaults. A System that already exists
// keeps the copy it took when it was created.
void SetSystemOverrides(const SystemOverrides* o)
{
    std::lock_guard<std::mutex> lock(overridesLock);
    haveOverrides = (o != nullptr);
    overrides = o ? *o : SystemOverrides();
}

//------------------------------------------------------------------------------
System* CreateSystem()
{
    bool active = false;
    const SystemOverrides o = CurrentOverrides(active);
    // Comes before the video system is started, so there is nothing to stop on this path.
    if (active && o.failCreateSystem)
    {
        return nullptr;
    }
    std::string why;
    if (!StartVideoSystem(why))
    {
        std::fprintf(stderr, "platform/gfx: no video system: %s\n", why.c_str());
        return nullptr;
    }
    // the limits come from a context on a hidden window of our own, so no engine window
    // is needed yet
    SetContextAttributes();
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
    // The error text is printed before the clean-up, because further SDL calls could replace it.
    // The context is null as well when the window could not be made.
    if (!context)
    {
        std::fprintf(stderr, "platform/gfx: no GL 3.3 core context: %s\n", SDL_GetError());
        if (probe)
        {
            SDL_DestroyWindow(probe);
        }
        StopVideoSystem();
        return nullptr;
    }
    System* system = new System();
    // Needs a current context; SDL_GL_CreateContext has just made the probe's current.
    system->data->limits = ReadGLLimits();
    system->data->overrides = o;
    system->data->overridden = active;
    // Unbound before it is deleted. The calling thread is left with no current context, so one
    // that was current before has to be bound again.
    SDL_GL_MakeCurrent(probe, nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(probe);
    return system;
}

System::System() :
    data(new Data)
{
}

System::~System()
{
    StopVideoSystem();
}

//------------------------------------------------------------------------------
int System::GetAdapterCount() const
{
    // An adapter is a display. An override of 0 or less leaves the real count, and without any
    // display there is still one adapter, so adapter 0 is valid.
    if (this->data->overridden && this->data->overrides.adapterCount > 0)
    {
        return this->data->overrides.adapterCount;
    }
    const int n = SDL_GetNumVideoDisplays();
    return n > 0 ? n : 1;
}

Result System::GetAdapterIdentifier(int adapter, AdapterIdentifier& id) const
{
    if (adapter < 0 || adapter >= this->GetAdapterCount())
    {
        return Result::InvalidCall;
    }
    id = (this->data->overridden && this->data->overrides.overrideIdentifier) ? this->data->overrides.identifier
                                                                               : this->data->limits.identifier;
    return Result::Ok;
}

Result System::GetAdapterDisplayMode(int adapter, DisplayMode& mode) const
{
    if (adapter < 0 || adapter >= this->GetAdapterCount())
    {
        return Result::InvalidCall;
    }
    SDL_DisplayMode sdlMode;
    // The count may be overridden above the real one: with 3 adapters on a single display,
    // adapters 1 and 2 describe display 0.
    const int display = adapter < SDL_GetNumVideoDisplays() ? adapter : 0;
    mode = DisplayMode();
    if (SDL_GetDesktopDisplayMode(display, &sdlMode) == 0)
    {
        mode.width = sdlMode.w;
        mode.height = sdlMode.h;
        mode.refreshRate = sdlMode.refresh_rate;
        // Only the pixel's size in bytes decides: 2 gives R5G6B5 and 3 gives R8G8B8, whatever the
        // display's exact channel layout.
        switch (SDL_BYTESPERPIXEL(sdlMode.format))
        {
            case 2: mode.format = Format::R5G6B5; break;
            case 3: mode.format = Format::R8G8B8; break;
            default: mode.format = Format::X8R8G8B8; break;
        }
    }
    else
    {
        // a display without modes (some headless drivers) still shows 32-bit colour
        mode.format = Format::X8R8G8B8;
    }
    // Replaces the format alone; size and refresh rate stay those of the display.
    if (this->data->overridden && this->data->overrides.desktopFormat != Format::Unknown)
    {
        mode.format = this->data->overrides.desktopFormat;
    }
    return Result::Ok;
}

Result System::GetAdapterMonitorRect(int adapter, Rect& rect) const
{
    if (adapter < 0 || adapter >= this->GetAdapterCount())
    {
        return Result::InvalidCall;
    }
    SDL_Rect r{0, 0, 0, 0};
    const int display = adapter < SDL_GetNumVideoDisplays() ? adapter : 0;
    // A display without bounds gives an empty rectangle and still Ok.
    if (SDL_GetDisplayBounds(display, &r) != 0)
    {
        r = SDL_Rect{0, 0, 0, 0};
    }
    rect.left = r.x;
    rect.top = r.y;
    // Right and bottom lie one past the last pixel: a 1920 x 1080 display placed at x = 1920 gives
    // 1920, 0, 3840, 1080.
    rect.right = r.x + r.w;
    rect.bottom = r.y + r.h;
    return Result::Ok;
}

Result System::GetDeviceCaps(int adapter, DeviceType, Caps& caps) const
{
    if (adapter < 0 || adapter >= this->GetAdapterCount())
    {
        return Result::InvalidCall;
    }
    caps = (this->data->overridden && this->data->overrides.overrideCaps) ? this->data->overrides.caps
                                                                           : this->data->limits.caps;
    return Result::Ok;
}

// Runs down a list of refusals, and a format that passes them all is Ok. A bad adapter is
// InvalidCall; any other refusal is NotAvailable.
Result System::CheckDeviceFormat(int adapter, DeviceType, Format adapterFormat, uint32_t usage,
                                 ResourceType rtype, Format format) const
{
    if (adapter < 0 || adapter >= this->GetAdapterCount())
    {
        return Result::InvalidCall;
    }
    // These are the three formats GetAdapterDisplayMode derives from a display.
    if (adapterFormat != Format::X8R8G8B8 && adapterFormat != Format::R5G6B5 && adapterFormat != Format::R8G8B8)
    {
        return Result::NotAvailable;
    }
    const SystemOverrides& o = this->data->overrides;
    // Overrides can only take formats away here; what they let through must still pass the checks
    // below.
    if (this->data->overridden)
    {
        if (InList(o.refusedFormats, 8, format))
        {
            return Result::NotAvailable;
        }
        if ((usage & UsageRenderTarget) && InList(o.refusedRenderTargetFormats, 8, format))
        {
            return Result::NotAvailable;
        }
    }
    if (rtype == ResourceType::VolumeTexture || rtype == ResourceType::VertexBuffer ||
        rtype == ResourceType::IndexBuffer)
    {
        return Result::NotAvailable;
    }
    const GLFormat gl = ToGLFormat(format);
    if (gl.internalFormat == 0)
    {
        return Result::NotAvailable;
    }
    // Compressed formats need the s3tc support found in the limits, and even then serve only for
    // sampling, never as a target.
    if (IsCompressedFormat(format) && (!this->data->limits.s3tc || (usage & (UsageRenderTarget | UsageDepthStencil))))
    {
        return Result::NotAvailable;
    }
    // One direction only: a depth format asked for without the depth usage is not refused here.
    if ((usage & UsageDepthStencil) && !IsDepthFormat(format))
    {
        return Result::NotAvailable;
    }
    if (IsDepthFormat(format) && rtype == ResourceType::CubeTexture)
    {
        return Result::NotAvailable;
    }
    if ((usage & UsageRenderTarget) && !gl.colorRenderable)
    {
        return Result::NotAvailable;
    }
    return Result::Ok;
}

Result System::CheckDepthStencilMatch(int adapter, DeviceType type, Format adapterFormat, Format renderTargetFormat,
                                      Format depthStencilFormat) const
{
    // Tested first, so a colour format is NotAvailable even when the adapter is out of range.
    if (!IsDepthFormat(depthStencilFormat))
    {
        return Result::NotAvailable;
    }
    const Result r = this->CheckDeviceFormat(adapter, type, adapterFormat, UsageDepthStencil, ResourceType::Surface,
                                             depthStencilFormat);
    if (r != Result::Ok)
    {
        return r;
    }
    // Depth and colour formats are not paired up: any accepted depth format goes with any format
    // GL can render colour to.
    return ToGLFormat(renderTargetFormat).colorRenderable ? Result::Ok : Result::NotAvailable;
}

Result System::CheckDeviceMultiSampleType(int adapter, DeviceType, Format surfaceFormat, bool, int samples,
                                          int* qualityLevels) const
{
    // Set before the checks, so each refusal reports 0 levels. The pointer may be null.
    if (qualityLevels)
    {
        *qualityLevels = 0;
    }
    if (adapter < 0 || adapter >= this->GetAdapterCount() || samples < 0)
    {
        return Result::InvalidCall;
    }
    // 0 means no multisampling and is accepted without looking at the format.
    if (samples == 0)
    {
        if (qualityLevels)
        {
            *qualityLevels = 1;
        }
        return Result::Ok;
    }
    int maxSamples = this->data->limits.caps.maxSamples;
    // A negative override keeps the real limit, while 0 refuses all multisampling.
    if (this->data->overridden && this->data->overrides.maxSamples >= 0)
    {
        maxSamples = this->data->overrides.maxSamples;
    }
    const GLFormat gl = ToGLFormat(surfaceFormat);
    // With a limit of 4, the counts 2, 3 and 4 pass while 1 and 8 are refused.
    if (samples < 2 || samples > maxSamples || gl.internalFormat == 0 ||
        !(gl.colorRenderable || IsDepthFormat(surfaceFormat)) ||
        (this->data->overridden && InList(this->data->overrides.refusedFormats, 8, surfaceFormat)))
    {
        return Result::NotAvailable;
    }
    if (qualityLevels)
    {
        *qualityLevels = 1;
    }
    return Result::Ok;
}

//------------------------------------------------------------------------------
Result System::CreateDevice(int adapter, DeviceType, uint32_t behaviourFlags, PresentParameters& params,
                            Device** device)
{
    if (!device)
    {
        return Result::InvalidCall;
    }
    *device = nullptr;
    // The back buffer's size has to be given; 0 is not filled in from the window.
    if (adapter < 0 || adapter >= this->GetAdapterCount() || !params.deviceWindow ||
        params.backBufferWidth <= 0 || params.backBufferHeight <= 0)
    {
        return Result::InvalidCall;
    }
    // Returns the forced result before a window or context is touched.
    if (this->data->overridden && this->data->overrides.createDeviceResult != Result::Ok)
    {
        return this->data->overrides.createDeviceResult;
    }
    SDL_Window* window = platform::GetSDLWindow(params.deviceWindow);
    if (!window)
    {
        return Result::InvalidCall;
    }
    SetContextAttributes();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
    {
        std::fprintf(stderr, "platform/gfx: CreateDevice: no GL 3.3 core context: %s\n", SDL_GetError());
        return Result::NotAvailable;
    }
    // The context must be current before ReadGLLimits below asks it for its limits.
    SDL_GL_MakeCurrent(window, context);
    Device* d = new Device(this, context, behaviourFlags);
    d->data->window = window;
    // Read again from the device's own context instead of copied from the probe's. Overridden caps
    // are put in before Reset, so the device starts with the same caps GetDeviceCaps reports.
    d->data->limits = ReadGLLimits();
    if (this->data->overridden && this->data->overrides.overrideCaps)
    {
        d->data->limits.caps = this->data->overrides.caps;
    }
    const Result r = d->Reset(params);
    if (r != Result::Ok)
    {
        // The context was handed to the device above, so only the device is deleted here; the
        // caller's pointer stays null.
        delete d;
        return r;
    }
    *device = d;
    return Result::Ok;
}
}
