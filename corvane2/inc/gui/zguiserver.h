#pragma once
//------------------------------------------------------------------------------
//  zGuiServer: runs the engine GUI ("/sys/servers/gui"). It owns what every
//  widget shares: the GUI object root ("/res/gui"), the current root window
//  (the user root window or, while the system GUI is active, the system root
//  window), the skins, the GUI fonts, the tooltip, drag box and mouse cursor
//  widgets, the event listeners, the GUI time and the mouse position, and the
//  drawing: one shader and one dynamic mesh into which all brush quads of a
//  frame are batched.
//
//  Trigger (once a frame, after the input server collected the frame's
//  events) routes input into the widget tree and runs every widget's frame
//  update; Render (in the render-path pass that draws the GUI) draws it.
//
//  GUI space: (0, 0) top-left, (1, 1) bottom-right of the display; a widget's
//  rectangle is relative to its parent widget's top-left corner.
//
//  A singleton; main thread only.
//------------------------------------------------------------------------------
#include "gfx2/zdynamicmesh.h"
#include "gui/zguievent.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector2.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"

class zClass;
class zGfxServer2;
class zGuiBrush;
class zGuiMouseCursor;
class zGuiSkin;
class zGuiToolTip;
class zGuiWidget;
class zGuiWindow;
class zInputServer;
class zScriptServer;
class zShader2;
class zTexture2;

class zGuiServer : public zRoot
{
public:
    zGuiServer();
    ~zGuiServer() override;
    static zGuiServer* Instance();
    // null while there is none
    static zGuiServer* InstanceOrNull() { return Singleton; }

    virtual bool Open();
    virtual void Close();
    bool IsOpen() const { return this->isOpen; }
    // routes the frame's input and runs the widgets' frame updates
    virtual void Trigger();
    // draws the GUI; called inside the render pass that draws it
    virtual void Render();

    //--- root and windows ------------------------------------------------------------------
    void SetRootPath(const char* path);
    const char* GetRootPath() const;
    // null or "" clears; otherwise the child of that name under the GUI root (fatal when missing)
    void SetRootWindow(const char* name);
    // null when there is none
    const char* GetRootWindow() const;
    void SetRootWindowPointer(zGuiWindow* window);
    zGuiWindow* GetRootWindowPointer() const;
    // a new "window%d" of the class under the current root window
    zGuiWindow* NewWindow(const char* className, bool visible);

    //--- skins ------------------------------------------------------------------------------
    zGuiSkin* NewSkin(const char* name);
    void SetSkin(zGuiSkin* skin);
    zGuiSkin* GetSkin() const;
    void SetSystemSkin(zGuiSkin* skin);
    zGuiSkin* GetSystemSkin() const;
    // switches between the user GUI and the system GUI (skin, root window, cursor mode)
    void ToggleSystemGui();
    bool IsSystemGuiActive() const { return this->systemGuiActive; }

    //--- special widgets --------------------------------------------------------------------
    // the object must be a "zguidragbox"; null clears
    void SetDragBox(zGuiWidget* dragBox);
    zGuiWidget* GetDragBox() const;
    // shows the tooltip widget for this frame
    void ShowToolTip(const char* text, const vector4& color);
    double GetToolTipFadeInTime() const { return this->toolTipFadeInTime; }
    double GetToolTipDelay() const { return this->toolTipDelay; }
    // "GuiMouseCursor" under the GUI root, shown when hidden; null when it does not exist
    zGuiMouseCursor* ShowMouseCursor();

    //--- fonts ------------------------------------------------------------------------------
    void AddSystemFont(const char* fontName, const char* typeFace, int height, bool bold, bool italic,
                       bool underline);
    void AddCustomFont(const char* fontName, const char* fontFile, const char* typeFace, int height, bool bold,
                       bool italic, bool underline);

    //--- mouse and time ------------------------------------------------------------------------
    bool IsMouseOverGui() const { return this->mouseOverGui; }
    const vector2& GetMousePos() const { return this->curMousePos; }
    // whether a mouse event told where the mouse is: until then the position is a guess
    bool IsMousePosKnown() const { return this->mousePosKnown; }
    void SetTime(double t) { this->time = t; }
    double GetTime() const { return this->time; }

    //--- drawing ------------------------------------------------------------------------------
    void SetDisplaySize(int width, int height);
    const vector2& GetDisplaySize() const { return this->displaySize; }
    // (1 / width, 1 / height)
    vector2 GetDisplayPixelSize() const;
    // the size of a brush of the current skin in GUI units
    vector2 ComputeScreenSpaceBrushSize(const char* brushName);
    void DrawBrush(const rectangle& r, zGuiBrush& brush);
    void DrawTexture(const rectangle& r, const rectangle& uvRect, const vector4& color, zTexture2* tex);
    void DrawText(const char* text, const vector4& color, const rectangle& r, unsigned int flags);
    // a 2-D line strip through points in GUI units, over what was drawn before it
    void DrawLines(const vector2* points, int numPoints, const vector4& color);
    void FlushBrushes();
    // multiplies every drawn brush; its alpha multiplies text alpha
    void SetGlobalColor(const vector4& c) { this->globalColor = c; }
    const vector4& GetGlobalColor() const { return this->globalColor; }
    // draw calls the brush batch made in the last Render
    int GetNumDrawCalls() const { return this->numDrawCalls; }
    // the model transform that lays GUI quads over the screen for the current projection
    matrix44 ComputeGuiMatrix() const;

    //--- commands, sounds, events ------------------------------------------------------------
    // runs the command with the widget as current object; false for an empty command or a
    // script that failed
    bool RunCommand(zGuiWidget* who, const zString& cmd);
    void PlaySound(const char* eventName);
    static void ClampRectToScreen(rectangle& r);
    void RegisterEventListener(zGuiWidget* listener);
    void UnregisterEventListener(zGuiWidget* listener);
    void PutEvent(const zGuiEvent& event);
    static int TranslateEventName(const char* name);
    int GetNumEventListeners() const { return this->eventListeners.Size(); }

private:
    // a font resource of that name takes the description (fontFile null for a system font)
    static void AddFont(const char* fontName, const char* fontFile, const char* typeFace, int height, bool bold,
                        bool italic, bool underline);
    void UpdateMouseOverGui();
    void InitBrushMesh();
    void InitShader();
    // flushes the brushes and leaves the batch's mesh and pass for drawing with the device's
    // own state; false when no batch is open (nothing to take up again)
    bool LeaveBatch();
    // takes the batch up again after LeaveBatch
    void ResumeBatch();
    // the child of that name under the GUI root, or null
    zRoot* FindGuiChild(const char* name);

    static zGuiServer* Singleton;

    zAutoRef<zRoot> refGuiRoot;
    zAutoRef<zInputServer> refInputServer;
    zAutoRef<zScriptServer> refScriptServer;
    zAutoRef<zGfxServer2> refGfxServer;  // "/sys/servers/gfx"; gone first when the kernel shuts down
    zRef<zGuiWindow> refCurrentRootWindow;
    zRef<zGuiToolTip> refToolTip;
    zRef<zRoot> refSkinsRoot;
    zRef<zGuiSkin> refSkin;
    zRef<zGuiWidget> refDragBox;
    zRef<zGuiMouseCursor> refMouseCursor;
    zClass* windowClass;
    int windowCounter;
    bool isOpen;
    vector2 curMousePos;
    bool mousePosKnown;
    double time;
    vector4 globalColor;
    bool toolTipSet;
    bool toolTipLookedUp;
    double toolTipFadeInTime;
    double toolTipDelay;
    zArray<zRef<zGuiWidget>> eventListeners;
    zRef<zGuiWindow> refSystemRootWindow;
    zRef<zGuiSkin> refSystemSkin;
    zRef<zGuiWindow> refUserRootWindow;
    zRef<zGuiSkin> refUserSkin;
    bool systemGuiActive;
    int savedCursorMode;  // -1 while none is remembered
    zDynamicMesh brushMesh;
    zRef<zShader2> refShader;
    zTexture2* curTexture;
    vector4 curColor;
    int maxVertices;
    float* vertexPointer;
    int curVertex;
    int curPass;  // the shader pass Render is in
    vector2 displaySize;
    bool mouseOverGui;
    int numDrawCalls;
};
