#pragma once
//------------------------------------------------------------------------------
//  Properties::TimeProperty: keeps the entity's "Time" at the game time
//  passed since the entity was activated: 0 in the frame of activation, still
//  while the game time is paused. Written at the start of each frame. Live
//  pool only. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"

namespace Properties
{
class TimeProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(TimeProperty);

public:
    TimeProperty();

    // Live pool only
    int GetActiveEntityPools() const override;
    // the property's, then "Time"
    void SetupDefaultAttributes() override;
    // the begin-frame step
    void SetupCallbacks() override;
    // the game time now becomes the start
    void OnActivate() override;
    // "Time" = game time - start
    void OnBeginFrame() override;

    // game time of activation, seconds
    double GetStartTime() const;

private:
    double startTime;
};

//------------------------------------------------------------------------------
inline double TimeProperty::GetStartTime() const
{
    return this->startTime;
}
}
FOUNDATION_REGISTER_CLASS(Properties::TimeProperty);
