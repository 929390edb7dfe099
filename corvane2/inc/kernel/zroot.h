#pragma once
//------------------------------------------------------------------------------
//  zRoot: the base of every scriptable engine class, and a node of the one
//  tree of named objects whose root "/" the kernel server owns.
//
//  Rules of the tree:
//  - Objects are created by the kernel server (New, by script class name and
//    path), start with a reference count of 1 that the tree holds, and live
//    until a Release brings the count to 0 or their parent is destroyed, which
//    destroys its children whatever their counts.
//  - Every zRef pointing at an object is cleared when the object dies, so a
//    reference never dangles (kernel/zref.h).
//  - The tree is used from the main thread only; Lock and Unlock mark the
//    places another thread may touch an object and do nothing themselves.
//------------------------------------------------------------------------------
#include "util/zlist.h"
#include "util/znode.h"
#include "util/zstring.h"

class zClass;
class zCmd;
class zHashList;
class zPersistServer;
class zRefBase;

class zRoot : public zNode
{
public:
    // empty name, no class, no parent, reference count 1
    zRoot();

    //--- the virtual operations every engine class begins with -----------------
    // called by the kernel server once a new object is named and linked
    virtual void Initialize();
    // drops one reference; at 0 the object is destroyed and true returned
    virtual bool Release();
    // writes the object's state as commands through the persist server; subclasses call
    // this first and add their own
    virtual bool SaveCmds(zPersistServer* ps);
    // the size of one instance of the object's class
    virtual int GetInstanceSize() const;
    // releases the children (depth first), clears every reference to the object and
    // unlinks it from its parent; the count must be 0
    virtual ~zRoot();

    //--- references ---------------------------------------------------------
    void AddRef();
    int GetRefCount() const;
    // if ptr is set: Release on the object, then ptr becomes null
    template<class TYPE> static void ReleaseAndClear(TYPE*& ptr);

    //--- name and place in the tree ------------------------------------------
    // renaming does not look at the siblings
    void SetName(const char* str);
    const char* GetName() const;
    zRoot* GetParent() const;
    // first / last child, null when there is none
    zRoot* GetHead() const;
    zRoot* GetTail() const;
    // next / previous sibling, null at the end; the object must be linked
    zRoot* GetSucc() const;
    zRoot* GetPred() const;
    // links an unlinked object as this object's last child
    void AddTail(zRoot* child);
    // leaves the parent's children (nothing when unlinked); the object lives on
    void Unlink();
    // "." this object, ".." the parent, otherwise the first child of exactly that name
    zRoot* Find(const char* str) const;
    // orders the children by name, byte-wise (capitals before lower case)
    void Sort();
    // the absolute path, such as "/sys/servers/time"
    zString GetFullName() const;
    // the path from this object to other, such as "../c"
    zString GetRelPath(const zRoot* other) const;
    // GetInstanceSize of this object and of everything below it
    int GetTreeSize() const;

    //--- class ----------------------------------------------------------------
    zClass* GetClass() const;
    // set once by zClass::NewObject
    void SetClass(zClass* cl);
    // the instance class or one of its super classes has that script name
    bool IsA(const char* className) const;
    // as IsA with the class object itself; false for null
    bool IsA(const zClass* cl) const;
    // the instance class itself has that script name
    bool IsInstanceOf(const char* className) const;
    // adds one node per command of the instance class and its super classes (instance
    // class first): name = the command name, user pointer = its zCmdProto. The nodes are
    // new and belong to the caller, who removes and deletes them
    void GetCmdProtos(zHashList* cmdList) const;

    //--- commands ---------------------------------------------------------------
    // runs a command on the object: rewinds it, dispatches it, rewinds it again
    bool Dispatch(zCmd* cmd);

    //--- persistence (through the kernel's persist server) --------------------------
    // saves the object and its subtree as an object script; a file that cannot be written
    // is fatal. Returns what SaveCmds returned
    bool SaveAs(const char* name);
    // SaveAs with the object's own name; inside a save, the nested block of a child
    bool Save();
    // a copy of the object and its subtree named name in the current working object
    zRoot* Clone(const char* name);

    //--- cross-thread access ----------------------------------------------------
    void Lock();
    void Unlock();

private:
    friend class zRefBase;

    zString name;          // "/" for the root
    zList refList;         // the nodes of every zRef pointing here
    zClass* instanceClass; // not owned; null until zClass::NewObject
    zRoot* parent;         // null for the root and for unlinked objects
    zList childList;       // the children in order; the tree owns them
    int refCount;          // starts at 1
};

//------------------------------------------------------------------------------
inline void zRoot::AddRef()
{
    this->refCount++;
}

inline int zRoot::GetRefCount() const
{
    return this->refCount;
}

template<class TYPE> void zRoot::ReleaseAndClear(TYPE*& ptr)
{
    if (ptr)
    {
        ptr->Release();
        ptr = nullptr;
    }
}

inline void zRoot::SetName(const char* str)
{
    this->name = str;
}

inline const char* zRoot::GetName() const
{
    return this->name.Get();
}

inline zRoot* zRoot::GetParent() const
{
    return this->parent;
}

inline zRoot* zRoot::GetHead() const
{
    return static_cast<zRoot*>(this->childList.GetHead());
}

inline zRoot* zRoot::GetTail() const
{
    return static_cast<zRoot*>(this->childList.GetTail());
}

inline zRoot* zRoot::GetSucc() const
{
    return static_cast<zRoot*>(zNode::GetSucc());
}

inline zRoot* zRoot::GetPred() const
{
    return static_cast<zRoot*>(zNode::GetPred());
}

inline zClass* zRoot::GetClass() const
{
    return this->instanceClass;
}

inline void zRoot::SetClass(zClass* cl)
{
    this->instanceClass = cl;
}

inline void zRoot::Lock()
{
}

inline void zRoot::Unlock()
{
}
