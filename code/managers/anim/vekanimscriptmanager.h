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
//  Every load reads the table afresh: the manager lives for a whole game,
//  across level loads, and each load sees the same rows again.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/manager.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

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

    // fatal when one exists already
    VekAnimScriptManager();
    ~VekAnimScriptManager() override;
    // fatal when none exists
    static VekAnimScriptManager* Instance();
    static bool HasInstance();

    // reads the animation scripts of the world database
    void OnLoad() override;

    bool HasScriptState(const zString& id, const zString& state) const;
    // fatal when the script has no such state
    const ScriptState& GetScriptState(const zString& id, const zString& state) const;

private:
    void LoadAnimScriptList();

    static VekAnimScriptManager* Singleton;

    // anim-script id -> state name -> state
    zDictionary<zString, zDictionary<zString, ScriptState>> animScriptList;
};
}
FOUNDATION_REGISTER_CLASS(Managers::VekAnimScriptManager);
