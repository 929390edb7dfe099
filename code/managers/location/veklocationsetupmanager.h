#pragma once
//------------------------------------------------------------------------------
//  VekLocationSetupManager: the location set-ups. One set-up says, for one
//  camera view of a level in one chapter, which non-player characters are
//  on stage ("HideNPCs"), whether characters cast blob shadows and which
//  entry the player character carries. The rows of
//  "_Template_LocationSetup" fall into eight chapter groups by "Chapter";
//  the application's chapter position chooses the group in use.
//
//  ActivateSetup (the camera trigger and the camera actions call it with the
//  camera path's name) picks the set-up of exactly that name in the group,
//  else the first whose name occurs inside the path name, else the group's
//  default, and applies it unless it is the current one already (a
//  cut-scene's end forces the next one). During a cut-scene the set-up waits
//  for the first frame without one.
//
//  "HideNPCs": "none" hides nobody; "all -A;B" hides every NPC but A and B;
//  "A;B" hides A and B and shows all others; "all" alone hides every NPC.
//  A "Chapter" outside 0 to 7 skips its row (logged).
//
//  Registered under its bare class name. A singleton the game state handler
//  creates for each game. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "util/zarray.h"
#include "util/zstring.h"

class VekLocationSetupManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekLocationSetupManager);

public:
    // one row of "_Template_LocationSetup"
    struct LocationSetup
    {
        zString name;           // "CameraPath" when the table has it, else "Id"
        zString id;             // the entry the player character carries
        bool isDefault = false;
        bool hideAll = false;   // the list names who stays; else who goes
        zArray<zString> hideList;
        bool UsingBlobShadows = false;
    };
    // the set-ups of one chapter
    struct ChapterSetups
    {
        zArray<LocationSetup> setups;   // in table order
        int chapter = 0;
        int defaultSetup = -1;          // -1: none
    };
    static const int NumGroups = 8;

    // "0 == Singleton"
    VekLocationSetupManager();
    // "Singleton"
    ~VekLocationSetupManager() override;
    static VekLocationSetupManager* Instance();
    static bool HasInstance();

    // the base's, then the set-ups are read
    void OnActivate() override;
    // the set-ups and the characters are forgotten, then the base's
    void OnDeactivate() override;
    // a set-up held back by a cut-scene applies in the first frame without one
    void OnFrame() override;
    // the set-up of the active camera's path, else the group's default, applies
    void OnStart() override;

    // selects and applies the set-up for the camera path
    void ActivateSetup(const zString& name);
    // cut-scenes: shows the entity; hides it again only where the set-up of the view hides it
    void ShowEntity(Game::Entity* entity, bool show);
    // the set-up of the active camera's path hides the entity by name
    bool IsHiddenBySetup(Game::Entity* entity);
    // the next ActivateSetup applies even the current set-up (a cut-scene ended)
    void SetForceNextActivation(bool b);

    // the chapter group of the application's chapter position (-1: none listed)
    static int GroupOfLevelPosition(int position);
    // reads a "HideNPCs" text into the set-up's hideAll and hideList
    static void ParseHideNpcs(const zString& text, LocationSetup& setup);

    int GetCurrentGroup() const;
    void SetCurrentGroup(int group);
    int GetCurrentSetup() const;
    bool IsPending() const;
    const ChapterSetups& GetGroup(int group) const;
    // the first set-up of the current group of that name, else containing it; -1 for none
    int FindSetupIndex(const zString& name) const;

private:
    void LoadSetups();
    void ApplySetup(const LocationSetup& setup);
    void ApplyHideNpcs(const LocationSetup& setup);
    void CollectNpcs();
    // shows or hides one character with its picking, collision and hotspot
    void ShowNpc(Game::Entity* npc, bool visible, bool useBlobShadows);
    void SetNpcVisible(Game::Entity* entity, bool visible);
    // the set-up for the path in the application's chapter group; null for none
    const LocationSetup* FindSetupForCameraPath(const zString& path) const;
    static int FindSetupIn(const ChapterSetups& group, const zString& name);
    // the camera that shows the level now; null without one
    static Game::Entity* ActiveCamera();
    static int CurrentLevelPosition();

    static VekLocationSetupManager* Singleton;

    ChapterSetups groups[NumGroups];
    int currentSetup;
    int currentGroup;
    zArray<Ptr<Game::Entity>> npcs;
    Ptr<Game::Entity> playerCharacter;
    bool forceNextActivation;
    bool pending;
};

//------------------------------------------------------------------------------
inline int VekLocationSetupManager::GetCurrentGroup() const
{
    return this->currentGroup;
}

inline int VekLocationSetupManager::GetCurrentSetup() const
{
    return this->currentSetup;
}

inline bool VekLocationSetupManager::IsPending() const
{
    return this->pending;
}

inline void VekLocationSetupManager::SetForceNextActivation(bool b)
{
    this->forceNextActivation = b;
}
FOUNDATION_REGISTER_CLASS(VekLocationSetupManager);

namespace Attr
{
// the columns of "_Template_LocationSetup"
extern const IntAttributeDefinition Chapter;
extern const StringAttributeDefinition HideNPCs;
// ("CameraPath" is the camera manager's)
extern const BoolAttributeDefinition UsingBlobShadows;
extern const BoolAttributeDefinition IsDefaultSetting;
}
