/*
 * Turns the marker nodes of an object's scene resource into world transforms, kept per state name,
 * and answers questions about them. Activation and each attribute update run SetupMarkerData,
 * which loads the scene, lets ReadMarkers walk the model's children and AddMarker file each one,
 * then unloads the scene. HandleMessage answers from the stored copies alone, so a question never
 * loads anything.
 */
#include "properties/anim/animsetproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/resource.h"
#include "graphics/resourcemanager.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "message/attributesupdated.h"
#include "msg/anim/getanimsetdata.h"
#include "scene/zscenenode.h"
#include "scene/ztransformnode.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::AnimSetProperty, "Properties::AnimSetProperty", Game::Property);

namespace
{
const char* const StartPrefix = "start_";
const char* const StopPrefix = "stop_";

// The length test comes first, so ExtractRange is never asked for more characters than s has.
bool BeginsWith(const zString& s, const char* prefix)
{
    const zString p(prefix);
    return (s.Length() >= p.Length()) && (s.ExtractRange(0, p.Length()) == p);
}
}

namespace Properties
{
//------------------------------------------------------------------------------
AnimSetProperty::AnimSetProperty()
{
}

AnimSetProperty::~AnimSetProperty()
{
}

//------------------------------------------------------------------------------
void AnimSetProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::GetAnimSetData::Id);
    this->RegisterMessage(Message::AttributesUpdated::Id);
    Game::Property::SetupAcceptedMessages();
}

void AnimSetProperty::OnActivate()
{
    this->SetupMarkerData();
    Game::Property::OnActivate();
}

void AnimSetProperty::OnDeactivate()
{
    this->markers.Clear();
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
void AnimSetProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg != 0);
    if (msg->CheckId(Message::GetAnimSetData::Id))
    {
        Message::GetAnimSetData* ask = static_cast<Message::GetAnimSetData*>(msg);
        Game::Entity* entity = this->GetEntity();
        // A missing script id and an empty one count alike; HasAttr comes first, so GetString is
        // not asked for an absent attribute.
        const bool hasScript = entity->HasAttr(Attr::AnimScriptID) && !entity->GetString(Attr::AnimScriptID).IsEmpty();
        if (!hasScript || !this->markers.Contains(ask->GetState()))
        {
            ask->SetNotFound(true);
            return;
        }
        // Indexing relies on the Contains test above having found the state.
        const MarkerEntry& entry = this->markers[ask->GetState()];
        ask->SetStartTransform(entry.startTransform);
        ask->SetStopTransform(entry.stopTransform);
        ask->SetSingleMarker(entry.singleMarker);
        ask->SetScriptId(entity->GetString(Attr::AnimScriptID));
        return;
    }
    if (msg->CheckId(Message::AttributesUpdated::Id))
    {
        // The stored transforms have the object's own transform multiplied in, so a moved object
        // needs them computed again.
        this->SetupMarkerData();
        return;
    }
    Game::Property::HandleMessage(msg);
}

//------------------------------------------------------------------------------
//  The markers are what the level's designers placed: an object whose data
//  gives none is reported with its name and answers every question
//  notFound, rather than stopping the game.
//------------------------------------------------------------------------------
bool AnimSetProperty::SetupMarkerData()
{
    // Clearing before the checks means that every early return leaves no markers from the former
    // data.
    this->markers.Clear();
    Game::Entity* entity = this->GetEntity();
    const zString name = entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name) : zString("?");
    if (!entity->HasAttr(Attr::Graphics) || !entity->HasAttr(Attr::Transform))
    {
        LogPrintf("AnimSetProperty: '%s' has no 'Graphics' or no 'Transform': no markers\n", name.Get());
        return false;
    }
    const zString resourceName = entity->GetString(Attr::Graphics);
    // The name needs a '/' after at least one character: "a/b" gives index 1 and passes, "/b"
    // gives 0 and "b" a negative index, and both are refused.
    if ((resourceName.FindCharIndex('/', 0) <= 0) || !Graphics::ResourceManager::HasInstance())
    {
        LogPrintf("AnimSetProperty::SetupMarkerData: Error loading resource /%s of '%s'\n", resourceName.Get(),
                  name.Get());
        return false;
    }
    const matrix44 world = entity->GetMatrix44(Attr::Transform);
    Graphics::ResourceManager* resources = Graphics::ResourceManager::Instance();
    // The scene is loaded for this reading only. From here on each branch must reach
    // UnloadResource below, which is why the failures no longer return early.
    Ptr<Graphics::Resource> scene = resources->LoadUnmanagedResource(resourceName);
    z_assert(scene.isvalid());
    zSceneNode* root = scene->GetRootNode();
    zSceneNode* node = scene->GetNode();
    const bool placeholder =
        root->HasAttr(Graphics::Resource::PlaceholderAttr) && root->GetBoolAttr(Graphics::Resource::PlaceholderAttr);
    // A placeholder stands in for a resource that did not load, so its nodes are not searched.
    zRoot* modelNode = (placeholder || 0 == node) ? 0 : node->Find("model");
    if (placeholder)
    {
        LogPrintf("AnimSetProperty::SetupMarkerData: Error loading resource /%s of '%s'\n", resourceName.Get(),
                  name.Get());
    }
    else if (0 == modelNode)
    {
        LogPrintf("AnimSetProperty: the resource /%s of '%s' has no node 'model': no markers\n", resourceName.Get(),
                  name.Get());
    }
    else
    {
        this->ReadMarkers(modelNode, world);
    }
    resources->UnloadResource(scene);
    // The scene is already unloaded here: modelNode may be compared with null but no longer
    // followed.
    return (0 != modelNode) && !placeholder;
}

//------------------------------------------------------------------------------
void AnimSetProperty::ReadMarkers(zRoot* modelNode, const matrix44& world)
{
    this->markers.Clear();
    for (zRoot* child = modelNode->GetHead(); 0 != child; child = child->GetSucc())
    {
        // Other node types are skipped, which also makes the cast to zTransformNode below valid.
        if (!child->IsA("ztransformnode"))
        {
            continue;
        }
        // Local times world, in this order: the marker is placed within the object, then moved
        // along with it.
        matrix44 m = static_cast<zTransformNode*>(child)->GetTransform() * world;
        // half a turn about the marker's own up axis: it faces the object
        for (int row = 0; row < 3; row += 2)
        {
            // Rows 0 and 2, the side and forward axes, change sign; row 1 (up) and row 3
            // (position) stay. Negating both keeps this a rotation, where negating one would
            // mirror the marker. A forward axis of (0, 0, 1) becomes (0, 0, -1).
            for (int col = 0; col < 4; col++)
            {
                m.m[row][col] = -m.m[row][col];
            }
        }
        this->AddMarker(zString(child->GetName()), m);
    }
}

//------------------------------------------------------------------------------
void AnimSetProperty::AddMarker(const zString& nodeName, const matrix44& transform)
{
    const bool isStart = BeginsWith(nodeName, StartPrefix);
    if (!isStart && !BeginsWith(nodeName, StopPrefix))
    {
        return;
    }
    // Only the first '_' separates, so a state may contain more: "start_take_low" has its cut at 5
    // and length 14, and ExtractRange(6, 8) gives "take_low".
    const int cut = nodeName.FindCharIndex('_', 0);
    const zString state = (cut < 0) ? nodeName : nodeName.ExtractRange(cut + 1, nodeName.Length() - cut - 1);
    if (this->markers.Contains(state))
    {
        MarkerEntry& entry = this->markers[state];
        (isStart ? entry.startTransform : entry.stopTransform) = transform;
        entry.singleMarker = !entry.singleMarker;
        return;
    }
    // The first marker of a state, start or stop, makes the entry; singleMarker is true by default
    // and stays so unless the partner turns up.
    MarkerEntry entry;
    (isStart ? entry.startTransform : entry.stopTransform) = transform;
    this->markers.Add(state, entry);
}
}
