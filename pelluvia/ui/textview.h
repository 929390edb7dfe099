#pragma once
//------------------------------------------------------------------------------
//  UI::TextView: a list of text lines, the game console's output.
//
//  Its first "TextLabel" child is the hidden template line, stretched to the
//  list's inner width; every appended line is a clone of it (child elements:
//  slider, list rectangle, template, then the lines), word-broken and as
//  high as its wrapped text. An empty text becomes a single blank, so an
//  empty line still takes a line's height.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector4.h"
#include "ui/list.h"
#include "ui/textlabel.h"

namespace UI
{
class TextView : public List
{
    FOUNDATION_DECLARE_CLASS(TextView);

public:
    TextView();

    // the list, then the template line (fatal without one)
    void OnCreate(Element* parent) override;
    void OnDestroy() override;
    // a new line under that name (a new GUID when empty)
    void AppendText(const zString& text, const zString& name);
    // every line still in the template's colour takes the new one
    void SetTextColor(const vector4& color);
    TextLabel* GetTemplateLine() const;

private:
    Ptr<TextLabel> templateLine;
};

//------------------------------------------------------------------------------
inline TextLabel* TextView::GetTemplateLine() const
{
    return this->templateLine.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::TextView);
