#pragma once
//------------------------------------------------------------------------------
//  zPtr: the engine's owning handle, an intrusive counted pointer over the two
//  engine counted bases, zRefCounted (objects outside the tree) and zRoot
//  (objects of the tree; the instance over zRoot subclasses is zRootPtr).
//
//  A zPtr that holds an object has added exactly one reference to it and gives
//  back exactly that one. The count lives in the object. Access through an
//  empty handle stops the program. The framework's own counted pointer (Ptr,
//  over Foundation::RefCounted) behaves the same and prints the same texts.
//------------------------------------------------------------------------------
#include <cstddef>

#include "kernel/zassert.h"

template<class TYPE> class zPtr
{
public:
    // empty
    zPtr();
    // holds obj, adding a reference when it is not null
    zPtr(TYPE* obj);
    zPtr(const zPtr<TYPE>& rhs);
    // gives the reference back
    ~zPtr();

    // nothing happens when the same object is assigned again; otherwise the old reference
    // is given back and a new one added (null empties the handle)
    zPtr<TYPE>& operator=(const zPtr<TYPE>& rhs);
    zPtr<TYPE>& operator=(TYPE* rhs);

    bool isvalid() const;
    // checked access: fatal on an empty handle
    TYPE* operator->() const;
    TYPE& operator*() const;
    operator TYPE*() const;
    TYPE* get() const;
    // the object or null, unchecked
    TYPE* get_unsafe() const;

    // identity of the held objects
    bool operator==(const zPtr<TYPE>& rhs) const;
    bool operator!=(const zPtr<TYPE>& rhs) const;
    bool operator==(TYPE* rhs) const;
    bool operator!=(TYPE* rhs) const;
    // with null: whether the handle is empty
    bool operator==(std::nullptr_t) const;
    bool operator!=(std::nullptr_t) const;

private:
    TYPE* ptr;  // one reference held, or null
};

// the engine's counted pointer to objects of the tree
template<class TYPE> using zRootPtr = zPtr<TYPE>;

//------------------------------------------------------------------------------
template<class TYPE> zPtr<TYPE>::zPtr() :
    ptr(nullptr)
{
}

template<class TYPE> zPtr<TYPE>::zPtr(TYPE* obj) :
    ptr(obj)
{
    if (this->ptr)
    {
        this->ptr->AddRef();
    }
}

template<class TYPE> zPtr<TYPE>::zPtr(const zPtr<TYPE>& rhs) :
    ptr(rhs.ptr)
{
    if (this->ptr)
    {
        this->ptr->AddRef();
    }
}

template<class TYPE> zPtr<TYPE>::~zPtr()
{
    if (this->ptr)
    {
        this->ptr->Release();
        this->ptr = nullptr;
    }
}

template<class TYPE> zPtr<TYPE>& zPtr<TYPE>::operator=(const zPtr<TYPE>& rhs)
{
    return *this = rhs.ptr;
}

template<class TYPE> zPtr<TYPE>& zPtr<TYPE>::operator=(TYPE* rhs)
{
    if (this->ptr != rhs)
    {
        // the new object takes its reference first: giving back the old one may destroy
        // whatever owns rhs
        if (rhs)
        {
            rhs->AddRef();
        }
        TYPE* old = this->ptr;
        this->ptr = rhs;
        if (old)
        {
            old->Release();
        }
    }
    return *this;
}

template<class TYPE> bool zPtr<TYPE>::isvalid() const
{
    return nullptr != this->ptr;
}

template<class TYPE> TYPE* zPtr<TYPE>::operator->() const
{
    z_assert2(this->ptr, "NULL pointer access in Ptr::operator->()!");
    return this->ptr;
}

template<class TYPE> TYPE& zPtr<TYPE>::operator*() const
{
    z_assert2(this->ptr, "NULL pointer access in Ptr::operator*()!");
    return *this->ptr;
}

template<class TYPE> zPtr<TYPE>::operator TYPE*() const
{
    z_assert2(this->ptr, "NULL pointer access in Ptr::operator TYPE*()!");
    return this->ptr;
}

template<class TYPE> TYPE* zPtr<TYPE>::get() const
{
    z_assert2(this->ptr, "NULL pointer access in Ptr::get()!");
    return this->ptr;
}

template<class TYPE> TYPE* zPtr<TYPE>::get_unsafe() const
{
    return this->ptr;
}

template<class TYPE> bool zPtr<TYPE>::operator==(const zPtr<TYPE>& rhs) const
{
    return this->ptr == rhs.ptr;
}

template<class TYPE> bool zPtr<TYPE>::operator!=(const zPtr<TYPE>& rhs) const
{
    return this->ptr != rhs.ptr;
}

template<class TYPE> bool zPtr<TYPE>::operator==(TYPE* rhs) const
{
    return this->ptr == rhs;
}

template<class TYPE> bool zPtr<TYPE>::operator!=(TYPE* rhs) const
{
    return this->ptr != rhs;
}

template<class TYPE> bool zPtr<TYPE>::operator==(std::nullptr_t) const
{
    return nullptr == this->ptr;
}

template<class TYPE> bool zPtr<TYPE>::operator!=(std::nullptr_t) const
{
    return nullptr != this->ptr;
}
