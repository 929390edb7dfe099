#include "message/moveturn.h"

#include "attr/frameworkattributes.h"

FOUNDATION_IMPLEMENT_CLASS(Message::MoveTurn, "Message::MoveTurn", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::MoveTurn);

namespace Message
{
MoveTurn::MoveTurn() :
    direction(vector3(1.0f, 0.0f, 0.0f)),
    camRelative(false)
{
}

//------------------------------------------------------------------------------
//  The turning entity is asked for its "Transform" as well: without a position
//  there is nothing to subtract, and the given direction is the better answer
//  than stopping the program.
//------------------------------------------------------------------------------
bool MoveTurn::FacesTarget() const
{
    return this->targetEntity.isvalid() && this->turningEntity.isvalid() &&
           this->targetEntity->HasAttr(Attr::Transform) && this->turningEntity->HasAttr(Attr::Transform);
}

vector3 MoveTurn::GetDirection() const
{
    if (this->FacesTarget())
    {
        return this->targetEntity->GetMatrix44(Attr::Transform).translation() -
               this->turningEntity->GetMatrix44(Attr::Transform).translation();
    }
    return this->direction;
}

bool MoveTurn::GetCamRelative() const
{
    return this->FacesTarget() ? false : this->camRelative;
}
}
