/*
 * Resolves a being and, unless an anim script is named, an anim-set object, then hands the action
 * itself to the being as a message. The receiver reads the state, loop, distance and movement
 * flags back through the getters, so they must be final before Execute sends it. Arguments and a
 * saved stream are two ways to fill the same fields; names stay names until Execute looks them up
 * among the live entities.
 */
#include "actions/anim/doanimsetex.h"

#include "actions/validationreport.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoAnimSetEx, "Actions::DoAnimSetEx", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoAnimSetEx);

namespace Actions
{
//------------------------------------------------------------------------------
DoAnimSetEx::DoAnimSetEx() :
    state("ALL"),
    loop(1),
    dist(0.3f),
    goTo(true),
    fast(false),
    turnto(true),
    movesmall(true),
    movesmallfast(false)
{
}

DoAnimSetEx::~DoAnimSetEx()
{
}

//------------------------------------------------------------------------------
void DoAnimSetEx::ParseArgs(const Util::CmdLineArgs& args)
{
    // An absent argument leaves the field as it was, which for a new action is the constructor's
    // value: state "ALL", one loop, distance 0.3, with goto, turnto and movesmall on.
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("set"))
    {
        this->animSetObjName = args.GetStringArg("set");
    }
    if (args.HasArg("id"))
    {
        this->animScriptID = args.GetStringArg("id");
    }
    if (args.HasArg("goto"))
    {
        this->goTo = args.GetBoolArg("goto");
    }
    if (args.HasArg("turnto"))
    {
        this->turnto = args.GetBoolArg("turnto");
    }
    if (args.HasArg("movesmall"))
    {
        this->movesmall = args.GetBoolArg("movesmall");
    }
    if (args.HasArg("movesmallfast"))
    {
        this->movesmallfast = args.GetBoolArg("movesmallfast");
    }
    if (args.HasArg("fast"))
    {
        this->fast = args.GetBoolArg("fast");
    }
    if (args.HasArg("dist"))
    {
        this->dist = args.GetFloatArg("dist");
    }
    if (args.HasArg("state"))
    {
        this->state = args.GetStringArg("state");
    }
    if (args.HasArg("loop"))
    {
        this->loop = args.GetIntArg("loop");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool DoAnimSetEx::Validate(Ptr<Util::InfoLog> log)
{
    // Each check is made even after one has failed, so a single pass reports every problem;
    // AssertValid tests the same conditions but stops at the first.
    ValidationReport report(log, this);
    report.Check(this->HasEntity() || this->who.IsValid(), "Who", "No valid Who Name!");
    report.Check(this->animSetObjEntity.isvalid() || this->animSetObjName.IsValid() || this->animScriptID.IsValid(),
                 "AnimSetObj", "No valid AnimScriptID or AnimSetObj Name!");
    report.Check(this->state.IsValid(), "State", "No valid State Name!");
    return report.End();
}

void DoAnimSetEx::AssertValid()
{
    // An entity handed in from outside, for example by an ActionList, makes the name unnecessary.
    if (!this->HasEntity())
    {
        z_assert(this->who.IsValid());
    }
    // a set found once is saved as the entity, without its name
    z_assert(this->animSetObjEntity.isvalid() || this->animSetObjName.IsValid() || this->GetAnimScriptID().IsValid());
    z_assert(this->state.IsValid());
}

//------------------------------------------------------------------------------
//  The being is held here: its behaviour property may remove the entity.
//------------------------------------------------------------------------------
void DoAnimSetEx::Execute()
{
    this->AssertValid();
    // A name wins over an entity set earlier and is looked up again on each execution, so the
    // action follows whichever live entity bears the name at that moment.
    if (this->who.IsValid())
    {
        Game::Entity* being = FindLiveEntityByName(this->who);
        if (!being)
        {
            return;
        }
        this->SetEntity(being);
    }
    z_assert(this->HasEntity());
    // The object is looked up once and then kept, so later executions skip the search. With a
    // script id the search is skipped altogether, even when an object name is set.
    if (!this->animSetObjEntity.isvalid() && this->animScriptID.IsEmpty())
    {
        z_assert(this->animSetObjName.IsValid());
        this->animSetObjEntity = FindLiveEntityByName(this->animSetObjName);
        // Nothing is sent when the object is not found. The pointer stays unset, so the next
        // execution searches again; the being found above has already been stored as the entity.
        if (!this->animSetObjEntity.isvalid())
        {
            return;
        }
    }
    z_assert((this->GetEntity() != 0)&&(this->GetAnimSetObjEntity()||!this->GetAnimScriptID().IsEmpty())&&(!this->state.IsEmpty()));

    Ptr<Game::Entity> being = this->GetEntity();
    // The action is its own message, which is why the class carries a message id. The handler sees
    // this very object, not a copy of its fields.
    being->HandleMessage(this);
    // The object name printed here can be empty, since an object set directly or read from a save
    // comes without its name.
    UI::Console::Instance()->Printf("The being who=%s is doing the stuff of AnimSetObj=%s or the AnimScriptID=%s",
                                    being->GetString(Attr::Name).Get(), this->animSetObjName.Get(),
                                    this->animScriptID.Get());
}

//------------------------------------------------------------------------------
//  With an anim script the anim-set object plays no part, so none is saved:
//  the tokens after the id are the flags straight away.
//------------------------------------------------------------------------------
void DoAnimSetEx::Write(Story::ActionReader& reader)
{
    // The order of these calls is the saved format: Read must take the tokens in exactly the same
    // order, so a field added or moved here has to change there too.
    VekAction::Write(reader);
    reader.WriteString(this->who);
    reader.WriteString(this->animScriptID);
    if (this->animScriptID.IsEmpty())
    {
        // The flag tells Read which of the two forms follows. With no script and a resolved object
        // the tokens run: who, empty id, true, the entity, goto, fast and so on; unresolved, they
        // run: who, empty id, false, the object name, goto.
        const bool hasObject = this->animSetObjEntity.isvalid();
        reader.WriteBool(hasObject);
        if (hasObject)
        {
            reader.WriteEntity(this->animSetObjEntity);
        }
        else
        {
            reader.WriteString(this->animSetObjName);
        }
    }
    reader.WriteBool(this->goTo);
    reader.WriteBool(this->fast);
    reader.WriteBool(this->movesmall);
    reader.WriteBool(this->movesmallfast);
    reader.WriteFloat(this->dist);
    reader.WriteString(this->state);
    reader.WriteInt(this->loop);
    reader.WriteBool(this->turnto);
}

void DoAnimSetEx::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->who = reader.ReadString();
    this->animScriptID = reader.ReadString();
    // The id just read decides whether object tokens exist at all; testing anything else here
    // would shift every later field.
    if (this->animScriptID.IsEmpty())
    {
        if (reader.ReadBool())
        {
            this->animSetObjEntity = reader.ReadEntity();
        }
        else
        {
            this->animSetObjName = reader.ReadString();
        }
    }
    this->goTo = reader.ReadBool();
    this->fast = reader.ReadBool();
    this->movesmall = reader.ReadBool();
    this->movesmallfast = reader.ReadBool();
    this->dist = reader.ReadFloat();
    this->state = reader.ReadString();
    this->loop = reader.ReadInt();
    // turnto is stored last, apart from the other movement flags.
    this->turnto = reader.ReadBool();
}

//------------------------------------------------------------------------------
void DoAnimSetEx::SetWho(const zString& w)
{
    // The setters refuse an empty string, whereas ParseArgs and Read assign the fields directly;
    // an empty value arriving that way is first caught by Validate or AssertValid.
    z_assert(w.IsValid());
    this->who = w;
}

void DoAnimSetEx::SetAnimSet(const zString& w)
{
    z_assert(w.IsValid());
    this->animSetObjName = w;
}

void DoAnimSetEx::SetAnimScriptID(const zString& s)
{
    z_assert(s.IsValid());
    this->animScriptID = s;
}

void DoAnimSetEx::SetState(const zString& a)
{
    z_assert(a.IsValid());
    this->state = a;
}

const zString& DoAnimSetEx::GetState() const
{
    z_assert(!this->state.IsEmpty());
    return this->state;
}

// Setting the object directly makes Execute skip the search by name, and Write then saves the
// entity in place of the name.
void DoAnimSetEx::SetAnimSetObjEntity(Game::Entity* w)
{
    z_assert(w);
    this->animSetObjEntity = w;
}
}
