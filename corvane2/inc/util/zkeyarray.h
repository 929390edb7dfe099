#pragma once
//------------------------------------------------------------------------------
//  zKeyArray: (integer key, value) elements kept in ascending signed key order
//  on every insertion and searched by binary search. A new key equal to
//  existing ones goes after them. Elements are held by value.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/zarray.h"

template<class VALUETYPE> class zKeyArray
{
public:
    // room for initialSize elements and no growth beyond it
    explicit zKeyArray(int initialSize);
    zKeyArray(int initialSize, int grow);

    // inserts behind every element whose key is not greater (linear)
    void Add(int key, const VALUETYPE& value);
    // the index of an element with that key, or InvalidIndex; the array must not be empty
    int FindIndex(int key) const;
    // false when the array is empty or has no such key, else the value
    bool Find(int key, VALUETYPE& value) const;
    // removes an element with that key when there is one; the array must not be empty
    void Rem(int key);
    VALUETYPE& GetElementAt(int index) const;
    int GetKeyAt(int index) const;
    int Size() const;

private:
    struct Element
    {
        int key;
        VALUETYPE value;

        bool operator==(const Element& rhs) const { return this->key == rhs.key; }
        bool operator!=(const Element& rhs) const { return this->key != rhs.key; }
        bool operator<(const Element& rhs) const { return this->key < rhs.key; }
        bool operator>(const Element& rhs) const { return this->key > rhs.key; }
    };

    // GetElementAt hands out references into the elements from a const array
    mutable zArray<Element> elements;
};

//------------------------------------------------------------------------------
template<class V> zKeyArray<V>::zKeyArray(int initialSize) :
    elements(initialSize, 0)
{
}

template<class V> zKeyArray<V>::zKeyArray(int initialSize, int grow) :
    elements(initialSize, grow)
{
}

template<class V> void zKeyArray<V>::Add(int key, const V& value)
{
    Element e{};
    e.key = key;
    e.value = value;
    const int num = this->elements.Size();
    for (int i = 0; i < num; i++)
    {
        if (this->elements[i].key > key)
        {
            this->elements.Insert(i, e);
            return;
        }
    }
    this->elements.Append(e);
}

template<class V> int zKeyArray<V>::FindIndex(int key) const
{
    z_assert(this->elements.Size() > 0);
    Element probe{};
    probe.key = key;
    return this->elements.BinarySearchIndex(probe);
}

template<class V> bool zKeyArray<V>::Find(int key, V& value) const
{
    if (this->elements.Size() == 0)
    {
        return false;
    }
    const int index = this->FindIndex(key);
    if (InvalidIndex == index)
    {
        return false;
    }
    value = this->elements[index].value;
    return true;
}

template<class V> void zKeyArray<V>::Rem(int key)
{
    const int index = this->FindIndex(key);
    if (InvalidIndex != index)
    {
        this->elements.Erase(index);
    }
}

template<class V> V& zKeyArray<V>::GetElementAt(int index) const
{
    z_assert((index >= 0) && (index < this->elements.Size()));
    return this->elements[index].value;
}

template<class V> int zKeyArray<V>::GetKeyAt(int index) const
{
    z_assert((index >= 0) && (index < this->elements.Size()));
    return this->elements[index].key;
}

template<class V> int zKeyArray<V>::Size() const
{
    return this->elements.Size();
}
