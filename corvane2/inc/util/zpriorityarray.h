#pragma once
//------------------------------------------------------------------------------
//  zPriorityArray: a fixed number of slots that keeps the elements of highest
//  priority offered to it. The entries are not sorted: operator[] gives them
//  in the order they were stored or replaced. The entry block is owned.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"

template<class TYPE> class zPriorityArray
{
public:
    // size: the number of slots, at least 1
    explicit zPriorityArray(int size);
    ~zPriorityArray();

    zPriorityArray(const zPriorityArray<TYPE>&) = delete;
    zPriorityArray<TYPE>& operator=(const zPriorityArray<TYPE>&) = delete;

    // stores the element while a slot is free, else replaces the entry of
    // lowest priority when that one is strictly lower, else drops the element
    void Add(const TYPE& elm, float pri);
    // number of entries in use
    int Size() const;
    TYPE& operator[](int index) const;

private:
    struct Entry
    {
        TYPE element;
        float priority;
    };

    void UpdateMinPriorityIndex();

    int numElements;
    int capacity;
    int minPriorityIndex;  // valid once the array has been full
    Entry* entries;        // owned, capacity slots
};

//------------------------------------------------------------------------------
template<class TYPE> zPriorityArray<TYPE>::zPriorityArray(int size) :
    numElements(0),
    capacity(size),
    minPriorityIndex(0),
    entries(nullptr)
{
    z_assert(size > 0);
    this->entries = new Entry[size];
}

template<class TYPE> zPriorityArray<TYPE>::~zPriorityArray()
{
    this->numElements = 0;
    this->capacity = 0;
    this->minPriorityIndex = 0;
    delete[] this->entries;
    this->entries = nullptr;
}

// Among equal lowest priorities the first one stays the one to replace.
template<class TYPE> void zPriorityArray<TYPE>::UpdateMinPriorityIndex()
{
    int minIndex = 0;
    float minPri = this->entries[0].priority;
    for (int i = 1; i < this->numElements; i++)
    {
        if (this->entries[i].priority < minPri)
        {
            minIndex = i;
            minPri = this->entries[i].priority;
        }
    }
    this->minPriorityIndex = minIndex;
}

template<class TYPE> void zPriorityArray<TYPE>::Add(const TYPE& elm, float pri)
{
    if (this->numElements < this->capacity)
    {
        this->entries[this->numElements].element = elm;
        this->entries[this->numElements].priority = pri;
        this->numElements++;
        if (this->numElements == this->capacity)
        {
            this->UpdateMinPriorityIndex();
        }
    }
    else if (this->entries[this->minPriorityIndex].priority < pri)
    {
        this->entries[this->minPriorityIndex].element = elm;
        this->entries[this->minPriorityIndex].priority = pri;
        this->UpdateMinPriorityIndex();
    }
}

template<class TYPE> int zPriorityArray<TYPE>::Size() const
{
    return this->numElements;
}

template<class TYPE> TYPE& zPriorityArray<TYPE>::operator[](int index) const
{
    z_assert((index >= 0) && (index < this->numElements));
    return this->entries[index].element;
}
