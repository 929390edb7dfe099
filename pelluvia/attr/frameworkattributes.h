#pragma once
//------------------------------------------------------------------------------
//  The framework's general entity attributes, defined together: the test
//  attributes, entity identity and placement, resources, movement and
//  navigation. Other groups are defined beside the class or module that owns
//  them.
//
//  Names that begin with an underscore are the framework's bookkeeping
//  attributes ("_Level", "_ID"); their C++ names carry the underscore at the
//  end instead (Level_, ID_), since a leading underscore before a capital is
//  reserved to the compiler.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"

namespace Attr
{
// Test attributes: one of each basic type, carried in rows only
extern const StringAttributeDefinition TestStringAttr;
extern const BoolAttributeDefinition TestBoolAttr;
extern const IntAttributeDefinition TestIntAttr;
extern const FloatAttributeDefinition TestFloatAttr;
extern const Vector3AttributeDefinition TestVector3Attr;
extern const Vector4AttributeDefinition TestVector4Attr;

// Entity identity, level and placement; Transform is the entity's world matrix
extern const StringAttributeDefinition Dummy_;
extern const StringAttributeDefinition Type_;
extern const StringAttributeDefinition Level_;
extern const StringAttributeDefinition Layers_;
extern const StringAttributeDefinition ID_;
extern const StringAttributeDefinition CurrentLevel;
extern const StringAttributeDefinition Id;
extern const StringAttributeDefinition Name;
extern const StringAttributeDefinition Placeholder;
extern const BoolAttributeDefinition StartLevel;
extern const BoolAttributeDefinition Rot180;
extern const Vector3AttributeDefinition Center;
extern const Vector3AttributeDefinition Extents;
extern const Matrix44AttributeDefinition Transform;
extern const GuidAttributeDefinition Guid;

// Resources, physics and audio of an entity
extern const StringAttributeDefinition Physics;
extern const StringAttributeDefinition Audio;
extern const StringAttributeDefinition PhysicMaterial;
extern const StringAttributeDefinition Graphics;
extern const StringAttributeDefinition AnimSet;
extern const StringAttributeDefinition CharacterSet;
extern const StringAttributeDefinition SoundSet;
extern const StringAttributeDefinition PickingPhysics;
// the path animation an object follows; empty for one that stands still
extern const StringAttributeDefinition AnimPath;
extern const BoolAttributeDefinition Collide;
extern const BoolAttributeDefinition AllowScale;
extern const BoolAttributeDefinition AudioFadein;
extern const BoolAttributeDefinition PolyPickingEnabled;
extern const IntAttributeDefinition AnimIndex;
extern const FloatAttributeDefinition AudioInnerRadius;
extern const FloatAttributeDefinition AudioOuterRadius;

// Movement
extern const BoolAttributeDefinition Following;
extern const BoolAttributeDefinition Moving;
extern const IntAttributeDefinition TargetEntityId;
extern const FloatAttributeDefinition Time;
extern const FloatAttributeDefinition EntityTriggerRadius;
extern const FloatAttributeDefinition RelVelocity;
extern const FloatAttributeDefinition MaxVelocity;
extern const Vector3AttributeDefinition VelocityVector;

// Navigation
extern const StringAttributeDefinition File;
extern const StringAttributeDefinition NavMesh;
extern const StringAttributeDefinition NoGoArea;
extern const StringAttributeDefinition BlockadeShape;
extern const BoolAttributeDefinition BlockadeIsActive;
extern const Matrix44AttributeDefinition NoGoAreaTransform;
// Loading screen
extern const StringAttributeDefinition InformationText;
}
