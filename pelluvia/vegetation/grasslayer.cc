/*
 * Holds the description of one grass layer and ties it to the library its plants come from. The
 * info is a plain value, filled through its setters and copied whole by GrassLayer::Setup, which
 * then asks the grass renderer for the library. The layer keeps a counted reference to that
 * library.
 */
#include "vegetation/grasslayer.h"

#include "kernel/zassert.h"
#include "vegetation/grasslibrary.h"
#include "vegetation/grassrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(Vegetation::GrassLayer, "Vegetation::GrassLayer", Foundation::RefCounted);

namespace Vegetation
{
//------------------------------------------------------------------------------
GrassLayerInfo::GrassLayerInfo() :
    channel(0)
{
}

void GrassLayerInfo::SetChannel(int c)
{
    this->channel = c;
}

int GrassLayerInfo::GetChannel() const
{
    return this->channel;
}

void GrassLayerInfo::SetName(const zString& n)
{
    z_assert(n.IsValid());
    this->name = n;
}

const zString& GrassLayerInfo::GetName() const
{
    return this->name;
}

void GrassLayerInfo::SetLibraryName(const zString& n)
{
    this->libraryName = n;
}

const zString& GrassLayerInfo::GetLibraryName() const
{
    return this->libraryName;
}

void GrassLayerInfo::SetGroundResource(const zString& n)
{
    this->groundResource = n;
}

const zString& GrassLayerInfo::GetGroundResource() const
{
    return this->groundResource;
}

void GrassLayerInfo::SetGroundTransform(const matrix44& m)
{
    // The matrix is copied, so a ground that moves later does not change the stored transform.
    this->groundTransform = m;
}

const matrix44& GrassLayerInfo::GetGroundTransform() const
{
    return this->groundTransform;
}

//------------------------------------------------------------------------------
GrassLayer::GrassLayer()
{
}

GrassLayer::~GrassLayer()
{
}

//------------------------------------------------------------------------------
void GrassLayer::Setup(const GrassLayerInfo& layerInfo)
{
    // The library pointer doubles as the mark of a finished Setup, so a second call stops here
    // before it overwrites the info.
    z_assert(!this->library.isvalid());
    this->info = layerInfo;
    this->library = GrassRenderer::Instance()->FindOrCreateLibrary(layerInfo);
}

const GrassLayerInfo& GrassLayer::GetInfo() const
{
    return this->info;
}

GrassLibrary* GrassLayer::GetLibrary() const
{
    return this->library.get_unsafe();
}
}
