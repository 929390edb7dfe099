#pragma once
//------------------------------------------------------------------------------
//  zGuiSystemInfoWindow: the "System Information" tool window. Four tabs:
//  "Sys" shows the file-system assigns, the engine time and the count and
//  memory of each kind of resource; "Tex", "Mesh" and "Anim" list the loaded
//  textures, meshes and animations, largest first. The visible tab is
//  rebuilt on every frame while the window is open.
//------------------------------------------------------------------------------
#include "gui/zguiclientwindow.h"
#include "gui/zguitabbedlayout.h"
#include "gui/zguitextview.h"
#include "kernel/zref.h"

class zClass;
class zResource;

class zGuiSystemInfoWindow : public zGuiClientWindow
{
public:
    enum Tab
    {
        SysTab,
        TexTab,
        MeshTab,
        AnimTab,
        NumTabs,
    };

    zGuiSystemInfoWindow();
    ~zGuiSystemInfoWindow() override;

    void OnShow() override;
    void OnHide() override;
    // refreshes the active tab, then the window's own frame work
    void OnFrame() override;

    // the children while shown, null otherwise
    zGuiTabbedLayout* GetTabbedLayout() const { return this->refTabbedLayout.get_unsafe(); }
    zGuiTextView* GetTextView(Tab t) const { return this->refTextViews[t].get_unsafe(); }

    // what a resource is listed as: its file name, else what kind of resource made in memory
    zString GetResourceLabel(zResource* res) const;

private:
    void UpdateSysInfo();
    // the resources of one type (a zResource type bit), largest first
    void ListResources(zGuiTextView* view, int rsrcType);

    zClass* rsrcClass;  // "zresource", "ztexture2" and "zmesh2"; the kernel owns them
    zClass* texClass;
    zClass* meshClass;
    zRef<zGuiTabbedLayout> refTabbedLayout;
    zRef<zGuiTextView> refTextViews[NumTabs];
};
