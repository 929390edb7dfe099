/*
 * Manages the skins of one carrier character and the entities fixed to its joints. AddAttachment
 * takes or creates an entity, hides it and appends it to a list; UpdateAttachments then places
 * each entry by its joint's matrix and makes it visible the first time. Removing, showing, hiding
 * and looking up entries share one filter, Matches. The Apply methods hand animation requests to
 * the entries that are characters. The carrier has to be set first, because skins, joint lookups
 * and placement all read it.
 */
#include "util/gfxcharenhancementutil.h"

#include "character/zcharacter3set.h"
#include "graphics/charentity.h"
#include "graphics/entity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Util::GfxCharEnhancementUtil, "Util::GfxCharEnhancementUtil", Foundation::RefCounted);

namespace Util
{
GfxCharEnhancementUtil::GfxCharEnhancementUtil()
{
}

GfxCharEnhancementUtil::~GfxCharEnhancementUtil()
{
}

//------------------------------------------------------------------------------
void GfxCharEnhancementUtil::SetCharEntity(Graphics::CharEntity* entity)
{
    // Attachments store joint indices looked up in the carrier of that moment, and those numbers
    // only have meaning for its skeleton.
    this->charEntity = entity;
}

Graphics::CharEntity* GfxCharEnhancementUtil::GetCharEntity() const
{
    return this->charEntity.get_unsafe();
}

//------------------------------------------------------------------------------
bool GfxCharEnhancementUtil::HasSkin(const zString& skinName) const
{
    z_assert(skinName.IsValid());
    // A character without a character 3 set simply has no skins, so the answer is false and no
    // error is raised.
    if (!this->charEntity->HasCharacter3Set())
    {
        return false;
    }
    const zCharacter3Set* character3Set = this->charEntity->GetCharacter3Set();
    z_assert(0 != character3Set);
    return InvalidIndex != character3Set->FindSkinIndex(skinName);
}

bool GfxCharEnhancementUtil::AddSkin(const zString& skinName)
{
    return this->SetSkinVisible(skinName, true);
}

bool GfxCharEnhancementUtil::RemoveSkin(const zString& skinName)
{
    return this->SetSkinVisible(skinName, false);
}

bool GfxCharEnhancementUtil::SetSkinVisible(const zString& skinName, bool visible)
{
    z_assert(skinName.IsValid());
    // This case returns false without a log line, unlike a skin name that is missing from an
    // existing set.
    if (!this->charEntity->HasCharacter3Set())
    {
        return false;
    }
    zCharacter3Set* character3Set = this->charEntity->GetCharacter3Set();
    z_assert(character3Set);
    // The name is checked before the set is changed, so an unknown skin leaves the set as it was
    // and the caller gets false.
    if (!this->HasSkin(skinName))
    {
        LogPrintf("*** RESOURCE ERROR: missing skin list '%s' on character '%s'\n", skinName.Get(),
                  this->charEntity->GetResourceName().Get());
        return false;
    }
    character3Set->SetSkinVisible(skinName, visible);
    return true;
}

//------------------------------------------------------------------------------
int GfxCharEnhancementUtil::MatchJointIndex(const zString& jointName) const
{
    // An empty name stands for any joint; Matches reads the -1 that way.
    if (jointName.IsEmpty())
    {
        return -1;
    }
    return this->charEntity->GetJointIndexByName(jointName);
}

bool GfxCharEnhancementUtil::Matches(const Attachment& attachment, int jointIndex, const zString& resName,
                                     const Graphics::Entity* graphicsEntity, int kind) const
{
    const Graphics::Entity* attached = attachment.graphicsEntity.get_unsafe();
    // Four tests joined by "and", each with a value that switches it off: joint -1, an empty
    // resource name, a null entity and AnyKind. With all four switched off, each attachment
    // matches. With joint 5 and the rest switched off, only the entries on joint 5 do.
    return ((-1 == jointIndex) || (attachment.jointIndex == jointIndex)) &&
           (resName.IsEmpty() || (resName == attached->GetResourceName())) &&
           ((0 == graphicsEntity) || (graphicsEntity == attached)) &&
           ((AnyKind == kind) || (attached->GetType() == kind));
}

//------------------------------------------------------------------------------
void GfxCharEnhancementUtil::AddAttachment(const zString& jointName, const zString& resName,
                                           Graphics::Entity* graphicsEntity, const matrix44& offset,
                                           const zString& animMapping, bool attachToLevel, bool isCharacter)
{
    z_assert(jointName.IsValid());
    // Either source of the entity will do: a resource name to create it from, or a finished
    // entity. When both are given the entity is used, and the name serves only the duplicate test
    // below.
    z_assert(resName.IsValid() || (0 != graphicsEntity));
    // Repeating a request is harmless: an entry that already matches stays as it is, and the
    // offset and flags of the new call are dropped. The same resource on another joint is not a
    // duplicate.
    if (this->HasAttachment(jointName, resName, graphicsEntity, AnyKind))
    {
        return;
    }
    const int jointIndex = this->charEntity->GetJointIndexByName(jointName);
    // A carrier without this joint gets no attachment. The test comes before anything is created,
    // so there is nothing to undo.
    if (-1 == jointIndex)
    {
        return;
    }

    Ptr<Graphics::Entity> attached = graphicsEntity;
    if (!attached.isvalid())
    {
        if (isCharacter)
        {
            // The mapping is needed only for a character created here; an entity passed in keeps
            // its own mapping, resource and clock.
            z_assert(animMapping.IsValid());
            Ptr<Graphics::CharEntity> character = Graphics::CharEntity::Create();
            character->SetAnimMapping(animMapping);
            character->SetResourceName(resName);
            // both animate on one clock; a later change of the carrier's clock is not followed
            character->SetTimeSource(this->charEntity->GetTimeSource());
            character->SetTimeFactor(this->charEntity->GetTimeFactor());
            attached = character.get();
        }
        else
        {
            attached = Graphics::Entity::Create();
            attached->SetResourceName(resName);
        }
    }

    // seen first where UpdateAttachments puts it, never where it was made
    attached->SetVisible(false);
    Attachment attachment;
    attachment.jointIndex = jointIndex;
    attachment.graphicsEntity = attached;
    attachment.offset = offset;
    // RemoveAttachments reads this flag to decide whether the level has to release the entity as
    // well.
    attachment.attachedToLevel = attachToLevel;
    attachment.newlyAttached = true;
    // With an entity passed in, this flag is the caller's word that it is a CharEntity;
    // AttachedCharacters asserts it before casting.
    attachment.isCharacter = isCharacter;
    this->attachments.Append(attachment);
    if (attachToLevel)
    {
        // A level is required only for attachments that ask for it; the others go into the list
        // alone.
        Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
        z_assert(graphicsLevel);
        graphicsLevel->AttachEntity(attached);
    }
}

//------------------------------------------------------------------------------
void GfxCharEnhancementUtil::RemoveAttachments(const zString& jointName, const zString& resName,
                                               Graphics::Entity* graphicsEntity, int kind)
{
    const int jointIndex = this->MatchJointIndex(jointName);
    // The index advances only past entries that stay. After an erase the next entry sits at the
    // same index, so advancing there too would skip it.
    for (int i = 0; i < this->attachments.Size();)
    {
        const Attachment& attachment = this->attachments[i];
        if (!this->Matches(attachment, jointIndex, resName, graphicsEntity, kind))
        {
            i++;
            continue;
        }
        // The level releases the entity while the list entry still refers to it; the attachment
        // reference must not be used once the entry is erased.
        if (attachment.attachedToLevel)
        {
            Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
            z_assert(graphicsLevel);
            graphicsLevel->RemoveEntity(attachment.graphicsEntity);
        }
        this->attachments.Erase(i);
    }
}

//------------------------------------------------------------------------------
void GfxCharEnhancementUtil::SetVisible(const zString& jointName, const zString& resName,
                                        Graphics::Entity* graphicsEntity, int kind, bool visible)
{
    const int jointIndex = this->MatchJointIndex(jointName);
    for (int i = 0; i < this->attachments.Size(); i++)
    {
        // All matching entries are switched, not just the first, and no match is not an error.
        if (this->Matches(this->attachments[i], jointIndex, resName, graphicsEntity, kind))
        {
            this->attachments[i].graphicsEntity->SetVisible(visible);
        }
    }
}

void GfxCharEnhancementUtil::ShowAttachments(const zString& jointName, const zString& resName,
                                             Graphics::Entity* graphicsEntity, int kind)
{
    this->SetVisible(jointName, resName, graphicsEntity, kind, true);
}

void GfxCharEnhancementUtil::HideAttachments(const zString& jointName, const zString& resName,
                                             Graphics::Entity* graphicsEntity, int kind)
{
    this->SetVisible(jointName, resName, graphicsEntity, kind, false);
}

bool GfxCharEnhancementUtil::HasAttachment(const zString& jointName, const zString& resName,
                                           Graphics::Entity* graphicsEntity, int kind) const
{
    const int jointIndex = this->MatchJointIndex(jointName);
    for (int i = 0; i < this->attachments.Size(); i++)
    {
        // The first match settles the answer; the filter rules are the same as for removal, so an
        // entry found here is one RemoveAttachments would take with the same arguments.
        if (this->Matches(this->attachments[i], jointIndex, resName, graphicsEntity, kind))
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
zArray<Ptr<Graphics::Entity>> GfxCharEnhancementUtil::GetAttachmentEntities() const
{
    // The result holds Ptrs of its own, so the entities stay alive for the caller even if their
    // attachments are removed meanwhile. An entity attached to two joints appears twice.
    zArray<Ptr<Graphics::Entity>> entities;
    for (int i = 0; i < this->attachments.Size(); i++)
    {
        z_assert(this->attachments[i].graphicsEntity.isvalid());
        entities.Append(this->attachments[i].graphicsEntity);
    }
    return entities;
}

//------------------------------------------------------------------------------
void GfxCharEnhancementUtil::UpdateAttachments()
{
    // Without attachments the skeleton update below is skipped, as nothing here would read its
    // joints.
    if (this->attachments.Size() == 0)
    {
        return;
    }
    // The skeleton is brought up to date once, ahead of the loop, because each joint matrix read
    // below depends on it.
    this->charEntity->UpdateSkeleton(true);
    for (int i = 0; i < this->attachments.Size(); i++)
    {
        Attachment& attachment = this->attachments[i];
        // offset x joint x (half turn about y x carrier's transform): the joint matrix comes
        // in character space, and character models face the other way
        matrix44 world = attachment.offset;
        world *= this->charEntity->GetJointMatrix(attachment.jointIndex);
        attachment.graphicsEntity->SetTransform(world);
        // The entity becomes visible only after its transform is set. This happens once per
        // attachment, so a later HideAttachments is not undone by the next update.
        if (attachment.newlyAttached)
        {
            attachment.graphicsEntity->SetVisible(true);
            attachment.newlyAttached = false;
        }
    }
}

//------------------------------------------------------------------------------
zArray<Graphics::CharEntity*> GfxCharEnhancementUtil::AttachedCharacters() const
{
    zArray<Graphics::CharEntity*> characters;
    for (int i = 0; i < this->attachments.Size(); i++)
    {
        const Attachment& attachment = this->attachments[i];
        if (attachment.isCharacter)
        {
            // The cast is static, so the type is checked first. The pointers returned are plain
            // ones, kept alive by the attachment list, and are meant for use at once.
            z_assert(attachment.graphicsEntity->IsA(Graphics::CharEntity::RTTI));
            characters.Append(static_cast<Graphics::CharEntity*>(attachment.graphicsEntity.get()));
        }
    }
    return characters;
}

void GfxCharEnhancementUtil::ApplySetAnimation(const zString& baseName, const zString& overlayName, double fadeTime,
                                               double baseTimeOffset, double overlayDuration, bool stopOverlay,
                                               float randomValue, const zArray<zString>& baseNames,
                                               const zArray<float>& baseWeights, const zArray<zString>& overlayNames,
                                               const zArray<float>& overlayWeights)
{
    // Only the attached characters receive the request; the carrier itself is not touched here.
    const zArray<Graphics::CharEntity*> characters = this->AttachedCharacters();
    for (int i = 0; i < characters.Size(); i++)
    {
        SetAnimationOf(characters[i], baseName, overlayName, fadeTime, baseTimeOffset, overlayDuration, stopOverlay,
                       randomValue, baseNames, baseWeights, overlayNames, overlayWeights);
    }
}

void GfxCharEnhancementUtil::ApplyFadeAnimation(const zString& name, const zArray<zString>& names,
                                                const zArray<float>& weights, float weight, double fadeIn,
                                                double fadeOut, float randomValue, float loopCount, float speed,
                                                float sampleTime, bool restart, bool stopAll)
{
    // Each attached character gets the same arguments, including the random value, so none of them
    // draws its own.
    const zArray<Graphics::CharEntity*> characters = this->AttachedCharacters();
    for (int i = 0; i < characters.Size(); i++)
    {
        FadeAnimationOf(characters[i], name, names, weights, weight, fadeIn, fadeOut, randomValue, loopCount, speed,
                        sampleTime, restart, stopAll);
    }
}

//------------------------------------------------------------------------------
//  A base animation that already plays is not set again: the walk request
//  that comes every frame must not restart the clip.
//------------------------------------------------------------------------------
void GfxCharEnhancementUtil::SetAnimationOf(Graphics::CharEntity* character, const zString& baseName,
                                            const zString& overlayName, double fadeTime, double baseTimeOffset,
                                            double overlayDuration, bool stopOverlay, float randomValue,
                                            const zArray<zString>& baseNames, const zArray<float>& baseWeights,
                                            const zArray<zString>& overlayNames, const zArray<float>& overlayWeights)
{
    // An empty name leaves the base animation alone.
    if (baseName.IsValid() && (baseName != character->GetBaseAnimation()))
    {
        character->SetBaseAnimation(baseName, fadeTime, baseTimeOffset, true, randomValue);
    }
    // Stopping comes before starting, so one call can end the old overlay and begin a new one. In
    // the reverse order the stop would hit the overlay just set.
    if (stopOverlay)
    {
        character->StopOverlayAnimation();
    }
    // There is no check for an overlay that already plays: each call with a name sets it again.
    if (overlayName.IsValid())
    {
        character->SetOverlayAnimation(overlayName, fadeTime, overlayDuration, true, randomValue);
    }
    // Names and weights are paired by index, so lists of different length, such as 3 names with 2
    // weights, are ignored. The lists are handled after the single names, so when both are given
    // the list call comes last.
    if ((baseNames.Size() > 0) && (baseNames.Size() == baseWeights.Size()))
    {
        character->SetBaseAnimations(baseNames, baseWeights, fadeTime, baseTimeOffset, randomValue);
    }
    if ((overlayNames.Size() > 0) && (overlayNames.Size() == overlayWeights.Size()))
    {
        character->SetOverlayAnimations(overlayNames, overlayWeights, fadeTime, overlayDuration, randomValue);
    }
}

void GfxCharEnhancementUtil::FadeAnimationOf(Graphics::CharEntity* character, const zString& name,
                                             const zArray<zString>& names, const zArray<float>& weights, float weight,
                                             double fadeIn, double fadeOut, float randomValue, float loopCount,
                                             float speed, float sampleTime, bool restart, bool stopAll)
{
    // The first form that fits is used and the rest are ignored: a single name wins over any list.
    if (name.IsValid())
    {
        character->PlayClips(name, weight, fadeIn, fadeOut, randomValue, loopCount, speed, sampleTime, restart,
                             stopAll);
    }
    else if ((names.Size() > 0) && (weights.Size() == 0))
    {
        // Without a weight list, the single weight is passed for the whole list of names.
        character->PlayClips(names, weight, fadeIn, fadeOut, randomValue, loopCount, speed, sampleTime, restart,
                             stopAll);
    }
    else if ((names.Size() > 0) && (names.Size() == weights.Size()))
    {
        // Each name has its own weight here, and the single weight is not used. Lists that differ
        // in length, with at least one weight given, match no branch and nothing is played.
        character->PlayClips(names, weights, fadeIn, fadeOut, randomValue, loopCount, speed, sampleTime, restart,
                             stopAll);
    }
}
}
