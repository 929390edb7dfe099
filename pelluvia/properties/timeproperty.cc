/*
 * Publishes an entity's age in game time: activation stores a start time, and the begin-frame
 * callback writes the difference to the attribute.
 */
#include "properties/timeproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/gametimesource.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::TimeProperty, "Properties::TimeProperty", Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
TimeProperty::TimeProperty() :
    startTime(0.0)
{
}

//------------------------------------------------------------------------------
int TimeProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void TimeProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::Time);
}

//------------------------------------------------------------------------------
void TimeProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

//------------------------------------------------------------------------------
void TimeProperty::OnActivate()
{
    Game::Property::OnActivate();
    // Taken anew at each activation, so an entity activated again counts from zero and not from
    // its first start.
    this->startTime = Game::GameTimeSource::Instance()->GetTime();
}

//------------------------------------------------------------------------------
void TimeProperty::OnBeginFrame()
{
    const double now = Game::GameTimeSource::Instance()->GetTime();
    // A start of 12.5 and a time now of 15.0 write 2.5. The subtraction runs in double and only
    // the difference is narrowed, so a large clock value costs no precision.
    this->GetEntity()->SetFloat(Attr::Time, float(now - this->startTime));
}
}
