#pragma once
//------------------------------------------------------------------------------
//  zGuiCategoryBrowser: a two-pane file picker over a library folder. The
//  left list shows the folder's subfolders (the categories), the right list
//  the files of the chosen category. Selecting or double-clicking a file is
//  posted again as SelectionChanged / SelectionDblClicked of the browser
//  itself, so an owning window need only listen for the browser.
//
//  The two listers exist while the browser is shown; the owner sets the
//  library folder and the keyboard flag before showing it.
//------------------------------------------------------------------------------
#include "gui/zguidirlister.h"
#include "gui/zguiformlayout.h"
#include "kernel/zref.h"
#include "util/zstring.h"

class zGuiCategoryBrowser : public zGuiFormLayout
{
public:
    zGuiCategoryBrowser();
    ~zGuiCategoryBrowser() override;

    void OnShow() override;
    void OnHide() override;
    // reacts to the listers' selection events; the widget's OnEvent is not called
    void OnEvent(const zGuiEvent& event) override;

    // the library folder whose subfolders are the categories (a file-server path)
    void SetDirectory(const char* dir);
    const char* GetDirectory() const { return this->directory.Get(); }
    // whether typing a letter selects a line in the listers
    void SetKeyboardInput(bool b) { this->keyboardInput = b; }
    bool GetKeyboardInput() const { return this->keyboardInput; }

    // the file lister's folder, "/" and the selected file, or empty without a selected file
    zString GetSelectedFile() const;
    // points the file lister at the selected category; nothing without a selection
    void UpdateFileLister();

    // the listers while shown, else null
    zGuiDirLister* GetCategoryLister() const { return this->refCatLister.get_unsafe(); }
    zGuiDirLister* GetFileLister() const { return this->refFileLister.get_unsafe(); }

private:
    // a lister child set up the way both panes look
    zGuiDirLister* NewLister(const char* name);

    zString directory;
    zRef<zGuiDirLister> refCatLister;
    zRef<zGuiDirLister> refFileLister;
    bool keyboardInput;
};
