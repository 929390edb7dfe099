#pragma once
//------------------------------------------------------------------------------
//  zGuiGraphicsBrowserWindow: a tool window ("Graphics Object Browser") that
//  picks object scripts from the export library ("proj:export/gfxlib", one
//  folder per category) with a category browser and loads them into the
//  viewer scene (zNodeList): "Load" (or a double click on a file) replaces
//  what is shown, "Append" adds to it, "Reset Time" restarts the animations.
//
//  The window keeps no list of what it loaded: the viewer scene owns the
//  objects, so they stay when the window closes. The viewer scene must exist
//  whenever an object is loaded (an assertion otherwise).
//
//  The hardpoints browser builds its category browser, buttons and loading
//  the same way and calls the static helpers below.
//------------------------------------------------------------------------------
#include "gui/zguicategorybrowser.h"
#include "gui/zguiclientwindow.h"
#include "gui/zguitextbutton.h"
#include "kernel/zref.h"
#include "util/zstring.h"

class zNodeList;

class zGuiGraphicsBrowserWindow : public zGuiClientWindow
{
public:
    zGuiGraphicsBrowserWindow();
    ~zGuiGraphicsBrowserWindow() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    // the viewer scene emptied to its default entry, then objPath loaded; the time restarts
    static void LoadObject(const zString& objPath);
    // objPath loaded next to what is shown; the time restarts
    static void AppendObject(const zString& objPath);

    //--- shared with the hardpoints browser ----------------------------------------------------
    // the viewer scene to load objPath into: objPath must not be empty and the scene must exist
    static zNodeList* SceneFor(const zString& objPath);
    // a category browser "CatBrowser" over the export library under the current object
    static zGuiCategoryBrowser* NewCategoryBrowser();
    // a text button under the current object dressed as the browsers' buttons, in the row along
    // the layout's bottom edge: at its right edge, or left of rightNeighbour
    static zGuiTextButton* NewButton(zGuiFormLayout* layout, const char* name, const char* text,
                                     zGuiWidget* rightNeighbour);

    // the children while shown, null otherwise
    zGuiCategoryBrowser* GetCategoryBrowser() const { return this->refCatBrowser.get_unsafe(); }
    zGuiTextButton* GetLoadButton() const { return this->refLoadButton.get_unsafe(); }
    zGuiTextButton* GetAppendButton() const { return this->refAppendButton.get_unsafe(); }
    zGuiTextButton* GetTimeButton() const { return this->refTimeButton.get_unsafe(); }

private:
    zRef<zGuiCategoryBrowser> refCatBrowser;
    zRef<zGuiTextButton> refLoadButton;
    zRef<zGuiTextButton> refAppendButton;
    zRef<zGuiTextButton> refTimeButton;
};
