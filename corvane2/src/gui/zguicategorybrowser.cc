/*
 * Lets the user pick a file in two steps, with a list of subfolders on the left and the files of
 * the selected subfolder on the right. OnShow creates both listers and OnHide releases them. A
 * selection on the left goes through UpdateFileLister, which points the right lister at the new
 * folder. Selections and double clicks on the right are passed on as the browser's own events,
 * after which GetSelectedFile gives the full path.
 */
#include "gui/zguicategorybrowser.h"

#include "gui/zguichildref.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguicategorybrowser, zGuiCategoryBrowser, "zguiformlayout", nullptr)

zGuiCategoryBrowser::zGuiCategoryBrowser() :
    directory("home:export/gfxlib"),
    keyboardInput(false)
{
}

zGuiCategoryBrowser::~zGuiCategoryBrowser()
{
}

void zGuiCategoryBrowser::SetDirectory(const char* dir)
{
    z_assert(dir);
    // The folder is handed to the category lister in OnShow, so a change takes effect at the next
    // showing.
    this->directory = dir;
}

//------------------------------------------------------------------------------
zString zGuiCategoryBrowser::GetSelectedFile() const
{
    // May be called while the browser is hidden: a missing lister gives an empty string, just as a
    // missing selection does.
    const zGuiDirLister* files = this->refFileLister.get_unsafe();
    const char* file = files ? files->GetSelection() : nullptr;
    if (!file)
    {
        return zString();
    }
    zString path(files->GetDirectory());
    path.Append("/");
    path.Append(file);
    return path;
}

void zGuiCategoryBrowser::UpdateFileLister()
{
    zGuiDirLister* cats = this->refCatLister.get();
    zGuiDirLister* files = this->refFileLister.get();
    // With no category selected, the file lister keeps the folder it has. Otherwise the category
    // name is joined to the root: "a" and "b" give "a/b".
    if (const char* category = cats->GetSelection())
    {
        zString dir(cats->GetDirectory());
        dir.Append("/");
        dir.Append(category);
        files->SetDirectory(dir.Get());
    }
}

//------------------------------------------------------------------------------
zGuiDirLister* zGuiCategoryBrowser::NewLister(const char* name)
{
    // The lister is created under the current object, so the caller must have pushed the browser
    // first. The keyboard setting is read at this moment and not followed later.
    zGuiDirLister* lister = static_cast<zGuiDirLister*>(zKernelServer::Instance()->NewNoFail("zguidirlister", name));
    z_assert(lister);
    lister->SetDefaultBrush("list_background");
    lister->SetHighlightBrush("list_selection");
    lister->SetFont("GuiSmall");
    lister->SetSelectionEnabled(true);
    lister->SetKeySelection(this->keyboardInput);
    return lister;
}

void zGuiCategoryBrowser::OnShow()
{
    // first: the widget's OnShow shows the shown children again, and a lister shown twice
    // would hang its scroll bar twice
    zGuiFormLayout::OnShow();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(this);

    zGuiDirLister* cats = this->NewLister("CatLister");
    cats->SetDirectory(this->directory.Get());
    // The two listers are set up as opposites: this one lists folders without files, the other
    // files without folders.
    cats->SetIgnoreFiles(true);
    cats->SetIgnoreSubDirs(false);
    this->AttachForm(cats, Top, 0.0f);
    this->AttachForm(cats, Left, 0.0f);
    // The other lister begins at 0.305, which leaves a strip of 0.01 between the two.
    this->AttachPos(cats, Right, 0.295f);
    this->AttachForm(cats, Bottom, 0.0f);
    cats->Show();
    this->refCatLister.set(cats);

    // its folder follows the category selection (UpdateFileLister below)
    zGuiDirLister* files = this->NewLister("FileLister");
    files->SetIgnoreSubDirs(true);
    files->SetIgnoreFiles(false);
    this->AttachForm(files, Top, 0.0f);
    this->AttachForm(files, Right, 0.0f);
    this->AttachPos(files, Left, 0.305f);
    this->AttachForm(files, Bottom, 0.0f);
    files->Show();
    this->refFileLister.set(files);

    ks->PopCwd();
    this->ApplyLayout(this->rect);
    // Needs both references set, as it takes both listers. It gives the file lister a folder right
    // away if a category is already selected.
    this->UpdateFileLister();
    // Comes last, because OnEvent takes both listers without checking for them.
    zGuiServer::Instance()->RegisterEventListener(this);
}

void zGuiCategoryBrowser::OnHide()
{
    // Stops the events before the listers go, which keeps the rule that OnEvent relies on.
    zGuiServer::Instance()->UnregisterEventListener(this);
    this->ClearAttachments();
    zGuiReleaseChild(this->refCatLister);
    zGuiReleaseChild(this->refFileLister);
    zGuiFormLayout::OnHide();
}

void zGuiCategoryBrowser::OnEvent(const zGuiEvent& event)
{
    const int type = event.GetType();
    if (zGuiEvent::SelectionChanged != type && zGuiEvent::SelectionDblClicked != type)
    {
        return;
    }
    // both listers live as long as the browser is shown, which is when it listens
    const zGuiWidget* w = event.GetWidget();
    const zGuiDirLister* cats = this->refCatLister.get();
    const zGuiDirLister* files = this->refFileLister.get();
    if (zGuiEvent::SelectionChanged == type)
    {
        // A new category only changes the folder on the right and is not reported outside. A
        // double click on a category has no effect.
        if (w == cats)
        {
            this->UpdateFileLister();
        }
        else if (w == files)
        {
            this->PutEvent(zGuiEvent::SelectionChanged);
        }
    }
    else if (w == files)
    {
        this->PutEvent(zGuiEvent::SelectionDblClicked);
    }
}
