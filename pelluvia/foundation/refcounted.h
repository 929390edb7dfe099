#pragma once
//------------------------------------------------------------------------------
//  Foundation::RefCounted: the root of every framework and game class.
//
//  An object carries an intrusive count of its holders. It starts at 0; the
//  first Ptr that takes the object makes it 1, and the Release that brings it
//  back to 0 deletes the object. Destroying an object somebody still holds is
//  fatal. Counts are plain integers: an object belongs to the main thread.
//
//  The per-class pattern. Every class X with base B provides a static type
//  record X::RTTI, a GetRtti override, and (concrete classes) a static Create
//  that allocates, constructs and calls OnCreated. The macros below write it:
//
//    // x.h
//    namespace Ns
//    {
//    class X : public B
//    {
//        FOUNDATION_DECLARE_CLASS(X);
//    public:
//        ...
//    };
//    }
//    FOUNDATION_REGISTER_CLASS(Ns::X);   // only for classes data creates by name
//
//    // x.cc
//    FOUNDATION_IMPLEMENT_CLASS(Ns::X, "Ns::X", Ns::B);
//
//  FOUNDATION_REGISTER_CLASS leaves a registration flag in every source file
//  that includes the header, so the class is in the factory before the program
//  entry however the libraries are linked; the first flag adds the name, every
//  later one finds it and changes nothing. A class without it has a type
//  record but cannot be created by name. Abstract classes use the _ABSTRACT_
//  forms: their record has no creator.
//------------------------------------------------------------------------------
#include "foundation/factory.h"
#include "foundation/rtti.h"
#include "kernel/zassert.h"
#include "util/zstring.h"

namespace Foundation
{
class RefCounted
{
public:
    // the record of the root; its parent is null
    static Rtti RTTI;

    RefCounted();
    // a copy is a new object: nobody holds it yet
    RefCounted(const RefCounted& rhs);
    // copying values leaves the holders of the target as they are
    RefCounted& operator=(const RefCounted& rhs);

    // a new root object with a count of 0
    static RefCounted* Create();
    // the record's creator
    static RefCounted* FactoryCreator();

    //--- virtual operations, in this order ------------------------------------
    // the class's static type record
    virtual const Rtti* GetRtti() const;
protected:
    // called once by Create, after construction and before the caller sees the object
    virtual void OnCreated();
public:
    // fatal unless the count is 0: only an object nobody holds may go
    virtual ~RefCounted();

    //--- counting -------------------------------------------------------------
    void AddRef();
    // fatal at a count of 0 or less; deletes the object when the count reaches 0
    void Release();
    int GetRefCount() const;

    //--- type tests: records compared by address ---------------------------------
    // true for the object's own class and every ancestor up to RefCounted::RTTI
    bool IsA(const Rtti& rtti) const;
    // true only for the object's own class
    bool IsInstanceOf(const Rtti& rtti) const;

private:
    int refCount;   // holders of the object
};

//------------------------------------------------------------------------------
inline void RefCounted::AddRef()
{
    this->refCount++;
}

inline void RefCounted::Release()
{
    z_assert(this->refCount > 0);
    this->refCount--;
    if (0 == this->refCount)
    {
        delete this;
    }
}

inline int RefCounted::GetRefCount() const
{
    return this->refCount;
}

inline bool RefCounted::IsInstanceOf(const Rtti& rtti) const
{
    return this->GetRtti() == &rtti;
}
}

//------------------------------------------------------------------------------
//  The per-class pattern. Names in the macros are written fully qualified
//  (Ns::X), so they may stand at global scope.
//------------------------------------------------------------------------------

// Inside the class body, first; leaves the access at private.
#define FOUNDATION_DECLARE_CLASS(type)                                                  \
public:                                                                                 \
    static Foundation::Rtti RTTI;                                                       \
    static type* Create();                                                              \
    static Foundation::RefCounted* FactoryCreator();                                    \
    static bool RegisterFactoryFunction();                                              \
    const Foundation::Rtti* GetRtti() const override;                                   \
                                                                                        \
private:

#define FOUNDATION_DECLARE_ABSTRACT_CLASS(type)                                         \
public:                                                                                 \
    static Foundation::Rtti RTTI;                                                       \
    static bool RegisterFactoryFunction();                                              \
    const Foundation::Rtti* GetRtti() const override;                                   \
                                                                                        \
private:

// In the class's own source file. name is the record's and the factory's name.
#define FOUNDATION_IMPLEMENT_CLASS(type, name, base)                                    \
    Foundation::Rtti type::RTTI(name, &type::FactoryCreator, &base::RTTI);              \
    type* type::Create()                                                                \
    {                                                                                   \
        type* object = new type;                                                        \
        object->OnCreated();                                                            \
        return object;                                                                  \
    }                                                                                   \
    Foundation::RefCounted* type::FactoryCreator()                                      \
    {                                                                                   \
        return type::Create();                                                          \
    }                                                                                   \
    FOUNDATION_IMPLEMENT_CLASS_COMMON(type, name)

#define FOUNDATION_IMPLEMENT_ABSTRACT_CLASS(type, name, base)                           \
    Foundation::Rtti type::RTTI(name, 0, &base::RTTI);                                  \
    FOUNDATION_IMPLEMENT_CLASS_COMMON(type, name)

// The name comes from the literal, never from RTTI: a flag in another source file
// may run before this file has constructed the record.
#define FOUNDATION_IMPLEMENT_CLASS_COMMON(type, name)                                   \
    const Foundation::Rtti* type::GetRtti() const                                       \
    {                                                                                   \
        return &type::RTTI;                                                             \
    }                                                                                   \
    bool type::RegisterFactoryFunction()                                                \
    {                                                                                   \
        zString className(name);                                                        \
        Foundation::Factory* factory = Foundation::Factory::Instance();                 \
        if (!factory->ClassExists(className))                                           \
        {                                                                               \
            factory->Register(&type::RTTI, zString(name));                              \
        }                                                                               \
        return true;                                                                    \
    }

// In the header, after the class, at namespace or global scope: a registration flag
// of the including source file, written once and never read.
#define FOUNDATION_REGISTER_CLASS(type) FOUNDATION_REGISTER_CLASS_FLAG(type, __COUNTER__)
#define FOUNDATION_REGISTER_CLASS_FLAG(type, n) FOUNDATION_REGISTER_CLASS_FLAG_NAMED(type, n)
#define FOUNDATION_REGISTER_CLASS_FLAG_NAMED(type, n)                                   \
    [[maybe_unused]] static const bool foundationFactoryFlag##n = type::RegisterFactoryFunction()
