/*
 * Shows one character and routes the entity's graphics messages to it and to charUtil, the helper
 * for its attachments and skins. Activation has a fixed order: the base's OnActivate leads to
 * SetupGraphicsEntity, which puts the character into graphicsEntities, and only then can charUtil
 * be bound to it. OnStart sets lastEventTime and OnRender moves it on, sending the animation
 * events between the two times in hotspotMessage. Both charUtil and hotspotMessage exist from
 * OnActivate to OnDeactivate, and the handlers that use them need that span.
 */
#include "properties/actorgraphicsproperty.h"

#include "attr/frameworkattributes.h"
#include "character/zcharacter2.h"
#include "character/zcharjoint.h"
#include "game/entity.h"
#include "game/timesource.h"
#include "graphics/animtable.h"
#include "graphics/charentity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/zmath.h"
#include "message/gfxaddattachment.h"
#include "message/gfxaddskin.h"
#include "message/gfxanimationhotspottriggered.h"
#include "message/gfxfadeanimation.h"
#include "message/gfxgetactiveanimation.h"
#include "message/gfxgetanimationinfo.h"
#include "message/gfxgetattachmententities.h"
#include "message/gfxgethotspottime.h"
#include "message/gfxgetjointmatrix.h"
#include "message/gfxhasattachment.h"
#include "message/gfxhideattachment.h"
#include "message/gfxremattachment.h"
#include "message/gfxremskin.h"
#include "message/gfxsetanimation.h"
#include "message/gfxshowattachment.h"
#include "message/gfxupdateattachments.h"
#include "message/updatetransform.h"
#include "properties/entitylogname.h"
#include "util/gfxcharenhancementutil.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ActorGraphicsProperty, "Properties::ActorGraphicsProperty",
                           Properties::GraphicsProperty);

namespace Properties
{
namespace
{
// hotspot values count frames of 1/25 s
const double SecondsPerHotspotFrame = 0.04;
}

//------------------------------------------------------------------------------
ActorGraphicsProperty::ActorGraphicsProperty() :
    lastEventTime(0.0)
{
}

//------------------------------------------------------------------------------
ActorGraphicsProperty::~ActorGraphicsProperty() = default;

//------------------------------------------------------------------------------
void ActorGraphicsProperty::SetupAcceptedMessages()
{
    // Each id registered here has its own branch in HandleMessage; a new message needs both the
    // registration and the branch. The base adds its own ids at the end, and those reach it
    // through the final else.
    this->RegisterMessage(Message::GfxAddAttachment::Id);
    this->RegisterMessage(Message::GfxRemAttachment::Id);
    this->RegisterMessage(Message::GfxGetAttachmentEntities::Id);
    this->RegisterMessage(Message::GfxUpdateAttachments::Id);
    this->RegisterMessage(Message::GfxSetAnimation::Id);
    this->RegisterMessage(Message::GfxAddSkin::Id);
    this->RegisterMessage(Message::GfxRemSkin::Id);
    this->RegisterMessage(Message::UpdateTransform::Id);
    this->RegisterMessage(Message::GfxGetJointMatrix::Id);
    this->RegisterMessage(Message::GfxGetActiveAnimation::Id);
    this->RegisterMessage(Message::GfxGetAnimationInfo::Id);
    this->RegisterMessage(Message::GfxFadeAnimation::Id);
    this->RegisterMessage(Message::GfxHasAttachment::Id);
    this->RegisterMessage(Message::GfxHideAttachment::Id);
    this->RegisterMessage(Message::GfxShowAttachment::Id);
    this->RegisterMessage(Message::GfxGetHotspotTime::Id);
    GraphicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::SetupDefaultAttributes()
{
    GraphicsProperty::SetupDefaultAttributes();
    // Adding the attribute is not enough by itself: SetupGraphicsEntity stops the program while
    // "AnimSet" is empty, so a value has to be set before activation.
    this->GetEntity()->AddAttr(Attr::AnimSet);
    this->GetEntity()->AddAttr(Attr::CharacterSet);
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::SetupCallbacks()
{
    // OnRender depends on this registration; without it attachments would not follow their joints
    // and no animation events would go out. This replaces the base's version and does not call it.
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::Render);
}

//------------------------------------------------------------------------------
Graphics::CharEntity* ActorGraphicsProperty::GetCharEntity() const
{
    // The character is expected at index 0, where SetupGraphicsEntity appends it, and the type
    // check makes the downcast valid. The pointer returned is borrowed: graphicsEntities holds the
    // reference, so callers should not keep it beyond deactivation.
    z_assert(this->graphicsEntities.Size() > 0);
    z_assert(this->graphicsEntities[0]->IsA(Graphics::CharEntity::RTTI));
    return static_cast<Graphics::CharEntity*>(this->graphicsEntities[0].get());
}

//------------------------------------------------------------------------------
//  A character resource that gives no character still becomes the entity's
//  graphics (its animation and joint requests then do nothing); the line says
//  which entity it is, since the resource's own messages do not.
//------------------------------------------------------------------------------
void ActorGraphicsProperty::SetupGraphicsEntity()
{
    Game::Entity* entity = this->GetEntity();
    // The transform is read below to place the character before it enters the level, so the
    // attribute must already exist.
    z_assert(entity->HasAttr(Attr::Transform));
    Ptr<Graphics::CharEntity> character = Graphics::CharEntity::Create();
    character->SetResourceName(entity->GetString(Attr::Graphics));
    character->SetSkinListName(entity->GetString(Attr::CharacterSet));
    character->SetTransform(entity->GetMatrix44(Attr::Transform));
    const zString& animSet = entity->GetString(Attr::AnimSet);
    // Tested before the mapping is handed over and before anything is attached, so the stop names
    // the entity and leaves no half-configured character in the level.
    if (animSet.IsEmpty())
    {
        FatalError("ActorGraphicsProperty::SetupGraphicsEntity(): entity '%s' has empty AnimSet attribute!",
                   EntityLogName(entity).Get());
    }
    character->SetAnimMapping(animSet);
    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    z_assert(graphicsLevel);
    // Resource, skin list, transform and mapping are all set by now, so the level receives a fully
    // described entity. Whether the resource gave a character is asked only after this call.
    graphicsLevel->AttachEntity(character);
    // Makes the character reachable through GetCharEntity and keeps it referenced after the local
    // Ptr goes out of scope.
    this->graphicsEntities.Append(character.get());
    if (0 == character->GetCharacter())
    {
        LogPrintf("Properties::ActorGraphicsProperty: entity '%s': the resource '%s' gives no character; it "
                  "shows without animations\n",
                  EntityLogName(entity).Get(), entity->GetString(Attr::Graphics).Get());
    }
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::OnActivate()
{
    // Has to come first: it creates the character, and GetCharEntity asserts while
    // graphicsEntities is empty.
    GraphicsProperty::OnActivate();
    Graphics::CharEntity* character = this->GetCharEntity();
    z_assert(0 != character);
    this->charUtil = Util::GfxCharEnhancementUtil::Create();
    this->charUtil->SetCharEntity(character);
    // One message object serves the whole activation; OnRender empties and refills it each frame
    // instead of creating a new one.
    this->hotspotMessage = Message::GfxAnimationHotspotTriggered::Create();
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::OnDeactivate()
{
    // Empty names, a null entity and AnyKind together set no restriction, so every attachment
    // goes. This must precede the base's call, while the character they hang on is still in place,
    // and also the release of charUtil in the next step.
    this->charUtil->RemoveAttachments(zString(), zString(), 0, Util::GfxCharEnhancementUtil::AnyKind);
    this->charUtil = 0;
    this->hotspotMessage = 0;
    GraphicsProperty::OnDeactivate();
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::OnStart()
{
    GraphicsProperty::OnStart();
    // Opens the event window at the character's present time. If it stayed at the constructor's
    // 0.0, a character whose clock reads 12.5 would on its first frame be asked for all events
    // from 0 to 12.5.
    this->lastEventTime = this->GetCharEntity()->GetTime();
}

//------------------------------------------------------------------------------
//  A handler of the events may deactivate the entity: the message is kept
//  alive here, and the property's state is touched afterwards only while it
//  is still active.
//------------------------------------------------------------------------------
void ActorGraphicsProperty::OnRender()
{
    Graphics::CharEntity* character = this->GetCharEntity();
    // Only the attachment update is skipped for a hidden character or one outside its detail
    // range; the animation events below are still collected, so game logic that relies on them
    // does not depend on visibility.
    if (character->GetVisible() && character->TestLodVisibility())
    {
        this->charUtil->UpdateAttachments();
    }
    Ptr<Message::GfxAnimationHotspotTriggered> events = this->hotspotMessage;
    // The message is reused, so last frame's events have to be removed or they would be sent
    // again.
    events->Events().Clear();
    const double now = character->GetTime();
    const double from = this->lastEventTime;
    // Moved on before any handler runs, and even when there is no character or no event, so that
    // no stretch of time is asked for twice. Frames at 2.00, 2.04 and 2.08 give the windows 2.00
    // to 2.04 and 2.04 to 2.08.
    this->lastEventTime = now;
    zCharacter2* engineCharacter = character->GetCharacter();
    // A resource without a character has no events to emit, and a frame without events sends no
    // message at all.
    if (0 != engineCharacter && engineCharacter->EmitAnimEvents(from, now, events->Events()) > 0)
    {
        // Holds the entity for the length of the dispatch, since a handler may deactivate it.
        Ptr<Game::Entity> entity = this->GetEntity();
        entity->HandleMessage(events);
    }
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::HandleMessage(Message::Msg* msg)
{
    // Queries are answered by writing into the message itself, so the sender reads the result from
    // the same object after the dispatch. Ids without a branch here go on to the base.
    z_assert(msg);
    if (msg->CheckId(Message::GfxAddAttachment::Id))
    {
        const Message::GfxAddAttachment* add = static_cast<Message::GfxAddAttachment*>(msg);
        // Replacing clears the joint of attachments of every kind and resource, and has to happen
        // before the new one is added, or that one would be removed too.
        if (add->GetReplace())
        {
            this->charUtil->RemoveAttachments(add->GetJointName(), zString(), 0,
                                              Util::GfxCharEnhancementUtil::AnyKind);
        }
        this->charUtil->AddAttachment(add->GetJointName(), add->GetResName(), add->GetGraphicsEntity().get_unsafe(),
                                      add->GetOffset(), add->GetAnimMapping(), add->GetAttachToLevel(),
                                      add->GetIsCharacter());
    }
    else if (msg->CheckId(Message::GfxRemAttachment::Id))
    {
        const Message::GfxRemAttachment* rem = static_cast<Message::GfxRemAttachment*>(msg);
        // Removal can be narrowed to one particular graphics entity. The has, hide and show
        // branches pass 0 there and select by joint, resource and kind alone.
        this->charUtil->RemoveAttachments(rem->GetJointName(), rem->GetResName(),
                                          rem->GetGraphicsEntity().get_unsafe(), rem->GetAttachmentKind());
    }
    else if (msg->CheckId(Message::GfxHasAttachment::Id))
    {
        Message::GfxHasAttachment* has = static_cast<Message::GfxHasAttachment*>(msg);
        has->SetHasAttachment(
            this->charUtil->HasAttachment(has->GetJointName(), has->GetResName(), 0, has->GetAttachmentKind()));
    }
    else if (msg->CheckId(Message::GfxHideAttachment::Id))
    {
        const Message::GfxHideAttachment* hide = static_cast<Message::GfxHideAttachment*>(msg);
        this->charUtil->HideAttachments(hide->GetJointName(), hide->GetResName(), 0, hide->GetAttachmentKind());
    }
    else if (msg->CheckId(Message::GfxShowAttachment::Id))
    {
        const Message::GfxShowAttachment* show = static_cast<Message::GfxShowAttachment*>(msg);
        this->charUtil->ShowAttachments(show->GetJointName(), show->GetResName(), 0, show->GetAttachmentKind());
    }
    else if (msg->CheckId(Message::GfxGetAttachmentEntities::Id))
    {
        static_cast<Message::GfxGetAttachmentEntities*>(msg)->SetEntities(this->charUtil->GetAttachmentEntities());
    }
    else if (msg->CheckId(Message::GfxUpdateAttachments::Id))
    {
        // Brings the attachments to their joints at once, for a sender that cannot wait for the
        // next OnRender; unlike there, visibility is not tested.
        this->charUtil->UpdateAttachments();
    }
    else if (msg->CheckId(Message::GfxSetAnimation::Id))
    {
        this->HandleSetAnimation(msg);
    }
    else if (msg->CheckId(Message::GfxFadeAnimation::Id))
    {
        this->HandleFadeAnimation(msg);
    }
    else if (msg->CheckId(Message::GfxAddSkin::Id))
    {
        this->HandleSkin(static_cast<Message::GfxAddSkin*>(msg)->GetSkin(), true);
    }
    else if (msg->CheckId(Message::GfxRemSkin::Id))
    {
        this->HandleSkin(static_cast<Message::GfxRemSkin*>(msg)->GetSkin(), false);
    }
    else if (msg->CheckId(Message::UpdateTransform::Id))
    {
        // Moves the character only. Its attachments are brought along by the next OnRender that
        // finds it visible, or by a GfxUpdateAttachments sent after this message. The base does
        // not see the message.
        this->GetCharEntity()->SetTransform(static_cast<Message::UpdateTransform*>(msg)->GetMatrix());
    }
    else if (msg->CheckId(Message::GfxGetJointMatrix::Id))
    {
        this->HandleJointMatrix(msg);
    }
    else if (msg->CheckId(Message::GfxGetActiveAnimation::Id))
    {
        Message::GfxGetActiveAnimation* ask = static_cast<Message::GfxGetActiveAnimation*>(msg);
        Graphics::CharEntity* character = this->GetCharEntity();
        ask->SetAnimation(ask->GetBase() ? character->GetBaseAnimation() : character->GetOverlayAnimation());
    }
    else if (msg->CheckId(Message::GfxGetAnimationInfo::Id))
    {
        this->HandleAnimationInfo(msg);
    }
    else if (msg->CheckId(Message::GfxGetHotspotTime::Id))
    {
        this->HandleHotspotTime(msg);
    }
    else
    {
        GraphicsProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::HandleSetAnimation(Message::Msg* msg)
{
    const Message::GfxSetAnimation* set = static_cast<Message::GfxSetAnimation*>(msg);
    // The same request goes to the character and then through charUtil, so the two argument lists
    // have to stay alike. The random value comes from the message and is not drawn here, which
    // gives both calls the same number to choose by.
    Util::GfxCharEnhancementUtil::SetAnimationOf(
        this->GetCharEntity(), set->GetBaseAnimation(), set->GetOverlayAnimation(), set->GetFadeTime(),
        set->GetBaseAnimTimeOffset(), set->GetOverlayAnimDuration(), set->GetStopOverlayAnimation(),
        set->GetAnimRandomValue(), set->GetBaseAnimations(), set->GetBaseWeights(), set->GetOverlayAnimations(),
        set->GetOverlayWeights());
    this->charUtil->ApplySetAnimation(set->GetBaseAnimation(), set->GetOverlayAnimation(), set->GetFadeTime(),
                                      set->GetBaseAnimTimeOffset(), set->GetOverlayAnimDuration(),
                                      set->GetStopOverlayAnimation(), set->GetAnimRandomValue(),
                                      set->GetBaseAnimations(), set->GetBaseWeights(), set->GetOverlayAnimations(),
                                      set->GetOverlayWeights());
}

//------------------------------------------------------------------------------
//  The message's fade-in, fade-out and start offset are the clip's fade
//  times and sample time; each clip plays once at its own speed.
//------------------------------------------------------------------------------
void ActorGraphicsProperty::HandleFadeAnimation(Message::Msg* msg)
{
    const Message::GfxFadeAnimation* fade = static_cast<Message::GfxFadeAnimation*>(msg);
    // A single clip travels by name. Otherwise the name is left empty and the animation and weight
    // lists describe what to fade; the lists are passed in both cases.
    const zString name = fade->GetSingleClip() ? fade->GetAnimation() : zString();
    const float loopCount = 1.0f;
    const float speed = 1.0f;
    const float sampleTime = float(fade->GetStartOffset());
    // As with GfxSetAnimation, the character comes first and charUtil gets identical values, so a
    // change to one call belongs in the other as well.
    Util::GfxCharEnhancementUtil::FadeAnimationOf(this->GetCharEntity(), name, fade->GetAnimations(),
                                                  fade->GetWeights(), fade->GetWeight(), fade->GetFadeIn(),
                                                  fade->GetFadeOut(), 0.0f, loopCount, speed, sampleTime, false, false);
    this->charUtil->ApplyFadeAnimation(name, fade->GetAnimations(), fade->GetWeights(), fade->GetWeight(),
                                       fade->GetFadeIn(), fade->GetFadeOut(), 0.0f, loopCount, speed, sampleTime,
                                       false, false);
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::HandleSkin(const zString& skin, bool show)
{
    // An empty name counts as nothing to do and returns without a log line.
    if (skin.IsEmpty())
    {
        return;
    }
    const bool done = show ? this->charUtil->AddSkin(skin) : this->charUtil->RemoveSkin(skin);
    // A skin that charUtil refuses is logged and otherwise ignored: the program goes on, and the
    // sender gets no result back in the message.
    if (!done)
    {
        const Game::Entity* entity = this->GetEntity();
        LogPrintf(show ? "ActorGraphicsProperty::AddSkin: invalid skin '%s' on entity '%s'\n(character set is %s)"
                       : "ActorGraphicsProperty::RemSkin: invalid skin '%s' on entity '%s'\n(character set is %s)",
                  skin.Get(), EntityLogName(entity).Get(), entity->GetString(Attr::Graphics).Get());
    }
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::HandleJointMatrix(Message::Msg* msg)
{
    Message::GfxGetJointMatrix* ask = static_cast<Message::GfxGetJointMatrix*>(msg);
    Graphics::CharEntity* character = this->GetCharEntity();
    const int index = character->GetJointIndexByName(ask->GetJointName());
    // An unknown joint leaves the message as the sender made it, with neither matrix nor found
    // flag written. Senders have to check the flag before using the matrix.
    if (-1 == index)
    {
        return;
    }
    if (ask->GetLocal())
    {
        // This branch reads the matrix straight from the joint, so the skeleton is brought up to
        // date first; otherwise the answer could be that of an earlier pose.
        character->UpdateSkeleton(false);
        ask->SetMatrix(character->GetJoint(index)->worldScaledMatrix);
    }
    else
    {
        ask->SetMatrix(character->GetJointMatrix(index));
    }
    // Reached only with a valid joint index, after either branch has written the matrix.
    ask->SetFound(true);
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::HandleAnimationInfo(Message::Msg* msg)
{
    Message::GfxGetAnimationInfo* ask = static_cast<Message::GfxGetAnimationInfo*>(msg);
    // Asking without an animation name is a fault of the sender and stops here, rather than giving
    // an empty answer.
    z_assert(0 != ask->GetAnimName().Length());
    Graphics::CharEntity* character = this->GetCharEntity();
    // The fixed 0.0f takes the place of a random value, so the query itself brings no chance into
    // which entry is picked.
    const Graphics::AnimTable::Entry entry = Graphics::AnimTable::Instance()->GetRandomAnimInfo(
        character, character->GetAnimMapping(), ask->GetAnimName(), 0.0f);
    // The message's neutral names get their meaning here: the first time is the clip's duration,
    // the second its fade-in time.
    ask->SetTime0(entry.duration);
    ask->SetTime1(entry.fadeInTime);
}

//------------------------------------------------------------------------------
void ActorGraphicsProperty::HandleHotspotTime(Message::Msg* msg)
{
    Message::GfxGetHotspotTime* ask = static_cast<Message::GfxGetHotspotTime*>(msg);
    z_assert(0 != ask->GetAnimName().Length());
    Graphics::CharEntity* character = this->GetCharEntity();
    const Graphics::AnimTable::Entry entry = Graphics::AnimTable::Instance()->GetRandomAnimInfo(
        character, character->GetAnimMapping(), ask->GetAnimName(), 0.0f);
    // Stays 0 when the animation has no hotspot of that name, so the sender cannot tell a missing
    // hotspot from one at frame 0.
    float value = 0.0f;
    // Checked first so that the lookup by name runs only for a key that is present.
    if (entry.hotspots.Contains(ask->GetHotspotName()))
    {
        value = entry.hotspots[ask->GetHotspotName()];
    }
    const Game::TimeSource* timeSource = character->GetTimeSource();
    // A character without a time source counts as running at factor 1.
    const double sourceFactor = (0 != timeSource) ? double(timeSource->GetTimeFactor()) : 1.0;
    // Converts frames to seconds: with both factors at 1, a hotspot value of 25 gives 25 * 0.04 =
    // 1 second. The product is formed in double, although the hotspot value is a float.
    ask->SetTime(double(value) * double(character->GetTimeFactor()) * sourceFactor * SecondsPerHotspotFrame);
}
}
