#pragma once
//------------------------------------------------------------------------------
//  Message::Id: the identity of one message class.
//
//  Each message class owns one static Id object, its member Id; the object's
//  address is the class's identifier. Ids hold no data and are never written:
//  testing a message's kind is one pointer comparison, and ports keep their
//  accepted ids sorted by address. Ids live until the process exits.
//------------------------------------------------------------------------------
#include <functional>

namespace Message
{
class Id
{
public:
    constexpr Id() = default;
    Id(const Id&) = delete;
    Id& operator=(const Id&) = delete;

    // the total order of identifiers: by address (std::less is total for unrelated objects)
    static bool Less(const Id* a, const Id* b) { return std::less<const Id*>()(a, b); }
};
}
