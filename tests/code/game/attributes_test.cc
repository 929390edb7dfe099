// The whole program's attribute definitions against the attribute list: each name with its type,
// access and default, made before the entry and never dynamic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "attr/attributedefinitionbase.h"
#include "mathlib/matrix44.h"
#include "registrationtables.h"

using registrationtables::Attributes;
using registrationtables::NumAttributes;

namespace
{
// Defaults the game keeps although the list gives the neutral value: the world's rows and the
// saves are read with them, and a row without the column must keep behaving as it did.
const struct
{
    const char* name;
    // Written the way the list writes its defaults, since DefaultMismatch parses it by the
    // attribute's type: "3.0" as one float, "1,1,1,1" as four.
    const char* defaultText;
    const char* reason;
} KeptDefaults[] = {
    {"ShowHotspot", "true", "an entity glows on Space unless its row says otherwise"},
    {"MoveState", "true", "the player may walk from the start of a game"},
    {"PickingRange", "3.0", "the look property's walk-up distance for rows without one"},
    {"Visible", "true", "an item is shown unless the story hides it"},
    {"IsVisible", "true", "a character is shown unless the story hides it"},
    {"OfftextPriority", "-1", "an off-text without a priority yields to every other"},
    {"TextColor", "1,1,1,1", "off-texts without a colour are white"},
    {"FocusEntity", "PC", "a camera path without a focus follows the player character"},
    {"PathAxis", "NONE", "a camera path without an axis does not slide"},
    {"RotDirection", "Fast", "a camera path without a direction turns the short way"},
    {"Index", "-1", "a camera marker without an index is not on a path"},
    {"WavingFactor", "2.0", "the camera's sway for paths without one"},
    {"IsPillActive", "true", "a character collides unless the story frees it"},
    {"TempPillActive", "true", "a character collides unless the story frees it"},
    {"PlayStepSound", "true", "footsteps sound unless switched off"},
    {"Pickable", "true", "an item can be taken unless the story forbids it"},
    {"Dropable", "true", "an item can be put down unless the story forbids it"},
};

// Null means the attribute is not kept and the list's own default applies. The match is
// case-sensitive, as names differing only in case are separate attributes. The text is a literal,
// so a row may go on pointing at it.
const char* KeptDefault(const char* name)
{
    for (const auto& kept : KeptDefaults)
    {
        if (std::string(kept.name) == name)
        {
            return kept.defaultText;
        }
    }
    return nullptr;
}

// Cuts the text at its commas: "1,1,1,1" gives four values, an empty text none. strtof makes 0 of
// a part that is no number.
std::vector<float> Floats(const char* text)
{
    std::vector<float> values;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
    {
        values.push_back(std::strtof(part.c_str(), nullptr));
    }
    return values;
}

// the default's difference from the row, empty when it matches
std::string DefaultMismatch(const registrationtables::AttributeRow& row, const zVariant& value)
{
    // Null where the list gives no default: numbers are then expected as 0, bools as false,
    // strings as empty and vectors as zeros.
    const char* text = row.defaultText;
    std::vector<float> want;
    if (text && ((zVariant::Vector3 == row.type) || (zVariant::Vector4 == row.type)))
    {
        want = Floats(text);
    }
    else if (zVariant::Vector3 == row.type)
    {
        want = {0.0f, 0.0f, 0.0f};
    }
    else if (zVariant::Vector4 == row.type)
    {
        want = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // Filled by the two vector cases only; the other cases return from the switch, so the loop
    // below runs for vectors alone. That loop goes by want's size, so a vector's text may have no
    // more parts than the type has components.
    std::vector<float> have;
    switch (row.type)
    {
        case zVariant::Int:
            return (value.GetInt() == (text ? std::atoi(text) : 0)) ? "" : std::to_string(value.GetInt());
        case zVariant::Float:
        {
            const float expected = text ? std::strtof(text, nullptr) : 0.0f;
            // Values within four representable steps count as equal, so a text parsed here and a
            // constant compiled into the program may differ in the last bits.
            return testing::internal::FloatingPoint<float>(expected).AlmostEquals(
                       testing::internal::FloatingPoint<float>(value.GetFloat()))
                       ? ""
                       : std::to_string(value.GetFloat());
        }
        case zVariant::Bool:
            // Just the exact text "true" means true; null and any other text mean false.
            return (value.GetBool() == (text && (std::string("true") == text))) ? "" : "the other bool";
        case zVariant::String:
            return (std::string(text ? text : "") == value.GetString().Get()) ? "" : value.GetString().Get();
        case zVariant::Vector3:
            have = {value.GetVector3().x, value.GetVector3().y, value.GetVector3().z};
            break;
        case zVariant::Vector4:
            have = {value.GetVector4().x, value.GetVector4().y, value.GetVector4().z, value.GetVector4().w};
            break;
        case zVariant::Matrix44:
            // every matrix attribute starts as the identity
            return (value.GetMatrix44() == matrix44::identity) ? "" : "not the identity";
        // For guids and blobs the row's text is not read: the definition must hold a null guid or
        // an empty blob.
        case zVariant::Guid:
            return value.GetGuid().IsValid() ? "a guid that is not null" : "";
        case zVariant::Blob:
            return value.GetBlob().IsValid() ? "a blob that is not empty" : "";
        default:
            // Not empty, so a type this switch does not handle fails the test.
            return "a type without a default";
    }
    for (size_t i = 0; i < want.size(); i++)
    {
        // Compared exactly, and the first difference is reported: 1,1,0,1 against "1,1,1,1" gives
        // "component 2 is 0.000000".
        if (have[i] != want[i])
        {
            return "component " + std::to_string(i) + " is " + std::to_string(have[i]);
        }
    }
    return "";
}
}

TEST(AttributeList, EveryAttributeIsDefinedWithItsTypeAccessAndDefault)
{
    ASSERT_EQ(470, NumAttributes);
    int readWrite = 0;
    for (int i = 0; i < NumAttributes; i++)
    {
        const registrationtables::AttributeRow& row = Attributes[i];
        SCOPED_TRACE(row.name);
        const Attr::AttributeDefinitionBase* def = Attr::AttributeDefinitionBase::FindByName(row.name);
        // Ends the whole test at the first missing name, as the lines below read through def.
        ASSERT_NE(nullptr, def) << "not defined";
        EXPECT_STREQ(row.name, def->GetName().Get());
        EXPECT_FALSE(def->IsDynamic());
        EXPECT_EQ(row.type, def->GetValueType()) << zVariant::TypeToString(def->GetValueType());
        EXPECT_EQ(row.readWrite ? Attr::ReadWrite : Attr::ReadOnly, def->GetAccessMode());
        // The default is read with the getter of the row's type, so it is compared only when the
        // definition has that type; a difference has already been reported above.
        if (row.type == def->GetValueType())
        {
            registrationtables::AttributeRow kept = row;
            if (KeptDefault(row.name))
            {
                // A kept attribute is checked twice: it must differ from the list and then match
                // the kept text. For a bool without a list default, a definition of true gives
                // "the other bool" here and an empty text against "true" below.
                EXPECT_NE("", DefaultMismatch(row, def->GetDefaultValue())) << "no longer kept: drop the row";
                kept.defaultText = KeptDefault(row.name);
            }
            EXPECT_EQ("", DefaultMismatch(kept, def->GetDefaultValue())) << "the default";
        }
        readWrite += row.readWrite ? 1 : 0;
    }
    EXPECT_EQ(27, readWrite);
}

TEST(AttributeList, NamesDifferingOnlyInCaseAreTwoAttributes)
{
    for (const auto& pair : {std::pair<const char*, const char*>{"Name", "name"}, {"SoundId", "SoundID"}})
    {
        const Attr::AttributeDefinitionBase* a = Attr::AttributeDefinitionBase::FindByName(pair.first);
        const Attr::AttributeDefinitionBase* b = Attr::AttributeDefinitionBase::FindByName(pair.second);
        ASSERT_NE(nullptr, a) << pair.first;
        ASSERT_NE(nullptr, b) << pair.second;
        // A lookup that ignored case would return one definition for both names.
        EXPECT_NE(a, b) << pair.first;
        EXPECT_EQ(Attr::StringType, a->GetValueType());
        EXPECT_EQ(Attr::StringType, b->GetValueType());
    }
}
