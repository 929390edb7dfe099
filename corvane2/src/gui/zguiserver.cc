/*
 * Keeps the GUI's windows, skins, fonts and event listeners and joins them to input, script, sound
 * and graphics. Open creates the root windows and the skin directory and must come before
 * NewWindow and NewSkin; Close takes them down. Trigger removes dismissed windows and passes input
 * to the current root window, and Render lets that window draw itself through the drawing methods
 * here. Brushes are gathered in one dynamic mesh, whose write pointer, vertex count, texture and
 * colour are shared by those methods and hold only inside a pass. PutEvent calls the registered
 * listeners at once, without a queue.
 */
#include "gui/zguiserver.h"

#include "gui/zguichildwalk.h"

#include <cstdio>
#include <cstring>

#include "audio3/zaudioserver3.h"
#include "gfx2/zfont2.h"
#include "gfx2/zfontdesc.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zshader2.h"
#include "gfx2/ztexture2.h"
#include "gui/zguibrush.h"
#include "gui/zguichildwalk.h"
#include "gui/zguimousecursor.h"
#include "gui/zguiresource.h"
#include "gui/zguiskin.h"
#include "gui/zguitooltip.h"
#include "gui/zguiwindow.h"
#include "input/zinputserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"
#include "script/zscriptserver.h"

// Declared ahead because the macro on the next line names it.
void zguiserver_initcmds(zClass* cl);
z_implement_class(zguiserver, zGuiServer, "zroot", zguiserver_initcmds)

zGuiServer* zGuiServer::Singleton = nullptr;

namespace
{
// floats per brush vertex: position, normal, uv
constexpr int VertexWidth = 8;

}

//------------------------------------------------------------------------------
zGuiServer::zGuiServer() :
    refGuiRoot("/res/gui"),
    refInputServer("/sys/servers/input"),
    refScriptServer("/sys/servers/script"),
    refGfxServer("/sys/servers/gfx"),
    windowClass(zKernelServer::Instance()->FindClass("zguiwindow")),
    windowCounter(0),
    isOpen(false),
    curMousePos(0.0f, 0.0f),
    mousePosKnown(false),
    time(0.0),
    globalColor(1.0f, 1.0f, 1.0f, 1.0f),
    toolTipSet(false),
    toolTipLookedUp(false),
    toolTipFadeInTime(0.15),
    // kept from the single-precision value on purpose: it reads 0.200000003
    toolTipDelay(double(0.2f)),
    eventListeners(16, 16),
    systemGuiActive(false),
    savedCursorMode(-1),
    curTexture(nullptr),
    curColor(0.0f, 0.0f, 0.0f, 0.0f),
    maxVertices(0),
    vertexPointer(nullptr),
    curVertex(0),
    curPass(0),
    displaySize(1024.0f, 768.0f),
    mouseOverGui(false),
    numDrawCalls(0)
{
    // One server at a time: the assert stops a second one before it can replace the pointer. The
    // kernel server has to exist already, since the initialiser list asks it for the window class.
    z_assert(0 == Singleton);
    z_assert(this->windowClass);
    Singleton = this;
}

zGuiServer::~zGuiServer()
{
    if (this->isOpen)
    {
        // Closing comes before the pointer is cleared, so Instance() still answers while the
        // windows are released and the closing script runs.
        this->Close();
    }
    Singleton = nullptr;
}

zGuiServer* zGuiServer::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool zGuiServer::Open()
{
    // A second Open without a Close between them is refused, and so is a shader left over from
    // before.
    z_assert(!this->isOpen);
    z_assert(!this->refShader.isvalid());
    zKernelServer* ks = zKernelServer::Instance();

    this->AddSystemFont("GuiDefault", "Arial", 16, false, false, false);
    this->AddSystemFont("GuiSmall", "Arial", 14, false, false, false);

    // An object already at the GUI path is used as it is; a plain zroot is made there only when
    // check() finds none.
    if (!this->refGuiRoot.check())
    {
        ks->PushCwd(ks->GetRoot());
        ks->New("zroot", this->refGuiRoot.getname());
        ks->PopCwd();
    }
    zRoot* guiRoot = this->refGuiRoot.check();
    z_assert(guiRoot);

    zRoot* skins = ks->New("zroot", "/sys/share/rsrc/skins");
    z_assert(skins);
    this->refSkinsRoot.set(skins);

    // Both root windows are made under the GUI root, because SetRootWindow looks its names up
    // there through FindGuiChild.
    ks->PushCwd(guiRoot);
    this->refUserRootWindow.set(static_cast<zGuiWindow*>(ks->New("zguiwindow", "UserRootWindow")));
    this->refSystemRootWindow.set(static_cast<zGuiWindow*>(ks->New("zguiwindow", "SystemRootWindow")));
    ks->PopCwd();

    this->SetRootWindow("SystemRootWindow");

    // the shader and the mesh need a device; without an open display they are made by the
    // first Render instead
    zGfxServer2* gfx = zGfxServer2::Instance();
    if (gfx->IsDisplayOpen())
    {
        this->InitBrushMesh();
        this->InitShader();
    }
    this->isOpen = true;

    // windows made by the hook belong to the system GUI: its root window is current
    zScriptServer* script = this->refScriptServer.check();
    if (script)
    {
        zString result;
        script->Run("OnGuiServerOpen", result);
    }

    // SetRootWindow showed the system root for the script hook. It is hidden by hand here, since
    // making another window current does not hide the one before it.
    zGuiWindow* sysRoot = this->refSystemRootWindow.get_unsafe();
    if (sysRoot)
    {
        sysRoot->Hide();
    }
    this->SetRootWindow("UserRootWindow");
    return true;
}

void zGuiServer::Close()
{
    z_assert(this->isOpen);
    // The hook runs first, while the windows, the skins and the shader still exist for the script
    // to use.
    zScriptServer* script = this->refScriptServer.check();
    if (script)
    {
        zString result;
        script->Run("OnGuiServerClose", result);
    }

    // Emptied before the windows are released, so that no code running during their release finds
    // a dying window as the current root.
    this->refCurrentRootWindow.set(nullptr);
    if (this->refUserRootWindow.isvalid())
    {
        this->refUserRootWindow->Release();
    }
    // The Release above has to be the one that destroys the window: a reference that is still
    // valid afterwards trips this assert.
    z_assert(!this->refUserRootWindow.isvalid());
    if (this->refSystemRootWindow.isvalid())
    {
        this->refSystemRootWindow->Release();
    }
    z_assert(!this->refSystemRootWindow.isvalid());

    // the device lets go of what the GUI drew with (there is nothing bound without one; at
    // engine shutdown the graphics server may be gone already)
    zGfxServer2* gfx = this->refGfxServer.check();
    if (gfx)
    {
        if (gfx->IsDisplayOpen())
        {
            gfx->SetMesh(nullptr, nullptr);
            gfx->SetShader(nullptr);
        }
        gfx->SetFont(nullptr);
    }
    if (this->refShader.isvalid())
    {
        // The pointer is kept aside because the reference is emptied before the Release that may
        // destroy the shader.
        zShader2* shader = this->refShader.get();
        this->refShader.set(nullptr);
        shader->Release();
    }
    if (this->refSkinsRoot.isvalid())
    {
        this->refSkinsRoot->Release();
    }
    z_assert(!this->refSkinsRoot.isvalid());
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void zGuiServer::SetRootPath(const char* path)
{
    z_assert(path);
    this->refGuiRoot.set(path);
}

const char* zGuiServer::GetRootPath() const
{
    return this->refGuiRoot.getname();
}

zRoot* zGuiServer::FindGuiChild(const char* name)
{
    zRoot* guiRoot = this->refGuiRoot.check();
    return guiRoot ? guiRoot->Find(name) : nullptr;
}

void zGuiServer::SetRootWindow(const char* name)
{
    // A null or empty name is a legal way to have no root window; Trigger and Render then return
    // early.
    if (!name || !name[0])
    {
        this->refCurrentRootWindow.set(nullptr);
        return;
    }
    // An object of the right name but not a zGuiWindow gives null from the cast and ends in the
    // same fatal error as a missing one.
    zGuiWindow* window = dynamic_cast<zGuiWindow*>(this->FindGuiChild(name));
    if (!window)
    {
        LogPrintf("zGuiServer: no window '%s' under '%s'\n", name, this->GetRootPath());
        FatalError("zGuiServer: window '%s' not found!", name);
    }
    this->SetRootWindowPointer(window);
}

const char* zGuiServer::GetRootWindow() const
{
    const zGuiWindow* w = this->refCurrentRootWindow.get_unsafe();
    return w ? w->GetName() : nullptr;
}

void zGuiServer::SetRootWindowPointer(zGuiWindow* window)
{
    // Null is accepted and leaves no root. A hidden window is shown on becoming the root, while
    // the window it replaces keeps its state.
    this->refCurrentRootWindow.set(window);
    if (window && !window->IsShown())
    {
        window->Show();
    }
}

zGuiWindow* zGuiServer::GetRootWindowPointer() const
{
    return this->refCurrentRootWindow.get_unsafe();
}

zGuiWindow* zGuiServer::NewWindow(const char* className, bool visible)
{
    z_assert(this->isOpen);
    z_assert(className);
    zKernelServer* ks = zKernelServer::Instance();
    zGuiWindow* root = this->refCurrentRootWindow.get_unsafe();
    // The window on top loses the focus before the new one is created, because afterwards the new
    // window could itself be the topmost.
    if (root)
    {
        zGuiWindow* top = root->GetTopMostWindow();
        if (top)
        {
            top->OnLoseFocus();
        }
    }
    char name[32];
    // The counter only goes up, also across Close and Open, so the names run window0, window1 and
    // on without meeting an older window's name.
    std::snprintf(name, sizeof(name), "window%d", this->windowCounter++);
    // Without a current root the window goes straight under the GUI root, and no focus is set for
    // it below.
    ks->PushCwd(root ? static_cast<zRoot*>(root) : this->refGuiRoot.check());
    zRoot* obj = ks->New(className, name);
    ks->PopCwd();
    zGuiWindow* window = dynamic_cast<zGuiWindow*>(obj);
    z_assert2(window, "NewWindow() needs a window class");
    if (visible)
    {
        window->Show();
    }
    if (window->IsBackground())
    {
        // behind all its siblings
        zRoot* head = window->GetParent()->GetHead();
        // A window that is already the head stays put: once removed, it could not be inserted
        // before itself.
        if (head != window)
        {
            window->Remove();
            window->InsertBefore(head);
        }
    }
    else if (root)
    {
        root->SetFocusWindow(window);
    }
    return window;
}

//------------------------------------------------------------------------------
zGuiSkin* zGuiServer::NewSkin(const char* name)
{
    z_assert(this->isOpen);
    z_assert(name);
    // The directory is made by Open, hence the assert on isOpen above.
    zRoot* skins = this->refSkinsRoot.get();
    if (skins->Find(name))
    {
        LogPrintf("zGuiServer: a second skin named '%s' would replace the first\n", name);
        FatalError("zGuiServer::NewSkin(): skin '%s' already exists!", name);
    }
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(skins);
    zGuiSkin* skin = static_cast<zGuiSkin*>(ks->New("zguiskin", name));
    ks->PopCwd();
    return skin;
}

void zGuiServer::SetSkin(zGuiSkin* skin)
{
    z_assert(skin);
    this->refSkin.set(skin);
}

zGuiSkin* zGuiServer::GetSkin() const
{
    return this->refSkin.get_unsafe();
}

void zGuiServer::SetSystemSkin(zGuiSkin* skin)
{
    this->refSystemSkin.set(skin);
}

zGuiSkin* zGuiServer::GetSystemSkin() const
{
    return this->refSystemSkin.get_unsafe();
}

void zGuiServer::ToggleSystemGui()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    if (!this->systemGuiActive)
    {
        // What is current gets saved, not the root made by Open, so a root chosen with
        // SetRootWindow comes back on the next toggle. Both skins are needed for a round trip: the
        // asserts demand a system skin on entering and a saved user skin on leaving.
        this->refUserSkin.set(this->refSkin.get_unsafe());
        this->refUserRootWindow.set(this->refCurrentRootWindow.get_unsafe());
        this->savedCursorMode = int(gfx->GetCursorVisibility());
        gfx->SetCursorVisibility(zGfxServer2::System);
        z_assert(this->refSystemSkin.isvalid());
        this->SetSkin(this->refSystemSkin.get());
        this->SetRootWindowPointer(this->refSystemRootWindow.get_unsafe());
        this->systemGuiActive = true;
    }
    else
    {
        // A value of -1 means that no cursor mode is saved; it is put back after use so that one
        // saved mode is restored once.
        if (-1 != this->savedCursorMode)
        {
            gfx->SetCursorVisibility(zGfxServer2::CursorVisibility(this->savedCursorMode));
            this->savedCursorMode = -1;
        }
        z_assert(this->refUserSkin.isvalid());
        this->SetSkin(this->refUserSkin.get());
        this->SetRootWindowPointer(this->refUserRootWindow.get_unsafe());
        this->systemGuiActive = false;
    }
}

//------------------------------------------------------------------------------
void zGuiServer::SetDragBox(zGuiWidget* dragBox)
{
    // Null takes the drag box away. Any other widget has to be a zguidragbox, checked by class
    // name because the reference holds a plain zGuiWidget.
    if (dragBox)
    {
        z_assert(dragBox->IsA("zguidragbox"));
    }
    this->refDragBox.set(dragBox);
}

zGuiWidget* zGuiServer::GetDragBox() const
{
    return this->refDragBox.get_unsafe();
}

void zGuiServer::ShowToolTip(const char* text, const vector4& color)
{
    z_assert(text);
    // Render hides the tooltip when this flag has not been raised since it last looked, so a
    // caller that wants the tip to stay has to call again for each frame.
    this->toolTipSet = true;
    if (!this->toolTipLookedUp)
    {
        // the first call only finds the widget and hides it
        this->toolTipLookedUp = true;
        // The search is made a single time: if there is no Tooltip object at the first call, later
        // calls end at the null test below.
        zGuiToolTip* tip = dynamic_cast<zGuiToolTip*>(this->FindGuiChild("Tooltip"));
        this->refToolTip.set(tip);
        if (tip)
        {
            tip->Hide();
        }
        return;
    }
    zGuiToolTip* tip = this->refToolTip.get_unsafe();
    if (!tip)
    {
        return;
    }
    if (0 != std::strcmp(tip->GetText(), text))
    {
        tip->SetColor(color);
        tip->SetText(text);
    }
    if (!tip->IsShown())
    {
        tip->Show();
    }
}

zGuiMouseCursor* zGuiServer::ShowMouseCursor()
{
    zGuiMouseCursor* cursor = this->refMouseCursor.get_unsafe();
    // Unlike the tooltip, the cursor is searched for again on each call until it is found, so one
    // created late is still picked up. Callers have to expect null.
    if (!cursor)
    {
        cursor = dynamic_cast<zGuiMouseCursor*>(this->FindGuiChild("GuiMouseCursor"));
        this->refMouseCursor.set(cursor);
    }
    if (cursor && !cursor->IsShown())
    {
        cursor->Show();
    }
    return cursor;
}

//------------------------------------------------------------------------------
void zGuiServer::AddSystemFont(const char* fontName, const char* typeFace, int height, bool bold, bool italic,
                               bool underline)
{
    AddFont(fontName, nullptr, typeFace, height, bold, italic, underline);
}

void zGuiServer::AddCustomFont(const char* fontName, const char* fontFile, const char* typeFace, int height,
                               bool bold, bool italic, bool underline)
{
    z_assert(fontFile);
    AddFont(fontName, fontFile, typeFace, height, bold, italic, underline);
}

void zGuiServer::AddFont(const char* fontName, const char* fontFile, const char* typeFace, int height, bool bold,
                         bool italic, bool underline)
{
    z_assert(fontName);
    z_assert(typeFace);
    zFontDesc desc;
    desc.SetHeight(height);
    desc.SetWeight(bold ? zFontDesc::Bold : zFontDesc::Normal);
    desc.SetItalic(italic);
    desc.SetUnderline(underline);
    // system fonts are drawn crisp, fonts from files smoothed
    desc.SetAntiAliased(nullptr != fontFile);
    desc.SetTypeFace(typeFace);
    if (fontFile)
    {
        desc.SetFilename(fontFile);
    }
    zFont2* font = static_cast<zFont2*>(zResourceServer::Instance()->FindResource(fontName, zResource::Font));
    // A font name stands for one resource. Adding the name again changes that resource in place
    // instead of creating a second font, so whoever holds a pointer to it keeps the same object.
    if (font)
    {
        // takes the new description on its next load
        font->SetFontDesc(desc);
        font->Unload();
    }
    else
    {
        zGfxServer2::Instance()->NewFont(fontName, desc);
    }
}

//------------------------------------------------------------------------------
void zGuiServer::UpdateMouseOverGui()
{
    this->mouseOverGui = false;
    zGuiWindow* root = this->refCurrentRootWindow.get_unsafe();
    if (!root)
    {
        return;
    }
    zGuiWindow* top = root->GetTopMostWindow();
    // A modal window on top claims the mouse everywhere on the screen, also outside its own
    // rectangle.
    if (top && top->IsModal())
    {
        this->mouseOverGui = true;
        return;
    }
    for (zRoot* obj = root->GetHead(); obj; obj = obj->GetSucc())
    {
        // The cast is unchecked, so the children of a root window have to be widgets.
        zGuiWidget* w = static_cast<zGuiWidget*>(obj);
        if (w->IsShown() && w->Inside(this->curMousePos))
        {
            this->mouseOverGui = true;
            return;
        }
    }
}

// Works in a fixed order: hover state, dismissed windows, dead listeners, input events and at last
// OnFrame. Without a current root window none of it runs, not even the clean-up of listeners.
void zGuiServer::Trigger()
{
    z_assert(this->windowClass);
    zGuiWindow* root = this->refCurrentRootWindow.get_unsafe();
    if (!root)
    {
        return;
    }
    // Done once, before the input loop: a click handled below is judged by the mouse position that
    // earlier calls left behind.
    this->UpdateMouseOverGui();

    // Dismissed windows go away. Hiding one runs its handlers, which may release other windows
    // of the list (a file dialog releases its open question) or the window itself: the walk
    // holds the next window by reference, and a window is released only while it lives.
    zGuiChildWalk walk(root);
    while (zRoot* obj = walk.NextObject())
    {
        zGuiWindow* w = dynamic_cast<zGuiWindow*>(obj);
        if (w && w->IsDismissed())
        {
            const zRef<zGuiWindow> refWindow(w);
            if (w->IsShown())
            {
                w->Hide();
            }
            if (refWindow.isvalid())
            {
                w->Release();
            }
        }
    }

    // listeners that died or unregistered
    for (int i = this->eventListeners.Size() - 1; i >= 0; i--)
    {
        // The loop runs from the back, so an Erase shifts only entries that have been looked at
        // already.
        if (!this->eventListeners[i].isvalid())
        {
            this->eventListeners.Erase(i);
        }
    }

    zInputServer* input = this->refInputServer.check();
    if (input)
    {
        for (zInputEvent* e = input->FirstEvent(); e; e = input->NextEvent(e))
        {
            // the handlers may change the tree; the root window is fetched for every event
            root = this->refCurrentRootWindow.get_unsafe();
            if (!root)
            {
                break;
            }
            zGuiWidget* dragBox = this->refDragBox.get_unsafe();
            // The mask drops the low 16 bits, so the kind of device is told by the upper half of
            // the id alone, and ids that differ only in the lower half are handled alike.
            const int device = e->GetDeviceId() & 0xffff0000;
            if (zInputEvent::Mouse == device)
            {
                const vector2 pos(e->GetRelXPos(), e->GetRelYPos());
                switch (e->GetType())
                {
                case zInputEvent::MouseMove:
                {
                    this->curMousePos = pos;
                    this->mousePosKnown = true;
                    root->OnMouseMoved(pos);
                    if (zGuiToolTip* tip = this->refToolTip.get_unsafe())
                    {
                        tip->OnMouseMoved(pos);
                    }
                    if (dragBox)
                    {
                        dragBox->OnMouseMoved(pos);
                    }
                    if (zGuiMouseCursor* cursor = this->refMouseCursor.get_unsafe())
                    {
                        cursor->OnMouseMoved(pos);
                    }
                    break;
                }
                case zInputEvent::ButtonDown:
                    this->curMousePos = pos;
                    this->mousePosKnown = true;
                    if (0 == e->GetIndex())
                    {
                        root->OnButtonDown(pos);
                        // a left click on the GUI is the GUI's, not the drag box's
                        dragBox = this->refDragBox.get_unsafe();
                        if (dragBox && !this->mouseOverGui)
                        {
                            dragBox->OnButtonDown(pos);
                        }
                    }
                    else if (1 == e->GetIndex())
                    {
                        root->OnRButtonDown(pos);
                        // Fetched again because the root window's handler may just have set,
                        // replaced or released the drag box. A right click reaches it over the GUI
                        // too, unlike a left one.
                        dragBox = this->refDragBox.get_unsafe();
                        if (dragBox)
                        {
                            dragBox->OnRButtonDown(pos);
                        }
                    }
                    break;
                case zInputEvent::ButtonUp:
                    this->curMousePos = pos;
                    this->mousePosKnown = true;
                    if (0 == e->GetIndex())
                    {
                        root->OnButtonUp(pos);
                        dragBox = this->refDragBox.get_unsafe();
                        // A button release is passed on without asking mouseOverGui, so a drag
                        // that began outside the GUI can end with the pointer over a window.
                        if (dragBox)
                        {
                            dragBox->OnButtonUp(pos);
                        }
                    }
                    else if (1 == e->GetIndex())
                    {
                        root->OnRButtonUp(pos);
                        dragBox = this->refDragBox.get_unsafe();
                        if (dragBox)
                        {
                            dragBox->OnRButtonUp(pos);
                        }
                    }
                    break;
                default:
                    break;
                }
            }
            else if (zInputEvent::Keyboard == device)
            {
                switch (e->GetType())
                {
                case zInputEvent::KeyDown:
                    root->OnKeyDown(e->GetIndex());
                    break;
                case zInputEvent::KeyUp:
                    root->OnKeyUp(e->GetIndex());
                    break;
                case zInputEvent::Char:
                    // The cast cuts the index to 8 bits and keeps codes above 127 positive: 200
                    // stays 200, where a signed char would make it -56.
                    root->OnChar(static_cast<unsigned char>(e->GetIndex()));
                    break;
                default:
                    break;
                }
            }
        }
    }

    // Fetched once more, since the handler of the last event may have changed or removed the root
    // window.
    root = this->refCurrentRootWindow.get_unsafe();
    if (root)
    {
        root->OnFrame();
    }
}

//------------------------------------------------------------------------------
void zGuiServer::InitBrushMesh()
{
    // Does its work only while the mesh is not valid, which lets Open and Render both call it,
    // whichever first has a display.
    if (!this->brushMesh.IsValid())
    {
        this->brushMesh.Initialize(zGfxServer2::TriangleList, zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0, 0, false,
                                   zString("dyn_"), true);
    }
}

void zGuiServer::InitShader()
{
    if (!this->refShader.isvalid())
    {
        zShader2* shader = zGfxServer2::Instance()->NewShader("gui");
        z_assert(shader);
        this->refShader.set(shader);
        // NewShader may hand back a shader that is loaded already; the file is read only when it
        // is not.
        if (!shader->IsLoaded())
        {
            shader->SetFilename("shaders:gui.fx");
            const bool guiShaderLoaded = shader->Load();
            if (!guiShaderLoaded)
            {
                LogPrintf("zGuiServer: the GUI shader 'shaders:gui.fx' does not load\n");
            }
            z_assert(guiShaderLoaded);
        }
    }
}

matrix44 zGuiServer::ComputeGuiMatrix() const
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    matrix44 invProj = gfx->GetTransform(zGfxServer2::Projection);
    invProj.invert();
    // The distance follows the camera: a near plane of 0.1 gives 1.0, so the GUI lies beyond the
    // near plane whatever the camera uses.
    const float dist = 10.0f * gfx->GetCamera().GetNearPlane();
    // GUI corners to view space: clip-space points at depth 1, no perspective division
    const vector3 a = (vector3(-1.0f, -1.0f, 1.0f) * invProj) * dist;
    const vector3 b = (vector3(1.0f, 1.0f, 1.0f) * invProj) * dist;
    const vector3 centre = (a + b) * 0.5f;
    const vector3 size = b - a;
    // DrawTexture writes coordinates from -0.5 to 0.5 for a full screen. Scaling by size and then
    // moving to centre takes -0.5 to corner a and 0.5 to corner b; the other order would scale the
    // offset as well.
    matrix44 m;
    m.scale(size);
    m.translate(centre);
    return m;
}

void zGuiServer::Render()
{
    this->numDrawCalls = 0;
    zGuiWindow* root = this->refCurrentRootWindow.get_unsafe();
    if (!root)
    {
        return;
    }
    this->InitBrushMesh();
    this->InitShader();

    zGfxServer2* gfx = zGfxServer2::Instance();
    matrix44 identity;
    // The view transform is the identity because the GUI matrix leads to view space already; the
    // camera's own position must not move the GUI.
    gfx->PushTransform(zGfxServer2::View, identity);
    gfx->PushTransform(zGfxServer2::Model, this->ComputeGuiMatrix());

    zShader2* shader = this->refShader.get();
    gfx->SetShader(shader);
    const int numPasses = shader->Begin(false);
    for (int pass = 0; pass < numPasses; pass++)
    {
        shader->BeginPass(pass);
        this->curPass = pass;
        // A null texture makes the first brush of the pass count as a change, so it sets the
        // shader's texture again. DrawTexture compares with these values, and they have to start
        // afresh in each pass.
        this->curTexture = nullptr;
        this->curColor.set(0.0f, 0.0f, 0.0f, 0.0f);
        this->curVertex = 0;
        this->brushMesh.Begin(this->vertexPointer, this->maxVertices);

        root->Render();

        zGuiToolTip* tip = this->refToolTip.get_unsafe();
        if (tip)
        {
            if (tip->IsShown() && !this->toolTipSet)
            {
                tip->Hide();
            }
            tip->Render();
        }
        this->toolTipSet = false;

        if (zGuiWidget* dragBox = this->refDragBox.get_unsafe())
        {
            dragBox->Render();
        }
        // before the first mouse event the pointer would stand in the top-left corner, where the
        // mouse need not be (and a capture taken then would keep that stray arrow)
        if ((zGfxServer2::Gui == gfx->GetCursorVisibility()) && this->mousePosKnown)
        {
            zGuiMouseCursor* cursor = this->ShowMouseCursor();
            if (cursor)
            {
                cursor->Render();
            }
        }

        // End sends off the quads still waiting, which makes one more draw call; FlushBrushes
        // counts the batches it sends itself.
        if (this->curVertex > 0)
        {
            this->numDrawCalls++;
        }
        this->brushMesh.End(this->curVertex);
        this->curVertex = 0;
        // A null pointer marks that no pass is open: DrawTexture asserts on it, and LeaveBatch
        // answers false.
        this->vertexPointer = nullptr;
        shader->EndPass();
    }
    shader->End();
    // Popped in the reverse order of the pushes above.
    gfx->PopTransform(zGfxServer2::Model);
    gfx->PopTransform(zGfxServer2::View);

    if (zGuiSkin* skin = this->refSkin.get_unsafe())
    {
        skin->EndFrame();
    }
}

//------------------------------------------------------------------------------
void zGuiServer::SetDisplaySize(int width, int height)
{
    this->displaySize.set(float(width), float(height));
}

vector2 zGuiServer::GetDisplayPixelSize() const
{
    // One pixel in screen units: at a width of 1024 it is 1 / 1024, about 0.00098. Neither side of
    // the display size may be zero.
    return vector2(1.0f / this->displaySize.x, 1.0f / this->displaySize.y);
}

vector2 zGuiServer::ComputeScreenSpaceBrushSize(const char* brushName)
{
    zGuiBrush brush(brushName);
    zGuiResource* res = brush.GetGuiResource();
    z_assert(res);
    // The UV rectangle is a share of the texture: 0.25 of a texture 256 wide is 64 pixels, and on
    // a display 1024 wide that gives 0.0625 of the screen.
    const rectangle& uv = res->GetUvRect();
    const float w = float(res->GetTextureWidth());
    const float h = float(res->GetTextureHeight());
    return vector2((uv.hi.x - uv.lo.x) * w / this->displaySize.x, (uv.hi.y - uv.lo.y) * h / this->displaySize.y);
}

void zGuiServer::DrawBrush(const rectangle& r, zGuiBrush& brush)
{
    // An empty brush is a legal way to draw nothing. The test comes first because DrawTexture
    // asserts on a null texture.
    if (brush.IsEmpty())
    {
        return;
    }
    zGuiResource* res = brush.GetGuiResource();
    if (!res->IsValid())
    {
        res->Load();
    }
    this->DrawTexture(r, res->GetUvRect(), res->GetColor(), res->GetTexture());
}

void zGuiServer::DrawTexture(const rectangle& r, const rectangle& uv, const vector4& color, zTexture2* tex)
{
    z_assert(tex);
    z_assert(this->vertexPointer);
    // The global colour tints and fades the whole GUI: an alpha of 0.8 under a global alpha of 0.5
    // is drawn with 0.4.
    const vector4 c(color.x * this->globalColor.x, color.y * this->globalColor.y, color.z * this->globalColor.z,
                    color.w * this->globalColor.w);
    const bool texChanged = tex != this->curTexture;
    // Colours within the tolerance count as equal, so rounding differences do not break up a
    // batch.
    const bool colorChanged = !c.isequal(this->curColor, 0.001f);
    // The flush has to come before the shader parameters change below, because the quads gathered
    // so far belong to the old texture and colour. It also makes room: with a maxVertices of 600
    // it happens once 594 vertices are waiting, as 594 + 6 reaches the limit.
    if (texChanged || colorChanged || this->curVertex + 6 >= this->maxVertices)
    {
        this->FlushBrushes();
    }
    zShader2* shader = this->refShader.get();
    if (texChanged)
    {
        // Remembered even if the shader does not use the parameter, so that the next brush with
        // this texture does not flush again.
        this->curTexture = tex;
        if (shader->IsParameterUsed(zShaderState::DiffMap0))
        {
            shader->SetTexture(zShaderState::DiffMap0, tex);
        }
    }
    if (colorChanged)
    {
        this->curColor = c;
        if (shader->IsParameterUsed(zShaderState::MatDiffuse))
        {
            shader->SetVector4(zShaderState::MatDiffuse, c);
        }
    }

    // Screen coordinates run from 0 to 1 with y downwards; the mesh wants the origin in the middle
    // and y upwards. The top left corner (0, 0) becomes (-0.5, 0.5), the bottom right corner (1,
    // 1) becomes (0.5, -0.5).
    const float x0 = r.lo.x - 0.5f;
    const float x1 = r.hi.x - 0.5f;
    const float y0 = -(r.lo.y - 0.5f);
    const float y1 = -(r.hi.y - 0.5f);
    // The v axis is turned round: a UV rectangle from 0 to 0.25 gives 0.75 at the upper edge and
    // 1.0 at the lower one.
    const float top = 1.0f - uv.hi.y;
    const float bottom = 1.0f - uv.lo.y;
    // Two triangles that share the diagonal from (x0, y0) to (x1, y1). The mesh has no indices, so
    // these two corners are written twice.
    const float corners[6][4] = {
        {x0, y0, uv.lo.x, top}, {x1, y0, uv.hi.x, top},    {x1, y1, uv.hi.x, bottom},
        {x0, y0, uv.lo.x, top}, {x1, y1, uv.hi.x, bottom}, {x0, y1, uv.lo.x, bottom},
    };
    float* v = this->vertexPointer;
    for (const auto& corner : corners)
    {
        v[0] = corner[0];
        v[1] = corner[1];
        v[2] = 0.0f;
        v[3] = 0.0f;
        v[4] = 0.0f;
        v[5] = 1.0f;
        v[6] = corner[2];
        v[7] = corner[3];
        v += VertexWidth;
    }
    // Pointer and count have to advance together: six vertices of eight floats move the pointer by
    // 48 floats and the count by 6.
    this->vertexPointer = v;
    this->curVertex += 6;
}

void zGuiServer::FlushBrushes()
{
    if (this->curVertex > 0)
    {
        this->brushMesh.Swap(this->curVertex, this->vertexPointer);
        // The count starts again for the next batch. The current texture and colour stay as they
        // are, because the shader still holds them.
        this->curVertex = 0;
        this->numDrawCalls++;
    }
}

bool zGuiServer::LeaveBatch()
{
    // what is drawn next lies over the quads drawn before it
    this->FlushBrushes();
    // After the flush no quad is waiting, which is why the End below can pass zero vertices
    // without losing anything.
    zShader2* shader = this->refShader.get_unsafe();
    // Outside a pass there is no batch to leave. The caller then draws directly and must not call
    // ResumeBatch.
    if (!this->vertexPointer || !shader)
    {
        return false;
    }
    // Text and lines are drawn with the device's own state: the batch's mesh and pass are
    // left before them and taken up again after them, with texture and colour set anew.
    this->brushMesh.End(0);
    shader->EndPass();
    return true;
}

void zGuiServer::ResumeBatch()
{
    zShader2* shader = this->refShader.get();
    // Belongs after a LeaveBatch that returned true. The pass it left is begun again by its stored
    // number, and the batch state is reset as at the start of a pass in Render, so the next brush
    // sets its texture anew.
    zGfxServer2::Instance()->SetShader(shader);
    shader->BeginPass(this->curPass);
    this->curTexture = nullptr;
    this->curColor.set(0.0f, 0.0f, 0.0f, 0.0f);
    this->curVertex = 0;
    this->brushMesh.Begin(this->vertexPointer, this->maxVertices);
}

void zGuiServer::DrawText(const char* text, const vector4& color, const rectangle& r, unsigned int flags)
{
    vector4 c = color;
    // Text takes only the alpha of the global colour: it fades with the GUI but keeps its own
    // tint, while DrawLines multiplies all four components.
    c.w *= this->globalColor.w;
    const bool inBatch = this->LeaveBatch();
    zGfxServer2::Instance()->DrawText(text, c, r, flags, true);
    if (inBatch)
    {
        this->ResumeBatch();
    }
}

void zGuiServer::DrawLines(const vector2* points, int numPoints, const vector4& color)
{
    z_assert(points && numPoints > 1);
    const vector4 c(color.x * this->globalColor.x, color.y * this->globalColor.y, color.z * this->globalColor.z,
                    color.w * this->globalColor.w);
    // Each call ends the current batch, so brushes drawn before and after it cannot share a draw
    // call.
    const bool inBatch = this->LeaveBatch();
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->BeginLines();
    gfx->DrawLines(points, numPoints, c);
    gfx->EndLines();
    if (inBatch)
    {
        this->ResumeBatch();
    }
}

//------------------------------------------------------------------------------
bool zGuiServer::RunCommand(zGuiWidget* who, const zString& cmd)
{
    z_assert(who);
    // False covers an empty command and a missing script server as well as a script that fails, so
    // a caller cannot tell these apart by the result.
    if (cmd.IsEmpty())
    {
        return false;
    }
    zScriptServer* script = this->refScriptServer.check();
    if (!script)
    {
        LogPrintf("zGuiServer: no script server runs '%s'\n", cmd.Get());
        return false;
    }
    // relative object paths in the command are relative to the widget
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(who);
    zString result;
    const bool ok = script->Run(cmd.Get(), result);
    ks->PopCwd();
    return ok;
}

void zGuiServer::PlaySound(const char* eventName)
{
    zGuiSkin* skin = this->refSkin.get_unsafe();
    // Sound is optional: without a skin, an audio server or a sound for the event, the call does
    // nothing.
    if (!skin || !zAudioServer3::HasInstance())
    {
        return;
    }
    zSound3* snd = skin->GetSound(eventName);
    if (snd)
    {
        zAudioServer3::Instance()->StartSound(snd);
    }
}

void zGuiServer::ClampRectToScreen(rectangle& r)
{
    // The size is taken before an edge moves, so the rectangle is shifted and not cut: x from 0.9
    // to 1.2 becomes 0.7 to 1.0. One wider than the screen keeps its width and still reaches past
    // one edge.
    const float w = r.width();
    const float h = r.height();
    if (r.lo.x < 0.0f)
    {
        r.lo.x = 0.0f;
        r.hi.x = w;
    }
    else if (r.hi.x > 1.0f)
    {
        r.hi.x = 1.0f;
        r.lo.x = 1.0f - w;
    }
    if (r.lo.y < 0.0f)
    {
        r.lo.y = 0.0f;
        r.hi.y = h;
    }
    else if (r.hi.y > 1.0f)
    {
        r.hi.y = 1.0f;
        r.lo.y = 1.0f - h;
    }
}

//------------------------------------------------------------------------------
void zGuiServer::RegisterEventListener(zGuiWidget* listener)
{
    z_assert(listener);
    for (int i = 0; i < this->eventListeners.Size(); i++)
    {
        // A listener is entered once however often it registers, as zGuiScrollButtonList does on
        // each OnShow; a second entry would deliver each event to it twice.
        if (this->eventListeners[i].get_unsafe() == listener)
        {
            return;
        }
    }
    this->eventListeners.Append(zRef<zGuiWidget>(listener));
}

void zGuiServer::UnregisterEventListener(zGuiWidget* listener)
{
    z_assert(listener);
    for (int i = 0; i < this->eventListeners.Size(); i++)
    {
        if (this->eventListeners[i].get_unsafe() == listener)
        {
            // the entry stays until the next Trigger, so a delivery in progress keeps its indices
            this->eventListeners[i].set(nullptr);
        }
    }
}

void zGuiServer::PutEvent(const zGuiEvent& event)
{
    // A listener may release the widget the event comes from (a command that closes its own
    // window): the later listeners would get a dangling widget, so the delivery ends there.
    zRef<zGuiWidget> refSender;
    refSender.set(const_cast<zGuiWidget*>(event.GetWidget()));
    // Remembers whether there was a sender at all. An event without a widget also gives an invalid
    // reference, and without this flag the loop would take it for a sender that died and call
    // nobody.
    const bool hasSender = refSender.isvalid();
    // listeners registered during the delivery lie beyond the counted entries
    const int num = this->eventListeners.Size();
    for (int i = 0; i < num && (!hasSender || refSender.isvalid()); i++)
    {
        // the array may grow (and move) inside OnEvent: index it anew each time
        zGuiWidget* listener = this->eventListeners[i].get_unsafe();
        // Null here means a listener that died or unregistered since the last Trigger; its entry
        // is skipped and removed there.
        if (listener)
        {
            listener->OnEvent(event);
        }
    }
}

int zGuiServer::TranslateEventName(const char* name)
{
    return zGuiEvent::StringToType(name);
}
