#pragma once
//------------------------------------------------------------------------------
//  zKeyValuePair: the element of zDictionary and zHashTable. Its comparisons
//  look at the keys only, with the key type's own operators; the value takes
//  no part.
//------------------------------------------------------------------------------

template<class KEYTYPE, class VALUETYPE> class zKeyValuePair
{
public:
    zKeyValuePair() = default;
    zKeyValuePair(const KEYTYPE& k, const VALUETYPE& v);
    // a search probe: the value is default-constructed
    explicit zKeyValuePair(const KEYTYPE& k);

    KEYTYPE& Key();
    const KEYTYPE& Key() const;
    VALUETYPE& Value();
    const VALUETYPE& Value() const;

    bool operator==(const zKeyValuePair& rhs) const;
    bool operator!=(const zKeyValuePair& rhs) const;
    bool operator<(const zKeyValuePair& rhs) const;
    bool operator>(const zKeyValuePair& rhs) const;
    bool operator<=(const zKeyValuePair& rhs) const;

    // a bare key against a pair, for searches that need no probe pair
    friend bool operator<(const KEYTYPE& k, const zKeyValuePair& p) { return k < p.keyData; }
    friend bool operator>(const KEYTYPE& k, const zKeyValuePair& p) { return k > p.keyData; }
    bool operator!=(const KEYTYPE& k) const { return this->keyData != k; }

private:
    KEYTYPE keyData;
    VALUETYPE valueData;
};

//------------------------------------------------------------------------------
template<class K, class V> zKeyValuePair<K, V>::zKeyValuePair(const K& k, const V& v) :
    keyData(k),
    valueData(v)
{
}

template<class K, class V> zKeyValuePair<K, V>::zKeyValuePair(const K& k) :
    keyData(k),
    valueData()
{
}

template<class K, class V> K& zKeyValuePair<K, V>::Key()
{
    return this->keyData;
}

template<class K, class V> const K& zKeyValuePair<K, V>::Key() const
{
    return this->keyData;
}

template<class K, class V> V& zKeyValuePair<K, V>::Value()
{
    return this->valueData;
}

template<class K, class V> const V& zKeyValuePair<K, V>::Value() const
{
    return this->valueData;
}

template<class K, class V> bool zKeyValuePair<K, V>::operator==(const zKeyValuePair& rhs) const
{
    return this->keyData == rhs.keyData;
}

template<class K, class V> bool zKeyValuePair<K, V>::operator!=(const zKeyValuePair& rhs) const
{
    return this->keyData != rhs.keyData;
}

template<class K, class V> bool zKeyValuePair<K, V>::operator<(const zKeyValuePair& rhs) const
{
    return this->keyData < rhs.keyData;
}

template<class K, class V> bool zKeyValuePair<K, V>::operator>(const zKeyValuePair& rhs) const
{
    return this->keyData > rhs.keyData;
}

// written with < so that key types with only < and > serve
template<class K, class V> bool zKeyValuePair<K, V>::operator<=(const zKeyValuePair& rhs) const
{
    return !(rhs.keyData < this->keyData);
}
