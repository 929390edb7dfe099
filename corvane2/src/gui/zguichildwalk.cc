/*
 * Walks the children of an object in either direction while the code handling each child may
 * release or move objects. It keeps references to the parent, the current child and the one after
 * it, and checks before each step which of them can still be used.
 */
#include "gui/zguichildwalk.h"

#include "gui/zguiwidget.h"

zGuiChildWalk::zGuiChildWalk(zRoot* parent, Direction dir) :
    refParent(parent),
    direction(dir),
    started(false)
{
}

zRoot* zGuiChildWalk::Step(const zRoot* obj) const
{
    return (FirstToLast == this->direction) ? obj->GetSucc() : obj->GetPred();
}

bool zGuiChildWalk::IsChild(const zRoot* obj) const
{
    return obj && obj->GetParent() == this->refParent.get_unsafe();
}

zRoot* zGuiChildWalk::NextObject()
{
    zRoot* parent = this->refParent.get_unsafe();
    if (!parent)
    {
        return nullptr;
    }
    // Stays null when neither the following nor the current object is still a child, which ends
    // the walk.
    zRoot* obj = nullptr;
    if (!this->started)
    {
        this->started = true;
        obj = (FirstToLast == this->direction) ? parent->GetHead() : parent->GetTail();
    }
    else if (this->IsChild(this->refFollowing.get_unsafe()))
    {
        obj = this->refFollowing.get_unsafe();
    }
    else if (this->IsChild(this->refCurrent.get_unsafe()))
    {
        // the successor taken before went away (or moved elsewhere): the list as it is now
        obj = this->Step(this->refCurrent.get_unsafe());
    }
    this->refCurrent.set(obj);
    this->refFollowing.set(obj ? this->Step(obj) : nullptr);
    return obj;
}

zGuiWidget* zGuiChildWalk::Next()
{
    return static_cast<zGuiWidget*>(this->NextObject());
}
