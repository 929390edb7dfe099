/*
 * Stores two object and index pairs and returns them as given. Each object is held by a Ptr, so
 * the relation keeps both alive until they are replaced or it is destroyed itself.
 */
#include "db2/relation.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Relation, "Db2::Relation", Foundation::RefCounted);

namespace Db2
{
Relation::Relation() :
    firstIndex(0),
    secondIndex(0)
{
}

void Relation::SetFirst(Foundation::RefCounted* obj, int index)
{
    this->firstObject = obj;
    this->firstIndex = index;
}

void Relation::SetSecond(Foundation::RefCounted* obj, int index)
{
    this->secondObject = obj;
    this->secondIndex = index;
}

// Returns a plain pointer; the relation keeps its own reference.
Foundation::RefCounted* Relation::GetFirstObject() const
{
    return this->firstObject.get_unsafe();
}

int Relation::GetFirstIndex() const
{
    return this->firstIndex;
}

Foundation::RefCounted* Relation::GetSecondObject() const
{
    return this->secondObject.get_unsafe();
}

int Relation::GetSecondIndex() const
{
    return this->secondIndex;
}
}
