#include "pelluvia/managers/samplegameproperties.h"

#include "foundation/factory.h"

FOUNDATION_IMPLEMENT_CLASS(samplegame::GamePropertyStandIn, "samplegame::GamePropertyStandIn", Game::Property);

namespace samplegame
{
const char* const GamePropertyNames[] = {
    "GroundTypeSoundProperty",   // Tobin's ground finder, for his footsteps
    "Portable",                  // the items: taken into the inventory and put down
    "VekMarkerProperty",         // the camera markers'
    "VekCameraProperty",         // the game cameras'
    "VekTransferableProperty",   // Tobin's transfers between locations
    "TalkProperty",              // Mara's: she offers a talk while she has a dialog
    "HotspotProperty",           // the wall safe's: it tells the safe minigame the door is open
    "CameraTriggerProperty",     // the safe's camera trigger: the camera turns to the safe
    "LookProperty",              // the things looked at
    "VekCombineProperty",        // the items used on something
    "VekItemExamineProperty",    // the carried items examined
    "VekPCProperty",             // the player character's mark
    "ScriptProperty",            // the bell rope's scripts
};
const int NumGamePropertyNames = sizeof(GamePropertyNames) / sizeof(GamePropertyNames[0]);

bool IsGameProperty(const zString& name)
{
    for (int i = 0; i < NumGamePropertyNames; i++)
    {
        if (name == GamePropertyNames[i])
        {
            return true;
        }
    }
    return false;
}

namespace
{
// Runs before the test main, after the framework library's own registrations; a name that is
// taken already (a framework class of that name) keeps its class, and the framework's sample
// test fails on it.
bool RegisterStandIns()
{
    Foundation::Factory* factory = Foundation::Factory::Instance();
    for (int i = 0; i < NumGamePropertyNames; i++)
    {
        zString className("Properties::");
        className.Append(GamePropertyNames[i]);
        if (!factory->ClassExists(className))
        {
            factory->Register(&GamePropertyStandIn::RTTI, className);
        }
    }
    return true;
}

[[maybe_unused]] const bool standInsRegistered = RegisterStandIns();
}
}
