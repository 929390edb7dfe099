#pragma once
//------------------------------------------------------------------------------
//  zGuiFadeOutTextLabel: a text label whose text fades out over ten seconds
//  of real time (the time server's clock) after each new text and is not
//  drawn afterwards until the next text. The brush does not fade.
//
//  SetColor sets the colour the fade starts from; the label's colour (what
//  GetColor returns) is the colour of the last draw.
//------------------------------------------------------------------------------
#include "gui/zguitextlabel.h"

class zGuiFadeOutTextLabel : public zGuiTextLabel
{
public:
    zGuiFadeOutTextLabel();
    ~zGuiFadeOutTextLabel() override;

    void SetText(const char* text) override;
    void SetColor(const vector4& c) override;
    void RenderText(bool pressed) override;

    const vector4& GetBaseColor() const { return this->baseColor; }
    double GetFadeOutTime() const { return this->fadeOutTime; }

private:
    vector4 baseColor;
    double fadeOutTime;
    double startTime;
};
