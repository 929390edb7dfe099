/*
 * Controls the character in the viewer scene through four tabs: loading a character, switching and
 * weighting animation clips, choosing skins and skin lists, and choosing a variation. OnShow finds
 * the skin animator and the node list entry whose render context holds the character, then builds
 * the tabs. OnFrame refills the lists from the character's present state, and OnEvent turns
 * selections and slider moves into changes to it. Character access goes through HasCharacter,
 * because the scene can change while the window is open. When the character is lost and a complete
 * new one appears, the window opens a successor and closes itself.
 */
#include "gui/zguicharactercontrolwindow.h"

#include <cstdio>
#include <cstring>

#include "anim2/zanimclipscheduler.h"
#include "character/zcharacter2.h"
#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "gui/zguigraphicsbrowserwindow.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "scene/ztransformnode.h"
#include "tools/znodelist.h"
#include "variable/zvariableserver.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguicharactercontrolwindow, zGuiCharacterControlWindow, "zguiclientwindow", nullptr)

namespace
{
// The searches for an animator in OnShow, OnFrame and FindCharacter3 start at this node.
const char* const ViewerScene = "/usr/scene";
// switched-on clips and visible skins are listed in this colour
const vector4 ActiveColor(0.0f, 0.5f, 0.0f, 1.0f);

// The order is that of the texts in tabTexts, and the values serve as indices for the tab forms.
// NumTabs must stay last: it sizes that array and the window's minimum width.
enum Tabs
{
    CharTab,
    AnimTab,
    SkinTab,
    VarTab,
    NumTabs,
};

// a list view under the current object in the look of the window's lists
template<class VIEW> VIEW* NewList(const char* className, const char* name)
{
    // The cast is unchecked, so className has to name the class given as VIEW. The view becomes a
    // child of whatever object is current.
    VIEW* view = static_cast<VIEW*>(zKernelServer::Instance()->NewNoFail(className, name));
    z_assert(view);
    view->SetDefaultBrush("list_background");
    view->SetHighlightBrush("list_selection");
    view->SetFont("GuiSmall");
    view->SetSelectionEnabled(true);
    return view;
}

void AttachSides(zGuiFormLayout* form, zGuiWidget* w)
{
    form->AttachForm(w, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
    form->AttachForm(w, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
}

// w fills the form below above (the form's top edge when null)
void AttachBelow(zGuiFormLayout* form, zGuiWidget* w, zGuiWidget* above)
{
    // Top, bottom and sides are all attached, so the widget takes up the space that is left and
    // follows the form's size.
    if (above)
    {
        form->AttachWidget(w, zGuiFormLayout::Top, above, zGuiLayoutMetrics::Gap);
    }
    else
    {
        form->AttachForm(w, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
    }
    form->AttachForm(w, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
    AttachSides(form, w);
}

// a list of the upper part of a tab, above what the tab holds below it
zGuiTextView* NewUpperList(zGuiFormLayout* form, const char* name)
{
    zGuiTextView* view = NewList<zGuiTextView>("zguitextview", name);
    form->AttachForm(view, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
    AttachSides(form, view);
    // Ends the list at a fixed share of the form, so the widgets hung below it keep their room
    // however many lines it holds.
    form->AttachPos(view, zGuiFormLayout::Bottom, 0.595f);
    return view;
}

// a lister of files that a line selects as well as a click
zGuiDirLister* NewDirLister(const char* name, bool ignoreSubDirs)
{
    // No folder is set here. The character lister gets its own in BuildCharTab, the skin list
    // lister in OnFrame once the character's resource path is known.
    zGuiDirLister* lister = NewList<zGuiDirLister>("zguidirlister", name);
    lister->SetIgnoreSubDirs(ignoreSubDirs);
    lister->SetIgnoreFiles(false);
    lister->SetKeySelection(true);
    return lister;
}

}

//------------------------------------------------------------------------------
zGuiCharacterControlWindow::zGuiCharacterControlWindow() :
    characterEntry(-1),
    skinAnimatorClass(nullptr),
    character3SkinAnimatorClass(nullptr),
    character3NodeClass(nullptr),
    activeClips(0, MaxClips),
    numActiveClips(0),
    resourcePathVarHandle(zVariable::InvalidHandle),
    charVarHandle(zVariable::InvalidHandle),
    charSetVarHandle(zVariable::InvalidHandle)
{
    zKernelServer* ks = zKernelServer::Instance();
    // The classes are looked up once and then compared by pointer. They must be registered before
    // a window is created, or the asserts stop the program.
    this->skinAnimatorClass = ks->FindClass("zskinanimator");
    z_assert(0 != this->skinAnimatorClass);
    this->character3SkinAnimatorClass = ks->FindClass("zcharacter3skinanimator");
    z_assert(0 != this->character3SkinAnimatorClass);
    this->character3NodeClass = ks->FindClass("zcharacter3node");
    z_assert(0 != this->character3NodeClass);
}

zGuiCharacterControlWindow::~zGuiCharacterControlWindow()
{
}

//------------------------------------------------------------------------------
zRoot* zGuiCharacterControlWindow::FindNodeByClass(zRoot* start, const zClass* cl)
{
    // start and its following siblings first, then their subtrees from the last sibling back
    // to start: the order in which searching "start, then from the next sibling, then from
    // the first child" visits them, without recursing once per sibling
    zRoot* last = nullptr;
    // Matches the exact class only; a derived class does not count, which is why callers search
    // for the two animator classes separately. For siblings A, B, C this loop tests A, B and C,
    // and the next one searches the children of C, then B, then A. A null start finds nothing.
    for (zRoot* node = start; node; node = node->GetSucc())
    {
        if (node->GetClass() == cl)
        {
            return node;
        }
        last = node;
    }
    // Walking back must stop at start: siblings before it were not part of the search. The
    // recursion therefore goes only as deep as the tree.
    for (zRoot* node = last; node; node = (node == start) ? nullptr : node->GetPred())
    {
        if (zRoot* found = FindNodeByClass(node->GetHead(), cl))
        {
            return found;
        }
    }
    return nullptr;
}

int zGuiCharacterControlWindow::FindCharacterEntry(zVariable::Handle charHandle)
{
    // Without a node list there can be no entry, and asking for its instance is avoided. The
    // result is -1, as when no entry matches.
    if (!zNodeList::HasInstance())
    {
        return -1;
    }
    zNodeList* nodeList = zNodeList::Instance();
    for (int i = 0; i < nodeList->GetNumElements(); i++)
    {
        const zVariable* var = nodeList->GetRenderContextAt(i).GetVariableContext().GetVariable(charHandle);
        // The variable has to exist, hold an object and be non-null; the first entry that meets
        // all three wins.
        if (var && (zVariable::Object == var->GetType()) && var->GetObj())
        {
            return i;
        }
    }
    return -1;
}

void zGuiCharacterControlWindow::FindCharacter()
{
    // The animator is looked for once per showing. OnHide clears the reference, so this holds
    // again at the next OnShow.
    z_assert(!this->refSkinAnimator.isvalid());
    this->characterEntry = FindCharacterEntry(this->charVarHandle);
    if (this->characterEntry >= 0)
    {
        // Searches from the node of the entry that holds the character, so animator and render
        // context come from the same entry. If nothing is found the reference is null and
        // HasCharacter stays false.
        zRoot* node = FindNodeByClass(zNodeList::Instance()->GetNodeAt(this->characterEntry), this->skinAnimatorClass);
        this->refSkinAnimator.set(static_cast<zSkinAnimator*>(node));
    }
}

void zGuiCharacterControlWindow::FindCharacter3()
{
    z_assert(!this->refSkinAnimator.isvalid());
    this->characterEntry = FindCharacterEntry(this->charVarHandle);
    // Here the animator is searched for from the scene node and not from the entry's node. The
    // entry may still be -1, in which case HasCharacter reports no character although the animator
    // is set.
    zRoot* node = FindNodeByClass(zKernelServer::Instance()->Lookup(ViewerScene), this->character3SkinAnimatorClass);
    this->refSkinAnimator.set(static_cast<zSkinAnimator*>(node));
}

zRenderContext* zGuiCharacterControlWindow::GetCharacterRenderContext()
{
    // The index alone is kept and checked again on each call, since the node list can shrink
    // between frames.
    if ((this->characterEntry < 0) || !zNodeList::HasInstance())
    {
        return nullptr;
    }
    zNodeList* nodeList = zNodeList::Instance();
    // the viewer scene was emptied since the character was found
    if (this->characterEntry >= nodeList->GetNumElements())
    {
        return nullptr;
    }
    return &nodeList->GetRenderContextAt(this->characterEntry);
}

bool zGuiCharacterControlWindow::HasCharacter()
{
    // Both halves are needed: the animator supplies the clip names, and the render context leads
    // to the character object.
    return this->refSkinAnimator.isvalid() && (nullptr != this->GetCharacterRenderContext());
}

bool zGuiCharacterControlWindow::HasCharacter3()
{
    // HasCharacter comes first because the reference is followed right after it. IsA also accepts
    // derived classes, unlike the exact match in FindNodeByClass.
    return this->HasCharacter() && this->refSkinAnimator->IsA(this->character3SkinAnimatorClass);
}

void* zGuiCharacterControlWindow::GetContextObject(zVariable::Handle h)
{
    // The caller must know that there is a character and that the variable is set; a missing one
    // trips the assert.
    zRenderContext* renderContext = this->GetCharacterRenderContext();
    const zVariable* var = renderContext ? renderContext->GetVariableContext().GetVariable(h) : nullptr;
    z_assert(0 != var);
    return var->GetObj();
}

zCharacter3Set* zGuiCharacterControlWindow::GetCharacterSet()
{
    // Null is the normal answer for a plain character, so callers test the result before using it.
    if (!this->HasCharacter3())
    {
        return nullptr;
    }
    zCharacter3Set* characterSet = static_cast<zCharacter3Set*>(this->GetContextObject(this->charSetVarHandle));
    z_assert(characterSet);
    return characterSet;
}

zAnimClipScheduler* zGuiCharacterControlWindow::GetClipScheduler()
{
    // Requires HasCharacter to be true, otherwise the lookup asserts. Callers therefore write the
    // HasCharacter test first and let it cut off this call. The pointer is read afresh each time
    // and not kept.
    zCharacter2* character = static_cast<zCharacter2*>(this->GetContextObject(this->charVarHandle));
    z_assert(character);
    return &character->GetClipScheduler();
}

//------------------------------------------------------------------------------
void zGuiCharacterControlWindow::BuildCharTab(zGuiFormLayout* form)
{
    zGuiDirLister* lister = NewDirLister("CharacterLister", true);
    // Only files that match the pattern are listed; LoadCharacter joins the selection to this
    // folder.
    lister->SetPattern("*.z2");
    lister->SetDirectory("proj:export/gfxlib/characters");
    AttachBelow(form, lister, nullptr);
    this->refCharacterLister.set(lister);
}

void zGuiCharacterControlWindow::BuildAnimTab(zGuiFormLayout* form)
{
    zGuiTextView* anims = NewUpperList(form, "CharacterAnimations");
    this->refAnimationsView.set(anims);

    zGuiTextLabel* label =
        static_cast<zGuiTextLabel*>(zKernelServer::Instance()->NewNoFail("zguitextlabel", "ClipAnimsLabel"));
    z_assert(label);
    label->SetText("Active clips");
    label->SetFont("GuiSmall");
    label->SetAlignment(zGuiTextLabel::Left);
    // The text is measured after text and font are set, with a quarter added for spacing. Equal
    // minimum and maximum heights keep the label from stretching.
    const float height = 1.25f * label->GetTextExtent().y;
    label->SetMinSize(vector2(0.0f, height));
    label->SetMaxSize(vector2(1.0f, height));
    form->AttachWidget(label, zGuiFormLayout::Top, anims, zGuiLayoutMetrics::Gap);
    AttachSides(form, label);
    this->refClipLabel.set(label);

    // All the sliders are made up front, one for each clip that can be on at the same time. Slider
    // i stands 0.05 * i further down than the first, so slider 2 lies 0.10 below slider 0.
    for (int i = 0; i < MaxClips; i++)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "ClipSlider_%i", i);
        zGuiHoriSliderGroup* slider =
            static_cast<zGuiHoriSliderGroup*>(zKernelServer::Instance()->NewNoFail("zguihorislidergroup", name));
        z_assert(slider);
        // The knob works in percent, while the scheduler's weights run from 0 to 1; the conversion
        // is in ClipSliderChanged and UpdateClipSliders.
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(100.0f);
        slider->SetValue(100.0f);
        slider->SetRightText("1.00");
        slider->SetKnobSize(45.0f);
        slider->SetLeftWidth(0.5f);
        slider->SetRightWidth(0.2f);
        slider->SetDisabledBrush("sliderbg");
        // the form applies widget rules last: the slider's own height holds from its top down
        form->AttachWidget(slider, zGuiFormLayout::Top, label, zGuiLayoutMetrics::Gap + 0.05f * float(i));
        form->AttachForm(slider, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
        AttachSides(form, slider);
        // built once, then hidden until a clip is switched on
        slider->Show();
        slider->Hide();
        this->clipSliders[i].set(slider);
    }
}

void zGuiCharacterControlWindow::BuildSkinTab(zGuiFormLayout* form)
{
    zGuiTextView* skins = NewUpperList(form, "CharacterSkins");
    this->refSkinsView.set(skins);
    // Subfolders are listed too. The folder itself is set in OnFrame, because it depends on the
    // loaded character.
    zGuiDirLister* lister = NewDirLister("SkinlistLister", false);
    AttachBelow(form, lister, skins);
    this->refSkinListLister.set(lister);
}

void zGuiCharacterControlWindow::BuildVarTab(zGuiFormLayout* form)
{
    zGuiTextView* variations = NewList<zGuiTextView>("zguitextview", "CharacterVariations");
    AttachBelow(form, variations, nullptr);
    this->refVariationsView.set(variations);
}

void zGuiCharacterControlWindow::OnShow()
{
    zGuiClientWindow::OnShow();
    zVariableServer* varServer = zVariableServer::Instance();
    z_assert(varServer);
    // The handles come before the search below, since FindCharacterEntry looks the character up by
    // charVarHandle.
    this->resourcePathVarHandle = varServer->GetVariableHandleByName("resourcePath");
    this->charVarHandle = varServer->GetVariableHandleByName("charPointer");
    this->charSetVarHandle = varServer->GetVariableHandleByName("charSetPointer");

    zKernelServer* ks = zKernelServer::Instance();
    zRoot* scene = ks->Lookup(ViewerScene);
    // The character3 animator has precedence if the scene holds both kinds. With neither, the
    // window opens without a character and OnFrame watches for one.
    if (FindNodeByClass(scene, this->character3SkinAnimatorClass))
    {
        this->FindCharacter3();
    }
    else if (FindNodeByClass(scene, this->skinAnimatorClass))
    {
        this->FindCharacter();
    }

    zGuiFormLayout* layout = this->refFormLayout.get();
    // The tabbed layout is created as a child of the window's form layout.
    ks->PushCwd(layout);
    zGuiTabbedLayout* tabs = static_cast<zGuiTabbedLayout*>(ks->NewNoFail("zguitabbedlayout", "Tab"));
    z_assert(tabs);
    layout->AttachForm(tabs, zGuiFormLayout::Top, 0.0f);
    layout->AttachForm(tabs, zGuiFormLayout::Bottom, 0.0f);
    layout->AttachForm(tabs, zGuiFormLayout::Left, 0.0f);
    layout->AttachForm(tabs, zGuiFormLayout::Right, 0.0f);
    // The tabs must exist before their buttons and child forms are asked for below.
    tabs->SetNumTabs(NumTabs);
    static const char* const tabTexts[NumTabs] = {"Char", "Anim", "Skin", "Var"};
    for (int i = 0; i < NumTabs; i++)
    {
        zGuiCheckButton* button = tabs->GetTabButtonAt(i);
        button->SetText(tabTexts[i]);
        button->SetFont("GuiSmall");
    }
    this->refTabbedLayout.set(tabs);
    ks->PopCwd();

    // each tab's children are made inside its own form
    auto build = [this, tabs, ks](int tab, void (zGuiCharacterControlWindow::*builder)(zGuiFormLayout*)) {
        // The push and pop around the builder put its widgets under the form they are attached to.
        zGuiFormLayout* form = tabs->GetChildLayoutAt(tab);
        ks->PushCwd(form);
        (this->*builder)(form);
        ks->PopCwd();
    };
    build(CharTab, &zGuiCharacterControlWindow::BuildCharTab);
    build(AnimTab, &zGuiCharacterControlWindow::BuildAnimTab);
    build(SkinTab, &zGuiCharacterControlWindow::BuildSkinTab);
    build(VarTab, &zGuiCharacterControlWindow::BuildVarTab);
    // shows the tab buttons and the active tab with what it holds
    tabs->OnShow();

    this->SetTitle("Character Control");
    const rectangle r(vector2(0.0f, 0.0f), vector2(0.4f, 0.8f));
    // The minimum width lets all tab buttons stand side by side: with a button 0.05 wide, four of
    // them need 0.2.
    this->SetMinSize(
        vector2(float(NumTabs) * zGuiServer::Instance()->ComputeScreenSpaceBrushSize("tabbutton_n").x, 0.4f));
    this->SetRect(r);
    this->UpdateLayout(r);
}

void zGuiCharacterControlWindow::OnHide()
{
    // The widgets inside the tabs are released before the tabbed layout that contains them.
    z_gui_release_child(this->refCharacterLister);
    z_gui_release_child(this->refSkinsView);
    z_gui_release_child(this->refSkinListLister);
    z_gui_release_child(this->refVariationsView);
    z_gui_release_child(this->refAnimationsView);
    z_gui_release_child(this->refClipLabel);
    for (zRef<zGuiHoriSliderGroup>& slider : this->clipSliders)
    {
        zGuiReleaseChild(slider);
    }
    z_gui_release_child(this->refTabbedLayout);
    // Forgetting the character here lets the asserts in FindCharacter and FindCharacter3 hold when
    // the window is shown again.
    this->refSkinAnimator.set(nullptr);
    this->characterEntry = -1;
    zGuiClientWindow::OnHide();
}

//------------------------------------------------------------------------------
void zGuiCharacterControlWindow::UpdateSkinViews(zCharacter3Set* characterSet)
{
    zGuiTextView* skins = this->refSkinsView.get();
    // The list is written anew on each frame, so visibility changed from elsewhere shows up as
    // well. Line i is skin i, and OnEvent depends on that order.
    skins->BeginAppend();
    for (int i = 0; i < characterSet->GetNumSkins(); i++)
    {
        const zCharacter3Set::Skin& skin = characterSet->GetSkinAt(i);
        if (skin.visible)
        {
            skins->AppendColoredLine(skin.name.Get(), ActiveColor);
        }
        else
        {
            skins->AppendLine(skin.name.Get());
        }
    }
    skins->UpdateSlider();

    zGuiTextView* variations = this->refVariationsView.get();
    variations->BeginAppend();
    variations->AppendLine("none");
    for (int i = 0; i < characterSet->GetNumVariations(); i++)
    {
        variations->AppendLine(characterSet->GetVariationNameAt(i).Get());
    }
    variations->UpdateSlider();
}

void zGuiCharacterControlWindow::UpdateAnimationsView()
{
    z_assert(this->refSkinAnimator.isvalid());
    const zSkinAnimator* animator = this->refSkinAnimator.get();
    zGuiTextView* anims = this->refAnimationsView.get();
    anims->BeginAppend();
    for (int i = 0; i < animator->GetNumClips(); i++)
    {
        const char* name = animator->GetClipAt(i).GetName().Get();
        // The colour follows this window's own list of switched-on clips and not the weight, so a
        // clip whose slider stands at 0 is still marked.
        if (this->IsClipSwitchedOn(name))
        {
            anims->AppendColoredLine(name, ActiveColor);
        }
        else
        {
            anims->AppendLine(name);
        }
    }
    anims->UpdateSlider();
}

void zGuiCharacterControlWindow::OnFrame()
{
    if (!this->shown)
    {
        zGuiClientWindow::OnFrame();
        return;
    }
    if (this->HasCharacter3())
    {
        if (zCharacter3Set* characterSet = this->GetCharacterSet())
        {
            // The skin lists are kept beside the character: the path "a/b.z2" becomes "a/b" and
            // then "a/b/skinlists".
            const zVariable* pathVar =
                this->GetCharacterRenderContext()->GetVariableContext().GetVariable(this->resourcePathVarHandle);
            if (!pathVar)
            {
                FatalError("zGuiCharacterControlWindow::OnFrame(): Missing resource path variable.");
            }
            z_assert(zVariable::String == pathVar->GetType());
            zString dir(pathVar->GetString());
            dir.StripExtension();
            dir.Append("/skinlists");
            zGuiDirLister* lister = this->refSkinListLister.get();
            // The folder is set only when it differs, because this code runs on every frame.
            if (0 != std::strcmp(dir.Get(), lister->GetDirectory()))
            {
                lister->SetDirectory(dir.Get());
            }
            this->UpdateSkinViews(characterSet);
        }
    }
    // Clips are listed for both kinds of character, so this stands outside the character3 branch.
    if (this->HasCharacter() && this->GetClipScheduler())
    {
        this->UpdateAnimationsView();
    }

    zGuiClientWindow::OnFrame();

    // A character appeared, or a new one was loaded in place of the old: a new window finds
    // it. Only when the character is complete (an entry holds it), else a skin animator
    // outside the viewer entries would open a window every frame
    if (!this->HasCharacter() && !this->IsClosing())
    {
        zRoot* scene = zKernelServer::Instance()->Lookup(ViewerScene);
        const bool animatorFound = FindNodeByClass(scene, this->character3SkinAnimatorClass) ||
                                   FindNodeByClass(scene, this->skinAnimatorClass);
        if (animatorFound && (FindCharacterEntry(this->charVarHandle) >= 0))
        {
            // The successor is opened first and this window closed after it.
            zGuiServer::Instance()->NewWindow("zguicharactercontrolwindow", true);
            this->Close();
        }
    }
}

//------------------------------------------------------------------------------
bool zGuiCharacterControlWindow::IsClipSwitchedOn(const char* name)
{
    // Guards the scheduler access below, which asserts without a character.
    if (!this->HasCharacter())
    {
        return false;
    }
    const zAnimClipScheduler* scheduler = this->GetClipScheduler();
    for (int i = 0; i < this->numActiveClips; i++)
    {
        // activeClips holds indices into the scheduler. An index past its present clip count is
        // skipped and not read.
        const int c = this->activeClips[i];
        if ((c < scheduler->GetNumClips()) && (0 == std::strcmp(scheduler->GetClip(c).name.Get(), name)))
        {
            return true;
        }
    }
    return false;
}

void zGuiCharacterControlWindow::UpdateClipSliders()
{
    if (!this->HasCharacter())
    {
        return;
    }
    z_assert(this->refSkinAnimator.isvalid());
    const zAnimClipScheduler* scheduler = this->GetClipScheduler();
    for (int k = 0; k < MaxClips; k++)
    {
        // Slider k belongs to the k-th switched-on clip, not to a fixed clip. After a clip is
        // switched off, the later ones move up one slider and the last slider becomes free.
        zGuiHoriSliderGroup* slider = this->clipSliders[k].get_unsafe();
        if (!slider)
        {
            continue;
        }
        if (k < this->numActiveClips)
        {
            const zAnimClipScheduler::Clip& clip = scheduler->GetClip(this->activeClips[k]);
            // The name is more than a label: ClipSliderChanged uses it to find the clip that the
            // slider controls.
            slider->SetLeftText(clip.name.Get());
            // A weight of 0.35 puts the knob at 35.
            slider->SetValue(clip.weight * 100.0f);
            if (!slider->IsShown())
            {
                slider->Show();
            }
        }
        else if (slider->IsShown())
        {
            slider->Hide();
        }
    }
}

void zGuiCharacterControlWindow::ToggleSelectedClip()
{
    // OnEvent calls this only after checking that there is a character, so the animator and the
    // scheduler can be used directly.
    const char* selected = this->refAnimationsView->GetSelection();
    if (!selected)
    {
        return;
    }
    // The index is found by name in the animator and then used in the scheduler, so it is checked
    // against the scheduler's own clip count.
    const int c = this->refSkinAnimator->FindClipIndex(zString(selected));
    zAnimClipScheduler* scheduler = this->GetClipScheduler();
    if ((c < 0) || (c >= scheduler->GetNumClips()))
    {
        return;
    }
    zAnimClipScheduler::Clip& clip = scheduler->GetClip(c);
    // A negative position means the clip is off. If it is off and MaxClips clips are already on,
    // neither branch applies and the selection changes nothing.
    const int position = this->activeClips.FindIndex(c);
    if ((position < 0) && (this->numActiveClips < MaxClips))
    {
        // Starting at the current time makes the clip play from its beginning.
        clip.startTime = float(zTimeServer::Instance()->GetTime());
        clip.weight = 1.0f;
        // no automatic fade-out: the clip runs until it is switched off
        clip.endFraction = 0.0f;
        // Tells the scheduler that a weight was altered; the other places that write a weight set
        // it too.
        scheduler->weightsChanged = true;
        this->clipSliders[this->numActiveClips]->SetValue(100.0f);
        this->activeClips.Append(c);
        this->numActiveClips++;
    }
    else if (position >= 0)
    {
        clip.weight = 0.0f;
        scheduler->weightsChanged = true;
        this->clipSliders[this->numActiveClips - 1]->SetValue(0.0f);
        // With clips 4, 7 and 9 on, switching off 7 leaves 4 and 9. UpdateClipSliders below then
        // gives clip 9 the second slider and hides the third.
        this->activeClips.Erase(position);
        this->numActiveClips--;
    }
    this->UpdateClipSliders();
}

void zGuiCharacterControlWindow::ClipSliderChanged(zGuiHoriSliderGroup* slider)
{
    const float value = slider->GetKnobValue();
    char text[64];
    // Six decimals are printed and all but two cut off, so the text is shortened and not rounded:
    // 57.9 gives "0.579000" and then "0.57", and 100 gives "1.00". The slider's range of 0 to 100
    // means one digit before the point, which makes index 4 the right place to cut.
    std::snprintf(text, sizeof(text), "%.6f", double(value / 100.0f));
    text[4] = '\0';
    slider->SetRightText(text);

    zAnimClipScheduler* scheduler = this->GetClipScheduler();
    for (int c = 0; c < scheduler->GetNumClips(); c++)
    {
        zAnimClipScheduler::Clip& clip = scheduler->GetClip(c);
        // The clip is found through the name that UpdateClipSliders wrote on the slider; the first
        // match is taken.
        if (0 != std::strcmp(clip.name.Get(), slider->GetLeftText()))
        {
            continue;
        }
        // a clip brought back from weight 0 starts from its beginning
        if (!scheduler->IsClipActive(c) && (value > 0.0f))
        {
            clip.startTime = float(zTimeServer::Instance()->GetTime());
        }
        // Turns the knob's percent back into a weight: 35 becomes 0.35.
        clip.weight = value / 100.0f;
        scheduler->weightsChanged = true;
        break;
    }
}

void zGuiCharacterControlWindow::LoadCharacter()
{
    zGuiDirLister* lister = this->refCharacterLister.get();
    const char* selected = lister->GetSelection();
    // A selection event can arrive with nothing selected; then the present character stays.
    if (!selected)
    {
        return;
    }
    zString path(lister->GetDirectory());
    path.Append("/");
    path.Append(selected);
    // this window's character goes with the old scene; OnFrame then opens a window on the new one
    zGuiGraphicsBrowserWindow::LoadObject(path);
}

void zGuiCharacterControlWindow::LoadSkinList()
{
    // Skin lists exist only for character3 characters. This check also makes the animator and the
    // character set below usable.
    if (!this->HasCharacter3() || !this->refSkinListLister.isvalid())
    {
        return;
    }
    zGuiDirLister* lister = this->refSkinListLister.get();
    const char* selected = lister->GetSelection();
    if (!selected)
    {
        return;
    }
    zString path(lister->GetDirectory());
    path.Append("/");
    path.Append(selected);
    zRoot* char3Node = FindNodeByClass(this->refSkinAnimator->GetParent(), this->character3NodeClass);
    z_assert(0 != char3Node);
    zCharacter3Set* characterSet = this->GetCharacterSet();
    // The file name goes in first, as LoadSkinList takes no argument and reads the list that was
    // named.
    characterSet->SetSkinListFileName(path);
    characterSet->LoadSkinList();
}

void zGuiCharacterControlWindow::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    // A non-null widget is required because the comparisons below use get_unsafe, where an absent
    // child would otherwise equal a null sender.
    if (w && this->shown && this->refTabbedLayout.isvalid() && (zGuiEvent::SelectionChanged == event.GetType() ||
                                                               zGuiEvent::SliderChanged == event.GetType()))
    {
        const bool selection = (zGuiEvent::SelectionChanged == event.GetType());
        if (selection && (w == this->refCharacterLister.get_unsafe()))
        {
            this->LoadCharacter();
        }
        else if (selection && (w == this->refSkinListLister.get_unsafe()))
        {
            this->LoadSkinList();
        }
        else if (zCharacter3Set* characterSet = this->GetCharacterSet())
        {
            if (selection && (w == this->refSkinsView.get_unsafe()))
            {
                // The line index is the skin index, as UpdateSkinViews writes them in order. A
                // click flips the skin, and the next frame recolours its line.
                const int i = this->refSkinsView->GetSelectionIndex();
                if ((i >= 0) && (i < characterSet->GetNumSkins()))
                {
                    characterSet->SetSkinVisibleAt(i, !characterSet->GetSkinAt(i).visible);
                }
            }
            else if (selection && (w == this->refVariationsView.get_unsafe()))
            {
                const int i = this->refVariationsView->GetSelectionIndex();
                if ((i >= 0) && (i <= characterSet->GetNumVariations()))
                {
                    // line 0, "none", selects no variation
                    characterSet->SetVariationIndex(i - 1);
                }
            }
        }
        // Asked again after the branches above, since loading a character may have removed the one
        // that was there. It is a separate test because clips work for both kinds of character.
        if (this->HasCharacter() && this->GetClipScheduler())
        {
            if (selection && (w == this->refAnimationsView.get_unsafe()))
            {
                this->ToggleSelectedClip();
            }
            else if (!selection)
            {
                // Finds which of the clip sliders sent the event; a slider of another widget
                // matches none and is ignored.
                for (zRef<zGuiHoriSliderGroup>& slider : this->clipSliders)
                {
                    if (w == slider.get_unsafe())
                    {
                        this->ClipSliderChanged(slider.get());
                        break;
                    }
                }
            }
        }
    }
    // The base class gets every event, including those handled above.
    zGuiClientWindow::OnEvent(event);
}
