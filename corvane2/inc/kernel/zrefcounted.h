#pragma once
//------------------------------------------------------------------------------
//  zRefCounted: the reference-counted base of the engine objects that live
//  outside the object tree (open files, window and window-event handlers).
//
//  The creator holds one implicit reference that the count does not show: the
//  count says how many references exist beyond it. AddRef raises it, Release
//  lowers it, and a Release at count 0 destroys the object. An object must not
//  be destroyed any other way while references remain.
//------------------------------------------------------------------------------

class zRefCounted
{
public:
    // count 0: only the creator's reference
    zRefCounted();
    // the count must be 0
    virtual ~zRefCounted();

    zRefCounted(const zRefCounted&) = delete;
    zRefCounted& operator=(const zRefCounted&) = delete;

    // one more reference
    void AddRef();
    // gives one reference back: at count 0 the object is destroyed and 0 returned, otherwise
    // the lowered count; a negative count is fatal
    int Release();
    // references beyond the creator's
    int GetRefCount() const;

protected:
    int refCount;
};

//------------------------------------------------------------------------------
inline void zRefCounted::AddRef()
{
    this->refCount++;
}

inline int zRefCounted::GetRefCount() const
{
    return this->refCount;
}
