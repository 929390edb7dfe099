/*
 * Shows text as a list of lines cloned from one hidden template label. OnCreate readies the
 * template and fits it to the list's inner width; AppendText clones it, sets the text and
 * stretches the clone to the height that text needs. SetTextColor recolours the template and the
 * lines that still match it. Both rely on the template OnCreate found.
 */
#include "ui/textview.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(UI::TextView, "UI::TextView", UI::List);

namespace UI
{
//------------------------------------------------------------------------------
TextView::TextView()
{
    // Children before this index do not count as lines; AppendText subtracts it to turn a child
    // index into a line index.
    this->firstListItem = 3;
}

//------------------------------------------------------------------------------
//  The template is taken out of its parent's transform so that a line
//  cloned from it can be placed by its own matrix alone, wherever the list
//  scrolled to.
//------------------------------------------------------------------------------
void TextView::OnCreate(Element* parentElement)
{
    List::OnCreate(parentElement);
    Element* t = this->FindChildElementOfType("TextLabel");
    this->templateLine = (t && t->IsA(TextLabel::RTTI)) ? static_cast<TextLabel*>(t) : 0;
    TextLabel* line = this->templateLine.get();
    line->GetTextRenderer()->SetLocalize(false);
    line->GetTextRenderer()->SetWordBreak(true);
    line->SetVisible(false);
    line->GetGfxNode()->SetIgnoreParent(true);
    const float innerWidth = this->InnerRect().width();
    const float width = line->GetScreenSpaceRect().width();
    // Measured after the parent's transform is out: an inner width of 0.6 against 0.3 doubles
    // scale.x. The width is a divisor, so zero is skipped.
    if (width > 0.0f)
    {
        const vector3 scale = line->GetScale();
        line->SetScale(vector3(scale.x * innerWidth / width, scale.y, scale.z));
    }
}

//------------------------------------------------------------------------------
void TextView::OnDestroy()
{
    this->GiveUpFocusWithin();
    this->templateLine = nullptr;
    List::OnDestroy();
}

//------------------------------------------------------------------------------
void TextView::AppendText(const zString& text, const zString& lineName)
{
    zTransformNode* templateNode = this->templateLine->GetGfxNode();
    templateNode->SetIgnoreParent(false);
    Ptr<Element> clone = this->templateLine->Clone(lineName, this);
    templateNode->SetIgnoreParent(true);
    z_assert(clone->IsA(TextLabel::RTTI));
    TextLabel* line = static_cast<TextLabel*>(clone.get());
    line->SetVisible(true);
    // A blank stands in for an empty text so that the line has a character to measure.
    line->SetText(text.IsEmpty() ? zString(" ") : text);
    line->GetGfxNode()->SetIgnoreParent(true);
    line->SetClipRect(this->InnerRect());

    vector2 extent;
    line->GetTextPosition(extent, 1, 0, -1);
    const float height = line->GetScreenSpaceRect().height();
    // Wrapped text counts in full: an extent of 0.15 against a height of 0.05 triples scale.y.
    if (height > 0.0f && extent.y > 0.0f)
    {
        const vector3 scale = line->GetScale();
        line->SetScale(vector3(scale.x, scale.y * extent.y / height, scale.z));
    }
    this->SetLayoutDirty(this->childElements.Size() - 1 - this->firstListItem);
}

//------------------------------------------------------------------------------
void TextView::SetTextColor(const vector4& color)
{
    const vector4 old = this->templateLine->GetTextRenderer()->GetColor();
    if (color == old)
    {
        return;
    }
    for (int i = 0; i < this->childElements.Size(); i++)
    {
        Element* e = this->childElements[i].get();
        if (e->IsA(TextLabel::RTTI))
        {
            TextLabel* line = static_cast<TextLabel*>(e);
            // Lines given another colour keep it: with a white template, turning white, red, white
            // to green gives green, red, green.
            if (line->GetTextRenderer()->GetColor() == old)
            {
                line->SetColor(color);
            }
        }
    }
    this->templateLine->SetColor(color);
}
}
