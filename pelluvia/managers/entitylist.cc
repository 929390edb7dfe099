#include "managers/entitylist.h"

#include <algorithm>

namespace Managers
{
//------------------------------------------------------------------------------
//  The slot the walk was at is where it was unless a purge ran: then the walk
//  goes on at the first number above its own, found by halving as the numbers
//  ascend.
//------------------------------------------------------------------------------
EntityList::Iterator& EntityList::Iterator::operator++()
{
    z_assert(AtEnd != this->index);
    int next = this->index + 1;
    if (this->Place() < 0)
    {
        const uint64_t* first = this->numbers->Begin();
        next = int(std::upper_bound(first, this->numbers->End(), this->number) - first);
    }
    this->SettleFrom(next);
    return *this;
}

//------------------------------------------------------------------------------
void EntityList::Iterator::SettleFrom(int place)
{
    const int size = this->slots->Size();
    while ((place < size) && ((*this->numbers)[place] < this->endNumber) && !(*this->slots)[place].isvalid())
    {
        place++;
    }
    if ((place < size) && ((*this->numbers)[place] < this->endNumber))
    {
        this->index = place;
        this->number = (*this->numbers)[place];
    }
    else
    {
        this->index = AtEnd;
    }
}

//------------------------------------------------------------------------------
int EntityList::Size() const
{
    int attached = 0;
    for (int i = 0; i < this->slots->Size(); i++)
    {
        attached += (*this->slots)[i].isvalid() ? 1 : 0;
    }
    return attached;
}
}
