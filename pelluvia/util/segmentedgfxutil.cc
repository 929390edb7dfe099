/*
 * Loads a model's node tree to find out how it is divided, then creates entities that refer to the
 * parts by resource path, not by node pointer. Segment names are gathered first and turned into
 * entities afterwards. If that yields nothing, one entity stands for the whole resource, so the
 * returned array is never empty. The tree is given back only at the end, when no node is needed
 * any more.
 */
#include "util/segmentedgfxutil.h"

#include "graphics/entity.h"
#include "graphics/level.h"
#include "graphics/resource.h"
#include "graphics/resourcemanager.h"
#include "graphics/serverlink.h"
#include "kernel/zkernelserver.h"
#include "scene/zscenenode.h"

namespace Util
{
zArray<Ptr<Graphics::Entity>> SegmentedGfxUtil::CreateGraphics(const zString& resourceName, const matrix44& transform,
                                                               bool attachToLevel)
{
    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    z_assert(graphicsLevel);
    Graphics::ResourceManager* resourceManager = Graphics::ResourceManager::Instance();
    Ptr<Graphics::Resource> resource = resourceManager->LoadManagedResource(resourceName);
    zSceneNode* node = resource->GetNode();

    zString baseName = resourceName;
    // Keeps the joined paths free of double slashes: "ground/" with a segment "a" becomes
    // "ground/model/a".
    baseName.TrimRight("/");
    zArray<Ptr<Graphics::Entity>> graphicsEntities;
    zRoot* modelNode = node->Find("model");
    if (0 != modelNode)
    {
        const zClass* tformNodeClass = zKernelServer::Instance()->FindClass("ztransformnode");
        z_assert(tformNodeClass);
        zArray<zSceneNode*> segments;
        for (zRoot* child = modelNode->GetHead(); 0 != child; child = child->GetSucc())
        {
            // The class test comes first so that the cast is made only on a transform node. Only
            // direct children are examined, not deeper levels.
            if (child->IsA(tformNodeClass) && static_cast<zSceneNode*>(child)->HasHints(SegmentHint))
            {
                segments.Append(static_cast<zSceneNode*>(child));
            }
        }
        if (segments.Size() > 0)
        {
            const zRoot* shadowNode = node->Find("shadow");
            for (int i = 0; i < segments.Size(); i++)
            {
                const zString segmentName = segments[i]->GetName();
                Ptr<Graphics::Entity> graphicsEntity = Graphics::Entity::Create();
                graphicsEntity->SetResourceName(baseName + "/model/" + segmentName);
                graphicsEntity->SetTransform(transform);
                // a segment without a shadow node of its own casts no shadow
                if (0 != shadowNode && 0 != shadowNode->Find(segmentName.Get()))
                {
                    graphicsEntity->SetShadowResourceName(baseName + "/shadow/" + segmentName);
                }
                if (attachToLevel)
                {
                    graphicsLevel->AttachEntity(graphicsEntity);
                }
                graphicsEntities.Append(graphicsEntity);
            }
        }
    }
    // Reached both when there is no "model" child and when none of its children is a segment. The
    // name is used as passed in, untrimmed.
    if (graphicsEntities.Size() == 0)
    {
        Ptr<Graphics::Entity> graphicsEntity = Graphics::Entity::Create();
        graphicsEntity->SetResourceName(resourceName);
        graphicsEntity->SetTransform(transform);
        if (attachToLevel)
        {
            graphicsLevel->AttachEntity(graphicsEntity);
        }
        graphicsEntities.Append(graphicsEntity);
    }
    // the entities load their own resources when activated; the managed tree stays cached
    resourceManager->UnloadResource(resource);
    return graphicsEntities;
}
}
