#pragma once
//------------------------------------------------------------------------------
//  Foundation::Factory: creates framework and game objects by class name, so
//  that data (the world database, blueprints, story command texts) can name
//  the class it wants.
//
//  The factory is a singleton made by its first use, which is the first
//  static registration before the program entry; registrations only add, a
//  name is known at most once, and the program entry destroys the factory
//  after the application has closed. It keeps its own copy of every name and
//  the address of each class's static type record, which it does not own.
//  Main thread only.
//------------------------------------------------------------------------------
#include "foundation/rtti.h"
#include "util/zarray.h"
#include "util/zhashtable.h"
#include "util/zstring.h"

namespace Foundation
{
class RefCounted;

class Factory
{
public:
    // the factory, made now when it does not exist yet
    static Factory* Instance();
    // deletes the factory and its table; harmless when there is none
    static void Destroy();

    // an empty name is fatal
    bool ClassExists(const zString& className) const;
    // the type record registered under the name, or null; an empty name is fatal. Lets a
    // caller check what a name from data stands for before anything is constructed
    const Rtti* FindClass(const zString& className) const;
    // adds a class under its name; a null record or a name known already is fatal
    void Register(const Rtti* rtti, const zString& className);
    // every registered name, in the order of registration (tests and tools list the classes
    // data can name)
    const zArray<zString>& GetClassNames() const;
    // a new object of the named class (count 0, OnCreated already called);
    // an unknown name stops the program, the factory does no type check
    RefCounted* Create(const zString& className) const;

private:
    Factory();
    ~Factory();
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    static constexpr int NumBuckets = 512;
    static Factory* Singleton;

    zHashTable<zString, const Rtti*> nameTable;   // class name to static type record
    zArray<zString> classNames;                  // the same names, in registration order
};

//------------------------------------------------------------------------------
inline const zArray<zString>& Factory::GetClassNames() const
{
    return this->classNames;
}
}
