#pragma once
//------------------------------------------------------------------------------
//  Db2::Relation: two (object, index) pairs tying a row of one object to a
//  row of another. The factory makes relations; they have no behaviour.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"

namespace Db2
{
class Relation : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Relation);

public:
    Relation();

    void SetFirst(Foundation::RefCounted* obj, int index);
    void SetSecond(Foundation::RefCounted* obj, int index);
    Foundation::RefCounted* GetFirstObject() const;
    int GetFirstIndex() const;
    Foundation::RefCounted* GetSecondObject() const;
    int GetSecondIndex() const;

private:
    Ptr<Foundation::RefCounted> firstObject;
    int firstIndex;
    Ptr<Foundation::RefCounted> secondObject;
    int secondIndex;
};
}
