#pragma once
//------------------------------------------------------------------------------
//  zRpResourceRef: a reference to a resource that holds one count of it.
//
//  The render path keeps its objects as values in arrays; each copy of a
//  shader entry, render target or pass owns one count of the resources it
//  refers to, so copying adds a count and destroying releases it. Like zRef,
//  the reference becomes invalid when its target dies first.
//------------------------------------------------------------------------------
#include "kernel/zref.h"

template<class TYPE> class zRpResourceRef
{
public:
    zRpResourceRef() = default;
    zRpResourceRef(const zRpResourceRef<TYPE>& rhs);
    zRpResourceRef<TYPE>& operator=(const zRpResourceRef<TYPE>& rhs);
    // releases the held count
    ~zRpResourceRef();

    // takes over one count the caller already holds (null: empty); releases the old target
    void Take(TYPE* obj);
    // releases the held count; invalid afterwards
    void Clear();
    bool isvalid() const { return this->ref.isvalid(); }
    // fatal when invalid, as zRef
    TYPE* get() const { return this->ref.get(); }
    TYPE* get_unsafe() const { return this->ref.get_unsafe(); }
    TYPE* operator->() const { return this->ref.get(); }

private:
    zRef<TYPE> ref;
};

//------------------------------------------------------------------------------
template<class TYPE> zRpResourceRef<TYPE>::zRpResourceRef(const zRpResourceRef<TYPE>& rhs)
{
    *this = rhs;
}

template<class TYPE> zRpResourceRef<TYPE>& zRpResourceRef<TYPE>::operator=(const zRpResourceRef<TYPE>& rhs)
{
    if (this != &rhs)
    {
        TYPE* obj = rhs.ref.get_unsafe();
        if (obj)
        {
            obj->AddRef();
        }
        this->Take(obj);
    }
    return *this;
}

template<class TYPE> zRpResourceRef<TYPE>::~zRpResourceRef()
{
    this->Clear();
}

template<class TYPE> void zRpResourceRef<TYPE>::Take(TYPE* obj)
{
    this->Clear();
    this->ref.set(obj);
}

template<class TYPE> void zRpResourceRef<TYPE>::Clear()
{
    TYPE* obj = this->ref.get_unsafe();
    if (obj)
    {
        this->ref.set(nullptr);
        obj->Release();
    }
}
