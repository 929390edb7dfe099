#pragma once
//------------------------------------------------------------------------------
//  zGuiFileDialog: a client window for choosing a file of one folder to
//  load, or a name to save under. A directory lister shows the folder; Ok
//  and Cancel end the dialog; in save mode a text entry takes the name and
//  a Delete button removes the named file. Saving over an existing file and
//  deleting one are asked first with modal message boxes.
//
//  The result is a posted DialogOk (read GetFilename then) or DialogCancel
//  whose widget is the dialog; the dialog closes itself after either. The
//  file name is always one name inside the dialog's folder: a name that
//  would lead elsewhere (a path, "..", an assign) is refused with a logged
//  line, since the dialog deletes and overwrites what it is given.
//
//  The children are built by every OnShow; there are no script commands.
//------------------------------------------------------------------------------
#include "gui/zguiclientwindow.h"
#include "gui/zguidirlister.h"
#include "gui/zguimessagebox.h"
#include "gui/zguitextbutton.h"
#include "gui/zguitextentry.h"
#include "kernel/zassert.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"
#include "util/zstring.h"

class zGuiFileDialog : public zGuiClientWindow
{
public:
    // the dialog's texts
    enum TextId
    {
        OkText = 0,
        CancelText,
        DeleteText,
        DeleteQuestionText,
        DeleteOkText,
        DeleteCancelText,
        OverwriteQuestionText,
        OverwriteOkText,
        OverwriteCancelText,
        NumTextIds,
    };

    zGuiFileDialog();
    ~zGuiFileDialog() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    //--- operations of file dialogs, in this order ---------------------------------------
    // the choice is made; posts DialogOk; true lets the dialog close
    virtual bool OnOk();
    // the dialog is cancelled; posts DialogCancel; true lets the dialog close
    virtual bool OnCancel();

    //--- set up before OnShow ------------------------------------------------------------
    // the folder listed, an assign or a path without a trailing "/" (null is fatal)
    void SetDirectory(const char* path);
    const char* GetDirectory() const { return this->dirPath.Get(); }
    // appended with a dot to the name (empty: none)
    void SetExtension(const char* ext) { this->extension = ext ? ext : ""; }
    const char* GetExtension() const { return this->extension.Get(); }
    // the save mode's entry starts with it
    void SetDefaultFilename(const char* name) { this->defaultFilename = name ? name : ""; }
    const char* GetDefaultFilename() const { return this->defaultFilename.Get(); }
    void SetSaveMode(bool b) { this->saveMode = b; }
    bool GetSaveMode() const { return this->saveMode; }
    // the lister's file name pattern (null is fatal)
    void SetPattern(const char* p);
    const char* GetPattern() const { return this->pattern.Get(); }
    void SetSelectFirstEntry(bool b) { this->selectFirstEntry = b; }
    bool GetSelectFirstEntry() const { return this->selectFirstEntry; }
    // the lister shows names without their extension
    void SetStripExtension(bool b) { this->stripExtension = b; }
    bool GetStripExtension() const { return this->stripExtension; }
    void SetListTextColor(const vector4& c) { this->listTextColor = c; }
    const vector4& GetListTextColor() const { return this->listTextColor; }
    void SetEntryTextColor(const vector4& c) { this->entryTextColor = c; }
    const vector4& GetEntryTextColor() const { return this->entryTextColor; }
    // an id outside 0 .. NumTextIds - 1 or a null text is fatal
    void SetText(int id, const char* text);
    const char* GetText(int id) const;

    //--- the result ----------------------------------------------------------------------
    void SetFilename(const char* name) { this->filename = name ? name : ""; }
    // null while there is none
    const char* GetFilename() const { return this->filename.IsEmpty() ? nullptr : this->filename.Get(); }

    // the children while shown (entry and Delete in save mode only), null otherwise
    zGuiDirLister* GetDirLister() const { return this->refDirLister.get_unsafe(); }
    zGuiTextEntry* GetTextEntry() const { return this->refTextEntry.get_unsafe(); }
    zGuiTextButton* GetOkButton() const { return this->refOkButton.get_unsafe(); }
    zGuiTextButton* GetCancelButton() const { return this->refCancelButton.get_unsafe(); }
    zGuiTextButton* GetDeleteButton() const { return this->refDeleteButton.get_unsafe(); }
    // the open questions, null while none is open
    zGuiMessageBox* GetOverwriteMessageBox() const { return this->refMessageBox.get_unsafe(); }
    zGuiMessageBox* GetDeleteMessageBox() const { return this->refDeleteMessageBox.get_unsafe(); }

    // whether a name is one file name in a folder: not empty, not "." or "..", and without
    // folder separators or an assign's colon
    static bool IsPlainFilename(const zString& name);

private:
    // the name from the entry (save mode) or the selected line, with the extension
    void ExtractFilename();
    // directory + "/" + file name
    zString FilePath() const;
    void HandleOk();
    // save mode: opens the overwrite question when the file exists; true when it did
    bool CheckOverwrite();
    void AskDelete();
    bool DeleteFile();
    // a modal Ok/Cancel box without a title bar, shown
    zGuiMessageBox* Ask(int questionId, int okId, int cancelId);
    // the entry's text becomes the lister's selected line, or empty without one
    void TakeSelection();

    zRef<zGuiDirLister> refDirLister;
    zRef<zGuiTextEntry> refTextEntry;
    zRef<zGuiTextButton> refOkButton;
    zRef<zGuiTextButton> refCancelButton;
    zRef<zGuiMessageBox> refMessageBox;
    zRef<zGuiMessageBox> refDeleteMessageBox;
    zRef<zGuiTextButton> refDeleteButton;
    vector4 listTextColor;
    vector4 entryTextColor;
    zString dirPath;
    zString extension;
    zString defaultFilename;
    bool saveMode;
    zString texts[NumTextIds];
    zString filename;
    bool selectFirstEntry;
    bool stripExtension;
    zString pattern;
};

inline void zGuiFileDialog::SetDirectory(const char* path)
{
    z_assert(path);
    this->dirPath = path;
}

inline void zGuiFileDialog::SetPattern(const char* p)
{
    z_assert(p);
    this->pattern = p;
}
