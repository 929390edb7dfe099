#pragma once
// The game's class and attribute register as rows, for the tests that hold the program to it.
#include "foundation/rtti.h"
#include "util/zvariant.h"

namespace registrationtables
{
struct RecordRow
{
    const char* name;                // the type record's name, and the factory's when registered
    const Foundation::Rtti* rtti;    // the class's record
    const char* parent;              // the parent record's name; null for the root only
    bool registered;                 // data may create the class by its name
    bool abstract;                   // the record has no creator
    bool inheritsId;                 // answers with the message id of its nearest ancestor that has one
};
extern const RecordRow Records[];
extern const int NumRecords;

struct AttributeRow
{
    const char* name;
    zVariant::Type type;
    bool readWrite;
    // the default as text ("identity", "true", "2.5", "0,1,0", "Sphere"), null for the neutral
    // value of the type
    const char* defaultText;
};
extern const AttributeRow Attributes[];
extern const int NumAttributes;
}
