/*
 * Shows directories, engine time and resource statistics in a window with four tabs, one text view
 * each. OnShow builds the tabs and views, and OnFrame rewrites the view of the active tab on every
 * frame, so the figures stay current and hidden tabs cost nothing. The system tab prints fixed
 * lines; the other three walk a resource pool, sort it by size and print one labelled line per
 * resource. The class pointers found in the constructor serve the type tests behind these lists.
 */
#include "gui/zguisysteminfowindow.h"

#include <cstdio>

#include "file/zfileserver2.h"
#include "gfx2/ztexture2.h"
#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"
#include "util/zarray.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguisysteminfowindow, zGuiSystemInfoWindow, "zguiclientwindow", nullptr)

namespace
{
constexpr double BytesPerMB = 1048576.0;

struct TabDef
{
    const char* buttonText;
    const char* viewName;
};
// The position in this table is the tab number, and OnFrame picks the views by SysTab, TexTab,
// MeshTab and AnimTab, so the order must follow those constants.
const TabDef TabDefs[zGuiSystemInfoWindow::NumTabs] = {
    {"Sys", "SysInfo"},
    {"Tex", "Textures"},
    {"Mesh", "Meshes"},
    {"Anim", "Anims"},
};

// one listed resource; sorted largest first, the pool's order among equal sizes
struct SizedResource
{
    int byteSize;
    int poolIndex;
    zResource* resource;

    // The pool index settles ties, so the order does not depend on whether the sort is stable, and
    // equal entries keep their places from frame to frame.
    bool operator<(const SizedResource& other) const
    {
        if (this->byteSize != other.byteSize)
        {
            return this->byteSize > other.byteSize;
        }
        return this->poolIndex < other.poolIndex;
    }
};

// 3145728 bytes give 3.0.
double ToMB(int bytes)
{
    return double(bytes) / BytesPerMB;
}
}

zGuiSystemInfoWindow::zGuiSystemInfoWindow()
{
    // The classes are looked up once here, since GetResourceLabel and ListResources test against
    // them for every listed resource on every frame.
    zKernelServer* ks = zKernelServer::Instance();
    this->rsrcClass = ks->FindClass("zresource");
    this->texClass = ks->FindClass("ztexture2");
    this->meshClass = ks->FindClass("zmesh2");
    z_assert(this->rsrcClass);
    z_assert(this->texClass);
    z_assert(this->meshClass);
}

zGuiSystemInfoWindow::~zGuiSystemInfoWindow()
{
}

//------------------------------------------------------------------------------
void zGuiSystemInfoWindow::OnShow()
{
    // The base class goes first: the form layout fetched below must exist by then.
    zGuiClientWindow::OnShow();
    this->SetTitle("System Information");
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(layout);

    zGuiTabbedLayout* tab = static_cast<zGuiTabbedLayout*>(ks->NewNoFail("zguitabbedlayout", "Tab"));
    z_assert(tab);
    // The number of tabs is set before OnShow, and the buttons and child layouts are fetched after
    // it.
    tab->SetNumTabs(NumTabs);
    tab->OnShow();
    layout->AttachForm(tab, zGuiFormLayout::Top, 0.0f);
    layout->AttachForm(tab, zGuiFormLayout::Left, 0.0f);
    layout->AttachForm(tab, zGuiFormLayout::Right, 0.0f);
    layout->AttachForm(tab, zGuiFormLayout::Bottom, 0.0f);
    this->refTabbedLayout.set(tab);

    for (int i = 0; i < NumTabs; i++)
    {
        zGuiCheckButton* button = tab->GetTabButtonAt(i);
        button->SetText(TabDefs[i].buttonText);
        button->SetFont("GuiSmall");
        zGuiFormLayout* childLayout = tab->GetChildLayoutAt(i);
        // Makes the tab's layout the current directory, so each text view is created beneath its
        // own tab; the PopCwd in the loop returns to the window's layout.
        ks->PushCwd(childLayout);
        zGuiTextView* textView = static_cast<zGuiTextView*>(ks->NewNoFail("zguitextview", TabDefs[i].viewName));
        z_assert(textView);
        childLayout->AttachForm(textView, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
        childLayout->AttachForm(textView, zGuiFormLayout::Left, 0.0f);
        childLayout->AttachForm(textView, zGuiFormLayout::Right, 0.0f);
        childLayout->AttachForm(textView, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
        ks->PopCwd();
        // Shown after the text view has been created and attached, so the layout opens with its
        // content in place.
        childLayout->OnShow();
        this->refTextViews[i].set(textView);
    }
    ks->PopCwd();
    this->UpdateLayout(this->rect);
}

void zGuiSystemInfoWindow::OnHide()
{
    // the views go with the tabs' forms
    zGuiReleaseChild(this->refTabbedLayout);
    // Checks that releasing the tabs took the views along; a view still alive here would be held
    // by something else.
    for (const zRef<zGuiTextView>& ref : this->refTextViews)
    {
        z_assert(!ref.isvalid());
    }
    zGuiClientWindow::OnHide();
}

void zGuiSystemInfoWindow::OnFrame()
{
    if (this->shown)
    {
        // OnFrame may rely on get() here because the tabs exist while the window is shown.
        switch (this->refTabbedLayout.get()->GetActiveTab())
        {
        case SysTab:
            this->UpdateSysInfo();
            break;
        case TexTab:
            this->ListResources(this->refTextViews[TexTab].get(), zResource::Texture);
            break;
        case MeshTab:
            this->ListResources(this->refTextViews[MeshTab].get(), zResource::Mesh);
            break;
        case AnimTab:
            this->ListResources(this->refTextViews[AnimTab].get(), zResource::Animation);
            break;
        default:
            break;
        }
    }
    zGuiClientWindow::OnFrame();
}

//------------------------------------------------------------------------------
void zGuiSystemInfoWindow::UpdateSysInfo()
{
    zGuiTextView* view = this->refTextViews[SysTab].get();
    zFileServer2* fs = zFileServer2::Instance();
    zResourceServer* rs = zResourceServer::Instance();
    // BeginAppend opens the rewrite, and UpdateSlider follows the last line, when the length of
    // the text is known.
    view->BeginAppend();
    char line[1024];
    const struct
    {
        const char* format;
        const char* assign;
    } dirs[] = {
        {"Home Directory:\t\t%s", "home:"},       {"User Directory:\t\t%s", "user:"},
        {"Project Directory:\t%s", "proj:"},      {"Texture Directory:\t%s", "textures:"},
        {"Mesh Directory:\t\t%s", "meshes:"},     {"Shader Directory:\t%s", "shaders:"},
    };
    for (const auto& dir : dirs)
    {
        // Each format takes exactly one text. The temporary string from ManglePath lives until the
        // end of this statement, long enough for snprintf, which cuts an overlong path to fit the
        // buffer.
        std::snprintf(line, sizeof(line), dir.format, fs->ManglePath(dir.assign).Get());
        view->AppendLine(line);
    }
    std::snprintf(line, sizeof(line), "Corvane Time:\t\t%.4f", zTimeServer::Instance()->GetTime());
    view->AppendLine(line);
    std::snprintf(line, sizeof(line), "Number of Meshes:\t%d (%.3f MB)", rs->GetNumResources(zResource::Mesh),
                  ToMB(rs->GetResourceByteSize(zResource::Mesh)));
    view->AppendLine(line);
    std::snprintf(line, sizeof(line), "Number of Textures:\t%d (%.3f MB)", rs->GetNumResources(zResource::Texture),
                  ToMB(rs->GetResourceByteSize(zResource::Texture)));
    view->AppendLine(line);
    // Shaders, fonts and sound instances are listed by count alone, without a size.
    std::snprintf(line, sizeof(line), "Number of Shaders:\t%d", rs->GetNumResources(zResource::Shader));
    view->AppendLine(line);
    std::snprintf(line, sizeof(line), "Number of Animations:\t%d (%.3f MB)",
                  rs->GetNumResources(zResource::Animation), ToMB(rs->GetResourceByteSize(zResource::Animation)));
    view->AppendLine(line);
    std::snprintf(line, sizeof(line), "Number of Fonts:\t%d", rs->GetNumResources(zResource::Font));
    view->AppendLine(line);
    std::snprintf(line, sizeof(line), "Num Sound Resources:\t%d (%.3f MBytes)",
                  rs->GetNumResources(zResource::SoundResource),
                  ToMB(rs->GetResourceByteSize(zResource::SoundResource)));
    view->AppendLine(line);
    std::snprintf(line, sizeof(line), "Num Sound Instances:\t%d", rs->GetNumResources(zResource::SoundInstance));
    view->AppendLine(line);
    view->UpdateSlider();
}

// Prefers the file name and falls back to type and object name for resources without one. An
// animation without a file name matches neither class test and gets the unknown type label.
zString zGuiSystemInfoWindow::GetResourceLabel(zResource* res) const
{
    zString label = res->GetFilename();
    if (!label.IsEmpty())
    {
        return label;
    }
    // made in memory: what kind of resource it is tells more than its name alone
    if (res->IsA(this->texClass))
    {
        const zTexture2* tex = static_cast<zTexture2*>(res);
        // Tested before the usage flag, so a render target that is also dynamic is listed as a
        // render target.
        if (tex->IsRenderTarget())
        {
            label.Format("RenderTarget: %s", res->GetName());
        }
        else if (0 != (tex->GetUsage() & zTexture2::Dynamic))
        {
            label.Format("DynamicTexture: %s", res->GetName());
        }
        else
        {
            label = "<UnknownTextureType>";
        }
    }
    else if (res->IsA(this->meshClass))
    {
        label.Format("DynamicMesh: %s", res->GetName());
    }
    else
    {
        label = "<UnknownResourceType>";
    }
    return label;
}

// Collects, sorts and prints in one pass. The array holds plain pointers into the pool and is gone
// when the method returns, so none is kept until the next frame.
void zGuiSystemInfoWindow::ListResources(zGuiTextView* view, int rsrcType)
{
    zArray<SizedResource> resources;
    int poolIndex = 0;
    for (zRoot* child = zResourceServer::Instance()->GetResourcePool(rsrcType)->GetHead(); child;
         child = child->GetSucc())
    {
        // Guards the static_cast below, which itself checks nothing.
        z_assert(child->IsA(this->rsrcClass));
        zResource* res = static_cast<zResource*>(child);
        // Size and pool position are copied into the entry, so sorting needs no further calls to
        // the resource.
        resources.Append(SizedResource{res->GetByteSize(), poolIndex++, res});
    }
    resources.Sort();
    view->BeginAppend();
    char line[1024];
    for (int i = 0; i < resources.Size(); i++)
    {
        const zString label = this->GetResourceLabel(resources[i].resource);
        // A resource of 1572864 bytes prints as 1.500 followed by its label. The label sits in a
        // local, so its text stays valid during the call.
        std::snprintf(line, sizeof(line), "%.3f: %s", ToMB(resources[i].byteSize), label.Get());
        view->AppendLine(line);
    }
    view->UpdateSlider();
}
