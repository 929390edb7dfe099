#pragma once
//------------------------------------------------------------------------------
//  zNodeList: the viewer scene of the engine's tools. It holds the objects
//  loaded for viewing under "/usr/scene", each entry under its own transform
//  node with its own render context, plus a default entry that carries the
//  standard light. The engine GUI's browsers and character window fill and
//  read it; the tool-chain live-update server walks its nodes.
//
//  One instance at a time: the tool that shows the viewer scene creates it
//  (Create) and destroys it (Destroy); Instance asserts that it exists.
//  Entries are only ever added, and all of them go at once with Clear.
//  Main thread only.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "scene/zrendercontext.h"
#include "util/zarray.h"
#include "util/zstring.h"
#include "variable/zvariable.h"

class zSceneNode;
class zScriptServer;
class zTransformNode;

class zNodeList
{
public:
    // makes the one instance with an empty "/usr/scene"; a second one is an assertion.
    // Needs the kernel and the variable server
    static zNodeList* Create();
    // destroys the instance with every entry and "/usr/scene"
    static void Destroy();
    // the instance, which must exist
    static zNodeList* Instance();
    static bool HasInstance();

    //--- entries ----------------------------------------------------------------------
    int GetNumElements() const;
    // the transform node of entry index
    zTransformNode* GetNodeAt(int index);
    // the render context of entry index; valid until the next entry is added or Clear
    zRenderContext& GetRenderContextAt(int index);
    // removes every entry and rebuilds an empty "/usr/scene"
    void Clear();
    // adds the entry "default" and, when enabled, runs the standard light script
    void AddDefaultEntry();
    // adds an entry that loads the object file at path
    void LoadObject(const zString& path);
    // as LoadObject, and records the object for the hard point
    void LoadHardpointObject(const zString& path, int hardpoint);

    //--- hard points ----------------------------------------------------------------------
    int GetNumHardpointObjects() const;
    int GetHardpointAt(int index) const;
    // null once the entry's node is gone
    zTransformNode* GetHardpointObjectAt(int index) const;

    //--- settings -------------------------------------------------------------------------
    // whether AddDefaultEntry runs "home:bin/stdlight.tcl" (initially true)
    void SetLoadLight(bool b);
    bool GetLoadLight() const;

private:
    zNodeList();
    ~zNodeList();
    zNodeList(const zNodeList&) = delete;
    zNodeList& operator=(const zNodeList&) = delete;

    // the transform node and render context of a new entry named name
    void AddEntry(const char* name);
    // adds the entry for path and loads the object into its transform node
    void AddObjectEntry(const zString& path);
    // tells every entry's node that its render context goes, then forgets the entries
    void ReleaseEntries();
    // points the first character set of any entry at the automatic skin list next to path
    void FindAutoSkinList(const zString& path);

    static zNodeList* Singleton;

    int numElements;
    zArray<zRenderContext> renderContexts;    // one per entry, in entry order
    zArray<zRef<zTransformNode>> refNodes;    // "/usr/scene/<entry>", one per entry
    zAutoRef<zScriptServer> scriptServer;     // runs the light script
    zRef<zSceneNode> refUsrScene;             // "/usr/scene"
    bool loadLight;
    zVariable::Handle firstVarHandle;         // "time", 0.5 in every entry
    zVariable::Handle pathVarHandle;          // "resourcePath", a loaded object's file
    int numHardpointObjects;
    zArray<int> hardpoints;                   // the hard point of each such object
    zArray<zRef<zTransformNode>> hardpointObjects;
};

//------------------------------------------------------------------------------
inline bool zNodeList::HasInstance()
{
    return nullptr != Singleton;
}

inline int zNodeList::GetNumElements() const
{
    return this->numElements;
}

inline void zNodeList::SetLoadLight(bool b)
{
    this->loadLight = b;
}

inline bool zNodeList::GetLoadLight() const
{
    return this->loadLight;
}

inline int zNodeList::GetNumHardpointObjects() const
{
    return this->numHardpointObjects;
}

inline int zNodeList::GetHardpointAt(int index) const
{
    return this->hardpoints[index];
}
