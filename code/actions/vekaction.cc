/*
 * Gives game actions their default life cycle and shared helpers for saving fields and finding
 * entities. Trigger calls Start, Start calls Execute, and Execute runs the virtual AssertValid
 * before the framework action sends the message; a derived class can replace one step and keep the
 * rest. The saving helpers come in write and read pairs that must handle the same tokens in the
 * same order, because the tokens carry no field names.
 */
#include "actions/vekaction.h"

#include "attr/frameworkattributes.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::VekAction, "Actions::VekAction", Actions::Action);
MESSAGE_IMPLEMENT_ID(Actions::VekAction);

namespace Actions
{
namespace
{
// This text is part of saved games: with another one, ReadLaterFieldsMark would miss the mark in
// existing saves and leave the fields behind it unread.
const char* const LaterFieldsMark = "+";
}

//------------------------------------------------------------------------------
VekAction::VekAction() :
    executeafter(false),
    track(-1)
{
}

VekAction::~VekAction()
{
}

//------------------------------------------------------------------------------
void VekAction::Execute()
{
    // Runs the derived class's check, so an unusable argument is caught before the message goes
    // out.
    this->AssertValid();
    Action::Execute();
}

bool VekAction::Trigger()
{
    // Start is virtual, so a class that overrides only Start also changes what Trigger does and
    // answers.
    return this->Start();
}

bool VekAction::Start()
{
    this->Execute();
    return false;
}

void VekAction::Finish()
{
}

//------------------------------------------------------------------------------
//  The framework's Validate asserts; a game action's only reports, so that a
//  designer's mistake reaches the log instead of stopping the game.
//------------------------------------------------------------------------------
bool VekAction::Validate(Ptr<Util::InfoLog>)
{
    return true;
}

void VekAction::AssertValid()
{
}

//------------------------------------------------------------------------------
void VekAction::ParseArgs(const Util::CmdLineArgs& args)
{
    // Absent arguments leave the members as they are: false and -1 on a new action.
    if (args.HasArg("executeafter"))
    {
        this->executeafter = args.GetBoolArg("executeafter");
    }
    if (args.HasArg("track"))
    {
        this->track = args.GetIntArg("track");
    }
}

//------------------------------------------------------------------------------
void VekAction::Write(Story::ActionReader& reader)
{
    Action::Write(reader);
}

void VekAction::Read(Story::ActionReader& reader)
{
    Action::Read(reader);
}

//------------------------------------------------------------------------------
void VekAction::WriteScheduling(Story::ActionReader& reader) const
{
    // The base's Write does not call this; a class that wants the hints saved calls it after the
    // base's part, and ReadScheduling at the same place in its Read.
    reader.WriteBool(this->executeafter);
    reader.WriteInt(this->track);
}

void VekAction::ReadScheduling(Story::ActionReader& reader)
{
    this->executeafter = reader.ReadBool();
    this->track = reader.ReadInt();
}

//------------------------------------------------------------------------------
//------------------------------------------------------------------------------
//  The mark is a text no field of a record writes in that place, so a save
//  made before a class gained fields is told apart by the token that follows
//  its record, whatever comes next.
//------------------------------------------------------------------------------
void VekAction::WriteLaterFieldsMark(Story::ActionReader& reader)
{
    reader.WriteString(LaterFieldsMark);
}

bool VekAction::ReadLaterFieldsMark(Story::ActionReader& reader)
{
    // Looks at the next token without taking it: if it is not the mark, it belongs to whatever
    // follows the record and must stay for that reader.
    if (!reader.NextIsText(LaterFieldsMark))
    {
        return false;
    }
    reader.ReadString();
    return true;
}

void VekAction::WriteVector3(Story::ActionReader& reader, const vector3& v)
{
    reader.WriteFloat(v.x);
    reader.WriteFloat(v.y);
    reader.WriteFloat(v.z);
}

vector3 VekAction::ReadVector3(Story::ActionReader& reader)
{
    vector3 v;
    // One statement per component fixes the order; three ReadFloat calls as constructor arguments
    // could be evaluated in any order and mix up x, y and z.
    v.x = reader.ReadFloat();
    v.y = reader.ReadFloat();
    v.z = reader.ReadFloat();
    return v;
}

//------------------------------------------------------------------------------
void VekAction::WriteMatrixRows(Story::ActionReader& reader, const matrix44& m)
{
    for (int row = 0; row < 4; row++)
    {
        WriteVector3(reader, vector3(m.m[row][0], m.m[row][1], m.m[row][2]));
    }
}

matrix44 VekAction::ReadMatrixRows(Story::ActionReader& reader)
{
    matrix44 m;
    for (int row = 0; row < 4; row++)
    {
        // Four rows of three make twelve float tokens. The fourth column is not in the record, so
        // it stays as the matrix44 constructor left it.
        const vector3 r = ReadVector3(reader);
        m.m[row][0] = r.x;
        m.m[row][1] = r.y;
        m.m[row][2] = r.z;
    }
    return m;
}

//------------------------------------------------------------------------------
//  The entity manager's lookup, which looks at every row of the name: the
//  first row may belong to an entity that is not live while a later one is.
//------------------------------------------------------------------------------
Game::Entity* VekAction::FindLiveEntityByName(const zString& name, const char* asker)
{
    // The array's references end with this function and the result is a plain pointer, so a caller
    // that uses the entity across a message keeps its own Ptr, as SetActive and WalkPath do.
    const zArray<Ptr<Game::Entity>> found = Managers::EntityManager::Instance()->GetLiveEntitiesByName(name);
    if (0 != asker)
    {
        if (found.IsEmpty())
        {
            LogMessage("%s: There is no entity with name %s", asker, name.Get());
        }
        else if (found.Size() > 1)
        {
            LogMessage("%s: There are more than one entity with name %s", asker, name.Get());
        }
    }
    // Several matches are only logged; the first is still used.
    return found.Size() > 0 ? found[0].get_unsafe() : nullptr;
}

zString VekAction::EntityNameOf(const Game::Entity* entity)
{
    return ((0 != entity) && entity->HasAttr(Attr::Name)) ? entity->GetString(Attr::Name) : zString();
}

bool VekAction::TakeLiveEntityByName(const zString& name)
{
    // No asker is passed, so a failed lookup logs nothing, and the action keeps the entity it had.
    Game::Entity* found = FindLiveEntityByName(name);
    if (!found)
    {
        return false;
    }
    this->SetEntity(found);
    return true;
}
}
