#pragma once
//------------------------------------------------------------------------------
//  The typed definition classes: a source file declares each of its attributes
//  as one static object of the class of its value type, for example
//
//      // header, so that other code can name the id
//      namespace Attr { extern const FloatAttributeDefinition FieldOfView; }
//      // the owner's source file
//      namespace Attr { const FloatAttributeDefinition FieldOfView("FieldOfView", ReadOnly, 60.0f); }
//
//  Each class only forwards to the matching constructor of the base with the
//  dynamic flag false; there is no static void attribute. The classes are
//  one-line constructors, so they share this header rather than a file pair
//  each.
//
//  A default must not be another static object (such as matrix44::identity):
//  it may not be constructed yet when the definition is. matrix44() is the
//  identity.
//------------------------------------------------------------------------------
#include "attr/attributedefinitionbase.h"

namespace Attr
{
class IntAttributeDefinition : public AttributeDefinitionBase
{
public:
    IntAttributeDefinition(const zString& name, int accessMode, int defVal) :
        AttributeDefinitionBase(name, accessMode, defVal, false)
    {
    }
};

class FloatAttributeDefinition : public AttributeDefinitionBase
{
public:
    FloatAttributeDefinition(const zString& name, int accessMode, float defVal) :
        AttributeDefinitionBase(name, accessMode, defVal, false)
    {
    }
};

class BoolAttributeDefinition : public AttributeDefinitionBase
{
public:
    BoolAttributeDefinition(const zString& name, int accessMode, bool defVal) :
        AttributeDefinitionBase(name, accessMode, defVal, false)
    {
    }
};

class Vector3AttributeDefinition : public AttributeDefinitionBase
{
public:
    Vector3AttributeDefinition(const zString& name, int accessMode, const vector3& defVal) :
        AttributeDefinitionBase(name, accessMode, defVal, false)
    {
    }
};

class Vector4AttributeDefinition : public AttributeDefinitionBase
{
public:
    Vector4AttributeDefinition(const zString& name, int accessMode, const vector4& defVal) :
        AttributeDefinitionBase(name, accessMode, defVal, false)
    {
    }
};

class StringAttributeDefinition : public AttributeDefinitionBase
{
public:
    StringAttributeDefinition(const zString& name, int accessMode, const zString& defVal) :
        AttributeDefinitionBase(name, accessMode, defVal, false)
    {
    }
};

class Matrix44AttributeDefinition : public AttributeDefinitionBase
{
public:
    Matrix44AttributeDefinition(const zString& name, int accessMode, const matrix44& defVal) :
        AttributeDefinitionBase(name, accessMode, defVal, false)
    {
    }
};

class BlobAttributeDefinition : public AttributeDefinitionBase
{
public:
    BlobAttributeDefinition(const zString& name, int accessMode, const zBlob& defVal) :
        AttributeDefinitionBase(name, accessMode, defVal, false)
    {
    }
};

class GuidAttributeDefinition : public AttributeDefinitionBase
{
public:
    GuidAttributeDefinition(const zString& name, int accessMode, const zGuid& defVal) :
        AttributeDefinitionBase(name, accessMode, defVal, false)
    {
    }
};
}
