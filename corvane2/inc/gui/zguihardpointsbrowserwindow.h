#pragma once
//------------------------------------------------------------------------------
//  zGuiHardpointsBrowserWindow: a tool window ("Attach Object to Hardpoint -
//  Browser") that attaches an object script of the export library at a
//  joint (hard point) of a character of the viewer scene: the joints are
//  listed by a hardpoints lister on the left, the objects by a category
//  browser on the right; "Attach" (or a double click on a file) loads the
//  selected file into the viewer scene for the selected joint.
//
//  As with the graphics browser, the viewer scene owns what is attached.
//------------------------------------------------------------------------------
#include "gui/zguicategorybrowser.h"
#include "gui/zguiclientwindow.h"
#include "gui/zguihardpointslister.h"
#include "gui/zguitextbutton.h"
#include "kernel/zref.h"
#include "util/zstring.h"

class zGuiHardpointsBrowserWindow : public zGuiClientWindow
{
public:
    zGuiHardpointsBrowserWindow();
    ~zGuiHardpointsBrowserWindow() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    // objPath loaded into the viewer scene for joint jointIndex; the time restarts
    static void AttachObject(const zString& objPath, int jointIndex);

    // the children while shown, null otherwise
    zGuiCategoryBrowser* GetCategoryBrowser() const { return this->refCatBrowser.get_unsafe(); }
    zGuiHardpointsLister* GetHardpointsLister() const { return this->refHardpointsLister.get_unsafe(); }
    zGuiTextButton* GetAttachButton() const { return this->refAttachButton.get_unsafe(); }
    zGuiTextButton* GetTimeButton() const { return this->refTimeButton.get_unsafe(); }

private:
    // the lister's selected joint; false without one (an empty list, or its character gone)
    bool GetSelectedHardpoint(int& jointIndex) const;

    zRef<zGuiCategoryBrowser> refCatBrowser;
    zRef<zGuiTextButton> refAttachButton;
    zRef<zGuiTextButton> refTimeButton;
    zRef<zGuiHardpointsLister> refHardpointsLister;
};
