#pragma once
//------------------------------------------------------------------------------
//  zAnimKey: a timed animation value (float, int, vector2, vector3 or
//  vector4), the element of zAnimKeyArray. Values are interpolated linearly,
//  vectors component by component; int values through a float product that is
//  truncated toward zero.
//------------------------------------------------------------------------------
#include <cstdint>

template<class TYPE> class zAnimKey
{
public:
    // time 0, value zero
    zAnimKey();
    zAnimKey(float t, const TYPE& v);

    float GetTime() const;
    void SetTime(float t);
    const TYPE& GetValue() const;
    void SetValue(const TYPE& v);
    // value = v0 + (v1 - v0) * l
    void Lerp(const TYPE& v0, const TYPE& v1, float l);

private:
    float time;
    TYPE value;
};

//------------------------------------------------------------------------------
template<class TYPE> zAnimKey<TYPE>::zAnimKey() :
    time(0.0f),
    value()
{
}

template<class TYPE> zAnimKey<TYPE>::zAnimKey(float t, const TYPE& v) :
    time(t),
    value(v)
{
}

template<class TYPE> float zAnimKey<TYPE>::GetTime() const
{
    return this->time;
}

template<class TYPE> void zAnimKey<TYPE>::SetTime(float t)
{
    this->time = t;
}

template<class TYPE> const TYPE& zAnimKey<TYPE>::GetValue() const
{
    return this->value;
}

template<class TYPE> void zAnimKey<TYPE>::SetValue(const TYPE& v)
{
    this->value = v;
}

template<class TYPE> void zAnimKey<TYPE>::Lerp(const TYPE& v0, const TYPE& v1, float l)
{
    this->value = v0 + (v1 - v0) * l;
}

// The difference is taken in 64 bits so that far-apart keys cannot overflow.
template<> inline void zAnimKey<int>::Lerp(const int& v0, const int& v1, float l)
{
    const float diff = static_cast<float>(static_cast<int64_t>(v1) - static_cast<int64_t>(v0));
    this->value = static_cast<int>(diff * l + static_cast<float>(v0));
}
