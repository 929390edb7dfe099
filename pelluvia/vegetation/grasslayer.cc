#include "vegetation/grasslayer.h"

#include "kernel/zassert.h"
#include "vegetation/grasslibrary.h"
#include "vegetation/grassrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(Vegetation::GrassLayer, "Vegetation::GrassLayer", Foundation::RefCounted);

namespace Vegetation
{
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
