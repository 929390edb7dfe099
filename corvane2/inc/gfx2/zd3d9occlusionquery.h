#pragma once
//------------------------------------------------------------------------------
//  zD3D9OcclusionQuery: occlusion queries on the graphics device. Each shape
//  is drawn with the occlusion effect ("shaders:occlusionquery.fx": depth
//  tested, nothing written) between the begin and end issue of a query of its
//  own. A device without occlusion queries reports every shape visible.
//
//  The device queries are kept from batch to batch and used again, not given
//  back once read: a query given back frees the device's record of the work it
//  waited for, and the software rasteriser may still be finishing its report of
//  that work on one of its threads when the answer is first seen (the
//  rasteriser then writes into freed memory). Kept, a query is next touched a
//  frame later, long after its threads are done. Before a reset of the device
//  the server has them all given back (GiveBackKeptQueries).
//------------------------------------------------------------------------------
#include "gfx2/zocclusionquery.h"
#include "gfx2/zshader2.h"
#include "kernel/zref.h"
#include "util/zarray.h"

namespace platform::gfx
{
class Query;
}

class zD3D9OcclusionQuery : public zOcclusionQuery
{
public:
    zD3D9OcclusionQuery();
    // clears the batch, gives the kept device queries and the occlusion shader back
    ~zD3D9OcclusionQuery() override;

    void Begin() override;
    void AddShapeQuery(zGfxServer2::ShapeType type, const matrix44& modelMatrix, uintptr_t userData) override;
    void End() override;
    int GetNumQueries() const override;
    uintptr_t GetUserData(int index) override;
    bool GetOccluded(int index) override;
    void Clear() override;
    // Gives the kept device queries of every occlusion query back: they belong to the device's
    // default pool, which a reset requires empty (the server calls it as it cleans up the device).
    static void GiveBackKeptQueries();

private:
    struct Entry
    {
        platform::gfx::Query* query = nullptr;  // owned; null when the device has none
        uintptr_t userData = 0;
    };

    // a device query of the spares, or a new one; null when the device has none
    platform::gfx::Query* TakeQuery();

    zArray<Entry> queries;
    zArray<platform::gfx::Query*> spareQueries;  // owned; read in an earlier batch, to be used again
    zRef<zShader2> refShader;  // holds one count while valid
    bool inBegin;
};
