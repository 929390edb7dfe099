/*
 * Builds the name of a footstep cue from the ground under a character and two flags, then plays it
 * through the audio manager. Execute first settles which entity is walking and only then calls
 * CueName, which uses that entity without checking it. The cue is worked out anew on each run and
 * is not saved, so a restored action follows the ground of the moment.
 */
#include "actions/audio/playsteps.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/audio/vekaudiomanager.h"
#include "properties/audio/groundtypesoundproperty.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PlaySteps, "Actions::PlaySteps", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::PlaySteps);

namespace Actions
{
namespace
{
// the staircases whose upward steps are shortened once more
bool IsSteepStaircase(const zString& name)
{
    // Whole names are compared, so "mesh_treppe_bug_2" would not count as steep.
    return (name == "mesh_treppe_bug") || (name == "mesh_treppe_heck_kombuese");
}

// the audio manager's effects
const int StepsEffectCategory = 1;
}

//------------------------------------------------------------------------------
PlaySteps::PlaySteps() :
    isShort(false),
    isUp(false)
{
}

PlaySteps::~PlaySteps()
{
}

//------------------------------------------------------------------------------
void PlaySteps::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->SetWho(args.GetStringArg("who"));
    }
    this->isUp = args.GetBoolArg("isUp");
    this->isShort = args.GetBoolArg("isShort");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PlaySteps::AssertValid()
{
    z_assert(this->HasEntity());
}

//------------------------------------------------------------------------------
zString PlaySteps::CueName() const
{
    zString cue;
    bool steep = false;
    // A missing property comes back as null, survives the cast as null and is dealt with on the
    // next line.
    auto* ground = static_cast<Properties::GroundTypeSoundProperty*>(
        this->GetEntity()->FindProperty(Properties::GroundTypeSoundProperty::RTTI));
    Game::Entity* groundEntity = ground ? ground->GetGroundEntity() : 0;
    if (groundEntity)
    {
        if (groundEntity->HasAttr(Attr::GroundTypeName))
        {
            cue.Append(groundEntity->GetString(Attr::GroundTypeName));
        }
        steep = groundEntity->HasAttr(Attr::Name) && IsSteepStaircase(groundEntity->GetString(Attr::Name));
    }
    cue.Append(this->isUp ? "_hoch" : "_runter");
    cue.Append(this->isShort ? "_kurz" : "_lang");
    if (steep && this->isUp)
    {
        // With a ground type of "holz", a long step up gives "holz_hoch_lang", and
        // "holz_hoch_lang_kurz" on a steep staircase. A short one there ends in "_kurz_kurz", and
        // without ground the name starts at "_hoch".
        cue.Append("_kurz");
    }
    return cue;
}

void PlaySteps::Execute()
{
    // The test for an entity comes first, since the category is read through it. A character found
    // below stays set, so a later run uses it without a new search unless its category is
    // "ActionDummy".
    const bool lookup = !this->HasEntity() || (this->GetEntity()->GetCategory() == "ActionDummy");
    if (lookup && this->who.IsValid())
    {
        Game::Entity* character = FindLiveEntityByName(this->who);
        if (!character)
        {
            return;
        }
        this->SetEntity(character);
    }
    // Fails only when there is neither entity nor who. Under the dummy with an empty who, the
    // dummy itself stays the entity and passes.
    this->AssertValid();
    Managers::VekAudioManager::Instance()->PlaySound(StepsEffectCategory, this->CueName(), 0.0f, 0);
}

//------------------------------------------------------------------------------
void PlaySteps::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->who);
    reader.WriteBool(this->isUp);
    reader.WriteBool(this->isShort);
}

void PlaySteps::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // An empty who is a normal saved value, so it is not passed through SetWho, which asserts on
    // empty text.
    this->who = reader.ReadString();
    this->isUp = reader.ReadBool();
    this->isShort = reader.ReadBool();
}

//------------------------------------------------------------------------------
void PlaySteps::SetWho(const zString& s)
{
    z_assert(s.IsValid());
    this->who = s;
}
}
