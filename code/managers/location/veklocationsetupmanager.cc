/*
 * Decides which characters of a level are visible, and with which shadows, from set-up rows
 * grouped by chapter. LoadSetups fills the groups on activation; OnStart picks the group of the
 * current level and applies the set-up of the camera's path, or else the group's default. Later,
 * ActivateSetup chooses by name, and a choice made during a cut-scene waits for OnFrame. Both ways
 * end in ApplySetup, which updates the player character and passes the others to ApplyHideNpcs.
 * The current set-up is an index that has meaning only together with the current group.
 */
#include "managers/location/veklocationsetupmanager.h"

#include "actions/item/setactivecollidestate.h"
#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/entitymanager.h"
#include "managers/focusmanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/gfxsetvisible.h"
#include "msg/character/triggerblobshadows.h"
#include "properties/interaction/hotspotproperty.h"

FOUNDATION_IMPLEMENT_CLASS(VekLocationSetupManager, "VekLocationSetupManager", Game::Manager);

namespace Attr
{
// This is a group number from 0 to 7, not a position in the level list; GroupOfLevelPosition turns
// one into the other.
const IntAttributeDefinition Chapter("Chapter", ReadOnly, 0);
// ParseHideNpcs reads four forms: "none" hides nobody, "all" hides everyone, "all -A;B" hides
// everyone except A and B, and "A;B" hides just those two.
const StringAttributeDefinition HideNPCs("HideNPCs", ReadOnly, zString());
const BoolAttributeDefinition UsingBlobShadows("UsingBlobShadows", ReadOnly, false);
const BoolAttributeDefinition IsDefaultSetting("IsDefaultSetting", ReadOnly, false);
}

namespace
{
const char* const SetupTable = "_Template_LocationSetup";

bool IsCutscenePlaying()
{
    return Managers::VekCutsceneManager::HasInstance() && Managers::VekCutsceneManager::Instance()->IsCutscenePlaying();
}

bool Contains(const zArray<zString>& names, const zString& name)
{
    for (int i = 0; i < names.Size(); i++)
    {
        if (names[i] == name)
        {
            return true;
        }
    }
    return false;
}

void SendBlobShadows(Game::Entity* entity, bool useBlobShadows)
{
    Ptr<Message::TriggerBlobShadows> shadows = Message::TriggerBlobShadows::Create();
    shadows->useBlobShadows = useBlobShadows;
    entity->HandleMessage(shadows);
}

// the character's graphics, picking and collision follow the one switch
void SwitchNpc(Game::Entity* entity, bool visible)
{
    Ptr<Message::GfxSetVisible> show = Message::GfxSetVisible::Create();
    show->SetVisible(visible);
    entity->HandleMessage(show);
    // Written only where the entity already has the attribute, for the reason ApplySetup gives:
    // adding one at run time would stop the game.
    if (entity->HasAttr(Attr::PolyPickingEnabled))
    {
        entity->SetBool(Attr::PolyPickingEnabled, visible);
    }
    Ptr<Actions::SetActiveCollideState> collide = Actions::SetActiveCollideState::Create();
    collide->SetCollideActive(visible);
    collide->SetEntity(entity);
    collide->Execute();
}
}

VekLocationSetupManager* VekLocationSetupManager::Singleton = 0;

//------------------------------------------------------------------------------
VekLocationSetupManager::VekLocationSetupManager() :
    currentSetup(-1),
    currentGroup(0),
    forceNextActivation(false),
    pending(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    for (int i = 0; i < NumGroups; i++)
    {
        this->groups[i].chapter = i;
    }
}

VekLocationSetupManager::~VekLocationSetupManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekLocationSetupManager* VekLocationSetupManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekLocationSetupManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekLocationSetupManager::OnActivate()
{
    Game::Manager::OnActivate();
    // The empty list is the signal for ApplyHideNpcs to gather the characters again, so none of an
    // earlier level are kept.
    this->npcs.Clear();
    this->LoadSetups();
}

void VekLocationSetupManager::OnDeactivate()
{
    this->npcs.Clear();
    this->playerCharacter = 0;
    for (int i = 0; i < NumGroups; i++)
    {
        this->groups[i].setups.Clear();
        this->groups[i].defaultSetup = -1;
    }
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  Levels outside the story's chapter list (a position of -1) use group 0.
//------------------------------------------------------------------------------
int VekLocationSetupManager::GroupOfLevelPosition(int position)
{
    // Two pairs of neighbouring positions share a group. Positions -1 to 3 give 0 to 4 and
    // position 4 gives 4 again; position 5 gives 5, 6 gives 5 again, 7 gives 6 and 8 gives 7.
    if (position < 4)
    {
        return position + 1;
    }
    if (position > 5)
    {
        return position - 1;
    }
    return position;
}

int VekLocationSetupManager::CurrentLevelPosition()
{
    return Application::VekApp::HasInstance() ? Application::VekApp::Instance()->GetCurrentLevelIndex() : -1;
}

void VekLocationSetupManager::SetCurrentGroup(int group)
{
    z_assert((group >= 0) && (group < NumGroups));
    this->currentGroup = group;
}

const VekLocationSetupManager::ChapterSetups& VekLocationSetupManager::GetGroup(int group) const
{
    z_assert((group >= 0) && (group < NumGroups));
    return this->groups[group];
}

//------------------------------------------------------------------------------
//  A text with "all" but without "all -" hides every NPC: an empty list of
//  those who stay.
//------------------------------------------------------------------------------
void VekLocationSetupManager::ParseHideNpcs(const zString& text, LocationSetup& setup)
{
    setup.hideList.Clear();
    setup.hideAll = false;
    if (text == "none")
    {
        return;
    }
    // This test has to come before the one for "all", which the longer form also contains. For
    // "all -A;B" the range starts at 5 and is 3 long, "A;B", which splits into the names A and B.
    const int allExcept = text.FindStringIndex("all -", 0);
    if (allExcept >= 0)
    {
        setup.hideAll = true;
        // from the text's sixth character on, as the designers write it: "all -" comes first
        setup.hideList = text.ExtractRange(5, text.Length() - 5).Tokenize(";");
        return;
    }
    if (text.FindStringIndex("all", 0) >= 0)
    {
        setup.hideAll = true;
        return;
    }
    setup.hideList = text.Tokenize(";");
}

//------------------------------------------------------------------------------
void VekLocationSetupManager::LoadSetups()
{
    for (int i = 0; i < NumGroups; i++)
    {
        this->groups[i].setups.Clear();
        this->groups[i].chapter = i;
        this->groups[i].defaultSetup = -1;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(SetupTable);
    if (!reader->Open())
    {
        return;
    }
    if (!reader->HasAttr(Attr::Id))
    {
        reader->Close();
        return;
    }
    z_assert(reader->HasAttr(Attr::Chapter));
    z_assert(reader->HasAttr(Attr::HideNPCs));
    // Set-ups are named by their camera path when the table has that column, otherwise by their
    // id. FindSetupIn searches by this name, while the player character's entry gets the id.
    const bool byPath = reader->HasAttr(Attr::CameraPath);
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        LocationSetup setup;
        setup.id = reader->GetString(Attr::Id);
        setup.name = byPath ? reader->GetString(Attr::CameraPath) : setup.id;
        const int chapter = reader->GetInt(Attr::Chapter);
        if ((chapter < 0) || (chapter >= NumGroups))
        {
            LogMessage("VekLocationSetupManager: %s row %d ('%s'): Chapter %d is not 0 to 7, the row is skipped!",
                       SetupTable, row, setup.id.Get(), chapter);
            continue;
        }
        setup.UsingBlobShadows = reader->HasAttr(Attr::UsingBlobShadows) && reader->GetBool(Attr::UsingBlobShadows);
        setup.isDefault = reader->HasAttr(Attr::IsDefaultSetting) && reader->GetBool(Attr::IsDefaultSetting);
        ParseHideNpcs(reader->GetString(Attr::HideNPCs), setup);
        ChapterSetups& group = this->groups[chapter];
        if (setup.isDefault)
        {
            // The size before the append is the index this set-up is about to get. When several
            // rows of a chapter are marked as default, the last one wins.
            group.defaultSetup = group.setups.Size();
        }
        group.setups.Append(setup);
    }
    reader->Close();
}

//------------------------------------------------------------------------------
int VekLocationSetupManager::FindSetupIn(const ChapterSetups& group, const zString& name)
{
    // Exact names are tried over the whole group before partial ones. With "market" at 0 and
    // "market_night" at 1, "market_night" gives 1 although it also contains "market"; "market_day"
    // has no exact match and gives 0. In the second pass the first set-up whose name lies inside
    // the searched one wins, and empty names are left out.
    for (int i = 0; i < group.setups.Size(); i++)
    {
        if (group.setups[i].name == name)
        {
            return i;
        }
    }
    for (int i = 0; i < group.setups.Size(); i++)
    {
        const zString& setupName = group.setups[i].name;
        if (setupName.IsValid() && (name.FindStringIndex(setupName, 0) >= 0))
        {
            return i;
        }
    }
    return -1;
}

int VekLocationSetupManager::FindSetupIndex(const zString& name) const
{
    return FindSetupIn(this->groups[this->currentGroup], name);
}

const VekLocationSetupManager::LocationSetup* VekLocationSetupManager::FindSetupForCameraPath(
    const zString& path) const
{
    // The group comes from the level's position here, not from currentGroup, so SetCurrentGroup
    // has no effect on this lookup. A level outside the chapter list gives null instead of using
    // group 0. The pointer leads into the group's array and ends with it when the set-ups are
    // loaded again or cleared.
    const int position = CurrentLevelPosition();
    if (-1 == position)
    {
        return 0;
    }
    const ChapterSetups& group = this->groups[GroupOfLevelPosition(position)];
    const int index = FindSetupIn(group, path);
    return (index >= 0) ? &group.setups[index] : 0;
}

//------------------------------------------------------------------------------
//  The camera that shows the level: the camera manager's comes with its
//  camera paths; until then the focus manager's camera entity stands in.
//------------------------------------------------------------------------------
Game::Entity* VekLocationSetupManager::ActiveCamera()
{
    return Managers::FocusManager::HasInstance() ? Managers::FocusManager::Instance()->GetCameraFocusEntity() : 0;
}

//------------------------------------------------------------------------------
void VekLocationSetupManager::ActivateSetup(const zString& name)
{
    int index = this->FindSetupIndex(name);
    // The looked-up index is compared before the default stands in for it. Asking again for the
    // current set-up does nothing unless forceNextActivation is set, and that flag is used up by
    // the next activation that gets past this point.
    if (!this->forceNextActivation && (index == this->currentSetup))
    {
        return;
    }
    if (-1 == index)
    {
        index = this->groups[this->currentGroup].defaultSetup;
    }
    this->currentSetup = index;
    this->forceNextActivation = false;
    if (-1 == index)
    {
        return;
    }
    if (IsCutscenePlaying())
    {
        // Only the request is noted; which set-up it means is read from currentSetup when the
        // cut-scene is over. If several are activated meanwhile, just the last one is applied.
        this->pending = true;
        return;
    }
    this->ApplySetup(this->groups[this->currentGroup].setups[index]);
}

void VekLocationSetupManager::OnFrame()
{
    if (this->pending && !IsCutscenePlaying())
    {
        this->pending = false;
        // An activation during the cut-scene may have found neither a set-up nor a default and
        // left -1 here, while the request from an earlier one still stands.
        if (this->currentSetup >= 0)
        {
            this->ApplySetup(this->groups[this->currentGroup].setups[this->currentSetup]);
        }
    }
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
//  The applied set-up is not recorded as the current one: the first
//  ActivateSetup applies again, even for the same set-up.
//------------------------------------------------------------------------------
void VekLocationSetupManager::OnStart()
{
    Game::Manager::OnStart();
    this->currentGroup = GroupOfLevelPosition(CurrentLevelPosition());
    const ChapterSetups& group = this->groups[this->currentGroup];
    Game::Entity* camera = ActiveCamera();
    // A camera without a path, or with one that matches no set-up, leads on to the group's
    // default. Without a default, the characters stay as the level loaded them.
    if (camera && camera->HasAttr(Attr::CameraPath))
    {
        const int index = this->FindSetupIndex(camera->GetString(Attr::CameraPath));
        if (index >= 0)
        {
            this->ApplySetup(group.setups[index]);
            return;
        }
    }
    if (group.defaultSetup >= 0)
    {
        this->ApplySetup(group.setups[group.defaultSetup]);
    }
}

//------------------------------------------------------------------------------
//  The characters are gathered by the first ApplyHideNpcs: the first set-up
//  applied after activation gives the player character no entry.
//------------------------------------------------------------------------------
void VekLocationSetupManager::ApplySetup(const LocationSetup& setup)
{
    // a copy: applying sends messages whose handlers may activate another set-up
    const LocationSetup applied = setup;
    // a player character without an entry column (a test world's, a level made by hand) keeps
    // none: adding an attribute at run time would stop the game
    if (this->playerCharacter.isvalid() && this->playerCharacter->HasAttr(Attr::CurrentEntry))
    {
        this->playerCharacter->SetString(Attr::CurrentEntry, applied.id);
    }
    this->ApplyHideNpcs(applied);
    // Checked anew, because ApplyHideNpcs may just have found the player character. Even the first
    // set-up after activation therefore reaches him with its shadows, though not with its entry.
    if (this->playerCharacter.isvalid())
    {
        SendBlobShadows(this->playerCharacter, applied.UsingBlobShadows);
    }
}

void VekLocationSetupManager::CollectNpcs()
{
    this->npcs.Clear();
    // The characters are kept in the entity manager's order. Should several entities have the
    // category "PC", the last one is taken as the player character.
    for (Game::Entity* entity : Managers::EntityManager::Instance()->GetEntities())
    {
        const zString& category = entity->GetCategory();
        if (category == "NPC")
        {
            this->npcs.Append(entity);
        }
        else if (category == "PC")
        {
            this->playerCharacter = entity;
        }
    }
}

//------------------------------------------------------------------------------
void VekLocationSetupManager::ShowNpc(Game::Entity* npc, bool visible, bool useBlobShadows)
{
    // Holds a reference of its own, so the entity outlives the calls below even if a handler lets
    // go of it.
    Ptr<Game::Entity> entity = npc;
    SwitchNpc(entity, visible);
    SendBlobShadows(entity, useBlobShadows);
    if (entity->HasActiveProperty(Properties::HotspotProperty::RTTI))
    {
        Properties::HotspotProperty* prop =
            static_cast<Properties::HotspotProperty*>(entity->FindProperty(Properties::HotspotProperty::RTTI));
        z_assert(prop);
        prop->SetShowHotspot(visible);
    }
}

//------------------------------------------------------------------------------
//  hideAll: the list names who stays (an empty list: nobody stays); else the
//  list names who goes and every other character is shown.
//------------------------------------------------------------------------------
void VekLocationSetupManager::ApplyHideNpcs(const LocationSetup& setup)
{
    if (this->npcs.IsEmpty())
    {
        this->CollectNpcs();
    }
    // Comes after the gathering, so that a set-up that hides nobody still finds the player
    // character for ApplySetup. Such a set-up sends the characters nothing and leaves them as they
    // are.
    if (this->npcs.IsEmpty() || (setup.hideList.IsEmpty() && !setup.hideAll))
    {
        return;
    }
    // a copy: a handler may change who is on stage
    const zArray<Ptr<Game::Entity>> characters = this->npcs;
    for (int i = 0; i < characters.Size(); i++)
    {
        Game::Entity* npc = characters[i];
        // With the list A;B and a third character C, hideAll shows A and B and hides C; without
        // hideAll, A and B are hidden and C is shown. A character without a "Name" is never
        // listed, so it is treated like C.
        const bool listed = npc->HasAttr(Attr::Name) && Contains(setup.hideList, npc->GetString(Attr::Name));
        if (setup.hideAll)
        {
            if (listed)
            {
                this->ShowNpc(npc, true, setup.UsingBlobShadows);
            }
            else
            {
                this->SetNpcVisible(npc, false);
            }
        }
        else if (listed)
        {
            this->ShowNpc(npc, false, setup.UsingBlobShadows);
        }
        else
        {
            this->SetNpcVisible(npc, true);
        }
    }
}

void VekLocationSetupManager::SetNpcVisible(Game::Entity* npc, bool visible)
{
    Ptr<Game::Entity> entity = npc;
    // The shadows come from the recorded current set-up, not from one being applied. While none is
    // recorded, as during OnStart after construction, the shadow message is left out and only the
    // visibility changes.
    if (this->currentSetup >= 0)
    {
        SendBlobShadows(entity, this->groups[this->currentGroup].setups[this->currentSetup].UsingBlobShadows);
    }
    SwitchNpc(entity, visible);
}

//------------------------------------------------------------------------------
void VekLocationSetupManager::ShowEntity(Game::Entity* entity, bool show)
{
    z_assert(entity);
    // Showing is always carried out, but hiding only when the set-up for the camera's path lists
    // the entity by name. The hotspot is not touched on this way, unlike in ShowNpc.
    if (show || this->IsHiddenBySetup(entity))
    {
        this->SetNpcVisible(entity, show);
    }
}

bool VekLocationSetupManager::IsHiddenBySetup(Game::Entity* entity)
{
    Game::Entity* camera = ActiveCamera();
    if (!camera || !camera->HasAttr(Attr::CameraPath))
    {
        return false;
    }
    const LocationSetup* setup = this->FindSetupForCameraPath(camera->GetString(Attr::CameraPath));
    // With hideAll the list names those who stay, so finding a name in it would mean the opposite;
    // such set-ups therefore answer false. So does an entity without a "Name", which no list can
    // mention.
    if (!setup || setup->hideAll || !entity->HasAttr(Attr::Name))
    {
        return false;
    }
    return Contains(setup->hideList, entity->GetString(Attr::Name));
}
