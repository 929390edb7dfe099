/*
 * Delivers itself as a message to one being, carrying the name of the animation that is to become
 * its base, and reports this on the console. The data comes from ParseArgs, the setters or Read;
 * Validate reports what is missing to a log, while Execute asserts the same conditions before it
 * sends.
 */
#include "actions/anim/setbaseanim.h"

#include "actions/validationreport.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetBaseAnim, "Actions::SetBaseAnim", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetBaseAnim);

namespace Actions
{
//------------------------------------------------------------------------------
SetBaseAnim::SetBaseAnim() :
    additive(false),
    blendTime(-1.0f)
{
}

SetBaseAnim::~SetBaseAnim()
{
}

//------------------------------------------------------------------------------
void SetBaseAnim::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("additive"))
    {
        this->additive = args.GetBoolArg("additive");
    }
    this->animName = args.GetStringArg("anim");
    BeingSpeedAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
//  The animation's section closes under another name than it opens: the
//  validation log's readers know the report in this form.
//------------------------------------------------------------------------------
bool SetBaseAnim::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    const bool hasBeing = report.Check(this->HasEntity() || this->who.IsValid(), "Who", "No valid Who Name!");
    // Checked even when the being is missing too, so one pass logs both problems. This entry
    // bypasses report.Check, which is why the return value tests the name again.
    if (!this->animName.IsValid())
    {
        log->BeginSection("<Marker>");
        log->AddEntry("No valid Anim Name!");
        log->EndSection("</Marget>");
    }
    report.End();
    return hasBeing && this->animName.IsValid();
}

void SetBaseAnim::AssertValid()
{
    this->AssertWho();
    z_assert(this->animName.IsValid());
}

//------------------------------------------------------------------------------
//  The being is held: its behaviour property may remove it.
//------------------------------------------------------------------------------
void SetBaseAnim::Execute()
{
    this->AssertValid();
    if (!this->TakeNamedBeing())
    {
        return;
    }
    // AssertValid accepts a mere name; from here on there must be a real being.
    z_assert(this->HasEntity());
    z_assert(this->animName.IsValid());
    Ptr<Game::Entity> being = this->GetEntity();
    being->HandleMessage(this);
    // Prints the name of the being itself and not "who", which may be unset when the being was
    // given directly.
    UI::Console::Instance()->Printf("The being who=%s is doing the Baseanim=%s",
                                    being->GetString(Attr::Name).Get(), this->animName.Get());
}

//------------------------------------------------------------------------------
void SetBaseAnim::Write(Story::ActionReader& reader)
{
    BeingSpeedAction::Write(reader);
    this->WriteWho(reader);
    // The blend time is not written, so a newly made action that is read back has the
    // constructor's -1.
    reader.WriteString(this->animName);
}

void SetBaseAnim::Read(Story::ActionReader& reader)
{
    BeingSpeedAction::Read(reader);
    this->ReadWho(reader);
    this->animName = reader.ReadString();
}

//------------------------------------------------------------------------------
void SetBaseAnim::SetAnimName(const zString& s)
{
    // Execute asserts a valid name as well; checking here stops at the caller that passed a bad
    // one.
    z_assert(s.IsValid());
    this->animName = s;
}
}
