/*
 * Tests shapes for visibility by drawing each one inside a device query that counts its visible
 * pixels. The order is Begin, any number of AddShapeQuery calls, End, and then GetOccluded by
 * index, which waits for the answer. Device queries are reused: Clear moves them from the entries
 * to a spare list and TakeQuery draws from it before creating new ones. A list of live objects
 * lets GiveBackKeptQueries release the spares of them all at once.
 */
#include "gfx2/zd3d9occlusionquery.h"

#include <thread>

#include "gfx2/zd3d9server.h"
#include "kernel/zlog.h"
#include "platform/gfx/device.h"
#include "platform/gfx/query.h"

namespace
{
const char* const OcclusionShaderName = "shaders:occlusionquery.fx";
}

//------------------------------------------------------------------------------
namespace
{
// the occlusion queries alive, whose kept device queries a device cleanup gives back
zArray<zD3D9OcclusionQuery*> liveOcclusionQueries;
}

void zD3D9OcclusionQuery::GiveBackKeptQueries()
{
    for (int q = 0; q < liveOcclusionQueries.Size(); q++)
    {
        // Only spares are released here. A query still held by an entry stays with it until Clear
        // moves it over.
        zArray<platform::gfx::Query*>& spares = liveOcclusionQueries[q]->spareQueries;
        for (int i = 0; i < spares.Size(); i++)
        {
            spares[i]->Release();
        }
        spares.Reset();
    }
}

zD3D9OcclusionQuery::zD3D9OcclusionQuery() :
    queries(256, 256),
    inBegin(false)
{
    liveOcclusionQueries.Append(this);
}

zD3D9OcclusionQuery::~zD3D9OcclusionQuery()
{
    // Clear must come first, since it moves the entries' queries into the spare list that is
    // released next.
    this->Clear();
    for (int i = 0; i < this->spareQueries.Size(); i++)
    {
        this->spareQueries[i]->Release();
    }
    this->spareQueries.Reset();
    // Leaving the live list keeps GiveBackKeptQueries from reaching a destroyed object.
    for (int q = 0; q < liveOcclusionQueries.Size(); q++)
    {
        if (liveOcclusionQueries[q] == this)
        {
            liveOcclusionQueries.Erase(q);
            break;
        }
    }
    if (this->refShader.isvalid())
    {
        // The pointer is fetched before the reference is emptied, as it is still needed for the
        // release.
        zShader2* shader = this->refShader.get();
        this->refShader.set(nullptr);
        shader->Release();
    }
}

void zD3D9OcclusionQuery::Begin()
{
    z_assert(!this->inBegin);
    zD3D9Server* gfx = zD3D9Server::Instance();
    gfx->SetMesh(nullptr, nullptr);
    // The shader is fetched on the first Begin and kept for later ones. NewShader may return one
    // that is already loaded, so loading is conditional.
    if (!this->refShader.isvalid())
    {
        zShader2* shader = gfx->NewShader(OcclusionShaderName);
        bool occlusionShaderLoaded = (nullptr != shader);
        if (shader && !shader->IsLoaded())
        {
            shader->SetFilename(OcclusionShaderName);
            occlusionShaderLoaded = shader->Load();
        }
        z_assert(occlusionShaderLoaded);
        this->refShader.set(shader);
    }
    // Results of the previous round end here; they must be read before Begin is called again.
    this->Clear();
    zShader2* shader = this->refShader.get();
    gfx->SetShader(shader);
    const int numPasses = shader->Begin(true);
    // Only pass 0 is ever begun, so the shader must have exactly one.
    z_assert(1 == numPasses);
    shader->BeginPass(0);
    this->inBegin = true;
}

void zD3D9OcclusionQuery::AddShapeQuery(zGfxServer2::ShapeType type, const matrix44& modelMatrix, uintptr_t userData)
{
    z_assert(this->inBegin);
    zD3D9Server* gfx = zD3D9Server::Instance();
    Entry entry;
    entry.userData = userData;
    platform::gfx::Query* d3dQuery = this->TakeQuery();
    if (!d3dQuery)
    {
        // The entry is stored even without a device query, so indices keep matching the order of
        // the AddShapeQuery calls.
        this->queries.Append(entry);
        return;
    }
    entry.query = d3dQuery;
    this->queries.Append(entry);

    // The two Issue calls enclose just this draw, so the count covers this shape and no other.
    platform::gfx::Result result = d3dQuery->Issue(platform::gfx::IssueBegin);
    z_assert(platform::gfx::SUCCEEDED(result));
    gfx->DrawShapeNS(type, modelMatrix);
    result = d3dQuery->Issue(platform::gfx::IssueEnd);
    z_assert(platform::gfx::SUCCEEDED(result));
}

platform::gfx::Query* zD3D9OcclusionQuery::TakeQuery()
{
    if (this->spareQueries.Size() > 0)
    {
        platform::gfx::Query* spare = this->spareQueries.Back();
        // Taking from the back means that no other element has to move.
        this->spareQueries.Erase(this->spareQueries.Size() - 1);
        return spare;
    }
    platform::gfx::Device* d3d9Dev = zD3D9Server::Instance()->GetD3D9Device();
    z_assert(d3d9Dev);
    platform::gfx::Query* d3dQuery = nullptr;
    const platform::gfx::Result hr = d3d9Dev->CreateQuery(platform::gfx::QueryType::Occlusion, &d3dQuery);
    // A device without occlusion queries is not an error: null travels through AddShapeQuery into
    // the entry.
    if (platform::gfx::Result::NotAvailable == hr)
    {
        return nullptr;
    }
    z_assert2(platform::gfx::Result::Ok == hr, "zD3D9OcclusionQuery::AddShapeQuery(): CreateQuery failed!");
    return d3dQuery;
}

void zD3D9OcclusionQuery::End()
{
    z_assert(this->inBegin);
    zShader2* shader = this->refShader.get();
    shader->EndPass();
    shader->End();
    this->inBegin = false;
}

int zD3D9OcclusionQuery::GetNumQueries() const
{
    // The number counts as final only after End, as shapes can be added until then.
    z_assert(!this->inBegin);
    return this->queries.Size();
}

uintptr_t zD3D9OcclusionQuery::GetUserData(int index)
{
    return this->queries[index].userData;
}

bool zD3D9OcclusionQuery::GetOccluded(int index)
{
    z_assert(!this->inBegin);
    platform::gfx::Query* d3dQuery = this->queries[index].query;
    // A shape that could not be tested counts as visible, so it is drawn rather than lost.
    if (!d3dQuery)
    {
        return false;
    }
    // The first poll hands the queued work to the device; later polls only ask, and give the
    // processor up between asks: a flush per poll, or a spin that keeps the core, takes time
    // from the rasteriser that is to answer.
    uint32_t numVisiblePixels = 0;
    uint32_t flags = platform::gfx::GetDataFlush;
    platform::gfx::Result hr;
    while (platform::gfx::Result::NotReady == (hr = d3dQuery->GetData(&numVisiblePixels, flags)))
    {
        flags = 0;
        std::this_thread::yield();
    }
    if (platform::gfx::Result::Ok != hr)
    {
        // a lost device has no answer: the shape counts as occluded
        numVisiblePixels = 0;
    }
    // A single visible pixel is enough to make the shape count as visible.
    return 0 == numVisiblePixels;
}

void zD3D9OcclusionQuery::Clear()
{
    for (int i = 0; i < this->queries.Size(); i++)
    {
        if (this->queries[i].query)
        {
            // kept to be used again (see the header)
            this->spareQueries.Append(this->queries[i].query);
            this->queries[i].query = nullptr;
        }
        this->queries[i].userData = 0;
    }
    // Reset comes after the loop, once the device queries have been moved out of the entries.
    this->queries.Reset();
}

//------------------------------------------------------------------------------
zOcclusionQuery* zD3D9Server::NewOcclusionQuery()
{
    return new zD3D9OcclusionQuery;
}
