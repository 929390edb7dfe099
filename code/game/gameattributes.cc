/*
 * Holds one definition object for each attribute declared in the header, pairing the name that
 * data uses with a value type, an access mode and a default. The objects are constructed with the
 * program's other statics and stay constant afterwards; code refers to them through the extern
 * declarations. The header must stay included here: a const object at namespace scope is private
 * to its source unless an extern declaration came first, so other sources would no longer link.
 * GameTime, StableSlotGUID and LastLevel are ReadWrite, the others ReadOnly.
 */
#include "game/gameattributes.h"

namespace Attr
{
// player-character property
const FloatAttributeDefinition GameTime("GameTime", ReadWrite, 0.0f);
// game video camera property
const BoolAttributeDefinition VekVideoCameraSmoothMove("VekVideoCameraSmoothMove", ReadOnly, false);
// C++ fixes no order of construction between the statics of different sources, so another static's
// constructor must not rely on these defaults being there yet.
const Vector3AttributeDefinition VekVideoCameraPos("VekVideoCameraPos", ReadOnly, vector3());
// general game attributes
const StringAttributeDefinition Dummy("Dummy", ReadOnly, zString());
const StringAttributeDefinition MouseBrush("MouseBrush", ReadOnly, zString());
const StringAttributeDefinition DefaultAction("DefaultAction", ReadOnly, zString());
const StringAttributeDefinition NPCType("NPCType", ReadOnly, zString());
const StringAttributeDefinition BehaviourState("BehaviourState", ReadOnly, zString());
const StringAttributeDefinition ItemId("ItemId", ReadOnly, zString());
const StringAttributeDefinition OffSoundName("OffSoundName", ReadOnly, zString());
const StringAttributeDefinition PrintOffTextLoop("PrintOffTextLoop", ReadOnly, zString());
const StringAttributeDefinition CurrAnimState("CurrAnimState", ReadOnly, zString());
const BoolAttributeDefinition CanUse("CanUse", ReadOnly, false);
const BoolAttributeDefinition CanDestroy("CanDestroy", ReadOnly, false);
// exits
const StringAttributeDefinition TargetLocation("TargetLocation", ReadOnly, zString());
// A text attribute despite its name: unlike Attr::Guid, which VekLocation reads with GetGuid, this
// one has a string type and a string default.
const StringAttributeDefinition StableSlotGUID("StableSlotGUID", ReadWrite, zString());
const StringAttributeDefinition HideInLowLevel("HideInLowLevel", ReadOnly, zString());
const FloatAttributeDefinition LocationRadius("LocationRadius", ReadOnly, 0.0f);
// interaction ranges and talking
const FloatAttributeDefinition TalkingRange("TalkingRange", ReadOnly, 0.0f);
// Delta1 to Delta3 are three separate attributes, not an array, so code that wants them all has to
// name each one.
const Vector3AttributeDefinition Delta1("Delta1", ReadOnly, vector3());
const Vector3AttributeDefinition Delta2("Delta2", ReadOnly, vector3());
const Vector3AttributeDefinition Delta3("Delta3", ReadOnly, vector3());
// item and character graphics
const StringAttributeDefinition PickUpAnim("PickUpAnim", ReadOnly, zString());
const StringAttributeDefinition PickUpGraphics("PickUpGraphics", ReadOnly, zString());
const StringAttributeDefinition AnimSetObject("AnimSetObject", ReadOnly, zString());
// off-texts
const StringAttributeDefinition SoundId("SoundId", ReadOnly, zString());
// camera paths and markers
const StringAttributeDefinition Direction("Direction", ReadOnly, zString());
const IntAttributeDefinition CurrentCameraMarkerIndex("CurrentCameraMarkerIndex", ReadOnly, 0);
// waypoints
const StringAttributeDefinition WaypointScript("WaypointScript", ReadOnly, zString());
const StringAttributeDefinition PathMode("PathMode", ReadOnly, zString());
const StringAttributeDefinition MovementType("MovementType", ReadOnly, zString());
const IntAttributeDefinition WaypointIndex("WaypointIndex", ReadOnly, 0);
// inventory items
const BoolAttributeDefinition Transferable("Transferable", ReadOnly, false);
const BoolAttributeDefinition Clean("Clean", ReadOnly, false);
// exits
const FloatAttributeDefinition ExitRadius("ExitRadius", ReadOnly, 0.0f);
// locations
const StringAttributeDefinition LastLevel("LastLevel", ReadWrite, zString());
// A new attribute needs both its line here and the matching extern in the header, with the same
// type, or the two declarations conflict.
const BoolAttributeDefinition FreeGame("FreeGame", ReadOnly, false);
}
