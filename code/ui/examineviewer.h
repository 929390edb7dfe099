#pragma once
//------------------------------------------------------------------------------
//  UI::ExamineViewer: how the examine window looks at its item. Two orbit
//  angles (radians) turn the model while the turn button is held, the
//  distance changes while the zoom button is held, and the view matrix is
//  rebuilt from them every update: translate (0, 0, zoom), rotate about x,
//  rotate about y, translate by the centre.
//
//  The distance moves by (dx + dy) zoom steps (a quarter of the distance, at
//  least 0.5) and is taken only strictly between the item's least and
//  greatest distance, so a drag that would reach a bound stops short of it.
//  Turning both angles further than the exploration angle from where the
//  item started explores it, once; turning about one axis alone never does.
//  The reset button puts angles and centre back where the item started.
//
//  A plain value held by its window. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "util/orbitcamerautil.h"

namespace UI
{
class ExamineObjectInterface;

class ExamineViewer
{
public:
    // fatal for a null window
    explicit ExamineViewer(ExamineObjectInterface* ui);
    virtual ~ExamineViewer();

    // look-at point and up vector back to their defaults, then the orbit state's start
    void Initialize();
    // the item's start: distance, bounds, explored flag and exploration angle, start angles
    void Setup(float startZoom, float minZoom, float maxZoom, bool explored, float explorationAngle,
               float startRotX, float startRotY);
    // the point the view turns about and looks at, and comes back to on reset (the middle of
    // the item's model: a model standing on its origin would show above the picture's middle)
    void SetCenter(const vector3& c);
    const vector3& GetCenter() const;
    // the input of one frame
    void SetInput(bool turn, bool zoomDrag, bool reset, float dx, float dy);
    // one frame: reset, zoom, turn, exploration and the view matrix; true when this frame
    // explored the item
    bool Update();

    const matrix44& GetViewMatrix() const;
    float GetZoom() const;
    void SetZoom(float z);
    float GetRotX() const;
    float GetRotY() const;
    void SetRotation(float x, float y);
    bool IsExplored() const;
    float GetMinZoom() const;
    float GetMaxZoom() const;
    float GetExplorationAngle() const;
    ExamineObjectInterface* GetWindow() const;

private:
    ExamineObjectInterface* ui;   // the owning window, which outlives its viewer
    Util::OrbitCameraUtil orbit;
    float rotX;
    float rotY;
    vector3 center;
    matrix44 viewMatrix;
    bool turnButton;
    bool zoomButton;
    bool resetButton;
    float deltaX;
    float deltaY;
    float explorationAngle;
    float maxZoom;
    float minZoom;
    float startRotX;
    float startRotY;
    bool explored;
    float zoom;
};

//------------------------------------------------------------------------------
inline const matrix44& ExamineViewer::GetViewMatrix() const
{
    return this->viewMatrix;
}

inline const vector3& ExamineViewer::GetCenter() const
{
    return this->center;
}

inline float ExamineViewer::GetZoom() const
{
    return this->zoom;
}

inline void ExamineViewer::SetZoom(float z)
{
    this->zoom = z;
}

inline float ExamineViewer::GetRotX() const
{
    return this->rotX;
}

inline float ExamineViewer::GetRotY() const
{
    return this->rotY;
}

inline void ExamineViewer::SetRotation(float x, float y)
{
    this->rotX = x;
    this->rotY = y;
}

inline bool ExamineViewer::IsExplored() const
{
    return this->explored;
}

inline float ExamineViewer::GetMinZoom() const
{
    return this->minZoom;
}

inline float ExamineViewer::GetMaxZoom() const
{
    return this->maxZoom;
}

inline float ExamineViewer::GetExplorationAngle() const
{
    return this->explorationAngle;
}

inline ExamineObjectInterface* ExamineViewer::GetWindow() const
{
    return this->ui;
}
}
