#pragma once
//------------------------------------------------------------------------------
//  zInputState: a named input state ("jump", "moveForward") as the game asks
//  for it, recomputed by the input server every frame from the bindings that
//  use it. It lives while at least one binding refers to it.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/zhashnode.h"

class zInputState : public zHashNode
{
public:
    // no references, button false, slider 0
    explicit zInputState(const char* name);

    // one more binding uses the state
    void AddRef() { this->refCount++; }
    // one binding less; the new count
    int RemRef();
    int GetRefCount() const { return this->refCount; }

    void SetButton(bool b) { this->button = b; }
    bool GetButton() const { return this->button; }
    // 0 to 1
    void SetSlider(float s) { this->slider = s; }
    float GetSlider() const { return this->slider; }

private:
    int refCount;
    bool button;  // any binding of the state active this frame
    float slider;
};

//------------------------------------------------------------------------------
inline zInputState::zInputState(const char* name) :
    zHashNode(name),
    refCount(0),
    button(false),
    slider(0.0f)
{
}

inline int zInputState::RemRef()
{
    z_assert(this->refCount > 0);
    return --this->refCount;
}
