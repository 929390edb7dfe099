#pragma once
//------------------------------------------------------------------------------
//  zOcclusionQuery: tests a batch of shapes for whether any of their pixels
//  passes the depth test. Per batch: Begin, AddShapeQuery per shape, End,
//  then GetNumQueries and per index GetOccluded and GetUserData. The next
//  Begin discards the batch. This base does nothing and reports nothing
//  occluded; the device's class carries it out.
//------------------------------------------------------------------------------
#include <cstdint>

#include "gfx2/zgfxserver2.h"
#include "kernel/zrefcounted.h"
#include "mathlib/matrix44.h"

class zOcclusionQuery : public zRefCounted
{
public:
    zOcclusionQuery();
    ~zOcclusionQuery() override;

    virtual void Begin();
    // userData is the caller's and comes back unchanged from GetUserData
    virtual void AddShapeQuery(zGfxServer2::ShapeType type, const matrix44& modelMatrix, uintptr_t userData);
    virtual void End();
    virtual int GetNumQueries() const;
    virtual uintptr_t GetUserData(int index);
    // no pixel of the shape passed; waits for the graphics hardware
    virtual bool GetOccluded(int index);
    virtual void Clear();
};
