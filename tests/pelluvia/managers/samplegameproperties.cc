#include "pelluvia/managers/samplegameproperties.h"

#include "foundation/factory.h"
#include "properties/actoranimationproperty.h"
#include "properties/actorgraphicsproperty.h"
#include "properties/actorphysicsproperty.h"
#include "properties/ambiencebubbleproperty.h"
#include "properties/cutscenecameraproperty.h"
#include "properties/graphicsproperty.h"
#include "properties/inputproperty.h"
#include "properties/lightproperty.h"
#include "properties/physicsproperty.h"

FOUNDATION_IMPLEMENT_CLASS(samplegame::GamePropertyStandIn, "samplegame::GamePropertyStandIn", Game::Property);

namespace samplegame
{
const char* const GamePropertyNames[] = {
    "GroundTypeSoundProperty",   // Tobin's ground finder, for his footsteps
    "Portable",                  // the items: taken into the inventory and put down
    "VekMarkerProperty",         // the camera markers'
    "VekCameraProperty",         // the game cameras'
    "VekInputProperty",          // the game cameras' and cut-scene cameras' input (the framework's stands in, below)
    "VekCutsceneCameraProperty", // the gate's cut-scene camera (likewise)
    "VekTransferableProperty",   // Tobin's transfers between locations
    "TalkProperty",              // Mara's: she offers a talk while she has a dialog
    "HotspotProperty",           // the wall safe's: it tells the safe minigame the door is open
    "CameraTriggerProperty",     // the safe's camera trigger: the camera turns to the safe
    "ActionPlayerProperty",      // the people's: it runs their orders frame by frame
    "BehaviourProperty",         // the people's: it turns orders into sequences, and runs Mara's behaviour
    "AnimSetProperty",           // the table's and the flower bed's: where a character stands to play
    "VekActorPhysicsProperty",   // the characters' bodies (the framework's stands in, below)
    "VekActorGraphicsProperty",  // the characters' graphics (likewise)
    "VekActorAnimationProperty", // the characters' animation states (likewise)
    "BlobShadowGraphicsProperty",     // the shadow under the characters' feet
    "VekCharGfxAttachmentProperty",   // what hangs on the characters' hard points
    "CharacterLightProperty",         // the lamp a character carries
    "LookProperty",              // the things looked at
    "VekCombineProperty",        // the items used on something
    "VekItemExamineProperty",    // the carried items examined
    "VekPCProperty",             // the player character's mark
    "ScriptProperty",            // the bell rope's scripts
    "VekItemPhysicsProperty",    // the items' bodies (the framework's stands in, below)
    "VekItemGraphicsProperty",   // the items' looks (likewise)
    "WaypointProperty",          // the waypoints': each joins its path
    "VekCollideObjectPhysicsProperty",   // the shut gate's wall
    "ExitProperty",              // the doors out of a location: through them within reach
    "ClickExitProperty",         // ... and their clicks
    "TriggerProperty",           // the garden path's bell
    "TimedTriggerProperty",      // the lighthouse's beam
    "LabyrinthTriggerProperty",  // the stepping stones
    "SoundObjectProperty",       // the sea
    "ClickPhysicsProperty",      // the flower bed's body, there while it takes clicks (the framework's stands in)
    "ClickTriggerProperty",      // ... and its clicks
    "VekLightProperty",          // the levels' lights (the framework's stands in, below)
    "VekAmbienceBubbleProperty", // the levels' looks (likewise)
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
// The game's character, light, ambience, input and cut-scene camera properties refine the
// framework's: the framework's own class stands in for each, so that the sample's characters
// still walk, show and animate, its levels are still lit and look, and its cameras still take
// the input, as they do in its tests.
const struct
{
    const char* name;
    const Foundation::Rtti* rtti;
} FrameworkStandIns[] = {{"VekActorPhysicsProperty", &Properties::ActorPhysicsProperty::RTTI},
                         {"VekActorGraphicsProperty", &Properties::ActorGraphicsProperty::RTTI},
                         {"VekActorAnimationProperty", &Properties::ActorAnimationProperty::RTTI},
                         {"VekItemPhysicsProperty", &Properties::PhysicsProperty::RTTI},
                         {"VekItemGraphicsProperty", &Properties::GraphicsProperty::RTTI},
                         {"ClickPhysicsProperty", &Properties::PhysicsProperty::RTTI},
                         {"VekLightProperty", &Properties::LightProperty::RTTI},
                         {"VekAmbienceBubbleProperty", &Properties::AmbienceBubbleProperty::RTTI},
                         {"VekInputProperty", &Properties::InputProperty::RTTI},
                         {"VekCutsceneCameraProperty", &Properties::CutsceneCameraProperty::RTTI}};
}

const Foundation::Rtti* FrameworkStandInOf(const zString& name)
{
    for (const auto& standIn : FrameworkStandIns)
    {
        if (name == standIn.name)
        {
            return standIn.rtti;
        }
    }
    return 0;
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
        if (factory->ClassExists(className))
        {
            continue;
        }
        const Foundation::Rtti* parent = FrameworkStandInOf(GamePropertyNames[i]);
        factory->Register(parent ? parent : &GamePropertyStandIn::RTTI, className);
    }
    return true;
}

[[maybe_unused]] const bool standInsRegistered = RegisterStandIns();
}
}
