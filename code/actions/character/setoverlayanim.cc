/*
 * Plays one animation over another on a being through two messages: the first asks for the clip's
 * length when no duration is set, the second starts the playback. Execute fills in what was left
 * open, the base animation, the duration and the blend time, and keeps the results in the fields,
 * where a later run finds them. The being is held in whoEntity, a field of this class, not as the
 * base's entity. Write saves its name but not whoEntity.
 */
#include "actions/character/setoverlayanim.h"

#include "actions/validationreport.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "message/gfxgetanimationinfo.h"
#include "message/gfxsetanimation.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetOverlayAnim, "Actions::SetOverlayAnim", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetOverlayAnim);

namespace Actions
{
namespace
{
// seconds the overlay blends in over when no blend time is set
const float DefaultBlendTime = 0.2f;
}

//------------------------------------------------------------------------------
SetOverlayAnim::SetOverlayAnim() :
    additive(false),
    blendTime(-1.0f),
    overlayDuration(0.0f)
{
}

SetOverlayAnim::~SetOverlayAnim()
{
}

//------------------------------------------------------------------------------
void SetOverlayAnim::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("additive"))
    {
        this->additive = args.GetBoolArg("additive");
    }
    // Read without a HasArg test, as is "duration" below: both have to be given, and a duration of
    // 0 asks for the clip's length.
    this->animName = args.GetStringArg("anim");
    if (args.HasArg("baseAnim"))
    {
        this->baseAnim = args.GetStringArg("baseAnim");
    }
    this->overlayDuration = args.GetFloatArg("duration");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool SetOverlayAnim::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    report.Check(this->whoEntity.isvalid() || this->who.IsValid(), "Who", "No valid Who Name!");
    report.Check(this->animName.IsValid(), "Marker", "No valid Anim Name!");
    return report.End();
}

// A name or an entity will do for the being; the animation's name is needed in either case.
void SetOverlayAnim::AssertValid()
{
    if (!this->whoEntity.isvalid())
    {
        z_assert(this->who.IsValid());
    }
    z_assert(this->animName.IsValid());
}

//------------------------------------------------------------------------------
//  The clip's length comes from the being's graphics, which answer for the
//  clip they play for the animation in the being's anim set; a being without
//  character graphics leaves the duration at 0, which the graphics read as
//  the clip's own length too.
//------------------------------------------------------------------------------
void SetOverlayAnim::Execute()
{
    this->AssertValid();
    if (this->who.IsValid())
    {
        // The name wins, and the result replaces whoEntity even when nobody is found: an entity
        // set earlier is then gone.
        this->whoEntity = FindLiveEntityByName(this->who);
        if (!this->whoEntity.isvalid())
        {
            return;
        }
    }
    z_assert(this->animName.IsValid());
    z_assert((this->whoEntity.isvalid())&&(this->animName.IsValid()));
    if (this->baseAnim.IsEmpty())
    {
        // Stored in the field, so GetBaseAnim and a save made after this give "Idle" too.
        this->baseAnim = "Idle";
    }
    Ptr<Game::Entity> being = this->whoEntity;
    if (this->overlayDuration <= 0.0f)
    {
        Ptr<Message::GfxGetAnimationInfo> ask = Message::GfxGetAnimationInfo::Create();
        ask->SetAnimName(this->animName);
        // The answer comes back in the message itself, so it has to be handled before the length
        // is read.
        being->HandleMessage(ask);
        // Replaces the 0 in the field: if the answer is 1.5, later runs play 1.5 seconds without
        // asking again, and Write saves 1.5, until another duration is set.
        this->overlayDuration = float(ask->GetTime0());
    }
    // The field starts at -1, so the first run puts 0.2 here; it is not saved.
    if (this->blendTime <= 0.0f)
    {
        this->blendTime = DefaultBlendTime;
    }

    Ptr<Message::GfxSetAnimation> play = Message::GfxSetAnimation::Create();
    play->SetBaseAnimation(this->baseAnim);
    play->SetOverlayAnimation(this->animName);
    play->SetOverlayAnimDuration(this->overlayDuration);
    play->SetFadeTime(this->blendTime);
    being->HandleMessage(play);
    UI::Console::Instance()->Printf("The being who=%s is doing the Baseanim=%s", being->GetString(Attr::Name).Get(),
                                    this->animName.Get());
}

//------------------------------------------------------------------------------
void SetOverlayAnim::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->who);
    reader.WriteString(this->animName);
    reader.WriteString(this->baseAnim);
    // The mark tells Read that the duration follows.
    WriteLaterFieldsMark(reader);
    reader.WriteFloat(this->overlayDuration);
}

void SetOverlayAnim::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->who = reader.ReadString();
    this->animName = reader.ReadString();
    this->baseAnim = reader.ReadString();
    // A save without the mark has no duration; a new action then keeps 0 and asks for the clip's
    // length when it runs.
    if (ReadLaterFieldsMark(reader))
    {
        this->overlayDuration = reader.ReadFloat();
    }
}

//------------------------------------------------------------------------------
void SetOverlayAnim::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    this->who = w;
}

void SetOverlayAnim::SetAnimName(const zString& w)
{
    z_assert(w.IsValid());
    this->animName = w;
}

void SetOverlayAnim::SetBaseAnim(const zString& w)
{
    z_assert(w.IsValid());
    this->baseAnim = w;
}

void SetOverlayAnim::SetWhoEntity(Game::Entity* w)
{
    // A valid name still wins over this entity in Execute.
    z_assert(w);
    this->whoEntity = w;
}
}
