#pragma once
//------------------------------------------------------------------------------
//  zArray: the engine's growable array. Elements are held by value in one
//  contiguous block and travel between slots only by copy assignment.
//
//  Rules:
//  - The block grows by doubling (the first growth takes `grow` slots); every
//    slot of a block holds a constructed element, value-initialised when the
//    block is made.
//  - Removing an element releases its slot: an element of a type with a
//    destructor is destroyed and default-constructed in place (a string
//    becomes empty and frees its buffer); a plain element stays as it was.
//    Reset releases nothing.
//  - Every bound is an assertion; a broken bound stops the program.
//  - Blocks come from the array heap shared by every element type and carry
//    the engine's block header.
//  - An element handed to Append, Insert or InsertSorted may live in this very
//    array: it is copied before the block changes.
//  - An array is used by one thread at a time.
//------------------------------------------------------------------------------
#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "kernel/zassert.h"
#include "kernel/zheap.h"

// the heap of the element blocks of every array, whatever the element type
extern zLazyHeap zArrayHeap;

// what every search of the arrays, dictionaries and hash tables returns for "not found"
inline constexpr int InvalidIndex = -1;

template<class TYPE>
class zArray
{
public:
    typedef TYPE* iterator;
    typedef const TYPE* const_iterator;

    //--- construction and assignment ------------------------------------------
    // grow 16, no block
    zArray();
    // a block of initialSize default elements when initialSize >= 1, size 0
    zArray(int initialSize, int grow);
    // size copies of value, in a block of exactly size slots
    zArray(int size, int grow, const TYPE& value);
    zArray(const zArray<TYPE>& rhs);
    ~zArray();
    // keeps this array's block when it is large enough
    zArray<TYPE>& operator=(const zArray<TYPE>& rhs);
    // frees everything, then starts over as the sized constructor does
    void Reinitialize(int initialSize, int grow);

    //--- adding ---------------------------------------------------------------
    void Append(const TYPE& elm);
    void AppendArray(const zArray<TYPE>& rhs);
    // index may equal Size(); the following elements move up by one
    void Insert(int index, const TYPE& elm);
    // keeps an ascending array ascending; the new element goes before its equals
    void InsertSorted(const TYPE& elm);

    //--- access ---------------------------------------------------------------
    TYPE& operator[](int index);
    const TYPE& operator[](int index) const;
    // makes index valid first (growing the block to index + grow when needed)
    TYPE& At(int index);
    TYPE& Front();
    const TYPE& Front() const;
    TYPE& Back();
    const TYPE& Back() const;
    int Size() const { return this->size; }
    int AllocSize() const { return this->allocSize; }
    int GrowSize() const { return this->grow; }
    bool IsEmpty() const { return 0 == this->size; }
    // the block (null without one) and one past the last element; valid until the block changes
    iterator Begin() { return this->elements; }
    const_iterator Begin() const { return this->elements; }
    iterator End() { return this->elements + this->size; }
    const_iterator End() const { return this->elements + this->size; }
    iterator begin() { return this->Begin(); }
    const_iterator begin() const { return this->Begin(); }
    iterator end() { return this->End(); }
    const_iterator end() const { return this->End(); }

    //--- removing -------------------------------------------------------------
    // the following elements move down by one
    void Erase(int index);
    // returns the iterator, which now points at the element that followed
    iterator Erase(iterator iter);
    // releases every element; the block stays
    void Clear();
    // size 0, nothing released; the block stays
    void Reset();
    // moves the elements from fromIndex to the end so that they start at toIndex
    void Move(int fromIndex, int toIndex);

    //--- searching and ordering -----------------------------------------------
    // the first element equal to elm, or null
    iterator Find(const TYPE& elm);
    const_iterator Find(const TYPE& elm) const;
    // the index of the first element equal to elm, or -1
    int FindIndex(const TYPE& elm) const;
    // an ascending array: the index of an element equal to elm, or -1; elm may
    // be of another type that compares with the elements (elm < e, elm > e,
    // e != elm), such as a key against key-value pairs, so no element is copied
    template<class PROBE> int BinarySearchIndex(const PROBE& elm) const;
    // ascending by the element's <; equal elements in no defined order
    void Sort();

private:
    static_assert(alignof(TYPE) <= 16, "array blocks are 16-byte aligned");

    void Copy(const zArray<TYPE>& rhs);
    void Delete();
    void Grow();
    // Append into a full block
    void AppendGrowing(const TYPE& elm);
    void GrowTo(int newAllocSize);
    // true when elm lies inside this array's block
    bool Holds(const TYPE* elm) const;
    static TYPE* NewBlock(int num);
    static void FreeBlock(TYPE* block, int num);
    static void Release(TYPE& elm);

    int grow;         // slots of the first block, and the margin of At
    int allocSize;    // slots in the block
    int size;         // slots in use
    TYPE* elements;   // owned block of zArrayHeap, or null
};

//------------------------------------------------------------------------------
template<class TYPE>
zArray<TYPE>::zArray() : grow(16), allocSize(0), size(0), elements(nullptr)
{
}

template<class TYPE>
zArray<TYPE>::zArray(int initialSize, int grow) :
    grow(grow), allocSize(initialSize), size(0), elements(nullptr)
{
    z_assert(initialSize >= 0);
    if (initialSize > 0)
    {
        this->elements = NewBlock(initialSize);
    }
}

template<class TYPE>
zArray<TYPE>::zArray(int size, int grow, const TYPE& value) :
    grow(grow), allocSize(size), size(size), elements(nullptr)
{
    z_assert(size >= 0);
    if (size > 0)
    {
        this->elements = NewBlock(size);
        for (int i = 0; i < size; i++)
        {
            this->elements[i] = value;
        }
    }
}

template<class TYPE>
zArray<TYPE>::zArray(const zArray<TYPE>& rhs) : grow(0), allocSize(0), size(0), elements(nullptr)
{
    this->Copy(rhs);
}

template<class TYPE>
zArray<TYPE>::~zArray()
{
    this->Delete();
}

template<class TYPE>
zArray<TYPE>& zArray<TYPE>::operator=(const zArray<TYPE>& rhs)
{
    if (this != &rhs)
    {
        if ((this->allocSize < 1) || (this->allocSize < rhs.size))
        {
            this->Delete();
            this->Copy(rhs);
        }
        else
        {
            z_assert(0 != this->elements);
            TYPE* to = this->elements;
            const TYPE* from = rhs.elements;
            const int num = rhs.size;
            const int oldSize = this->size;
            for (int i = 0; i < num; i++)
            {
                to[i] = from[i];
            }
            for (int i = num; i < oldSize; i++)
            {
                Release(to[i]);
            }
            this->grow = rhs.grow;
            this->size = rhs.size;
        }
    }
    return *this;
}

template<class TYPE>
void zArray<TYPE>::Reinitialize(int initialSize, int grow)
{
    z_assert(initialSize >= 0);
    this->Delete();
    this->grow = grow;
    this->allocSize = initialSize;
    this->size = 0;
    if (initialSize > 0)
    {
        this->elements = NewBlock(initialSize);
    }
}

template<class TYPE>
void zArray<TYPE>::Copy(const zArray<TYPE>& rhs)
{
    z_assert(0 == this->elements);
    this->grow = rhs.grow;
    this->allocSize = rhs.allocSize;
    this->size = rhs.size;
    if (this->allocSize > 0)
    {
        TYPE* block = NewBlock(this->allocSize);
        const TYPE* from = rhs.elements;
        const int num = this->size;
        for (int i = 0; i < num; i++)
        {
            block[i] = from[i];
        }
        this->elements = block;
    }
}

template<class TYPE>
void zArray<TYPE>::Delete()
{
    if (this->elements)
    {
        FreeBlock(this->elements, this->allocSize);
        this->elements = nullptr;
    }
    this->grow = 0;
    this->allocSize = 0;
    this->size = 0;
}

//------------------------------------------------------------------------------
template<class TYPE>
void zArray<TYPE>::Grow()
{
    z_assert(this->grow > 0);
    z_assert(this->allocSize <= INT_MAX / 2);
    this->GrowTo(this->allocSize ? (2 * this->allocSize) : this->grow);
}

template<class TYPE>
void zArray<TYPE>::GrowTo(int newAllocSize)
{
    z_assert(newAllocSize > this->size);
    // The kept elements are move-constructed straight into the new block rather than
    // default-constructed first and assigned: for strings that is half the work of a growth.
    TYPE* block = static_cast<TYPE*>(zHeap::Alloc(sizeof(TYPE) * static_cast<size_t>(newAllocSize), zArrayHeap.Get()));
    // locals: the stores could alias the fields when TYPE is int
    TYPE* from = this->elements;
    const int num = from ? this->size : 0;
    for (int i = 0; i < num; i++)
    {
        ::new (block + i) TYPE(std::move(from[i]));
    }
    for (int i = num; i < newAllocSize; i++)
    {
        ::new (block + i) TYPE();
    }
    if (from)
    {
        FreeBlock(from, this->allocSize);
    }
    this->elements = block;
    this->allocSize = newAllocSize;
}

template<class TYPE>
bool zArray<TYPE>::Holds(const TYPE* elm) const
{
    uintptr_t p = reinterpret_cast<uintptr_t>(elm);
    uintptr_t first = reinterpret_cast<uintptr_t>(this->elements);
    return this->elements && (p >= first) && (p < first + sizeof(TYPE) * this->allocSize);
}

template<class TYPE>
TYPE* zArray<TYPE>::NewBlock(int num)
{
    TYPE* block = static_cast<TYPE*>(zHeap::Alloc(sizeof(TYPE) * static_cast<size_t>(num), zArrayHeap.Get()));
    for (int i = 0; i < num; i++)
    {
        ::new (block + i) TYPE();
    }
    return block;
}

template<class TYPE>
void zArray<TYPE>::FreeBlock(TYPE* block, int num)
{
    for (int i = 0; i < num; i++)
    {
        block[i].~TYPE();
    }
    zHeap::Delete(block);
}

template<class TYPE>
void zArray<TYPE>::Release(TYPE& elm)
{
    // Destroyed and made anew: assigning an empty value would let a string keep its block.
    if constexpr (!std::is_trivially_destructible_v<TYPE>)
    {
        elm.~TYPE();
        ::new (&elm) TYPE();
    }
}

//------------------------------------------------------------------------------
template<class TYPE>
void zArray<TYPE>::Append(const TYPE& elm)
{
    if (this->size == this->allocSize)
    {
        this->AppendGrowing(elm);
        return;
    }
    z_assert(this->elements);
    // size is read before the store: an int element could alias it
    const int index = this->size;
    this->size = index + 1;
    this->elements[index] = elm;
}

template<class TYPE>
void zArray<TYPE>::AppendGrowing(const TYPE& elm)
{
    // growth frees the block that elm may live in
    TYPE copy(elm);
    this->Grow();
    z_assert(this->elements);
    this->elements[this->size] = std::move(copy);
    this->size++;
}

template<class TYPE>
void zArray<TYPE>::AppendArray(const zArray<TYPE>& rhs)
{
    // rhs may be this array: its size is taken once, its block re-read on every step
    const int num = rhs.size;
    for (int i = 0; i < num; i++)
    {
        this->Append(rhs.elements[i]);
    }
}

template<class TYPE>
void zArray<TYPE>::Insert(int index, const TYPE& elm)
{
    z_assert(index >= 0);
    z_assert(index <= this->size);
    if (index == this->size)
    {
        this->Append(elm);
    }
    else if (this->Holds(&elm))
    {
        const TYPE copy(elm);
        this->Insert(index, copy);
    }
    else
    {
        this->Move(index, index + 1);
        this->elements[index] = elm;
    }
}

template<class TYPE>
void zArray<TYPE>::InsertSorted(const TYPE& elm)
{
    if (0 == this->size)
    {
        this->Append(elm);
        return;
    }
    if (elm < this->Front())
    {
        this->Insert(0, elm);
        return;
    }
    if (elm > this->Back())
    {
        this->Append(elm);
        return;
    }
    for (int i = 0; i < this->size; i++)
    {
        if (elm <= this->elements[i])
        {
            this->Insert(i, elm);
            return;
        }
    }
}

//------------------------------------------------------------------------------
template<class TYPE>
TYPE& zArray<TYPE>::operator[](int index)
{
    z_assert(this->elements && (index >= 0) && (index < this->size));
    return this->elements[index];
}

template<class TYPE>
const TYPE& zArray<TYPE>::operator[](int index) const
{
    z_assert(this->elements && (index >= 0) && (index < this->size));
    return this->elements[index];
}

template<class TYPE>
TYPE& zArray<TYPE>::At(int index)
{
    z_assert(index >= 0);
    if (index >= this->size)
    {
        if (index >= this->allocSize)
        {
            z_assert(this->grow > 0);
            z_assert(index <= INT_MAX - this->grow);
            this->GrowTo(index + this->grow);
        }
        this->size = index + 1;
    }
    return this->elements[index];
}

template<class TYPE>
TYPE& zArray<TYPE>::Front()
{
    z_assert(this->elements && (this->size > 0));
    return this->elements[0];
}

template<class TYPE>
const TYPE& zArray<TYPE>::Front() const
{
    z_assert(this->elements && (this->size > 0));
    return this->elements[0];
}

template<class TYPE>
TYPE& zArray<TYPE>::Back()
{
    z_assert(this->elements && (this->size > 0));
    return this->elements[this->size - 1];
}

template<class TYPE>
const TYPE& zArray<TYPE>::Back() const
{
    z_assert(this->elements && (this->size > 0));
    return this->elements[this->size - 1];
}

//------------------------------------------------------------------------------
template<class TYPE>
void zArray<TYPE>::Erase(int index)
{
    z_assert(this->elements && (index >= 0) && (index < this->size));
    if (index == (this->size - 1))
    {
        Release(this->elements[index]);
        this->size--;
    }
    else
    {
        this->Move(index + 1, index);
    }
}

template<class TYPE>
typename zArray<TYPE>::iterator zArray<TYPE>::Erase(iterator iter)
{
    z_assert(this->elements && (iter >= this->elements) && (iter < (this->elements + this->size)));
    this->Erase(static_cast<int>(iter - this->elements));
    return iter;
}

template<class TYPE>
void zArray<TYPE>::Clear()
{
    for (int i = 0; i < this->size; i++)
    {
        Release(this->elements[i]);
    }
    this->size = 0;
}

template<class TYPE>
void zArray<TYPE>::Reset()
{
    this->size = 0;
}

template<class TYPE>
void zArray<TYPE>::Move(int fromIndex, int toIndex)
{
    z_assert(this->elements);
    z_assert((fromIndex >= 0) && (fromIndex < this->size));
    z_assert(toIndex >= 0);
    if (fromIndex == toIndex)
    {
        return;
    }
    const int count = this->size - fromIndex;
    z_assert(toIndex <= INT_MAX - count);
    while ((toIndex + count) > this->allocSize)
    {
        this->Grow();
    }
    TYPE* slots = this->elements;
    const int oldSize = this->size;
    if (fromIndex > toIndex)
    {
        for (int i = 0; i < count; i++)
        {
            slots[toIndex + i] = std::move(slots[fromIndex + i]);
        }
        for (int i = toIndex + count; i < oldSize; i++)
        {
            Release(slots[i]);
        }
    }
    else
    {
        for (int i = count - 1; i >= 0; i--)
        {
            slots[toIndex + i] = std::move(slots[fromIndex + i]);
        }
        for (int i = fromIndex; i < toIndex; i++)
        {
            Release(slots[i]);
        }
    }
    this->size = toIndex + count;
}

//------------------------------------------------------------------------------
template<class TYPE>
typename zArray<TYPE>::iterator zArray<TYPE>::Find(const TYPE& elm)
{
    int index = this->FindIndex(elm);
    return (-1 == index) ? nullptr : this->elements + index;
}

template<class TYPE>
typename zArray<TYPE>::const_iterator zArray<TYPE>::Find(const TYPE& elm) const
{
    int index = this->FindIndex(elm);
    return (-1 == index) ? nullptr : this->elements + index;
}

template<class TYPE>
int zArray<TYPE>::FindIndex(const TYPE& elm) const
{
    for (int i = 0; i < this->size; i++)
    {
        if (elm == this->elements[i])
        {
            return i;
        }
    }
    return -1;
}

template<class TYPE>
template<class PROBE>
int zArray<TYPE>::BinarySearchIndex(const PROBE& elm) const
{
    int count = this->size;
    if (count <= 0)
    {
        return -1;
    }
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi)
    {
        const int half = count / 2;
        if (half != 0)
        {
            const int step = (count & 1) ? half : (half - 1);
            const int mid = lo + step;
            if (elm < this->elements[mid])
            {
                hi = mid - 1;
                count = step;
            }
            else if (elm > this->elements[mid])
            {
                lo = mid + 1;
                count = half;
            }
            else
            {
                return mid;
            }
        }
        else if (count != 0)
        {
            return (this->elements[lo] != elm) ? -1 : lo;
        }
        else
        {
            break;
        }
    }
    return -1;
}

template<class TYPE>
void zArray<TYPE>::Sort()
{
    if (this->size > 1)
    {
        std::sort(this->elements, this->elements + this->size);
    }
}
