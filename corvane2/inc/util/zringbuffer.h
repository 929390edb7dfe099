#pragma once
//------------------------------------------------------------------------------
//  zRingBuffer: a ring of a fixed number of elements, oldest (tail) to newest
//  (head). The block holds capacity + 1 elements, all constructed with the
//  ring; one slot always stays free, so head == tail means empty. Elements
//  belong to the block: leaving the ring neither clears nor destroys them; the
//  slot is overwritten when Add hands it out again.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"

template<class TYPE> class zRingBuffer
{
public:
    // a ring without storage: every Add or DeleteTail is fatal
    zRingBuffer();
    explicit zRingBuffer(int capacity);
    ~zRingBuffer();

    zRingBuffer(const zRingBuffer<TYPE>&) = delete;
    zRingBuffer<TYPE>& operator=(const zRingBuffer<TYPE>&) = delete;

    bool IsEmpty() const;
    bool IsFull() const;
    // the slot for a new newest element; the caller assigns into it
    TYPE* Add();
    // gives up the oldest element
    void DeleteTail();
    // the newest element, null when empty
    TYPE* GetHead() const;
    // the oldest element, null when empty
    TYPE* GetTail() const;
    // the next newer element, null after the newest
    TYPE* GetSucc(TYPE* e) const;
    // the next older element, null before the oldest
    TYPE* GetPred(TYPE* e) const;

private:
    TYPE* Succ(TYPE* p) const;
    TYPE* Pred(TYPE* p) const;

    TYPE* start;  // owned block of capacity + 1 elements
    TYPE* end;    // last element of the block
    TYPE* tail;   // oldest element
    TYPE* head;   // one past the newest element
};

//------------------------------------------------------------------------------
template<class TYPE> zRingBuffer<TYPE>::zRingBuffer() :
    start(nullptr),
    end(nullptr),
    tail(nullptr),
    head(nullptr)
{
}

template<class TYPE> zRingBuffer<TYPE>::zRingBuffer(int capacity) :
    start(nullptr),
    end(nullptr),
    tail(nullptr),
    head(nullptr)
{
    z_assert(capacity >= 0);
    this->start = new TYPE[capacity + 1];
    this->end = this->start + capacity;
    this->tail = this->start;
    this->head = this->start;
}

template<class TYPE> zRingBuffer<TYPE>::~zRingBuffer()
{
    if (this->start)
    {
        delete[] this->start;
    }
    this->start = nullptr;
    this->end = nullptr;
    this->tail = nullptr;
    this->head = nullptr;
}

template<class TYPE> TYPE* zRingBuffer<TYPE>::Succ(TYPE* p) const
{
    return (p == this->end) ? this->start : p + 1;
}

template<class TYPE> TYPE* zRingBuffer<TYPE>::Pred(TYPE* p) const
{
    return (p == this->start) ? this->end : p - 1;
}

template<class TYPE> bool zRingBuffer<TYPE>::IsEmpty() const
{
    return this->head == this->tail;
}

template<class TYPE> bool zRingBuffer<TYPE>::IsFull() const
{
    return this->Succ(this->head) == this->tail;
}

template<class TYPE> TYPE* zRingBuffer<TYPE>::Add()
{
    z_assert(this->start);
    z_assert(!this->IsFull());
    TYPE* e = this->head;
    this->head = this->Succ(this->head);
    return e;
}

template<class TYPE> void zRingBuffer<TYPE>::DeleteTail()
{
    z_assert(this->start);
    z_assert(!this->IsEmpty());
    this->tail = this->Succ(this->tail);
}

template<class TYPE> TYPE* zRingBuffer<TYPE>::GetHead() const
{
    return this->IsEmpty() ? nullptr : this->Pred(this->head);
}

template<class TYPE> TYPE* zRingBuffer<TYPE>::GetTail() const
{
    return this->IsEmpty() ? nullptr : this->tail;
}

template<class TYPE> TYPE* zRingBuffer<TYPE>::GetSucc(TYPE* e) const
{
    z_assert(e);
    z_assert(this->start);
    TYPE* s = this->Succ(e);
    return (s == this->head) ? nullptr : s;
}

template<class TYPE> TYPE* zRingBuffer<TYPE>::GetPred(TYPE* e) const
{
    z_assert(e);
    return (e == this->tail) ? nullptr : this->Pred(e);
}
