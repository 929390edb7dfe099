/*
 * Checks the registry that maps attribute names to their definitions. Static definitions enter it
 * when they are constructed and leave it when destroyed; dynamic ones are registered at run time
 * from a name, a type and an access mode, and are also kept in a list of their own. Both kinds
 * share one set of names, in which a duplicate is fatal. The tests share the registry within a
 * process, so they use separate probe names and compare counts with a starting value.
 */
#include "attr/attributedefinitionbase.h"

#include <gtest/gtest.h>

#include "attr/attrid.h"
#include "attr/frameworkattributes.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Attr;

namespace
{
// a name no other test registers; each dynamic test uses its own
const AttributeDefinitionBase* Dynamic(const char* name, ValueType type, int access)
{
    // Registers and then looks the definition up again, so the callers get the registry's own
    // object. A name may be passed only once, since registering a known name is fatal.
    AttributeDefinitionBase::RegisterDynamicAttribute(name, type, access);
    return AttributeDefinitionBase::FindByName(name);
}

TEST(AttributeDefinitionTest, ValueTypesAreTheVariantCodesAndTheirTextsParseToThem)
{
    // The codes are pinned as numbers because value types and variant types are cast to one
    // another, as the "color" registration in the next test does. "color" is a second text for
    // vector4, so both give 5.
    struct Row
    {
        const char* text;
        ValueType type;
        int code;
    };
    const Row rows[] = {
        {"void", VoidType, 0},       {"int", IntType, 1},           {"float", FloatType, 2},
        {"bool", BoolType, 3},       {"vector3", Vector3Type, 4},   {"vector4", Vector4Type, 5},
        {"color", Vector4Type, 5},   {"string", StringType, 6},     {"matrix44", Matrix44Type, 7},
        {"blob", BlobType, 8},       {"guid", GuidType, 9},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.code, static_cast<int>(row.type));
        EXPECT_EQ(row.code, static_cast<int>(zVariant::StringToType(row.text)));
    }
    EXPECT_EQ(0, static_cast<int>(ReadOnly));
    EXPECT_EQ(1, static_cast<int>(ReadWrite));
}

TEST(AttributeDefinitionTest, DynamicAttributesTakeTheNeutralDefaultOfTheirType)
{
    const AttributeDefinitionBase* m = Dynamic("DynMatrix", Matrix44Type, ReadOnly);
    const AttributeDefinitionBase* g = Dynamic("DynGuid", GuidType, ReadWrite);
    // This type comes from text: "color" parses to 5, which the cast turns into Vector4Type.
    const AttributeDefinitionBase* c =
        Dynamic("DynColor", static_cast<ValueType>(zVariant::StringToType("color")), ReadWrite);
    const AttributeDefinitionBase* s = Dynamic("DynString", StringType, ReadOnly);
    const AttributeDefinitionBase* b = Dynamic("DynBlob", BlobType, ReadOnly);
    const AttributeDefinitionBase* i = Dynamic("DynInt", IntType, ReadOnly);
    const AttributeDefinitionBase* v = Dynamic("DynVoid", VoidType, ReadOnly);

    EXPECT_TRUE(m->GetDefaultValue().GetMatrix44() == matrix44());
    // Comparing with a default matrix does not show what that default is; the 1.0 on the diagonal
    // shows it is the identity, not all zeros.
    EXPECT_FLOAT_EQ(1.0f, m->GetDefaultValue().GetMatrix44().m[2][2]);
    // The neutral guid is an invalid one and not a generated one, so it equals any other
    // default-made guid.
    EXPECT_FALSE(g->GetDefaultValue().GetGuid().IsValid());
    EXPECT_TRUE(zGuid() == g->GetDefaultValue().GetGuid());
    EXPECT_EQ(Vector4Type, c->GetValueType());
    EXPECT_TRUE(c->GetDefaultValue().GetVector4() == vector4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ReadWrite, c->GetAccessMode());
    EXPECT_TRUE(s->GetDefaultValue().GetString().IsEmpty());
    // The default blob holds no data and reports itself invalid.
    EXPECT_FALSE(b->GetDefaultValue().GetBlob().IsValid());
    EXPECT_EQ(0, i->GetDefaultValue().GetInt());
    EXPECT_EQ(VoidType, v->GetValueType());
    for (const AttributeDefinitionBase* def : {m, g, c, s, b, i, v})
    {
        EXPECT_TRUE(def->IsDynamic());
    }
}

TEST(AttributeDefinitionTest, DynamicDefinitionsAreListedInRegistrationOrder)
{
    // Other tests in the same process may have registered dynamic attributes already, so positions
    // are counted from here: with 4 present, the two new ones are at 4 and 5 and the count becomes
    // 6.
    int before = AttributeDefinitionBase::GetNumDynamicAttributes();
    Dynamic("DynOrderFirst", FloatType, ReadOnly);
    Dynamic("DynOrderSecond", BoolType, ReadOnly);
    ASSERT_EQ(before + 2, AttributeDefinitionBase::GetNumDynamicAttributes());
    EXPECT_STREQ("DynOrderFirst", AttributeDefinitionBase::GetDynamicAttributeAt(before)->GetName().Get());
    EXPECT_STREQ("DynOrderSecond", AttributeDefinitionBase::GetDynamicAttributeAt(before + 1)->GetName().Get());
}

TEST(AttributeDefinitionTest, TheFrameworkGroupsAreRegisteredBeforeTheFirstTest)
{
    struct Row
    {
        const char* name;
        ValueType type;
        int access;
    };
    // The rows are found by text alone and must match in type and access. None may be dynamic,
    // which would mean that the name had been registered at run time.
    const Row rows[] = {
        {"TestStringAttr", StringType, ReadOnly}, {"TestVector4Attr", Vector4Type, ReadOnly},
        {"_Level", StringType, ReadWrite},        {"_ID", StringType, ReadOnly},
        {"Transform", Matrix44Type, ReadWrite},   {"Guid", GuidType, ReadWrite},
        {"AnimIndex", IntType, ReadOnly},         {"PolyPickingEnabled", BoolType, ReadOnly},
        {"TargetEntityId", IntType, ReadWrite},   {"VelocityVector", Vector3Type, ReadOnly},
        {"NoGoAreaTransform", Matrix44Type, ReadOnly}, {"BlockadeIsActive", BoolType, ReadOnly},
        {"AttrName", StringType, ReadOnly},       {"AttrReadWrite", BoolType, ReadOnly},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const AttributeDefinitionBase* def = AttributeDefinitionBase::FindByName(row.name);
        ASSERT_NE(nullptr, def);
        EXPECT_EQ(row.type, def->GetValueType());
        EXPECT_EQ(row.access, def->GetAccessMode());
        EXPECT_FALSE(def->IsDynamic());
    }
    // The lookup returns the address of the global definition itself, not of a copy.
    EXPECT_EQ(&Attr::Transform, AttributeDefinitionBase::FindByName("Transform"));
    EXPECT_TRUE(Attr::Transform.GetDefaultValue().GetMatrix44() == matrix44());
    // A static definition can carry a default of its own, here 1.0 and 2.5, where a dynamic float
    // gets only the neutral value of its type.
    EXPECT_FLOAT_EQ(1.0f, Attr::RelVelocity.GetDefaultValue().GetFloat());
    EXPECT_FLOAT_EQ(2.5f, Attr::MaxVelocity.GetDefaultValue().GetFloat());
}

TEST(AttributeDefinitionTest, ADefinitionOfALinkedLibraryThatNoTestReferencesIsRegisteredAtStartUp)
{
    // The name is given only as text, so nothing here makes the linker keep the object file that
    // defines it. From a static library such a file is normally dropped, its constructors never
    // run, and this lookup would then return null.
    const AttributeDefinitionBase* def = AttributeDefinitionBase::FindByName("LampBrightness");
    ASSERT_NE(nullptr, def);
    EXPECT_EQ(FloatType, def->GetValueType());
    EXPECT_EQ(ReadWrite, def->GetAccessMode());
    EXPECT_FLOAT_EQ(0.75f, def->GetDefaultValue().GetFloat());
}

TEST(AttributeDefinitionTest, NamesAreCaseSensitive)
{
    const AttributeDefinitionBase* upper = Dynamic("CaseProbe", IntType, ReadOnly);
    // This has to be checked before the lower-case name is registered below. Afterwards both exist
    // side by side, each with its own type.
    EXPECT_EQ(nullptr, AttributeDefinitionBase::FindByName("caseprobe"));
    const AttributeDefinitionBase* lower = Dynamic("caseprobe", StringType, ReadOnly);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(IntType, AttributeDefinitionBase::FindByName("CaseProbe")->GetValueType());
    EXPECT_EQ(StringType, AttributeDefinitionBase::FindByName("caseprobe")->GetValueType());
}

TEST(AttributeDefinitionTest, AStaticDefinitionUnregistersItselfWhenDestroyed)
{
    {
        // The registry refers to this local object directly, as the address check shows. If the
        // destructor left the entry behind, the lookup after the block would return a pointer to a
        // dead object.
        Attr::AttributeDefinitionBase local("ScopedProbe", ReadOnly, 7, false);
        EXPECT_EQ(&local, AttributeDefinitionBase::FindByName("ScopedProbe"));
    }
    EXPECT_EQ(nullptr, AttributeDefinitionBase::FindByName("ScopedProbe"));
}

TEST(AttributeDefinitionDeathTest, ADynamicAttributeOfAKnownNameIsFatal)
{
    // "Transform" is a static definition, so the check for dynamic names covers more than the
    // dynamic list.
    EXPECT_ENGINE_DEATH(AttributeDefinitionBase::RegisterDynamicAttribute("Transform", StringType, ReadOnly),
                        testenv::EscapeRegex("RegisterDynamicAttribute: attribute 'Transform' already exists!"));
}

TEST(AttributeDefinitionDeathTest, ADynamicAttributeOfAnUnknownTypeCodeIsFatal)
{
    // The highest valid code is 9, for guid, which makes 10 the first one past the range.
    EXPECT_ENGINE_DEATH(AttributeDefinitionBase::RegisterDynamicAttribute("BadTypeProbe", static_cast<ValueType>(10),
                                                                          ReadOnly),
                        testenv::EscapeRegex("RegisterDynamicAttribute(): invalid value type!"));
}

TEST(AttributeDefinitionDeathTest, ASecondDefinitionOfANameIsFatal)
{
    // A static definition is checked in its constructor and has its own message, separate from
    // that of the dynamic registration.
    EXPECT_ENGINE_DEATH(Attr::StringAttributeDefinition again("Name", ReadOnly, zString()),
                        testenv::EscapeRegex("Attribute 'Name' already registered!"));
}

TEST(AttributeDefinitionDeathTest, AnUnknownTypeTextIsTheVariantParsersFatalError)
{
    // The spelling "color" is known and "colour" is not. An unknown text stops the program; it
    // does not fall back to void.
    EXPECT_ENGINE_DEATH(zVariant::StringToType("colour"),
                        testenv::EscapeRegex("Variant::StringToType(): invalid type string 'colour'!"));
}
}
