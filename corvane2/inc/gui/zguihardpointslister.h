#pragma once
//------------------------------------------------------------------------------
//  zGuiHardpointsLister: a text view that lists the joints (hard points) of
//  every skin animator in the viewer scene, one line per joint, so that a
//  tool window can attach an object to the joint on the selected line.
//
//  The list is built on every show from the scene as it is then; a shown
//  lister does not follow the scene. Each line keeps a reference to its
//  animator that empties itself when the animator is destroyed, so a line
//  whose character went away while the lister stayed open selects nothing
//  instead of handing out a dead object.
//------------------------------------------------------------------------------
#include "character/zskinanimator.h"
#include "gui/zguitextview.h"
#include "kernel/zref.h"
#include "util/zarray.h"

class zGuiHardpointsLister : public zGuiTextView
{
public:
    zGuiHardpointsLister();
    ~zGuiHardpointsLister() override;

    // rebuilds the list from the viewer scene, whatever the dirty flag says
    void OnShow() override;
    void OnFrame() override;

    // the animator and joint index of the selected line; false when the list is empty or the
    // line's animator is gone. A selection outside a non-empty list is fatal
    bool GetHardpoint(zSkinAnimator*& animator, int& jointIndex) const;
    bool IsDirty() const { return this->dirty; }

protected:
    // the joints of every skin animator under the viewer scene's entries, depth first
    void UpdateList();
    // adds the joints of the animators at or below obj
    void CollectJoints(zRoot* obj);

    bool dirty;
    // parallel to the lines
    zArray<zRef<zSkinAnimator>> animators;
    zArray<int> jointIndices;
};
