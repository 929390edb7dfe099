#include "managers/entitylist.h"

namespace Managers
{
//------------------------------------------------------------------------------
//  The slots may have grown (attached during the walk: not met) or, after a
//  purge the walk's own calls ran, shrunk: the walk then ends early.
//------------------------------------------------------------------------------
void EntityList::Iterator::SkipEmptySlots()
{
    const int limit = (this->end < this->slots->Size()) ? this->end : this->slots->Size();
    while ((this->index < limit) && !(*this->slots)[this->index].isvalid())
    {
        this->index++;
    }
    if (this->index >= limit)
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
