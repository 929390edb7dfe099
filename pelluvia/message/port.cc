/*
 * Keeps the message ids a port accepts in an array sorted by address. Creation fills it: OnCreated
 * calls the virtual SetupAcceptedMessages, whose overrides call RegisterMessage, and
 * AcceptsMessage later finds an id with the same bisection that chose its place.
 */
#include "message/port.h"

FOUNDATION_IMPLEMENT_CLASS(Message::Port, "Message::Port", Foundation::RefCounted);

namespace Message
{
namespace
{
// Searches an ascending id array by bisection: the index of id or, when absent, the index
// before which it belongs (the array's size when it belongs at the end).
int LowerBound(const zArray<const Id*>& ids, const Id* id)
{
    // Ids before lo are less than id, those from hi on are not. With addresses 10, 20, 30 and id
    // 25, lo becomes 2, then hi becomes 2, and 2 is returned.
    int lo = 0;
    int hi = ids.Size();
    while (lo < hi)
    {
        const int mid = lo + (hi - lo) / 2;
        if (Id::Less(ids[mid], id))
        {
            lo = mid + 1;
        }
        else
        {
            hi = mid;
        }
    }
    return lo;
}
}

//------------------------------------------------------------------------------
Port::Port()
{
}

//------------------------------------------------------------------------------
Port::~Port()
{
}

//------------------------------------------------------------------------------
void Port::OnCreated()
{
    Foundation::RefCounted::OnCreated();
    // Called here and not in the constructor, where a virtual call would not reach a subclass's
    // override.
    this->SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void Port::SetupAcceptedMessages()
{
}

//------------------------------------------------------------------------------
void Port::HandleMessage(Msg*)
{
}

//------------------------------------------------------------------------------
void Port::RegisterMessage(const Message::Id& id)
{
    const int index = LowerBound(this->acceptedMessages, &id);
    // The size test must come first: an id above all others gives an index past the last element.
    if ((index < this->acceptedMessages.Size()) && (this->acceptedMessages[index] == &id))
    {
        return;
    }
    if (index == this->acceptedMessages.Size())
    {
        this->acceptedMessages.Append(&id);
    }
    else
    {
        this->acceptedMessages.Insert(index, &id);
    }
}

//------------------------------------------------------------------------------
bool Port::AcceptsMessage(const Message::Id& id) const
{
    const int index = LowerBound(this->acceptedMessages, &id);
    return (index < this->acceptedMessages.Size()) && (this->acceptedMessages[index] == &id);
}
}
