#include "vegetation/grassrenderer.h"

#include "graphics/cameraentity.h"
#include "graphics/resource.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "scene/zscenenode.h"

FOUNDATION_IMPLEMENT_CLASS(Vegetation::GrassRenderer, "Vegetation::GrassRenderer", Foundation::RefCounted);

namespace Vegetation
{
GrassRenderer* GrassRenderer::Singleton = 0;

const char* const GrassRenderer::LayerAttributeNames[MaxLayers] = {"GrassLayer0", "GrassLayer1", "GrassLayer2",
                                                                   "GrassLayer3"};

//------------------------------------------------------------------------------
GrassRenderer::GrassRenderer() :
    isOpen(false),
    enabled(true),
    patchArraySize(9),
    plantsPerPatchSide(6),
    plantJitter(0.25f),
    multiLayeredNodeClass(0)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->multiLayeredNodeClass = zKernelServer::Instance()->FindClass("zmultilayerednode");
    z_assert(0 != this->multiLayeredNodeClass);

    // the ground map's offsets depend on the height map being there first
    this->heightMap = GrassHeightMap::Create();
    this->heightMap->Setup();
    this->groundMap = GrassGroundMap::Create();
    this->groundMap->Setup();
}

//------------------------------------------------------------------------------
GrassRenderer::~GrassRenderer()
{
    // patches reach the maps through the singleton while they go, so close first
    if (this->IsOpen())
    {
        this->Close();
    }
    this->groundMap = 0;
    this->heightMap = 0;
    Singleton = 0;
}

//------------------------------------------------------------------------------
GrassRenderer* GrassRenderer::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool GrassRenderer::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void GrassRenderer::SetPatchArraySize(int n)
{
    z_assert(!this->IsOpen());
    z_assert(n > 0);
    this->patchArraySize = n;
}

//------------------------------------------------------------------------------
void GrassRenderer::SetPlantsPerPatchSide(int n)
{
    z_assert(n > 0);
    this->plantsPerPatchSide = n;
}

//------------------------------------------------------------------------------
void GrassRenderer::SetPlantJitter(float f)
{
    this->plantJitter = f;
}

//------------------------------------------------------------------------------
void GrassRenderer::Open()
{
    z_assert(!this->IsOpen());
    z_assert(!this->patchArray.isvalid());
    this->isOpen = true;
    this->patchArray = GrassPatchArray::Create();
    bool grassPatchArrayOpened = this->patchArray->Open();
    z_assert(grassPatchArrayOpened);
}

//------------------------------------------------------------------------------
void GrassRenderer::Close()
{
    z_assert(this->IsOpen());
    // the active patches leave the level before their libraries drop them
    this->patchArray = 0;
    this->layers.Clear();
    this->libraries.Clear();
    this->groundEntities.Clear();
    this->refusedLayers.Clear();
    this->isOpen = false;
}

//------------------------------------------------------------------------------
bool GrassRenderer::ParseLayerArgs(const zString& value, zDictionary<zString, zString>& args)
{
    args.Clear();
    zArray<zString> tokens = value.Tokenize(" \t\n=", '"');
    if (0 != (tokens.Size() & 1))
    {
        return false;
    }
    for (int i = 0; i + 1 < tokens.Size(); i += 2)
    {
        // a key given twice keeps its first value
        if (!args.Contains(tokens[i]))
        {
            args.Add(tokens[i], tokens[i + 1]);
        }
    }
    return true;
}

//------------------------------------------------------------------------------
void GrassRenderer::AddGrassFromEntity(Graphics::Entity* gfxEntity)
{
    z_assert(0 != gfxEntity);
    gfxEntity->ValidateResource();
    zSceneNode* rootNode = gfxEntity->GetResource()->GetNode();
    z_assert(0 != rootNode);

    zRoot* model = rootNode->Find("model");
    if (0 == model)
    {
        return;
    }
    for (zRoot* child = model->GetHead(); child; child = child->GetSucc())
    {
        // exactly the ground class: classes derived from it are no grass grounds
        if (child->GetClass() != this->multiLayeredNodeClass)
        {
            continue;
        }
        zSceneNode* node = static_cast<zSceneNode*>(child);
        for (int i = 0; i < MaxLayers; i++)
        {
            if (node->HasAttr(LayerAttributeNames[i]))
            {
                this->AddLayer(gfxEntity, LayerAttributeNames[i], node->GetStringAttr(LayerAttributeNames[i]));
            }
        }
    }
}

//------------------------------------------------------------------------------
//  The attribute is a level designer's text: one that does not name a channel
//  and a library is logged once per ground resource and layer, and that layer
//  of that ground grows no grass; the ground's other layers and the other
//  grounds are not touched.
//------------------------------------------------------------------------------
void GrassRenderer::AddLayer(Graphics::Entity* gfxEntity, const zString& attrName, const zString& grassLayerAttrValue)
{
    const zString& resName = gfxEntity->GetResourceName();
    zDictionary<zString, zString> args;
    if (!ParseLayerArgs(grassLayerAttrValue, args) || !args.Contains("chn") || !args.Contains("lib"))
    {
        this->RefuseLayer(resName, attrName,
                          zString("GrassRenderer: grass layer ") + attrName + " \"" + grassLayerAttrValue +
                              "\" in '" + resName + "' is not \"chn=<channel> lib=<library>\"");
        return;
    }
    if (args["lib"].IsEmpty())
    {
        this->RefuseLayer(resName, attrName,
                          zString("GrassRenderer: no grass library set on grass layer in '") + resName + "'! (" +
                              attrName + ")");
        return;
    }

    GrassLayerInfo info;
    info.SetChannel(args["chn"].AsInt());
    info.SetName(attrName);
    info.SetLibraryName(args["lib"]);
    info.SetGroundResource(resName);
    info.SetGroundTransform(gfxEntity->GetTransform());

    // the first ground object that names a layer defines it
    if (!this->layers.Contains(attrName))
    {
        Ptr<GrassLayer> layer = GrassLayer::Create();
        layer->Setup(info);
        this->layers.Add(attrName, layer);
    }
    // every ground object is rendered into the maps, by a private entity that never shows
    // in the main view
    if (!this->groundEntities.Contains(resName))
    {
        Ptr<Graphics::Entity> ground = Graphics::Entity::Create();
        ground->SetResourceName(resName);
        ground->SetTransform(info.GetGroundTransform());
        ground->OnActivate();
        this->groundEntities.Add(resName, ground);
    }
}

void GrassRenderer::RefuseLayer(const zString& resName, const zString& attrName, const zString& reason)
{
    // every entity of the ground's resource carries the same attribute: one line is enough
    const zString key = resName + ":" + attrName;
    if (!this->refusedLayers.Contains(key))
    {
        this->refusedLayers.Add(key, true);
        LogPrintf("%s; the layer grows no grass\n", reason.Get());
    }
}

//------------------------------------------------------------------------------
GrassLibrary* GrassRenderer::FindOrCreateLibrary(const GrassLayerInfo& info)
{
    const zString& name = info.GetLibraryName();
    if (!this->libraries.Contains(name))
    {
        Ptr<GrassLibrary> lib = GrassLibrary::Create();
        // added first so that the library's patches find it while it builds them
        this->libraries.Add(name, lib);
        lib->Setup(info);
    }
    return this->libraries[name].get();
}

//------------------------------------------------------------------------------
void GrassRenderer::Update()
{
    z_assert(this->IsOpen());
    if (!this->enabled || 0 == this->layers.Size())
    {
        return;
    }
    Graphics::CameraEntity* camera = Graphics::ServerLink::GetCamera();
    if (camera)
    {
        this->cameraTransform = camera->GetTransform();
    }
    this->patchArray->Update(this->cameraTransform);
}
}
