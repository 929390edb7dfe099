/*
 * Turns stored mouse input into the view matrix of a model looked at close up. Initialize, Setup
 * and SetCenter lay down the start state; SetInput then stores buttons and movement, and Update
 * applies them to distance and angles and rebuilds the matrix from scratch, so no rounding error
 * piles up in it.
 */
#include "ui/examineviewer.h"

#include <cmath>

#include "kernel/zassert.h"

namespace UI
{
//------------------------------------------------------------------------------
ExamineViewer::ExamineViewer(ExamineObjectInterface* ui) :
    ui(ui),
    rotX(0.0f),
    rotY(0.0f),
    center(0.0f, 0.0f, 0.0f),
    turnButton(false),
    zoomButton(false),
    resetButton(false),
    deltaX(0.0f),
    deltaY(0.0f),
    explorationAngle(0.0f),
    maxZoom(0.0f),
    minZoom(0.0f),
    startRotX(0.0f),
    startRotY(0.0f),
    explored(false),
    zoom(0.0f)
{
    z_assert(ui);
}

ExamineViewer::~ExamineViewer()
{
}

//------------------------------------------------------------------------------
void ExamineViewer::Initialize()
{
    this->orbit.SetDefaultLookAt(vector3(0.0f, 0.0f, 0.0f));
    this->orbit.SetUpVec(vector3(0.0f, 1.0f, 0.0f));
    this->orbit.Initialize();
    this->center = this->orbit.GetDefaultLookAt();
    this->viewMatrix = matrix44();
}

//------------------------------------------------------------------------------
void ExamineViewer::Setup(float startZoom, float minZoom, float maxZoom, bool explored, float explorationAngle,
                          float startRotX, float startRotY)
{
    this->zoom = startZoom;
    this->minZoom = minZoom;
    this->maxZoom = maxZoom;
    this->explored = explored;
    if (!explored)
    {
        // An explored item keeps the previous angle here, which has no effect because Update tests
        // the explored flag first.
        this->explorationAngle = explorationAngle;
    }
    this->rotX = startRotX;
    this->rotY = startRotY;
    this->startRotX = startRotX;
    this->startRotY = startRotY;
}

//------------------------------------------------------------------------------
void ExamineViewer::SetCenter(const vector3& c)
{
    this->orbit.SetDefaultLookAt(c);
    this->center = c;
}

//------------------------------------------------------------------------------
void ExamineViewer::SetInput(bool turn, bool zoomDrag, bool reset, float dx, float dy)
{
    this->turnButton = turn;
    this->zoomButton = zoomDrag;
    this->resetButton = reset;
    this->deltaX = dx;
    this->deltaY = dy;
}

//------------------------------------------------------------------------------
bool ExamineViewer::Update()
{
    const float dx = this->deltaX;
    const float dy = this->deltaY;
    // The step grows with distance: at zoom 4 it is 1, so dx + dy = 0.5 brings the zoom to 3.5.
    // Below zoom 2 the floor of 0.5 applies.
    float step = this->zoom * 0.25f;
    if (step < 0.5f)
    {
        step = 0.5f;
    }
    if (this->resetButton)
    {
        // back to where the item started
        this->orbit.Reset();
        this->center = this->orbit.GetDefaultLookAt();
        this->rotX = this->startRotX;
        this->rotY = this->startRotY;
        // Cleared here so that one press resets once, while the other buttons and the deltas stay
        // until the next SetInput.
        this->resetButton = false;
    }
    if (this->zoomButton)
    {
        const float v = this->zoom - (dx + dy) * step;
        if ((v > this->minZoom) && (v < this->maxZoom))
        {
            this->zoom = v;
        }
        if (this->zoom < 0.0f)
        {
            // The matrix is still that of the previous update, so the centre moves to where that
            // view stood before the distance becomes 0.
            this->center = this->viewMatrix.translation();
            this->zoom = 0.0f;
        }
    }
    if (this->turnButton)
    {
        this->rotX -= dy * 0.3f;
        this->rotY -= dx * 0.3f;
    }
    bool exploredNow = false;
    // Tested after reset and turn, so a reset in this frame measures from the start angles again.
    // An angle equal to the limit does not count yet.
    if (!this->explored && (this->explorationAngle < std::fabs(this->rotY - this->startRotY)) &&
        (this->explorationAngle < std::fabs(this->rotX - this->startRotX)))
    {
        this->explored = true;
        exploredNow = true;
    }
    matrix44 m;
    m.translate(vector3(0.0f, 0.0f, this->zoom));
    m.rotate_x(this->rotX);
    m.rotate_y(this->rotY);
    m.translate(this->center);
    this->viewMatrix = m;
    return exploredNow;
}
}
