#pragma once
//------------------------------------------------------------------------------
//  References to objects of the object tree.
//
//  zRef is a non-owning reference: it adds no count, and its target clears it
//  when it dies, so it never dangles; it is then invalid. zAutoRef adds an
//  object path that it resolves through the kernel server on first use, and
//  again after its target died, so a re-created object is found by the holder
//  without any action. Access through an invalid reference stops the program.
//
//  A reference is a node of its target's reference list while it has a
//  target; references are used by one thread at a time.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "kernel/zroot.h"
#include "util/znode.h"

//------------------------------------------------------------------------------
//  The part of a reference its target sees: the target clears targetObject
//  when it dies.
//------------------------------------------------------------------------------
class zRefBase : public zNode
{
public:
    bool isvalid() const;

protected:
    zRefBase();
    // unlinked
    ~zRefBase() = default;

    // links this unlinked node at the end of the target's reference list, or stays invalid
    // for null
    void Link(zRoot* target);
    // unlinks the node when valid; the reference is invalid afterwards
    void Unlink();
    // the object at path (absolute or relative to the kernel's current object), null when
    // nothing lives there or there is no kernel server
    static zRoot* LookupPath(const char* path);

    zRoot* targetObject;  // not owned; null while invalid

private:
    friend class zRoot;
};

//------------------------------------------------------------------------------
//  zRef: a reference to a zRoot subclass.
//------------------------------------------------------------------------------
template<class TYPE> class zRef : public zRefBase
{
public:
    // invalid
    zRef();
    // points at o, which must not be null
    explicit zRef(TYPE* o);
    // a second, independent node in the same target's list
    zRef(const zRef<TYPE>& rhs);
    zRef<TYPE>& operator=(const zRef<TYPE>& rhs);
    // unlinks the reference
    ~zRef();

    // re-points the reference (null: invalid); the node goes to the end of the target's list
    void set(TYPE* obj);
    // the target; fatal when the reference is invalid
    TYPE* get() const;
    // the target, or null when the reference is invalid
    TYPE* get_unsafe() const;
    // checked like get
    TYPE* operator->() const;
    operator TYPE*() const;
};

//------------------------------------------------------------------------------
//  zAutoRef: a reference given by an object path, resolved on use.
//------------------------------------------------------------------------------
template<class TYPE> class zAutoRef : public zRef<TYPE>
{
public:
    // empty: no path, no target
    zAutoRef();
    // unresolved: the path is looked up on first use
    explicit zAutoRef(const char* p);
    // the same path and target
    zAutoRef(const zAutoRef<TYPE>& rhs);
    zAutoRef<TYPE>& operator=(const zAutoRef<TYPE>& rhs);
    // frees the path, then unlinks
    ~zAutoRef();

    // drops the target and keeps a copy of the path (null: empty); nothing is looked up yet
    void set(const char* p);
    // drops the target, then points at obj; the path is kept as it is (it may be null)
    zAutoRef<TYPE>& operator=(TYPE* obj);
    // the path, null when none is set
    const char* getname() const;
    // the target, resolving the path when needed; null when nothing of the type lives there
    TYPE* check();
    // as check; fatal "zAutoRef: no target object" when that gives null
    TYPE* get();
    TYPE* operator->();
    operator TYPE*();

private:
    char* path;  // owned StrDup block, or null
};

//------------------------------------------------------------------------------
inline zRefBase::zRefBase() :
    targetObject(nullptr)
{
}

inline bool zRefBase::isvalid() const
{
    return nullptr != this->targetObject;
}

inline void zRefBase::Link(zRoot* target)
{
    this->targetObject = target;
    if (target)
    {
        target->refList.AddTail(this);
    }
}

inline void zRefBase::Unlink()
{
    if (this->targetObject)
    {
        this->Remove();
        this->targetObject = nullptr;
    }
}

//------------------------------------------------------------------------------
template<class TYPE> zRef<TYPE>::zRef()
{
}

template<class TYPE> zRef<TYPE>::zRef(TYPE* o)
{
    z_assert(o);
    this->set(o);
}

template<class TYPE> zRef<TYPE>::zRef(const zRef<TYPE>& rhs) :
    zRefBase()
{
    this->set(rhs.get_unsafe());
}

template<class TYPE> zRef<TYPE>& zRef<TYPE>::operator=(const zRef<TYPE>& rhs)
{
    this->set(rhs.get_unsafe());
    return *this;
}

template<class TYPE> zRef<TYPE>::~zRef()
{
    this->Unlink();
}

template<class TYPE> void zRef<TYPE>::set(TYPE* obj)
{
    this->Unlink();
    this->Link(obj);
}

template<class TYPE> TYPE* zRef<TYPE>::get() const
{
    z_assert2(this->targetObject, "Null pointer access through zRef!");
    return static_cast<TYPE*>(this->targetObject);
}

template<class TYPE> TYPE* zRef<TYPE>::get_unsafe() const
{
    return static_cast<TYPE*>(this->targetObject);
}

template<class TYPE> TYPE* zRef<TYPE>::operator->() const
{
    return this->get();
}

template<class TYPE> zRef<TYPE>::operator TYPE*() const
{
    return this->get();
}

//------------------------------------------------------------------------------
template<class TYPE> zAutoRef<TYPE>::zAutoRef() :
    path(nullptr)
{
}

template<class TYPE> zAutoRef<TYPE>::zAutoRef(const char* p) :
    path(nullptr)
{
    this->set(p);
}

template<class TYPE> zAutoRef<TYPE>::zAutoRef(const zAutoRef<TYPE>& rhs) :
    zRef<TYPE>(rhs),
    path(rhs.path ? StrDup(rhs.path) : nullptr)
{
}

template<class TYPE> zAutoRef<TYPE>& zAutoRef<TYPE>::operator=(const zAutoRef<TYPE>& rhs)
{
    if (this != &rhs)
    {
        this->set(rhs.path);
        zRef<TYPE>::set(rhs.get_unsafe());
    }
    return *this;
}

template<class TYPE> zAutoRef<TYPE>::~zAutoRef()
{
    zMemFree(this->path);
    this->path = nullptr;
}

template<class TYPE> void zAutoRef<TYPE>::set(const char* p)
{
    this->Unlink();
    zMemFree(this->path);
    this->path = p ? StrDup(p) : nullptr;
}

template<class TYPE> zAutoRef<TYPE>& zAutoRef<TYPE>::operator=(TYPE* obj)
{
    zRef<TYPE>::set(obj);
    return *this;
}

template<class TYPE> const char* zAutoRef<TYPE>::getname() const
{
    return this->path;
}

template<class TYPE> TYPE* zAutoRef<TYPE>::check()
{
    if (this->targetObject)
    {
        return static_cast<TYPE*>(this->targetObject);
    }
    if (!this->path)
    {
        return nullptr;
    }
    // An object of another class at the path counts as no target: handing it out as a
    // TYPE would let the holder call into the wrong class.
    TYPE* obj = dynamic_cast<TYPE*>(zRefBase::LookupPath(this->path));
    zRef<TYPE>::set(obj);
    return obj;
}

template<class TYPE> TYPE* zAutoRef<TYPE>::get()
{
    TYPE* obj = this->check();
    if (!obj)
    {
        FatalError("zAutoRef: no target object '%s'!\n", this->path ? this->path : "NOT INITIALIZED");
    }
    return obj;
}

template<class TYPE> TYPE* zAutoRef<TYPE>::operator->()
{
    return this->get();
}

template<class TYPE> zAutoRef<TYPE>::operator TYPE*()
{
    return this->get();
}
