#pragma once
//------------------------------------------------------------------------------
//  zFixedArray: an array whose size is set explicitly, at construction or by
//  SetSize, and which never grows by itself. Setting a different size discards
//  the old elements. A bad index is a fatal error, not an assertion banner.
//
//  The element block comes from the engine-wide operator new[] and is owned by
//  the array; copies are deep.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "kernel/zlog.h"

template<class TYPE> class zFixedArray
{
public:
    zFixedArray();
    // allocates as SetSize does
    explicit zFixedArray(int s);
    zFixedArray(const zFixedArray<TYPE>& rhs);
    zFixedArray<TYPE>& operator=(const zFixedArray<TYPE>& rhs);
    ~zFixedArray();

    // a new block of default elements when the size differs (old contents are
    // not kept); below 1 leaves no block; an equal size changes nothing
    void SetSize(int s);
    int Size() const;
    // frees the block; size 0
    void Delete();
    // assigns the value to every element (nothing without a block)
    void Fill(const TYPE& value);

    // an index outside 0 .. Size()-1 is fatal
    TYPE& operator[](int index) const;

private:
    void Copy(const zFixedArray<TYPE>& src);

    int size;
    TYPE* elements;  // owned; null when size is 0
};

//------------------------------------------------------------------------------
template<class TYPE> zFixedArray<TYPE>::zFixedArray() :
    size(0),
    elements(nullptr)
{
}

template<class TYPE> zFixedArray<TYPE>::zFixedArray(int s) :
    size(0),
    elements(nullptr)
{
    this->SetSize(s);
}

template<class TYPE> zFixedArray<TYPE>::zFixedArray(const zFixedArray<TYPE>& rhs) :
    size(0),
    elements(nullptr)
{
    this->Copy(rhs);
}

template<class TYPE> zFixedArray<TYPE>& zFixedArray<TYPE>::operator=(const zFixedArray<TYPE>& rhs)
{
    if (this != &rhs)
    {
        this->Delete();
        this->Copy(rhs);
    }
    return *this;
}

template<class TYPE> zFixedArray<TYPE>::~zFixedArray()
{
    this->Delete();
}

template<class TYPE> void zFixedArray<TYPE>::Copy(const zFixedArray<TYPE>& src)
{
    z_assert(0 == this->elements);
    if (src.size > 0)
    {
        this->elements = new TYPE[src.size];
        this->size = src.size;
        for (int i = 0; i < src.size; i++)
        {
            this->elements[i] = src.elements[i];
        }
    }
}

template<class TYPE> void zFixedArray<TYPE>::SetSize(int s)
{
    if (s != this->size)
    {
        this->Delete();
        if (s > 0)
        {
            this->elements = new TYPE[s];
            this->size = s;
        }
    }
}

template<class TYPE> int zFixedArray<TYPE>::Size() const
{
    return this->size;
}

template<class TYPE> void zFixedArray<TYPE>::Delete()
{
    if (this->elements)
    {
        delete[] this->elements;
        this->elements = nullptr;
    }
    this->size = 0;
}

template<class TYPE> void zFixedArray<TYPE>::Fill(const TYPE& value)
{
    if (this->elements)
    {
        for (int i = 0; i < this->size; i++)
        {
            this->elements[i] = value;
        }
    }
}

template<class TYPE> TYPE& zFixedArray<TYPE>::operator[](int index) const
{
    z_assert(this->elements);
    if ((index < 0) || (index >= this->size))
    {
        FatalError("zFixedArray::operator[]: index out of bounds: %d, array size is %d", index, this->size);
    }
    return this->elements[index];
}
