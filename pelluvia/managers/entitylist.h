#pragma once
//------------------------------------------------------------------------------
//  Managers::EntityList: the entity manager's attached entities as a walk
//  meets them, in attach order.
//
//  The manager empties a removed entity's slot at once and erases the slot
//  only when the frame ends, so that a walk's place stays good whatever the
//  walk's own calls remove. The empty slots are the manager's business: this
//  list passes over them, so that no walk meets a null entry, nor an entity
//  removed before the walk reached it (by a delayed job at the frame's start,
//  by a callback of the walk itself). An entity attached while a walk runs is
//  left to the next walk: the walk ends where the list ended as it began.
//
//  A view over the manager's slots, valid while the manager lives; a walk
//  holds no references. The entity a walk is at is held by its slot only:
//  code that removes it during the walk holds it first. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "util/zarray.h"

namespace Managers
{
class EntityList
{
public:
    class Iterator
    {
    public:
        // the entity; never null
        Game::Entity* operator*() const;
        // on to the next attached entity
        Iterator& operator++();
        bool operator==(const Iterator& other) const;
        bool operator!=(const Iterator& other) const;

    private:
        friend class EntityList;
        // the walk's first attached entity, or its end when it has none
        explicit Iterator(const zArray<Ptr<Game::Entity>>* slots);
        // the end of every walk
        Iterator();
        void SkipEmptySlots();

        const zArray<Ptr<Game::Entity>>* slots;
        int index;  // AtEnd past the last one
        int end;    // the number of slots as the walk began

        static constexpr int AtEnd = -1;
    };

    // the manager's slots, of which removed entities leave empty ones until its purge
    explicit EntityList(const zArray<Ptr<Game::Entity>>& slots);

    Iterator begin() const;
    Iterator end() const;
    // the number of attached entities, counted
    int Size() const;
    bool IsEmpty() const;

private:
    const zArray<Ptr<Game::Entity>>* slots;
};

//------------------------------------------------------------------------------
inline EntityList::Iterator::Iterator(const zArray<Ptr<Game::Entity>>* slots) :
    slots(slots),
    index(0),
    end(slots->Size())
{
    this->SkipEmptySlots();
}

inline EntityList::Iterator::Iterator() :
    slots(0),
    index(AtEnd),
    end(0)
{
}

inline Game::Entity* EntityList::Iterator::operator*() const
{
    return (*this->slots)[this->index].get_unsafe();
}

inline EntityList::Iterator& EntityList::Iterator::operator++()
{
    this->index++;
    this->SkipEmptySlots();
    return *this;
}

inline bool EntityList::Iterator::operator==(const Iterator& other) const
{
    return this->index == other.index;
}

inline bool EntityList::Iterator::operator!=(const Iterator& other) const
{
    return this->index != other.index;
}

inline EntityList::EntityList(const zArray<Ptr<Game::Entity>>& slots) :
    slots(&slots)
{
}

inline EntityList::Iterator EntityList::begin() const
{
    return Iterator(this->slots);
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
