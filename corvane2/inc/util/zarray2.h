#pragma once
//------------------------------------------------------------------------------
//  zArray2: a two-dimensional array of width x height elements, row after row
//  (element (x, y) is slot x + y * width). It is shaped once by SetSize and
//  owns its block, which comes from the engine-wide operator new[].
//------------------------------------------------------------------------------
#include <cstddef>

#include "kernel/zassert.h"

template<class TYPE> class zArray2
{
public:
    zArray2();
    ~zArray2();

    zArray2(const zArray2<TYPE>&) = delete;
    zArray2<TYPE>& operator=(const zArray2<TYPE>&) = delete;

    // allocates w x h default elements; only once, and both must be above 0
    void SetSize(unsigned int w, unsigned int h);
    unsigned int GetWidth() const;
    unsigned int GetHeight() const;
    // compared unsigned, so a negative coordinate is never valid
    bool ValidIndex(unsigned int x, unsigned int y) const;
    TYPE& At(unsigned int x, unsigned int y) const;

private:
    unsigned int width;
    unsigned int height;
    TYPE* elements;  // owned
};

//------------------------------------------------------------------------------
template<class TYPE> zArray2<TYPE>::zArray2() :
    width(0),
    height(0),
    elements(nullptr)
{
}

template<class TYPE> zArray2<TYPE>::~zArray2()
{
    this->width = 0;
    this->height = 0;
    if (this->elements)
    {
        delete[] this->elements;
        this->elements = nullptr;
    }
}

template<class TYPE> void zArray2<TYPE>::SetSize(unsigned int w, unsigned int h)
{
    z_assert(0 == this->elements);
    z_assert((w > 0) && (h > 0));
    this->width = w;
    this->height = h;
    this->elements = new TYPE[static_cast<size_t>(w) * h];
}

template<class TYPE> unsigned int zArray2<TYPE>::GetWidth() const
{
    return this->width;
}

template<class TYPE> unsigned int zArray2<TYPE>::GetHeight() const
{
    return this->height;
}

template<class TYPE> bool zArray2<TYPE>::ValidIndex(unsigned int x, unsigned int y) const
{
    return (x < this->width) && (y < this->height);
}

template<class TYPE> TYPE& zArray2<TYPE>::At(unsigned int x, unsigned int y) const
{
    z_assert(this->ValidIndex(x, y));
    z_assert(this->elements);
    return this->elements[x + static_cast<size_t>(y) * this->width];
}
