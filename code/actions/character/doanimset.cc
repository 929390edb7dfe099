/*
 * Turns a story command into a request to a being. The names or entities come from arguments,
 * setters or a save; Execute resolves them to a being and a marker, checks the marker's attributes
 * and sends the action itself to the being as the message. Whoever handles it can then read the
 * marker and the fade-in back through the getters. The two parties are resolved by opposite rules:
 * a given name replaces the being, while a marker entity already set makes its name irrelevant.
 */
#include "actions/character/doanimset.h"

#include "actions/validationreport.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoAnimSet, "Actions::DoAnimSet", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoAnimSet);

namespace Attr
{
const StringAttributeDefinition StartMarkerName("StartMarkerName", ReadOnly, zString());
const StringAttributeDefinition StopMarkerName("StopMarkerName", ReadOnly, zString());
const StringAttributeDefinition AnimName("AnimName", ReadOnly, zString());
}

namespace Actions
{
//------------------------------------------------------------------------------
DoAnimSet::DoAnimSet() :
    fadeIn(-1.0f)
{
}

DoAnimSet::~DoAnimSet()
{
}

//------------------------------------------------------------------------------
void DoAnimSet::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("marker"))
    {
        this->markerName = args.GetStringArg("marker");
    }
    if (args.HasArg("action"))
    {
        // Goes through the setter, unlike the two names above, so that the action list is built
        // along with the text. An argument that is present but empty therefore stops at the
        // setter's assertion.
        this->SetActionString(args.GetStringArg("action"));
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool DoAnimSet::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    // For each party an entity or a name is enough. A missing one is only reported to the log
    // here, while AssertValid stops on the same conditions.
    report.Check(this->HasEntity() || this->who.IsValid(), "Who", "No valid Who Name!");
    report.Check(this->markerEntity.isvalid() || this->markerName.IsValid(), "Marker", "No valid Marget Name!");
    return report.End();
}

void DoAnimSet::AssertValid()
{
    if (!this->HasEntity())
    {
        z_assert(this->who.IsValid());
    }
    if (!this->markerEntity.isvalid())
    {
        z_assert(this->markerName.IsValid());
    }
}

//------------------------------------------------------------------------------
//  The being is held here: its behaviour property may remove the entity.
//------------------------------------------------------------------------------
void DoAnimSet::Execute()
{
    this->AssertValid();
    if (this->who.IsValid())
    {
        // A name is looked up on each run and replaces the entity the action had. When nobody live
        // bears it, the action ends before SetEntity, so the earlier entity stays in place.
        Game::Entity* being = FindLiveEntityByName(this->who);
        if (!being)
        {
            return;
        }
        this->SetEntity(being);
    }
    // Only a marker that is still missing is looked up. The one found stays in the action, so a
    // second run uses it without asking for the name again.
    if (!this->markerEntity.isvalid())
    {
        z_assert(!this->markerName.IsEmpty());
        this->markerEntity = FindLiveEntityByName(this->markerName);
        if (!this->markerEntity.isvalid())
        {
            return;
        }
    }
    z_assert((this->HasEntity())&&(this->markerEntity.isvalid()));
    // These checks come before the message goes out, because its handler gets the marker through
    // this action and works from these attributes.
    z_assert(this->markerEntity->GetCategory() == "AnimationsMarker");
    z_assert(this->markerEntity->HasAttr(Attr::StartMarkerName));
    z_assert(this->markerEntity->HasAttr(Attr::StopMarkerName));
    z_assert(this->markerEntity->HasAttr(Attr::AnimName));

    Ptr<Game::Entity> being = this->GetEntity();
    // The marker is held as well, since the console line below still reads both names after the
    // message has been handled.
    Ptr<Game::Entity> marker = this->markerEntity;
    being->HandleMessage(this);
    UI::Console::Instance()->Printf("The being who=%s is doing the stuff of marker=%s",
                                    being->GetString(Attr::Name).Get(), marker->GetString(Attr::Name).Get());
}

//------------------------------------------------------------------------------
void DoAnimSet::Write(Story::ActionReader& reader)
{
    // Read takes the fields in exactly this order. The marker's name and the fade-in must stay
    // behind the action text, because Read decides by the next value whether they are there at
    // all.
    VekAction::Write(reader);
    reader.WriteString(this->who);
    reader.WriteEntity(this->markerEntity);
    reader.WriteString(this->actionString);
    reader.WriteString(this->markerName);
    reader.WriteFloat(this->fadeIn);
}

//------------------------------------------------------------------------------
//  The saved action text is kept as it stands, not made into actions: the
//  actions serve nothing, and a damaged save must not stop the game the way
//  a broken command text of the world data does.
//------------------------------------------------------------------------------
void DoAnimSet::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->who = reader.ReadString();
    this->markerEntity = reader.ReadEntity();
    // Calling SetActionString here would also stop on an empty text, which is what an action
    // without "action" saves.
    this->actionString = reader.ReadString();
    // saves made before the marker's name was kept end here
    if (reader.NextIsString())
    {
        this->markerName = reader.ReadString();
        // When a save lacks these two, a newly made action keeps the constructor's -1, which
        // stands for the animation's own fade-in.
        this->fadeIn = reader.ReadFloat();
    }
}

//------------------------------------------------------------------------------
void DoAnimSet::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    this->who = w;
}

void DoAnimSet::SetMarkerName(const zString& w)
{
    z_assert(w.IsValid());
    this->markerName = w;
}

const zString& DoAnimSet::GetMarkerName() const
{
    // An action that was given only the marker entity has no name; HasMarkerName tells beforehand.
    z_assert(!this->markerName.IsEmpty());
    return this->markerName;
}

void DoAnimSet::SetActionString(const zString& a)
{
    z_assert(a.IsValid());
    this->actionString = a;
    // The list is rebuilt from the new text, so the two agree after this call. Read sets the text
    // alone.
    this->actions = Action::CreateActionListFromString(a);
}

void DoAnimSet::SetMarkerEntity(Game::Entity* w)
{
    z_assert(w);
    this->markerEntity = w;
}

Game::Entity* DoAnimSet::GetMarkerEntity() const
{
    z_assert(this->markerEntity.isvalid());
    // The pointer is borrowed: the action's reference keeps the entity alive, so a caller that
    // needs it for longer must hold its own.
    return this->markerEntity.get_unsafe();
}
}
