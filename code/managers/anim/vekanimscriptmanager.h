#pragma once
//------------------------------------------------------------------------------
//  Managers::VekAnimScriptManager: holds the designers' animation scripts of
//  the world database, for the behaviour property to build animation
//  sequences from. The manager itself plays nothing.
//
//  An animation script is a set of rows of "_Template_AnimScriptList" that
//  share an "AnimScriptID"; each row is one named state ("ScriptState") with
//  its animation, loops, fade-in, hot spots and follow-up state
//  ("NextScriptState", played after it when "Sequence" is set). Lists in the
//  table are texts split at ";" (empty parts dropped). A world without the
//  table has no scripts. The same id and state twice is the designers' error
//  and stops the program; so does a row without its three key columns.
//
//  Hot-spot data ("_Template_HotSpotDataTable", keyed by "HotSpotDataID")
//  names what reaching a hot spot does: story actions to run, and items to
//  plug into or unplug from hard points of the being. The behaviour property
//  may replace an entry while the game runs.
//
//  The tables are read at the first load: the manager lives for a whole
//  game, across level loads, which meet the same rows again, and replaced
//  hot-spot data stays replaced for the manager's life.
//
//  Replaced hot-spot data is part of the running game: an animation saved
//  half-played fires it after loading. The manager writes every entry it
//  replaced into the game's own table "HotSpotDataTable" when the game is
//  saved (a row of the template's columns and words per entry; the lists
//  joined by ";", the hard-point lists part for part, empty parts kept),
//  and lays those rows over the template's when it reads the tables. A
//  saved row it cannot take (an id the world has no data of, hard-point
//  lists of unequal length, a plug word that is no bool, an action text
//  that would not make an action) is logged and the world's data kept.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/manager.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Db2
{
class Reader;
}

namespace Attr
{
extern const StringAttributeDefinition AnimScriptID;
extern const StringAttributeDefinition ScriptState;
extern const StringAttributeDefinition Animation;
extern const StringAttributeDefinition HotSpot;
extern const StringAttributeDefinition HotSpotFrames;
extern const StringAttributeDefinition HotSpotDataID;
extern const IntAttributeDefinition Loops;
extern const StringAttributeDefinition NextScriptState;
extern const BoolAttributeDefinition Sequence;
extern const BoolAttributeDefinition MSE_BaseBlending;
extern const BoolAttributeDefinition PivotInterpolation;
extern const FloatAttributeDefinition AnimationFadeIn;
extern const StringAttributeDefinition HotSpotActions;
extern const StringAttributeDefinition HardPoint;
extern const StringAttributeDefinition Plug;
extern const StringAttributeDefinition Unplug;
extern const StringAttributeDefinition Item;
}

namespace Managers
{
class VekAnimScriptManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekAnimScriptManager);

public:
    // one state of an animation script, copied by value
    class ScriptState
    {
    public:
        zString animation;                // the clip's name
        zArray<zString> hotSpotIDs;       // entry i of the three arrays is hot spot i
        zArray<zString> hotSpotFrames;    // frame numbers, as text
        zArray<zString> hotSpotDataIDs;   // hot-spot data fired at each hot spot
        int loops = 0;
        bool sequence = false;            // go on with nextScriptState afterwards
        bool baseBlending = false;        // leave the base blending untouched
        zString nextScriptState;          // a state of the same script
        bool pivotInterpolation = false;  // kept with the record, not read here
        float fadeIn = -1.0f;             // seconds; -1 means the animation's own
    };

    // one hard point of hot-spot data: what is plugged into it or unplugged from it
    class HardPointEntry
    {
    public:
        zString hardPoint;
        bool plug = false;
        bool unplug = false;
        zString item;
    };

    // what reaching a hot spot does
    class HotSpotData
    {
    public:
        zArray<zString> actions;              // action texts
        zArray<HardPointEntry> hardPoints;
    };

    // fatal when one exists already
    VekAnimScriptManager();
    ~VekAnimScriptManager() override;
    // fatal when none exists
    static VekAnimScriptManager* Instance();
    static bool HasInstance();

    // reads the animation scripts and the hot-spot data of the world database, then the
    // game's replaced hot-spot data over it, the first time
    void OnLoad() override;
    // the replaced hot-spot data into the game's "HotSpotDataTable"
    void OnSave() override;
    // accepts Message::GetAnimScriptData
    void SetupAcceptedMessages() override;
    // takes Message::GetAnimScriptData and answers nothing; the rest goes to the base
    void HandleMessage(Message::Msg* msg) override;

    bool HasScriptState(const zString& id, const zString& state) const;
    // fatal when the script has no such state
    const ScriptState& GetScriptState(const zString& id, const zString& state) const;

    bool HasHotSpotActionID(const zString& id) const;
    // fatal when there is none of the id
    const HotSpotData& GetHotSpotAction(const zString& id) const;
    // replaces the actions and hard points of existing hot-spot data, saved with the game from
    // now on; fatal for an unknown id
    void SetHotSpotAction(const zString& id, const HotSpotData& data);
    // the ids of the hot-spot data replaced in this game, in the order first replaced
    const zArray<zString>& GetReplacedHotSpotActionIDs() const;

    // the game's table of replaced hot-spot data
    static const char* const SavedHotSpotDataTable;

private:
    void LoadAnimScriptList();
    void LoadHotSpotData();
    // the game's replaced hot-spot data over the template's
    void LoadSavedHotSpotData();
    // one saved row as hot-spot data; false with the reason when the row cannot be taken
    bool ReadSavedRow(const Db2::Reader& reader, zString& id, HotSpotData& data, zString& reason) const;

    static VekAnimScriptManager* Singleton;

    // anim-script id -> state name -> state
    zDictionary<zString, zDictionary<zString, ScriptState>> animScriptList;
    // hot-spot data id -> data
    zDictionary<zString, HotSpotData> hotSpotDataList;
    zArray<zString> replacedIDs;   // hot-spot data replaced in this game
    bool loaded;   // the tables have been read
};

//------------------------------------------------------------------------------
inline const zArray<zString>& VekAnimScriptManager::GetReplacedHotSpotActionIDs() const
{
    return this->replacedIDs;
}
}
