#pragma once
//------------------------------------------------------------------------------
//  rectangle: a 2D area between two corners. Screen rectangles made by the math
//  library have x to the right and y downwards, both in [0, 1].
//------------------------------------------------------------------------------
#include "mathlib/vector2.h"

class rectangle
{
public:
    rectangle() {}
    rectangle(const vector2& _lo, const vector2& _hi) : lo(_lo), hi(_hi) {}
    void set(const vector2& _lo, const vector2& _hi) { lo = _lo; hi = _hi; }

    vector2 midpoint() const { return (this->lo + this->hi) * 0.5f; }
    float width() const { return this->hi.x - this->lo.x; }
    float height() const { return this->hi.y - this->lo.y; }
    // out = the overlap of a and b (written in every case); false when it is empty
    // or has zero width or height
    static bool intersection(const rectangle& a, const rectangle& b, rectangle& out);

    vector2 lo;
    vector2 hi;
};

//------------------------------------------------------------------------------
inline bool
rectangle::intersection(const rectangle& a, const rectangle& b, rectangle& out)
{
    out.lo.set((a.lo.x > b.lo.x) ? a.lo.x : b.lo.x, (a.lo.y > b.lo.y) ? a.lo.y : b.lo.y);
    out.hi.set((a.hi.x < b.hi.x) ? a.hi.x : b.hi.x, (a.hi.y < b.hi.y) ? a.hi.y : b.hi.y);
    return (out.hi.x > out.lo.x) && (out.lo.y < out.hi.y);
}
