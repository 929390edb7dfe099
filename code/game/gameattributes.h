#pragma once
//------------------------------------------------------------------------------
//  The game's attributes that only data carries: columns of the world's tables and
//  blueprints that the game reads by name or merely keeps with an entity, so that every
//  table holding them is read with the one type they have. Defined together, before the
//  program entry, like every static attribute.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"

namespace Attr
{
// player-character property
extern const FloatAttributeDefinition GameTime;
// game video camera property
extern const BoolAttributeDefinition VekVideoCameraSmoothMove;
extern const Vector3AttributeDefinition VekVideoCameraPos;
// general game attributes
extern const StringAttributeDefinition Dummy;
extern const StringAttributeDefinition MouseBrush;
extern const StringAttributeDefinition DefaultAction;
extern const StringAttributeDefinition NPCType;
extern const StringAttributeDefinition BehaviourState;
extern const StringAttributeDefinition ItemId;
extern const StringAttributeDefinition OffSoundName;
extern const StringAttributeDefinition PrintOffTextLoop;
extern const StringAttributeDefinition CurrAnimState;
extern const BoolAttributeDefinition CanUse;
extern const BoolAttributeDefinition CanDestroy;
// exits
extern const StringAttributeDefinition TargetLocation;
extern const StringAttributeDefinition StableSlotGUID;
extern const StringAttributeDefinition HideInLowLevel;
extern const FloatAttributeDefinition LocationRadius;
// interaction ranges and talking
extern const FloatAttributeDefinition TalkingRange;
extern const Vector3AttributeDefinition Delta1;
extern const Vector3AttributeDefinition Delta2;
extern const Vector3AttributeDefinition Delta3;
// item and character graphics
extern const StringAttributeDefinition PickUpAnim;
extern const StringAttributeDefinition PickUpGraphics;
extern const StringAttributeDefinition AnimSetObject;
// off-texts
extern const StringAttributeDefinition SoundId;
// camera paths and markers
extern const StringAttributeDefinition Direction;
extern const IntAttributeDefinition CurrentCameraMarkerIndex;
// waypoints
extern const StringAttributeDefinition WaypointScript;
extern const StringAttributeDefinition PathMode;
extern const StringAttributeDefinition MovementType;
extern const IntAttributeDefinition WaypointIndex;
// inventory items
extern const BoolAttributeDefinition Transferable;
extern const BoolAttributeDefinition Clean;
// exits
extern const FloatAttributeDefinition ExitRadius;
// locations
extern const StringAttributeDefinition LastLevel;
extern const BoolAttributeDefinition FreeGame;
}
