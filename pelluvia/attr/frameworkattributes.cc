/*
 * Defines the framework's attribute objects, each with a name, an access mode and a default value
 * of its own type. The header's extern declarations give these const objects external linkage;
 * without the include each would be private to this file and its users elsewhere would fail to
 * link. An AttrId holds the address of a definition, so a second object with the same name would
 * count as a different attribute. The objects are built in the order written here, but C++ fixes
 * no order against other source files, so a static initialiser elsewhere can't count on finding
 * them ready.
 */
#include "attr/frameworkattributes.h"

namespace Attr
{
// Test attributes: one of each basic type, carried in rows only
const StringAttributeDefinition TestStringAttr("TestStringAttr", ReadOnly, zString());
const BoolAttributeDefinition TestBoolAttr("TestBoolAttr", ReadOnly, false);
const IntAttributeDefinition TestIntAttr("TestIntAttr", ReadOnly, 0);
const FloatAttributeDefinition TestFloatAttr("TestFloatAttr", ReadOnly, 0.0f);
const Vector3AttributeDefinition TestVector3Attr("TestVector3Attr", ReadOnly, vector3(0.0f, 0.0f, 0.0f));
const Vector4AttributeDefinition TestVector4Attr("TestVector4Attr", ReadOnly, vector4(0.0f, 0.0f, 0.0f, 0.0f));

// Entity identity, level and placement; Transform is the entity's world matrix
const StringAttributeDefinition Dummy_("_Dummy", ReadOnly, zString());
const StringAttributeDefinition Type_("_Type", ReadOnly, zString());
// const still applies to a ReadWrite attribute: it freezes the definition object, while ReadWrite
// is the access mode that GetAccessMode reports for it.
const StringAttributeDefinition Level_("_Level", ReadWrite, zString());
const StringAttributeDefinition Layers_("_Layers", ReadWrite, zString());
// Not the same attribute as Id below: the two are separate objects, so an AttrId made from one
// never equals an AttrId made from the other.
const StringAttributeDefinition ID_("_ID", ReadOnly, zString());
const StringAttributeDefinition CurrentLevel("CurrentLevel", ReadWrite, zString());
const StringAttributeDefinition Id("Id", ReadOnly, zString());
const StringAttributeDefinition Name("Name", ReadOnly, zString());
const StringAttributeDefinition Placeholder("Placeholder", ReadOnly, zString());
const BoolAttributeDefinition StartLevel("StartLevel", ReadOnly, false);
const BoolAttributeDefinition Rot180("Rot180", ReadOnly, false);
const Vector3AttributeDefinition Center("Center", ReadOnly, vector3(0.0f, 0.0f, 0.0f));
const Vector3AttributeDefinition Extents("Extents", ReadOnly, vector3(0.0f, 0.0f, 0.0f));
const Matrix44AttributeDefinition Transform("Transform", ReadWrite, matrix44());
const GuidAttributeDefinition Guid("Guid", ReadWrite, zGuid());

// Resources, physics and audio of an entity
const StringAttributeDefinition Physics("Physics", ReadOnly, zString());
const StringAttributeDefinition Audio("Audio", ReadOnly, zString());
const StringAttributeDefinition PhysicMaterial("PhysicMaterial", ReadOnly, zString());
const StringAttributeDefinition Graphics("Graphics", ReadOnly, zString());
const StringAttributeDefinition AnimSet("AnimSet", ReadOnly, zString());
const StringAttributeDefinition CharacterSet("CharacterSet", ReadOnly, zString());
const StringAttributeDefinition SoundSet("SoundSet", ReadOnly, zString());
const StringAttributeDefinition PickingPhysics("PickingPhysics", ReadOnly, zString());
const StringAttributeDefinition AnimPath("AnimPath", ReadOnly, zString());
const BoolAttributeDefinition Collide("Collide", ReadOnly, false);
const BoolAttributeDefinition AllowScale("AllowScale", ReadOnly, false);
const BoolAttributeDefinition AudioFadein("AudioFadein", ReadOnly, false);
const BoolAttributeDefinition PolyPickingEnabled("PolyPickingEnabled", ReadOnly, false);
const IntAttributeDefinition AnimIndex("AnimIndex", ReadOnly, 0);
const FloatAttributeDefinition AudioInnerRadius("AudioInnerRadius", ReadOnly, 0.0f);
const FloatAttributeDefinition AudioOuterRadius("AudioOuterRadius", ReadOnly, 0.0f);

// Movement
const BoolAttributeDefinition Following("Following", ReadWrite, false);
const BoolAttributeDefinition Moving("Moving", ReadWrite, false);
// An int, although Id and ID_ are strings: GetIntDefault is the getter that fits, and
// GetStringDefault on this one is fatal.
const IntAttributeDefinition TargetEntityId("TargetEntityId", ReadWrite, 0);
const FloatAttributeDefinition Time("Time", ReadWrite, 0.0f);
const FloatAttributeDefinition EntityTriggerRadius("EntityTriggerRadius", ReadOnly, 0.0f);
// This and MaxVelocity are the float attributes here whose default isn't zero, so code that falls
// back on the defaults gets 1.0 and 2.5.
const FloatAttributeDefinition RelVelocity("RelVelocity", ReadWrite, 1.0f);
const FloatAttributeDefinition MaxVelocity("MaxVelocity", ReadOnly, 2.5f);
const Vector3AttributeDefinition VelocityVector("VelocityVector", ReadOnly, vector3(0.0f, 0.0f, 0.0f));

// Navigation
const StringAttributeDefinition File("File", ReadOnly, zString());
const StringAttributeDefinition NavMesh("NavMesh", ReadOnly, zString());
const StringAttributeDefinition NoGoArea("NoGoArea", ReadOnly, zString());
const StringAttributeDefinition BlockadeShape("BlockadeShape", ReadOnly, zString());
const BoolAttributeDefinition BlockadeIsActive("BlockadeIsActive", ReadOnly, false);
// ReadOnly, where the other matrix attribute, Transform, is ReadWrite.
const Matrix44AttributeDefinition NoGoAreaTransform("NoGoAreaTransform", ReadOnly, matrix44());
// Loading screen: the text a level's loading screen row carries
const StringAttributeDefinition InformationText("InformationText", ReadOnly, zString());
}
