#pragma once
//------------------------------------------------------------------------------
//  UI::ProgressBarWindow: the loading window.
//
//  The loader server opens it (resource "gui/progressbar") while a level
//  loads. The normal frame loop is not running then, so the window draws
//  whole frames itself (Render) whenever the loader advanced the progress.
//  It shows a status text and the message of the day, the first line of
//  "data:messageoftheday.txt" (none when the file is missing).
//
//  A frame is the window's own: its camera (made in Open, let go in Close)
//  begins the scene, the canvas is drawn with its animations standing at
//  value / maximum seconds, the first progress bar element shows the same
//  fraction, and the texts lie on top. With the shown flag off only the
//  scene is drawn.
//
//  Progress is an integer from 0 to a maximum (100 when opened); values
//  above the maximum are held at it, a negative value or a maximum below 1
//  is a programming error and fatal.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/cameraentity.h"
#include "ui/window.h"
#include "util/zstring.h"

namespace UI
{
class ProgressBar;

class ProgressBarWindow : public Window
{
    FOUNDATION_DECLARE_CLASS(ProgressBarWindow);

public:
    ProgressBarWindow();

    // progress 0 of 100, no text, the message of the day read again, then the window's Open
    void Open() override;
    void Close() override;

    //--- virtual operations after the window's ----------------------------------------
    // adds count to the progress, held at the maximum
    virtual void AdvanceProgress(int count);
    // the same as AdvanceProgress
    void Advance(int count);
    // draws one frame of the loading screen; false when no frame could be drawn
    virtual bool Render();

    //--- progress ----------------------------------------------------------------------
    // fatal for v below 1; a value above it comes down to it
    void SetMaxProgress(int v);
    int GetMaxProgress() const;
    // fatal for a negative v; held at the maximum
    void SetProgress(int v);
    int GetProgress() const;

    //--- texts ---------------------------------------------------------------------------
    void SetText(const zString& t);
    const zString& GetText() const;
    const zString& GetMessageOfTheDay() const;
    // whether Render draws the bar and the texts (true when made)
    void SetShowProgressBar(bool b);
    bool IsProgressBarShown() const;

    // the camera while open with the graphics open, else null
    Graphics::CameraEntity* GetCamera() const;
    // the first progress bar element of the canvas, depth first; null when there is none
    ProgressBar* FindProgressBar() const;

protected:
    // takes the window system's events without drawing (nothing while closed or without the
    // graphics): a subclass that skips a frame still keeps the program answering
    void PumpEvents();

private:
    void ReadMessageOfTheDay();

    Ptr<Graphics::CameraEntity> camera;
    int maxProgress;
    int progress;
    bool showProgressBar;
    zString text;
    zString messageOfTheDay;
};

//------------------------------------------------------------------------------
inline Graphics::CameraEntity* ProgressBarWindow::GetCamera() const
{
    return this->camera.get_unsafe();
}

inline int ProgressBarWindow::GetMaxProgress() const
{
    return this->maxProgress;
}

inline int ProgressBarWindow::GetProgress() const
{
    return this->progress;
}

inline void ProgressBarWindow::SetProgress(int v)
{
    z_assert(v >= 0);
    this->progress = v < this->maxProgress ? v : this->maxProgress;
}

inline void ProgressBarWindow::SetText(const zString& t)
{
    this->text = t;
}

inline const zString& ProgressBarWindow::GetText() const
{
    return this->text;
}

inline const zString& ProgressBarWindow::GetMessageOfTheDay() const
{
    return this->messageOfTheDay;
}

inline void ProgressBarWindow::SetShowProgressBar(bool b)
{
    this->showProgressBar = b;
}

inline bool ProgressBarWindow::IsProgressBarShown() const
{
    return this->showProgressBar;
}
}
