#pragma once
//------------------------------------------------------------------------------
//  Managers::EntityList: the entity manager's attached entities as a walk
//  meets them, in attach order.
//
//  The manager empties a removed entity's slot at once and erases the slot
//  only at its purge (the frame's end, or the removal of every entity). The
//  empty slots are the manager's business: this list passes over them, so
//  that no walk meets a null entry, nor an entity removed before the walk
//  reached it (by a delayed job at the frame's start, by a callback of the
//  walk itself). An entity attached while a walk runs is left to the next
//  walk: the walk ends where the list ended as it began.
//
//  Every slot carries the number its entity was attached under, ascending
//  along the slots. A walk keeps the number of the slot it is at, not only
//  its place: a purge that a callback of the walk runs shifts the slots, and
//  the walk then goes on after the number it was at, wherever that slot has
//  moved or whether it is gone, so that it meets every entity still attached
//  and none twice.
//
//  A view over the manager's slots, valid while the manager lives; a walk
//  holds no references. The entity a walk is at is held by its slot only:
//  code that removes it during the walk holds it first. Main thread only.
//------------------------------------------------------------------------------
#include <cstdint>

#include "foundation/ptr.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "util/zarray.h"

namespace Managers
{
class EntityList
{
public:
    class Iterator
    {
    public:
        // the entity the walk is at; null once the walk's own calls removed it; asserts
        // the walk is not at its end
        Game::Entity* operator*() const;
        // on to the next attached entity
        Iterator& operator++();
        bool operator==(const Iterator& other) const;
        bool operator!=(const Iterator& other) const;

    private:
        friend class EntityList;
        // the walk's first attached entity, or its end when it has none
        explicit Iterator(const EntityList& list);
        // the end of every walk
        Iterator();
        // the place of the slot the walk is at, after a purge too; -1 when it was purged
        int Place() const;
        // the walk at the first attached entity from the given place on, or at its end
        void SettleFrom(int place);

        const zArray<Ptr<Game::Entity>>* slots;
        const zArray<uint64_t>* numbers;
        int index;              // AtEnd past the last one
        uint64_t number;        // the attach number of the slot at index
        uint64_t endNumber;     // the first attach number after the walk began

        static constexpr int AtEnd = -1;
    };

    // the manager's slots, of which removed entities leave empty ones until its purge, and
    // their attach numbers (as many, ascending)
    EntityList(const zArray<Ptr<Game::Entity>>& slots, const zArray<uint64_t>& numbers);

    Iterator begin() const;
    Iterator end() const;
    // the number of attached entities, counted
    int Size() const;
    bool IsEmpty() const;

private:
    const zArray<Ptr<Game::Entity>>* slots;
    const zArray<uint64_t>* numbers;
};

//------------------------------------------------------------------------------
inline EntityList::Iterator::Iterator(const EntityList& list) :
    slots(list.slots),
    numbers(list.numbers),
    index(AtEnd),
    number(0),
    endNumber(list.numbers->IsEmpty() ? 0 : list.numbers->Back() + 1)
{
    z_assert(this->slots->Size() == this->numbers->Size());
    this->SettleFrom(0);
}

inline EntityList::Iterator::Iterator() :
    slots(0),
    numbers(0),
    index(AtEnd),
    number(0),
    endNumber(0)
{
}

inline int EntityList::Iterator::Place() const
{
    if ((this->index < this->numbers->Size()) && ((*this->numbers)[this->index] == this->number))
    {
        return this->index;
    }
    return -1;
}

inline Game::Entity* EntityList::Iterator::operator*() const
{
    z_assert(AtEnd != this->index);
    const int place = this->Place();
    return (place < 0) ? 0 : (*this->slots)[place].get_unsafe();
}

inline bool EntityList::Iterator::operator==(const Iterator& other) const
{
    return this->index == other.index;
}

inline bool EntityList::Iterator::operator!=(const Iterator& other) const
{
    return this->index != other.index;
}

inline EntityList::EntityList(const zArray<Ptr<Game::Entity>>& slots, const zArray<uint64_t>& numbers) :
    slots(&slots),
    numbers(&numbers)
{
}

inline EntityList::Iterator EntityList::begin() const
{
    return Iterator(*this);
}

inline EntityList::Iterator EntityList::end() const
{
    return Iterator();
}

inline bool EntityList::IsEmpty() const
{
    return this->begin() == this->end();
}
}
