#pragma once
//------------------------------------------------------------------------------
//  zGuiCharacterControlWindow: a tool window ("Character Control") over the
//  character of the viewer scene (zNodeList, "/usr/scene"). Four tabs:
//  "Char" lists character files and loads the chosen one in place of the
//  scene; "Anim" lists the character's clips, switches up to four of them
//  on and off and weights them with a slider each (in percent); "Skin"
//  toggles the skins of a character3 character and loads skin lists; "Var"
//  picks its variation.
//
//  The window finds its character when it is shown: the first skin animator
//  under the viewer scene (a character3 one first) and the first viewer
//  entry whose render context holds a character. A window shown before a
//  character exists, or whose character went, replaces itself by a new
//  window as soon as one exists, which then finds it.
//
//  The character's entry is kept by index, not by render context: the viewer
//  scene keeps its contexts in an array that moves when an entry is added.
//------------------------------------------------------------------------------
#include "character/zcharacter3set.h"
#include "character/zskinanimator.h"
#include "gui/zguiclientwindow.h"
#include "gui/zguidirlister.h"
#include "gui/zguihorislidergroup.h"
#include "gui/zguitabbedlayout.h"
#include "gui/zguitextlabel.h"
#include "gui/zguitextview.h"
#include "kernel/zref.h"
#include "scene/zrendercontext.h"
#include "util/zarray.h"
#include "variable/zvariable.h"

class zAnimClipScheduler;
class zClass;

class zGuiCharacterControlWindow : public zGuiClientWindow
{
public:
    // the clips that can be switched on at once
    static const int MaxClips = 4;

    // looks up the classes of the characters it works with (fatal when one is missing)
    zGuiCharacterControlWindow();
    ~zGuiCharacterControlWindow() override;

    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void OnEvent(const zGuiEvent& event) override;

    //--- the character ------------------------------------------------------------------------
    bool HasCharacter();
    // a character drawn from a character node, with skins and variations
    bool HasCharacter3();
    // null without a character3 character
    zCharacter3Set* GetCharacterSet();
    // the scheduler of the character's clips (a character must exist)
    zAnimClipScheduler* GetClipScheduler();
    // the viewer entry's render context holding the character, null without one
    zRenderContext* GetCharacterRenderContext();
    zSkinAnimator* GetSkinAnimator() const { return this->refSkinAnimator.get_unsafe(); }

    // the first node of exactly class cl: start, then from its next sibling on, then from its
    // first child on (so every following sibling and its subtree before start's own subtree)
    static zRoot* FindNodeByClass(zRoot* start, const zClass* cl);

    // whether a switched-on clip has that name
    bool IsClipSwitchedOn(const char* name);
    // the clip indices switched on through the window, in switching order
    const zArray<int>& GetActiveClips() const { return this->activeClips; }
    int GetNumActiveClips() const { return this->numActiveClips; }
    // the clip sliders show the switched-on clips; the others are hidden
    void UpdateClipSliders();

    //--- the children while shown, null otherwise ----------------------------------------------
    zGuiTabbedLayout* GetTabbedLayout() const { return this->refTabbedLayout.get_unsafe(); }
    zGuiDirLister* GetCharacterLister() const { return this->refCharacterLister.get_unsafe(); }
    zGuiDirLister* GetSkinListLister() const { return this->refSkinListLister.get_unsafe(); }
    zGuiTextView* GetSkinsView() const { return this->refSkinsView.get_unsafe(); }
    zGuiTextView* GetVariationsView() const { return this->refVariationsView.get_unsafe(); }
    zGuiTextView* GetAnimationsView() const { return this->refAnimationsView.get_unsafe(); }
    zGuiTextLabel* GetClipLabel() const { return this->refClipLabel.get_unsafe(); }
    zGuiHoriSliderGroup* GetClipSlider(int i) const { return this->clipSliders[i].get_unsafe(); }

private:
    // the character's entry and skin animator: a character3 one from the viewer scene's root,
    // a plain one from the entry's node
    void FindCharacter();
    void FindCharacter3();
    // the first viewer entry whose render context holds a character, -1 without one
    static int FindCharacterEntry(zVariable::Handle charHandle);
    // the object in the character's render context variable h; fatal without the variable
    void* GetContextObject(zVariable::Handle h);
    // replaces the viewer scene by the lister's selected file
    void LoadCharacter();
    // loads the skin lister's selected file into the character set
    void LoadSkinList();
    // switches the animation view's selected clip on or off
    void ToggleSelectedClip();
    // a clip slider moved: its clip's weight follows
    void ClipSliderChanged(zGuiHoriSliderGroup* slider);
    // refills the views from the character each frame
    void UpdateSkinViews(zCharacter3Set* characterSet);
    void UpdateAnimationsView();

    // children built in OnShow
    void BuildCharTab(zGuiFormLayout* form);
    void BuildAnimTab(zGuiFormLayout* form);
    void BuildSkinTab(zGuiFormLayout* form);
    void BuildVarTab(zGuiFormLayout* form);

    zRef<zGuiTabbedLayout> refTabbedLayout;
    zRef<zGuiDirLister> refCharacterLister;
    zRef<zGuiDirLister> refSkinListLister;
    zRef<zGuiTextView> refSkinsView;
    zRef<zGuiTextView> refVariationsView;
    zRef<zGuiTextView> refAnimationsView;
    zRef<zGuiTextLabel> refClipLabel;
    zRef<zGuiHoriSliderGroup> clipSliders[MaxClips];
    zRef<zSkinAnimator> refSkinAnimator;
    int characterEntry;  // the viewer entry holding the character, -1 without one
    zClass* skinAnimatorClass;
    zClass* character3SkinAnimatorClass;
    zClass* character3NodeClass;
    zArray<int> activeClips;
    int numActiveClips;
    zVariable::Handle resourcePathVarHandle;
    zVariable::Handle charVarHandle;     // "charPointer"
    zVariable::Handle charSetVarHandle;  // "charSetPointer"
};
