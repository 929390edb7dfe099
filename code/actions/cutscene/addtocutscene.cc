/*
 * Looks up entities by name and hands them to the running in-game cut-scene. SetEntitiesText, used
 * by both ParseArgs and Read, keeps the raw text together with the list split from it: Execute
 * works on the list, Write saves the text. The entities found gather in targetEntities, which
 * grows with each successful execution and is not written by Write.
 */
#include "actions/cutscene/addtocutscene.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::AddToCutscene, "Actions::AddToCutscene", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::AddToCutscene);

namespace Actions
{
//------------------------------------------------------------------------------
void AddToCutscene::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("entities"))
    {
        this->SetEntitiesText(args.GetStringArg("entities"));
    }
    VekAction::ParseArgs(args);
}

void AddToCutscene::SetEntitiesText(const zString& text)
{
    this->entitiesText = text;
    // The text "guard,cook" gives the two names guard and cook. An empty text replaces any earlier
    // list with an empty one.
    this->entityNames = text.IsValid() ? text.Tokenize(",") : zArray<zString>();
}

//------------------------------------------------------------------------------
void AddToCutscene::AssertValid()
{
    for (int index = 0; index < this->targetEntities.Size(); index++)
    {
        z_assert(this->targetEntities[index].isvalid());
    }
}

bool AddToCutscene::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    // Only entities already found are checked. Names are not looked up here, so one that finds
    // nobody shows up only in Execute.
    this->AssertValid();
    report.End();
    return true;
}

//------------------------------------------------------------------------------
//  All names are looked up before anyone is added: a scene with one of its
//  cast missing adds nobody rather than part of the cast.
//------------------------------------------------------------------------------
void AddToCutscene::Execute()
{
    // Finds go into a local list first, so the early return leaves targetEntities as it was.
    zArray<Ptr<Game::Entity>> found;
    for (int i = 0; i < this->entityNames.Size(); i++)
    {
        Game::Entity* entity = FindLiveEntityByName(this->entityNames[i]);
        if (0 == entity)
        {
            return;
        }
        found.Append(entity);
    }
    for (int i = 0; i < found.Size(); i++)
    {
        this->targetEntities.Append(found[i]);
    }
    this->AssertValid();
    Game::Cutscene* cutscene = Managers::VekCutsceneManager::Instance()->GetIngameCutscene();
    // The Ptr holds a reference to the cut-scene while entities are being added to it.
    Ptr<Game::Cutscene> held(cutscene);
    // The loop walks a copy, so it is not disturbed if adding an entity leads to a change of
    // targetEntities.
    const zArray<Ptr<Game::Entity>> targets = this->targetEntities;
    for (int i = 0; i < targets.Size(); i++)
    {
        // Entities kept from an earlier execution may no longer be live; they are passed over but
        // stay in the list.
        if (targets[i]->IsLive())
        {
            held->AddEntity(targets[i]);
        }
    }
}

//------------------------------------------------------------------------------
void AddToCutscene::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->entitiesText);
}

void AddToCutscene::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->SetEntitiesText(reader.ReadString());
}
}
