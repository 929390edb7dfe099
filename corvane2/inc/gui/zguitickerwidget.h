#pragma once
//------------------------------------------------------------------------------
//  zGuiTickerWidget: one line of text that scrolls from the widget's right
//  edge to the left, once per Restart, on the time server's clock. The run
//  ends when the text's right end has passed the left edge of the screen;
//  the text is clipped to the widget's right edge but may run left of it.
//  A ticker draws no brush. A new text keeps a running ticker running.
//------------------------------------------------------------------------------
#include "gui/zguitextlabel.h"
#include "kernel/ztimeserver.h"

class zGuiTickerWidget : public zGuiTextLabel
{
public:
    zGuiTickerWidget();
    ~zGuiTickerWidget() override;

    bool Render() override;
    void SetText(const char* text) override;

    // GUI units (screen widths) per second; must be greater than 0
    void SetScrollSpeed(float speed);
    float GetScrollSpeed() const { return this->scrollSpeed; }
    // starts a run from the right edge now
    void Restart();
    // the run ended, or the ticker never started
    bool IsFinished() const { return this->finished; }

private:
    void RenderTickerText();

    float scrollSpeed;
    zAutoRef<zTimeServer> refTimeServer;
    double startTime;
    bool extentDirty;
    bool finished;
    vector2 textExtent;
    bool fontRefTaken;  // the ticker holds a reference on its font
};
