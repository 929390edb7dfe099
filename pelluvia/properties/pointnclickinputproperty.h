#pragma once
//------------------------------------------------------------------------------
//  Properties::PointNClickInputProperty: the framework's point-and-click
//  control, for the entity that holds the input focus.
//
//  The left button sends the entity walking to the point under the mouse
//  (Message::MoveGoto at the press, then again while held, strictly more than
//  0.25 s of input time apart, so a held button steers without flooding the
//  path finder); the right button stops it (Message::MoveStop) and captures
//  the mouse until released; the middle button held orbits the camera with
//  the mouse movement (Message::CameraOrbit); the wheel zooms it
//  (Message::CameraDistance, -1 forward, +1 backward). Everything goes to the
//  own entity, where a movement property and a chase camera handle it.
//
//  Over nothing (the sky) the left button sends nothing and the time of the
//  last move stays, so the next held frame over ground sends at once when
//  the interval has passed. Tab cycling is the base's. Main thread only.
//------------------------------------------------------------------------------
#include "properties/inputproperty.h"

namespace Properties
{
class PointNClickInputProperty : public InputProperty
{
    FOUNDATION_DECLARE_CLASS(PointNClickInputProperty);

public:
    PointNClickInputProperty();

    // the begin-frame list
    void SetupCallbacks() override;
    // the buttons and the wheel while this entity holds the input focus, then the base's
    void OnBeginFrame() override;

    //--- virtual operations after the input property's ------------------------------------
    // a move to the point under the mouse at once
    virtual void OnLeftButtonDown();
    // a move when more than the interval passed since the last one
    virtual void OnLeftButtonHeld();
    // stops the entity
    virtual void OnRightButtonDown();
    // orbits the camera by the mouse movement
    virtual void OnMiddleButtonHeld();
    // the camera closer
    virtual void OnWheelForward();
    // the camera farther
    virtual void OnWheelBackward();

    // the input time of the last move sent, 0 before any
    double GetLastMoveTime() const;

    // seconds of input time between moves while the left button is held (strictly more)
    static const double MoveInterval;

private:
    // MoveGoto to the mouse contact when there is one; remembers its time
    void SendMoveGoto();

    double lastMoveTime;
};

//------------------------------------------------------------------------------
inline double PointNClickInputProperty::GetLastMoveTime() const
{
    return this->lastMoveTime;
}
}
FOUNDATION_REGISTER_CLASS(Properties::PointNClickInputProperty);
