#pragma once
//------------------------------------------------------------------------------
//  Actions::AddToCutscene: names the entities that take part in the running
//  in-game cut-scene ("entities": names separated by ","). Each name finds
//  the first loaded live entity of that "Name"; when one name finds nobody,
//  nobody is added, not even the entities found before it. The entities
//  found are kept: executing the action again adds them again.
//
//  Only what the script's opening adds (before the cut-scene starts) takes
//  part; later additions are only shown. Fatal when no in-game cut-scene
//  runs. Saved: the game action's part, then the names as given.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class AddToCutscene : public VekAction
{
    FOUNDATION_DECLARE_CLASS(AddToCutscene);
    MESSAGE_DECLARE_ID;

public:
    void Execute() override;
    // every entity found is set
    void AssertValid() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    // "entities" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // splits the names at ","; empty parts are dropped
    void SetEntitiesText(const zString& text);
    const zArray<zString>& GetEntityNames() const;
    const zArray<Ptr<Game::Entity>>& GetTargetEntities() const;

private:
    zArray<Ptr<Game::Entity>> targetEntities;
    zArray<zString> entityNames;
    zString entitiesText;
};

//------------------------------------------------------------------------------
inline const zArray<zString>& AddToCutscene::GetEntityNames() const
{
    return this->entityNames;
}

inline const zArray<Ptr<Game::Entity>>& AddToCutscene::GetTargetEntities() const
{
    return this->targetEntities;
}
}
FOUNDATION_REGISTER_CLASS(Actions::AddToCutscene);
