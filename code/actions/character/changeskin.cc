/*
 * Replaces the skins a character shows with one new skin. Execute settles the target, gathers the
 * visible skins from the character's graphics, sends one removal message for each and then one
 * message for the new skin, and last records the new skin in the entity's CurrentSkin attribute.
 * The target comes from a name or from an entity set beforehand, and the name goes first.
 */
#include "actions/character/changeskin.h"

#include "actions/validationreport.h"
#include "character/zcharacter3set.h"
#include "graphics/charentity.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "message/gfxaddskin.h"
#include "message/gfxremskin.h"
#include "properties/actorgraphicsproperty.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ChangeSkin, "Actions::ChangeSkin", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ChangeSkin);

namespace Attr
{
const StringAttributeDefinition CurrentSkin("CurrentSkin", ReadOnly, zString());
}

namespace Actions
{
//------------------------------------------------------------------------------
ChangeSkin::ChangeSkin() :
    whoGiven(false)
{
}

ChangeSkin::~ChangeSkin()
{
}

//------------------------------------------------------------------------------
void ChangeSkin::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
        this->whoGiven = true;
    }
    if (args.HasArg("skin"))
    {
        this->skin = args.GetStringArg("skin");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool ChangeSkin::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    report.Check(this->HasEntity() || this->who.IsValid(), "Who", "No valid Target Name!");
    report.Check(this->skin.IsValid(), "Skin", "No valid Skin!");
    return report.End();
}

void ChangeSkin::AssertValid()
{
    if (this->HasEntity() || this->who.IsValid())
    {
        z_assert(this->skin.IsValid());
    }
    else
    {
        // Neither an entity nor a name is there, so this assertion fails for an action without a
        // target; the skin is not looked at in that case.
        z_assert(this->who.IsValid());
    }
}

//------------------------------------------------------------------------------
//  The names of the skins that show are taken first: taking one off changes
//  the set being read.
//------------------------------------------------------------------------------
void ChangeSkin::Execute()
{
    this->AssertValid();
    // A given name is looked up even if the action has an entity already; a name of nobody ends
    // the action before any skin is touched.
    if (this->who.IsValid() && !this->TakeLiveEntityByName(this->who))
    {
        return;
    }
    z_assert(this->HasEntity());
    z_assert(this->skin.IsValid());
    Ptr<Game::Entity> character = this->GetEntity();
    Properties::ActorGraphicsProperty* graphics = static_cast<Properties::ActorGraphicsProperty*>(
        character->FindProperty(Properties::ActorGraphicsProperty::RTTI));
    if (!graphics)
    {
        // Without this property no message is sent, and CurrentSkin keeps its old value too.
        return;
    }
    zArray<zString> shown;
    Graphics::CharEntity* charEntity = graphics->GetCharEntity();
    // Without a set the list stays empty: nothing is taken off and the new skin is just added.
    if (charEntity->HasCharacter3Set())
    {
        const zCharacter3Set* set = charEntity->GetCharacter3Set();
        for (int i = 0; i < set->GetNumSkins(); i++)
        {
            // With skins A shown, B hidden and C shown, the list ends as A, C, and two removal
            // messages follow.
            if (set->GetSkinAt(i).visible)
            {
                shown.Append(set->GetSkinAt(i).name);
            }
        }
    }
    for (int i = 0; i < shown.Size(); i++)
    {
        Ptr<Message::GfxRemSkin> off = Message::GfxRemSkin::Create();
        off->SetSkin(shown[i]);
        character->HandleMessage(off);
    }
    // Comes after the removals: if the new skin was already showing, it is in the list, and adding
    // it first would see it taken off again.
    Ptr<Message::GfxAddSkin> on = Message::GfxAddSkin::Create();
    on->SetSkin(this->skin);
    character->HandleMessage(on);
    if (character->HasAttr(Attr::CurrentSkin))
    {
        character->SetString(Attr::CurrentSkin, this->skin);
    }
    else
    {
        // the blueprint lacks the column: the skin shows, but a saved game will not remember it
        LogPrintf("ChangeSkin: entity '%s' has no 'CurrentSkin'; its new skin '%s' is not kept\n",
                  character->HasAttr(Attr::Name) ? character->GetString(Attr::Name).Get() : "", this->skin.Get());
    }
}

//------------------------------------------------------------------------------
void ChangeSkin::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // The flag, then the name if flagged, then the skin: Read needs the flag to tell which string
    // comes next.
    reader.WriteBool(this->whoGiven);
    if (this->whoGiven)
    {
        reader.WriteString(this->who);
    }
    reader.WriteString(this->skin);
}

void ChangeSkin::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->whoGiven = reader.ReadBool();
    if (this->whoGiven)
    {
        this->who = reader.ReadString();
    }
    this->skin = reader.ReadString();
}

//------------------------------------------------------------------------------
void ChangeSkin::SetSkin(const zString& w)
{
    z_assert(w.IsValid());
    this->skin = w;
}
}
