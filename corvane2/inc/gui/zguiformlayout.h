#pragma once
//------------------------------------------------------------------------------
//  zGuiFormLayout: a container widget that places its children by rules
//  instead of fixed rectangles. A rule (attachment) ties one edge of a child
//  to an edge of the form, to an edge of another widget, or to a relative
//  position across the form. Whenever the shown form gets a new rectangle,
//  and whenever a derived widget asks for it, the rules are applied in three
//  passes (form and position rules, the centring position rules again, then
//  the widget rules) and each child gets its rectangle through SetRect.
//
//  Rules are only ever appended; whoever builds a form (a script or a
//  derived widget's OnShow) builds its rules again after an OnHide emptied
//  them. The rule index that the attach operations return stays valid until
//  then, so derived widgets can move a child by changing its rule's offset.
//
//  Rules are not written by SaveCmds: they name objects by reference.
//------------------------------------------------------------------------------
#include "gui/zguiwidget.h"
#include "kernel/zref.h"
#include "util/zarray.h"

class zGuiFormLayout : public zGuiWidget
{
public:
    enum AttachType
    {
        Form = 0,
        Widget = 1,
        Pos = 2,
    };
    enum Edge
    {
        Top = 1,
        Bottom = 2,
        Left = 3,
        Right = 4,
        HCenter = 5,
        VCenter = 6,
    };

    // One rule. Copies re-point the references at the same widgets.
    struct Attachment
    {
        Attachment() : type(Form), edge(0), offset(0.0f) {}
        int type;
        zRef<zGuiWidget> widget;
        zRef<zGuiWidget> other;
        int edge;
        float offset;  // GUI units, or a fraction of the form's size for a position rule
    };

    zGuiFormLayout();
    ~zGuiFormLayout() override;

    // stores r; a shown form lays its children out for r first
    void SetRect(const rectangle& r) override;

    // each appends a rule and returns its index
    int AttachForm(zGuiWidget* widget, int edge, float offset);
    int AttachWidget(zGuiWidget* widget, int edge, zGuiWidget* other, float offset);
    int AttachPos(zGuiWidget* widget, int edge, float relPos);
    // lays the children out for a form of that rectangle
    void ApplyLayout(const rectangle& formRect);

    int GetNumAttachments() const { return this->attachments.Size(); }
    // index must be valid
    Attachment& GetAttachment(int index);
    // forgets every rule (derived widgets do so before they release the children)
    void ClearAttachments();

    // "top", "bottom", "left", "right"; anything else is fatal
    static int StringToEdge(const char* str);
    // keeps the attached edge (or the centre) and moves the opposite one into the widget's
    // minimum and maximum size
    static void ApplySizeLimits(const zGuiWidget* widget, int edge, rectangle& r);

private:
    int Append(int type, zGuiWidget* widget, zGuiWidget* other, int edge, float offset);
    // the rule's widget; a released one is logged, then fatal
    zGuiWidget* RuleWidget(int index, const zRef<zGuiWidget>& ref) const;
    // whether other reaches widget through the widget rules (other placed against ...)
    bool DependsOn(const zGuiWidget* other, const zGuiWidget* widget, int depth) const;

    zArray<Attachment> attachments;
    // set while the rules are applied: a rule that leads back into this form (a form
    // attached to itself or to a form above it) must not start the layout again
    bool inLayout;
};
