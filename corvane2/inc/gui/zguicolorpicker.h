#pragma once
//------------------------------------------------------------------------------
//  zGuiColorPicker: a hexagonal colour field ("colorhex"). Dragging over it
//  picks a fully saturated hue (white in the middle, red at the right
//  corner, then yellow, green, cyan, blue and magenta round the hexagon),
//  scaled by the intensity, and posts SliderChanged with the picker as
//  widget. The field is drawn tinted with the intensity, so it shows the
//  brightness of what it picks.
//
//  Positions are taken relative to the widget's screen rectangle (0 at the
//  left and top, 1 at the right and bottom); the hexagon has its corners at
//  the middle of the left and right edges and its flat sides along the top
//  and bottom edges.
//------------------------------------------------------------------------------
#include "gui/zguiwidget.h"
#include "mathlib/vector4.h"

class zGuiColorPicker : public zGuiWidget
{
public:
    zGuiColorPicker();
    ~zGuiColorPicker() override;

    bool Render() override;
    bool OnMouseMoved(const vector2& mousePos) override;
    bool OnButtonDown(const vector2& mousePos) override;
    bool OnButtonUp(const vector2& mousePos) override;
    void OnShow() override;
    // only the hexagon counts, not the corners of the rectangle
    bool Inside(const vector2& mousePos) override;

    void SetColor(const vector4& c) { this->color = c; }
    const vector4& GetColor() const { return this->color; }
    void SetIntensity(float i) { this->intensity = i; }
    float GetIntensity() const { return this->intensity; }
    void SetAlpha(float a) { this->alpha = a; }
    float GetAlpha() const { return this->alpha; }
    bool IsDragging() const { return this->dragging; }

    // the hue at a position relative to the field (0 .. 1 each way), its largest channel 1
    vector4 ColorAt(float u, float v) const;

private:
    // one channel of the hue: rises from the left to the right corner
    static float ChannelAt(float x, float y);
    // the position relative to the screen rectangle
    vector2 ToField(const vector2& mousePos);
    // the colour under the mouse, scaled by the intensity, into color
    void ComputeColor(const vector2& mousePos);

    vector4 color;
    float intensity;
    float alpha;
    bool dragging;
    // the hexagon's height divided by its width
    float aspect;
};
