#pragma once
//------------------------------------------------------------------------------
//  zInputServer: the input events of a frame and the named input states that
//  scripts bind to them.
//
//  Events arrive in the order the player made them (from the window's input
//  event handler and, in a subclass, from input devices) and stay in the list
//  until the owner of the input frame flushes it. Trigger, once per frame,
//  recomputes every binding and every input state from the frame's events and
//  runs the script commands of the bindings that fired. Devices publish their
//  channels under "/sys/share/input/devs/<device>/channels", which is where a
//  binding's event description ("keyb0:space.down") is looked up.
//
//  A singleton in the object tree at "/sys/servers/input"; main thread only.
//------------------------------------------------------------------------------
#include "input/zinputevent.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "util/zhashlist.h"
#include "util/zlist.h"

class zInputState;
class zConServer;
class zScriptServer;

class zInputServer : public zRoot
{
public:
    zInputServer();
    // no command may be queued; flushes the events, drops the bindings and states and the
    // "/sys/share/input" tree
    ~zInputServer() override;
    // the input server; asserts that it exists
    static zInputServer* Instance();
    // the input server, null while there is none
    static zInputServer* InstanceOrNull();

    //--- per frame ------------------------------------------------------------------
    // logs, recomputes bindings and states, runs fired commands, follows mouse 0
    virtual void Trigger();

    //--- the frame's events (owned by the list) ----------------------------------------
    // a new event of type NoType, owned by the caller until linked
    zInputEvent* NewEvent();
    // appends an unlinked event; the list owns it from now on
    void LinkEvent(zInputEvent* e);
    // unlinks and deletes a listed event
    void ReleaseEvent(zInputEvent* e);
    void FlushEvents();
    // in arrival order; null at the end
    zInputEvent* FirstEvent() const;
    zInputEvent* NextEvent(const zInputEvent* e) const;

    //--- input states ------------------------------------------------------------------
    // false / 0 for a state no binding defines
    bool GetButton(const char* name) const;
    float GetSlider(const char* name) const;
    zInputState* FindState(const char* name) const;
    // a new state in the states list, with its tree object "/sys/share/input/states/<name>"
    zInputState* NewState(const char* name);

    //--- bindings (a mapping pass: BeginMap, Map ..., EndMap) ----------------------------
    void BeginMap();
    // binds an event description to a state name or "script:<command>"; false when the
    // description names no device channel (nothing is bound then)
    bool Map(const char* ie_str, const char* is_str);
    // destroys the bindings not mapped again since BeginMap
    void EndMap();
    // fills the template's device id, type and index from "<device>:<channel>"
    bool ParseEvent(const char* str, zInputEvent* ie);
    int GetNumMappings() const;

    //--- focus changes (from the window's input event handler) ------------------------
    void ResetMappingsOnFocusGained();
    void ResetMappingsOnFocusLost();

    //--- logging ------------------------------------------------------------------------
    void StartLogging();
    void StopLogging();
    bool IsLogging() const;
    // one event as a log line
    void LogEvent(const zInputEvent* e) const;

    //--- the relative mouse's settings and mouse 0's position -----------------------------
    void SetMouseFactor(float f);
    float GetMouseFactor() const;
    void SetInvertMouse(bool b);
    bool GetInvertMouse() const;
    // the last relative position of mouse 0
    void GetMousePos(float& x, float& y) const;

protected:
    static zInputServer* Singleton;

    enum
    {
        MaxScripts = 16,  // commands run per frame; later ones are dropped
    };

    // frame update steps 1 to 3 of every binding
    void UpdateMappings();
    // publishes keyb0 and mouse0 under "/sys/share/input/devs"
    void ExportDefaultDevices();

    zAutoRef<zScriptServer> refScriptServer;  // "/sys/servers/script"
    zAutoRef<zConServer> refConServer;        // "/sys/servers/console", when there is one
    zRef<zRoot> statesDir;                    // "/sys/share/input/states"
    zRef<zRoot> inputDir;                     // "/sys/share/input"
    zList events;                             // owned zInputEvents, in arrival order
    bool isLogging;
    bool in_begin_map;
    zHashList mappings;                       // owned zInputMappings
    zHashList states;                         // owned zInputStates
    int act_script;                           // commands queued this frame
    char* scripts[MaxScripts];                // owned copies
    float mouseFactor;
    bool mouseInvert;
    float mouseX;
    float mouseY;
};
