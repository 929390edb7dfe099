#include "message/dispatcher.h"

FOUNDATION_IMPLEMENT_CLASS(Message::Dispatcher, "Message::Dispatcher", Message::Port);

namespace Message
{
namespace
{
// The index of port in the array, or InvalidIndex. Compares raw pointers: a temporary Ptr
// made from the argument would count the port up and down, and a port that nobody holds
// yet would be deleted by it.
int IndexOfPort(const zArray<Ptr<Port>>& array, const Port* port)
{
    for (int i = 0; i < array.Size(); i++)
    {
        if (array[i].get_unsafe() == port)
        {
            return i;
        }
    }
    return InvalidIndex;
}
}

//------------------------------------------------------------------------------
Dispatcher::Dispatcher() :
    portArrays(64, 64),
    deliveryDepth(0)
{
}

//------------------------------------------------------------------------------
Dispatcher::~Dispatcher()
{
}

//------------------------------------------------------------------------------
void Dispatcher::AttachPort(Port* port)
{
    z_assert(port);
    z_assert(!this->HasPort(port));
    // the loop below would walk arrays that grow under it
    z_assert2(0 == this->deliveryDepth, "Dispatcher::AttachPort(): called while the dispatcher delivers a message!");

    this->ports.Append(port);
    const zArray<const Message::Id*>& ids = port->GetAcceptedMessages();
    for (int i = 0; i < ids.Size(); i++)
    {
        const Message::Id* id = ids[i];
        this->RegisterMessage(*id);
        int arrayIndex = this->idIndex.FindIndex(id);
        if (InvalidIndex == arrayIndex)
        {
            this->portArrays.Append(zArray<Ptr<Port>>());
            this->idIndex.Add(id, this->portArrays.Size() - 1);
            this->portArrays.Back().Append(port);
        }
        else
        {
            this->portArrays[this->idIndex.ValueAtIndex(arrayIndex)].Append(port);
        }
    }
}

//------------------------------------------------------------------------------
void Dispatcher::RemovePort(Port* port)
{
    z_assert(0 != port);
    z_assert(this->HasPort(port));
    z_assert2(0 == this->deliveryDepth, "Dispatcher::RemovePort(): called while the dispatcher delivers a message!");

    // the dispatcher's reference keeps the port alive until the last erase below
    const zArray<const Message::Id*>& ids = port->GetAcceptedMessages();
    for (int i = 0; i < ids.Size(); i++)
    {
        const int arrayIndex = this->idIndex.FindIndex(ids[i]);
        if (InvalidIndex != arrayIndex)
        {
            zArray<Ptr<Port>>& portArray = this->portArrays[this->idIndex.ValueAtIndex(arrayIndex)];
            const int portIndex = IndexOfPort(portArray, port);
            z_assert(InvalidIndex != portIndex);
            portArray.Erase(portIndex);
        }
    }
    const int index = IndexOfPort(this->ports, port);
    z_assert(InvalidIndex != index);
    this->ports.Erase(index);
}

//------------------------------------------------------------------------------
bool Dispatcher::HasPort(Port* port) const
{
    z_assert(0 != port);
    return InvalidIndex != IndexOfPort(this->ports, port);
}

//------------------------------------------------------------------------------
void Dispatcher::HandleMessage(Msg* msg)
{
    const int arrayIndex = this->idIndex.FindIndex(msg->GetId());
    if (InvalidIndex == arrayIndex)
    {
        return;
    }
    const zArray<Ptr<Port>>& portArray = this->portArrays[this->idIndex.ValueAtIndex(arrayIndex)];
    this->deliveryDepth++;
    for (int i = 0; i < portArray.Size(); i++)
    {
        // entries are never empty: attaching takes a given port
        portArray[i].get_unsafe()->HandleMessage(msg);
    }
    this->deliveryDepth--;
}
}
