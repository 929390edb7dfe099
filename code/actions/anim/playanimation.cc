/*
 * Stops a being's steps and movement and plays one animation on it, as an overlay or as the base
 * animation. Execute does the playing and works out the play time when none is given; Start wraps
 * it with the AnimPlays game state and, for a modal play, the wait of WaitAction. stateSet links
 * them: Start raises it before Execute, and Finish leaves the state and clears it.
 */
#include "actions/anim/playanimation.h"

#include "actions/anim/animationplay.h"
#include "attr/frameworkattributes.h"
#include "graphics/animtable.h"
#include "graphics/charentity.h"
#include "kernel/zassert.h"
#include "message/gfxgetgraphicsentities.h"
#include "message/movestop.h"
#include "msg/behaviour/stopstepsound.h"
#include "properties/character/vekactoranimationproperty.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PlayAnimation, "Actions::PlayAnimation", Actions::WaitAction);
MESSAGE_IMPLEMENT_ID(Actions::PlayAnimation);

namespace Actions
{
//------------------------------------------------------------------------------
PlayAnimation::PlayAnimation() :
    overlay(false),
    modal(false),
    fadeIn(0.2f),
    loopCount(1),
    stateSet(false)
{
}

PlayAnimation::~PlayAnimation()
{
}

//------------------------------------------------------------------------------
void PlayAnimation::ParseArgs(const Util::CmdLineArgs& args)
{
    // The animation name is read without a HasArg test, unlike the optional arguments below, which
    // keep their present values when absent.
    this->animation = args.GetStringArg("animation");
    if (args.HasArg("overlay"))
    {
        this->overlay = args.GetBoolArg("overlay");
    }
    if (args.HasArg("modal"))
    {
        this->modal = args.GetBoolArg("modal");
    }
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("fadein"))
    {
        this->fadeIn = args.GetFloatArg("fadein");
    }
    if (args.HasArg("loopCount"))
    {
        this->loopCount = args.GetIntArg("loopCount");
    }
    // A positive duration is used as it stands: Execute then neither asks for the animation's
    // length nor applies loopCount.
    if (args.HasArg("duration"))
    {
        this->SetWaitTime(args.GetFloatArg("duration"));
    }
    VekAction::ParseArgs(args);
}

void PlayAnimation::LeaveAnimPlays()
{
    if (this->stateSet && this->HasEntity())
    {
        AnimationPlay::LeaveAnimPlays(this->GetEntity());
    }
}

//------------------------------------------------------------------------------
//  The being is held: an answer to one of the messages may remove it.
//------------------------------------------------------------------------------
void PlayAnimation::Execute()
{
    // A name that finds nobody is not an error here: the entity set earlier, if there is one,
    // plays instead.
    if (this->who.IsValid())
    {
        Game::Entity* named = FindLiveEntityByName(this->who);
        if (named)
        {
            this->SetEntity(named);
        }
    }
    if (!this->HasEntity())
    {
        AssertFailed("this->GetEntity() != 0", __FILE__, __LINE__);
    }
    Ptr<Game::Entity> being = this->GetEntity();
    // Only Start raises the flag, so an Execute called on its own leaves the game state untouched.
    if (this->stateSet)
    {
        AnimationPlay::EnterAnimPlays(being);
    }
    being->HandleMessage(Ptr<Message::StopStepSound>(Message::StopStepSound::Create()));
    being->HandleMessage(Ptr<Message::MoveStop>(Message::MoveStop::Create()));

    // a being without the animation states plays the name as it is
    if (being->FindProperty(Properties::VekActorAnimationProperty::RTTI))
    {
        // The pick replaces the stored name, so the length lookup below and the message both use
        // the same alternative.
        this->animation = Properties::VekActorAnimationProperty::PickAlternative(this->animation);
    }

    // The play time is the length of one run times loopCount: an entry of 1.5 seconds with a
    // loopCount of 3 gives 4.5. A negative time is first set to zero, and it stays zero when the
    // first graphics entity is not a CharEntity or there is none.
    if (this->waitTime <= 0.0)
    {
        this->SetWaitTime(0.0);
        Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
        being->HandleMessage(ask);
        if (ask->GetEntities().Size() > 0 && ask->GetEntities()[0]->IsA(Graphics::CharEntity::RTTI))
        {
            Graphics::CharEntity* character = static_cast<Graphics::CharEntity*>(ask->GetEntities()[0].get());
            const Graphics::AnimTable::Entry entry = Graphics::AnimTable::Instance()->GetRandomAnimInfo(
                character, character->GetAnimMapping(), this->animation, AnimationPlay::RandomPick());
            // Without a matching entry no animation message is sent, though the being has already
            // been stopped.
            if (entry.name.IsEmpty())
            {
                return;
            }
            this->SetWaitTime(entry.duration * this->loopCount);
        }
    }

    AnimationPlay::Send(being, this->animation, this->overlay, this->waitTime, this->fadeIn);
}

//------------------------------------------------------------------------------
bool PlayAnimation::Start()
{
    // Keeps the action alive through the messages sent by Execute, as its members are still used
    // afterwards.
    Ptr<PlayAnimation> self = this;
    // Must precede Execute, which enters AnimPlays only when the flag is up.
    this->stateSet = true;
    this->Execute();
    bool runs = false;
    if (this->modal)
    {
        runs = WaitAction::Start();
    }
    // No wait is running, either because the play is not modal or because WaitAction declined to
    // start, so AnimPlays is left at once instead of in Finish.
    if (!runs)
    {
        this->LeaveAnimPlays();
    }
    return runs;
}

void PlayAnimation::Finish()
{
    // Has to come before the flag is cleared, because LeaveAnimPlays does nothing once stateSet is
    // false.
    this->LeaveAnimPlays();
    this->stateSet = false;
    WaitAction::Finish();
}

//------------------------------------------------------------------------------
void PlayAnimation::Write(Story::ActionReader& reader)
{
    WaitAction::Write(reader);
    reader.WriteString(this->who);
    reader.WriteString(this->animation);
    reader.WriteBool(this->overlay);
    reader.WriteBool(this->modal);
    reader.WriteInt(this->loopCount);
    reader.WriteFloat(this->fadeIn);
}

void PlayAnimation::Read(Story::ActionReader& reader)
{
    // Mirrors Write token for token; note that loopCount comes before fadeIn.
    WaitAction::Read(reader);
    this->who = reader.ReadString();
    this->animation = reader.ReadString();
    this->overlay = reader.ReadBool();
    this->modal = reader.ReadBool();
    this->loopCount = reader.ReadInt();
    this->fadeIn = reader.ReadFloat();
}
}
