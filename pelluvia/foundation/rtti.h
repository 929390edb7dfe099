#pragma once
//------------------------------------------------------------------------------
//  Foundation::Rtti: the run-time type record of one framework or game class.
//
//  Every class has exactly one record, its static member RTTI, made before the
//  program entry. A record knows the class's name ("Namespace::Class", or a
//  bare name where the class was registered that way), its parent's record and
//  the function that creates an object of the class (null for abstract
//  classes). Records are compared by address, never by name, and live until
//  the process exits.
//------------------------------------------------------------------------------
#include "util/zstring.h"

namespace Foundation
{
class RefCounted;

class Rtti
{
public:
    // makes a new object with a count of 0; the caller's first Ptr owns it
    typedef RefCounted* (*Creator)();

    // only the parent's address is kept, so records may be made in any order;
    // an empty name or a record that is its own parent is fatal
    Rtti(const zString& className, Creator creator, const Rtti* parentClass);
    Rtti(const Rtti&) = delete;
    Rtti& operator=(const Rtti&) = delete;

    const zString& GetName() const;
    // the parent's record; null only for Foundation::RefCounted
    const Rtti* GetParent() const;
    // a new object (count 0, OnCreated already called); fatal for an abstract class
    RefCounted* Create() const;
    // true when the class has no creator
    bool IsAbstract() const;
    // true for this record itself and for every class derived from other
    bool IsDerivedFrom(const Rtti& other) const;

private:
    zString name;
    const Rtti* parent;   // static record of the parent class, not owned
    Creator creator;      // null for an abstract class
};

//------------------------------------------------------------------------------
inline const zString& Rtti::GetName() const
{
    return this->name;
}

inline const Rtti* Rtti::GetParent() const
{
    return this->parent;
}

inline bool Rtti::IsAbstract() const
{
    return 0 == this->creator;
}
}
