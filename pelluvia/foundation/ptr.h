#pragma once
//------------------------------------------------------------------------------
//  Ptr: the owning handle of framework and game objects.
//
//  A Ptr that holds an object has added exactly one count to it and gives back
//  exactly that one; the object goes when its last holder lets go. Checked
//  access to an empty Ptr is fatal. Objects made by Create or by the factory
//  come with a count of 0: the first Ptr that takes one owns it.
//  TYPE is Foundation::RefCounted or a class derived from it.
//------------------------------------------------------------------------------
#include <cstddef>

#include "kernel/zassert.h"

template<class TYPE> class Ptr
{
public:
    Ptr();
    // holds the object (adds a count) when it is not null
    Ptr(TYPE* p);
    Ptr(const Ptr<TYPE>& p);
    // gives the count back
    ~Ptr();

    // nothing when the target stays the same; otherwise holds the new target and
    // gives the old one back; null empties the handle
    Ptr<TYPE>& operator=(const Ptr<TYPE>& rhs);
    Ptr<TYPE>& operator=(TYPE* rhs);

    // identity of the targets, not their contents; an empty Ptr equals null.
    // Raw pointers match exactly, so no comparison goes through the checked
    // conversion to TYPE*. The compiler derives != and the reversed forms
    // (raw == ptr) from these; declaring != as well would stop that.
    bool operator==(const Ptr<TYPE>& rhs) const;
    template<class OTHER> bool operator==(OTHER* rhs) const;
    bool operator==(std::nullptr_t) const;

    //--- checked access: fatal on an empty handle -----------------------------
    TYPE* operator->() const;
    TYPE& operator*() const;
    operator TYPE*() const;
    TYPE* get() const;

    // the target or null, never fatal
    TYPE* get_unsafe() const;
    bool isvalid() const;

private:
    TYPE* ptr;   // one count of the target is ours
};

//------------------------------------------------------------------------------
template<class TYPE> inline Ptr<TYPE>::Ptr() :
    ptr(0)
{
}

template<class TYPE> inline Ptr<TYPE>::Ptr(TYPE* p) :
    ptr(p)
{
    if (0 != this->ptr)
    {
        this->ptr->AddRef();
    }
}

template<class TYPE> inline Ptr<TYPE>::Ptr(const Ptr<TYPE>& p) :
    ptr(p.ptr)
{
    if (0 != this->ptr)
    {
        this->ptr->AddRef();
    }
}

// The handle is empty before the target's destructor runs, so code in that
// destructor never finds a dying object through it.
template<class TYPE> inline Ptr<TYPE>::~Ptr()
{
    if (0 != this->ptr)
    {
        TYPE* old = this->ptr;
        this->ptr = 0;
        old->Release();
    }
}

// The new target is counted before the old one is given back: the old target
// may be the last holder of the new one ("p = p->child").
template<class TYPE> inline Ptr<TYPE>& Ptr<TYPE>::operator=(TYPE* rhs)
{
    if (rhs != this->ptr)
    {
        if (0 != rhs)
        {
            rhs->AddRef();
        }
        TYPE* old = this->ptr;
        this->ptr = rhs;
        if (0 != old)
        {
            old->Release();
        }
    }
    return *this;
}

template<class TYPE> inline Ptr<TYPE>& Ptr<TYPE>::operator=(const Ptr<TYPE>& rhs)
{
    return *this = rhs.ptr;
}

template<class TYPE> inline bool Ptr<TYPE>::operator==(const Ptr<TYPE>& rhs) const
{
    return this->ptr == rhs.ptr;
}

template<class TYPE> template<class OTHER> inline bool Ptr<TYPE>::operator==(OTHER* rhs) const
{
    return this->ptr == rhs;
}

template<class TYPE> inline bool Ptr<TYPE>::operator==(std::nullptr_t) const
{
    return 0 == this->ptr;
}

template<class TYPE> inline TYPE* Ptr<TYPE>::operator->() const
{
    z_assert2(this->ptr, "NULL pointer access in Ptr::operator->()!");
    return this->ptr;
}

template<class TYPE> inline TYPE& Ptr<TYPE>::operator*() const
{
    z_assert2(this->ptr, "NULL pointer access in Ptr::operator*()!");
    return *this->ptr;
}

template<class TYPE> inline Ptr<TYPE>::operator TYPE*() const
{
    z_assert2(this->ptr, "NULL pointer access in Ptr::operator TYPE*()!");
    return this->ptr;
}

template<class TYPE> inline TYPE* Ptr<TYPE>::get() const
{
    z_assert2(this->ptr, "NULL pointer access in Ptr::get()!");
    return this->ptr;
}

template<class TYPE> inline TYPE* Ptr<TYPE>::get_unsafe() const
{
    return this->ptr;
}

template<class TYPE> inline bool Ptr<TYPE>::isvalid() const
{
    return 0 != this->ptr;
}
