#pragma once
//------------------------------------------------------------------------------
//  UI::FactoryManager: makes elements from the type names that GUI resources
//  carry in "ysGuiType" ("Canvas", "Frame", ...). Names are compared case
//  sensitively; an unknown name is broken content and fatal.
//
//  A singleton, made by UI::Server::Open. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "util/zstring.h"

namespace UI
{
class Element;

class FactoryManager : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(FactoryManager);

public:
    // fatal when one exists already
    FactoryManager();
    ~FactoryManager() override;
    // fatal when none exists
    static FactoryManager* Instance();
    static bool HasInstance();

    //--- virtual operations after the root's ---------------------------------------
    // a new element of the type, made through its class's creator; fatal for an unknown type
    virtual Ptr<Element> CreateElement(const zString& typeName);

    // the type name is one the factory makes
    bool HasElementType(const zString& typeName) const;

private:
    // the class name of a type name, null when unknown
    static const char* FindClassName(const zString& typeName);

    static FactoryManager* Singleton;
};
}
