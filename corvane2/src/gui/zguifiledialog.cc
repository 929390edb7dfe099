/*
 * Lets the user pick a file to load, or name one to save, within a single folder. OnShow builds
 * the controls for the current mode, and OnEvent tells them apart by comparing the event's widget
 * with the stored references. Confirming runs through ExtractFilename, then in save mode the
 * overwrite check, then the DialogOk event and closing. The overwrite and delete questions are
 * separate message boxes, so their answers arrive later as events while the chosen name waits in
 * filename.
 */
#include "gui/zguifiledialog.h"

#include <cstring>

#include "file/zfileserver2.h"
#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguifiledialog, zGuiFileDialog, "zguiclientwindow", nullptr)

namespace
{
// the entry is this many times as high as its text
constexpr float EntryHeightScale = 1.5f;

// The index is the text id, so the order has to follow the ids in zGuiFileDialog.
const char* const DefaultTexts[zGuiFileDialog::NumTextIds] = {
    "Ok", "Cancel", "Delete", "Delete existing file?", "Ok", "Cancel", "Overwrite existing file?", "Ok", "Cancel",
};
}

zGuiFileDialog::zGuiFileDialog() :
    listTextColor(0.0f, 0.0f, 0.0f, 1.0f),
    entryTextColor(0.0f, 0.0f, 0.0f, 1.0f),
    dirPath("home:"),
    saveMode(false),
    selectFirstEntry(false),
    stripExtension(false),
    pattern("*")
{
    // With a default under each id, a caller needs SetText just for the texts it wants to change.
    for (int i = 0; i < NumTextIds; i++)
    {
        this->texts[i] = DefaultTexts[i];
    }
    // untitled, so that OnShow names the dialog after its mode unless the caller titles it
    this->title = "";
}

zGuiFileDialog::~zGuiFileDialog()
{
}

//------------------------------------------------------------------------------
void zGuiFileDialog::SetText(int id, const char* text)
{
    z_assert((id >= 0) && (id < NumTextIds));
    z_assert(text);
    // Button texts are read in OnShow and question texts in Ask, so a changed button text shows up
    // when the dialog is next shown.
    this->texts[id] = text;
}

const char* zGuiFileDialog::GetText(int id) const
{
    z_assert((id >= 0) && (id < NumTextIds));
    return this->texts[id].Get();
}

bool zGuiFileDialog::IsPlainFilename(const zString& name)
{
    // Both dot names stand for folders. Of the rest, "a.txt" passes, while "../a.txt" fails by its
    // slash and "home:a.txt" by its colon.
    if (name.IsEmpty() || 0 == std::strcmp(name.Get(), ".") || 0 == std::strcmp(name.Get(), ".."))
    {
        return false;
    }
    // a colon would make the file server read the start as an assign
    return !std::strpbrk(name.Get(), "/\\:");
}

//------------------------------------------------------------------------------
bool zGuiFileDialog::OnOk()
{
    // a listener may release the dialog: there is nothing left to close then
    return this->PutEvent(zGuiEvent::DialogOk);
}

bool zGuiFileDialog::OnCancel()
{
    // Same contract as OnOk: false means the dialog has been released and must not be touched.
    return this->PutEvent(zGuiEvent::DialogCancel);
}

//------------------------------------------------------------------------------
void zGuiFileDialog::OnShow()
{
    zGuiServer* gui = zGuiServer::Instance();
    const zGuiSkin* skin = gui->GetSkin();
    z_assert(skin);
    zGuiClientWindow::OnShow();
    if (!this->GetTitle())
    {
        this->SetTitle(this->saveMode ? "Save File" : "Load File");
    }
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    // The controls are created without naming a parent, so they depend on the layout being the
    // current folder until PopCwd.
    ks->PushCwd(layout);
    const vector2 buttonSize = gui->ComputeScreenSpaceBrushSize("button_n");

    zGuiTextButton* cancelButton =
        zGuiMessageBox::NewDialogButton("CancelButton", this->texts[CancelText].Get(), "GuiSmall", buttonSize);
    z_assert(cancelButton);
    layout->AttachForm(cancelButton, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
    layout->AttachForm(cancelButton, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
    cancelButton->OnShow();
    this->refCancelButton.set(cancelButton);

    zGuiTextButton* okButton =
        zGuiMessageBox::NewDialogButton("OkButton", this->texts[OkText].Get(), "GuiSmall", buttonSize);
    z_assert(okButton);
    layout->AttachForm(okButton, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
    layout->AttachForm(okButton, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
    okButton->OnShow();
    this->refOkButton.set(okButton);

    // Stays null in load mode. The code below uses that to decide what the list rests on.
    zGuiTextEntry* textEntry = nullptr;
    if (this->saveMode)
    {
        zGuiTextButton* deleteButton =
            zGuiMessageBox::NewDialogButton("deletebutton", this->texts[DeleteText].Get(), "GuiSmall", buttonSize);
        z_assert(deleteButton);
        layout->AttachPos(deleteButton, zGuiFormLayout::HCenter, 0.5f);
        layout->AttachForm(deleteButton, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
        deleteButton->OnShow();
        this->refDeleteButton.set(deleteButton);

        textEntry = static_cast<zGuiTextEntry*>(ks->NewNoFail("zguitextentry", "TextEntry"));
        z_assert(textEntry);
        textEntry->SetFont("GuiSmall");
        textEntry->SetAlignment(zGuiTextLabel::Left);
        textEntry->SetDefaultBrush("textentry_n");
        textEntry->SetPressedBrush("textentry_p");
        textEntry->SetHighlightBrush("textentry_h");
        textEntry->SetCursorBrush("textcursor");
        textEntry->SetColor(this->entryTextColor);
        // Measured after SetFont, since the height comes from the font: a text height of 0.02
        // gives an entry of 0.03.
        const float height = textEntry->GetTextExtent().y * EntryHeightScale;
        // The height is fixed by equal limits, while the width may lie anywhere from 0 to 1, so
        // that the left and right attachments can stretch the entry.
        textEntry->SetMinSize(vector2(0.0f, height));
        textEntry->SetMaxSize(vector2(1.0f, height));
        // no leading blank, and none of the characters that would make the name a path
        textEntry->SetFileNameMode(true);
        if (!this->defaultFilename.IsEmpty())
        {
            textEntry->SetText(this->defaultFilename.Get());
        }
        layout->AttachForm(textEntry, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
        layout->AttachForm(textEntry, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
        // The entry sits on top of the OK button, which therefore has to be created first.
        layout->AttachWidget(textEntry, zGuiFormLayout::Bottom, okButton, zGuiLayoutMetrics::Gap);
        textEntry->OnShow();
        this->refTextEntry.set(textEntry);
    }

    zGuiDirLister* dirLister = static_cast<zGuiDirLister*>(ks->NewNoFail("zguidirlister", "DirLister"));
    z_assert(dirLister);
    dirLister->SetDefaultBrush("list_background");
    dirLister->SetHighlightBrush("list_selection");
    dirLister->SetFont("GuiSmall");
    dirLister->SetDirectory(this->dirPath.Get());
    // The list offers no folders, which keeps the choice inside dirPath.
    dirLister->SetIgnoreSubDirs(true);
    dirLister->SetIgnoreFiles(false);
    dirLister->SetSelectionEnabled(true);
    dirLister->SetTextColor(this->listTextColor);
    dirLister->SetPattern(this->pattern.Get());
    // When the list hides extensions, the name taken from it lacks one too; ExtractFilename adds
    // the dialog's own extension if that is set.
    dirLister->SetStripExtension(this->stripExtension);
    layout->AttachForm(dirLister, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
    layout->AttachForm(dirLister, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
    layout->AttachForm(dirLister, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
    // The list reaches down to the text entry in save mode and to the OK button in load mode. The
    // casts give both branches of the conditional the same type.
    layout->AttachWidget(dirLister, zGuiFormLayout::Bottom,
                         textEntry ? static_cast<zGuiWidget*>(textEntry) : static_cast<zGuiWidget*>(okButton),
                         zGuiLayoutMetrics::Gap);
    // Index -1 means that no line is selected at first.
    dirLister->SetSelectionIndex(this->selectFirstEntry ? 0 : -1);
    dirLister->OnShow();
    this->refDirLister.set(dirLister);
    ks->PopCwd();

    if (textEntry && dirLister->GetSelection())
    {
        textEntry->SetText("");
    }
    // Runs last, when the controls and their attachments are complete.
    this->UpdateLayout(this->rect);
}

void zGuiFileDialog::OnHide()
{
    // Called for the controls of both modes: in load mode the references to the text entry and the
    // delete button were not set by OnShow.
    z_gui_release_child(this->refDirLister);
    z_gui_release_child(this->refTextEntry);
    z_gui_release_child(this->refOkButton);
    z_gui_release_child(this->refCancelButton);
    z_gui_release_child(this->refDeleteButton);
    // the overwrite question belongs to this showing; an open delete question finishes alone
    z_gui_release_child(this->refMessageBox);
    zGuiClientWindow::OnHide();
}

//------------------------------------------------------------------------------
void zGuiFileDialog::ExtractFilename()
{
    zString name;
    // In save mode the typed text decides, even if a different line is selected in the list. The
    // list is asked when there is no entry, which is the load mode.
    if (zGuiTextEntry* entry = this->refTextEntry.get_unsafe())
    {
        name = entry->GetText();
    }
    else if (zGuiDirLister* lister = this->refDirLister.get_unsafe())
    {
        const char* line = lister->GetSelection();
        name = line ? line : "";
    }
    // The dot is added here, so the extension is stored without one: "level" and "sav" give
    // "level.sav". An empty name is left alone, or it would become ".sav" and no longer count as
    // empty.
    if (!name.IsEmpty() && !this->extension.IsEmpty())
    {
        name.Append(".");
        name.Append(this->extension);
    }
    // Tested after the extension is added, so a separator in the extension is caught as well.
    if (!name.IsEmpty() && !IsPlainFilename(name))
    {
        // the name would reach outside the dialog's folder: nothing is opened, saved over or
        // deleted through it
        LogPrintf("zGuiFileDialog %s: '%s' is not a file name in '%s', ignored\n", this->GetName(), name.Get(),
                  this->dirPath.Get());
        name = "";
    }
    // An empty filename is the sign that there is nothing to act on; HandleOk and AskDelete stop
    // at it.
    this->filename = name;
}

zString zGuiFileDialog::FilePath() const
{
    // With the folder "home:" and the name "a.txt" this gives "home:/a.txt". It uses filename as
    // ExtractFilename last left it, so that has to run first.
    zString path = this->dirPath;
    path.Append("/");
    path.Append(this->filename);
    return path;
}

zGuiMessageBox* zGuiFileDialog::Ask(int questionId, int okId, int cancelId)
{
    // Shared by both questions. The caller stores the returned box in a reference, by which
    // OnEvent later recognises the answer.
    auto* box = static_cast<zGuiMessageBox*>(zGuiServer::Instance()->NewWindow("zguimessagebox", false));
    box->SetText(this->texts[questionId].Get());
    box->SetOkText(this->texts[okId].Get());
    box->SetCancelText(this->texts[cancelId].Get());
    box->SetType(zGuiMessageBox::OkCancel);
    box->SetTitleBar(false);
    box->SetModal(true);
    // Texts, type and modality are set before the box is shown. Show does not deliver the answer
    // here; it comes to OnEvent as an event.
    box->Show();
    return box;
}

// True means that a question has been opened and the caller has to stop; false means that there is
// no file of that name and saving can go on.
bool zGuiFileDialog::CheckOverwrite()
{
    z_assert(this->GetSaveMode());
    if (zFileServer2::Instance()->FileExists(this->FilePath()))
    {
        this->refMessageBox.set(this->Ask(OverwriteQuestionText, OverwriteOkText, OverwriteCancelText));
        return true;
    }
    return false;
}

// Common path of the OK button and of a double click in the list. The dialog stays open when there
// is no usable name or when the overwrite question has to be answered first.
void zGuiFileDialog::HandleOk()
{
    this->ExtractFilename();
    if (this->filename.IsEmpty())
    {
        return;
    }
    if (this->saveMode && this->CheckOverwrite())
    {
        return;
    }
    // Close is a call on the dialog itself, so it depends on OnOk reporting that the dialog still
    // exists.
    if (this->OnOk())
    {
        this->Close();
    }
}

void zGuiFileDialog::AskDelete()
{
    this->ExtractFilename();
    if (this->filename.IsEmpty())
    {
        return;
    }
    // Nothing is deleted yet. When the answer comes, DeleteFile builds the path from the filename
    // extracted above.
    this->refDeleteMessageBox.set(this->Ask(DeleteQuestionText, DeleteOkText, DeleteCancelText));
}

bool zGuiFileDialog::DeleteFile()
{
    const zString path = this->FilePath();
    if (zFileServer2::Instance()->DeleteFile(path))
    {
        return true;
    }
    // the list still shows the file; the log says why nothing changed
    LogPrintf("zGuiFileDialog %s: could not delete '%s'\n", this->GetName(), path.Get());
    // Tells OnEvent to leave the list and the text entry as they are.
    return false;
}

void zGuiFileDialog::TakeSelection()
{
    zGuiTextEntry* entry = this->refTextEntry.get_unsafe();
    zGuiDirLister* lister = this->refDirLister.get_unsafe();
    // Does nothing in load mode, where there is no text entry to fill.
    if (entry && lister)
    {
        const char* line = lister->GetSelection();
        // Without a selection the entry is emptied, so the name of a file just deleted does not
        // stay behind in it.
        entry->SetText(line ? line : "");
    }
}

//------------------------------------------------------------------------------
void zGuiFileDialog::OnEvent(const zGuiEvent& event)
{
    // the answers' listeners may release the dialog
    const zRef<zGuiWidget> self(this);
    const zGuiWidget* w = event.GetWidget();
    const int type = event.GetType();
    // Guards the comparisons below: a reference that is not set, such as that of a question not
    // asked, reads as null and would match an event without a widget.
    if (w)
    {
        // Both questions answer with DialogOk, so the widget tells which one was confirmed. A
        // cancelled question matches no branch here, which leaves the file and the dialog as they
        // were.
        if (zGuiEvent::DialogOk == type && w == this->refDeleteMessageBox.get_unsafe())
        {
            if (this->DeleteFile())
            {
                // showing the lister again reads the folder again; it is hidden first, since a
                // second OnShow of a shown list would build its scroll bar's rules twice
                if (zGuiDirLister* lister = this->refDirLister.get_unsafe())
                {
                    lister->Hide();
                    lister->Show();
                }
                // Has to follow the new reading of the folder, so that the entry takes its text
                // from the updated list.
                this->TakeSelection();
            }
        }
        else if (zGuiEvent::DialogOk == type && w == this->refMessageBox.get_unsafe())
        {
            // The user has agreed to overwrite, so this goes straight to the end of HandleOk.
            // Calling HandleOk itself would find the file again and repeat the question.
            if (this->OnOk())
            {
                this->Close();
            }
        }
        else if (zGuiEvent::SelectionChanged == type && w == this->refDirLister.get_unsafe())
        {
            // In save mode a selected line is copied to the entry, where it can still be edited.
            // In load mode there is no entry, and the line is read from the list on confirming.
            if (this->refTextEntry.isvalid() && this->refDirLister->GetSelection())
            {
                this->refTextEntry->SetText(this->refDirLister->GetSelection());
            }
        }
        else if (zGuiEvent::ButtonUp == type && w == this->refOkButton.get_unsafe())
        {
            this->HandleOk();
        }
        else if (zGuiEvent::ButtonUp == type && w == this->refCancelButton.get_unsafe())
        {
            if (this->OnCancel())
            {
                this->Close();
            }
        }
        else if (zGuiEvent::ButtonUp == type && w == this->refDeleteButton.get_unsafe())
        {
            this->AskDelete();
        }
        else if (zGuiEvent::SelectionDblClicked == type && w == this->refDirLister.get_unsafe())
        {
            // In save mode a double click is ignored while the overwrite question is open, or a
            // second box would take its place in refMessageBox. Load mode asks no such question.
            if (!this->saveMode || !this->refMessageBox.isvalid())
            {
                this->HandleOk();
            }
        }
    }
    // The reference taken at the start turns invalid if a listener released the dialog in one of
    // the branches; the base class must not be called on it then.
    if (self.isvalid())
    {
        zGuiClientWindow::OnEvent(event);
    }
}
