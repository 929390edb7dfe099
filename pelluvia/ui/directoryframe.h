#pragma once
//------------------------------------------------------------------------------
//  UI::DirectoryFrame: one entry of a directory lister's tree.
//
//  A row with its own parts first (the second a text label, one an
//  open/close check button named "OpenClose"), then its child entries. The
//  button shows only while the entry has child entries and folds them in
//  and out; the lister lays the visible entries out row by row, and an
//  entry that changed (shown, hidden, given a child) is placed again with
//  every entry after it.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector3.h"
#include "ui/checkbutton.h"
#include "ui/control.h"
#include "ui/textlabel.h"
#include "util/zstring.h"

namespace UI
{
class DirectoryFrame : public Control
{
    FOUNDATION_DECLARE_CLASS(DirectoryFrame);

public:
    DirectoryFrame();

    // marks the row to be placed again
    void SetVisible(bool b) override;
    // finds the open/close button (click-through: the entry takes its clicks); measures the row
    void OnCreate(Element* parent) override;
    void OnDestroy() override;
    // a press on the button folds in or out
    bool OnLeftButtonDown(const vector2& pos) override;
    // anywhere on the row folds in or out
    bool OnLeftButtonDoubleClick(const vector2& pos) override;
    // depth, row, icon and indent; fatal for a target that is no entry
    void CopyValuesTo(Element* target) override;

    // the second child element; fatal when it is no text label
    TextLabel* GetTextLabel() const;
    void SetIcon(const zString& name);
    const zString& GetIcon() const;
    // the button's state and the child entries' visibility
    void SetOpen(bool b);
    bool IsOpen() const;
    void AddChildFrame(DirectoryFrame* frame);
    // the button shows only with child entries
    void UpdateOpenClose();
    // this entry and every entry above it are placed again
    void MarkDirty();
    // the visible, enabled entry at the position, this one or a child entry, depth first
    DirectoryFrame* FindFrameAt(const vector2& pos);
    // places this entry below parentTransform and its child entries after it; true when anything moved
    bool Layout(const matrix44& parentTransform, const rectangle& listArea, int& row, int& maxDepth, bool force);

    int GetDepth() const;
    int GetRowIndex() const;
    int GetFirstChildFrame() const;
    int GetNumChildFrames() const;
    DirectoryFrame* GetChildFrameAt(int i) const;
    CheckButton* GetOpenClose() const;
    void SetIndent(float v);
    float GetIndent() const;
    const vector3& GetSize() const;

private:
    void Toggle();

    int depth;
    int rowIndex;
    bool layoutDirty;
    Ptr<CheckButton> openClose;
    int firstChildFrame;
    float indent;
    zString iconName;
    vector3 size;
};

//------------------------------------------------------------------------------
inline int DirectoryFrame::GetDepth() const
{
    return this->depth;
}

inline int DirectoryFrame::GetRowIndex() const
{
    return this->rowIndex;
}

inline int DirectoryFrame::GetFirstChildFrame() const
{
    return this->firstChildFrame;
}

inline int DirectoryFrame::GetNumChildFrames() const
{
    return this->GetNumChildElements() - this->firstChildFrame;
}

inline CheckButton* DirectoryFrame::GetOpenClose() const
{
    return this->openClose.get_unsafe();
}

inline void DirectoryFrame::SetIndent(float v)
{
    this->indent = v;
}

inline float DirectoryFrame::GetIndent() const
{
    return this->indent;
}

inline const vector3& DirectoryFrame::GetSize() const
{
    return this->size;
}

inline const zString& DirectoryFrame::GetIcon() const
{
    return this->iconName;
}
}
FOUNDATION_REGISTER_CLASS(UI::DirectoryFrame);
