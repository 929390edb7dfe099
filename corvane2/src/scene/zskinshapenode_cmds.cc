//------------------------------------------------------------------------------
//  Script commands of zskinshapenode: the skin animator and the fragments
//  with their joint palettes.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zskinshapenode.h"

namespace
{
// Unchecked cast; it holds because these handlers are registered for zskinshapenode.
zSkinShapeNode* Node(zRoot* slf)
{
    return static_cast<zSkinShapeNode*>(slf);
}

void n_setskinanimator(zRoot* slf, zCmd* cmd)
{
    // SetSkinAnimator asserts on null, so a null string is turned into an empty path.
    const char* path = cmd->In()->GetS();
    Node(slf)->SetSkinAnimator(path ? path : "");
}

void n_getskinanimator(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetSkinAnimator());
}

void n_beginfragments(zRoot* slf, zCmd* cmd)
{
    Node(slf)->BeginFragments(cmd->In()->GetI());
}

void n_setfraggroupindex(zRoot* slf, zCmd* cmd)
{
    // Read into a local first: C++ does not fix the order in which function arguments are
    // evaluated, so two reads inside one call could swap the fragment index and the group.
    const int fragIndex = cmd->In()->GetI();
    Node(slf)->SetFragGroupIndex(fragIndex, cmd->In()->GetI());
}

void n_getfraggroupindex(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Node(slf)->GetFragGroupIndex(cmd->In()->GetI()));
}

void n_beginjointpalette(zRoot* slf, zCmd* cmd)
{
    // The fragment index comes first and the palette size second; the local keeps the reads in
    // that order.
    const int fragIndex = cmd->In()->GetI();
    Node(slf)->BeginJointPalette(fragIndex, cmd->In()->GetI());
}

// Takes ten integers: the fragment, the first slot, then eight joint indices. All eight must be
// supplied even for a shorter block; values past the palette's end are ignored. The next slot that
// SetJointIndices returns is not passed to the script.
void n_setjointindices(zRoot* slf, zCmd* cmd)
{
    const int fragIndex = cmd->In()->GetI();
    const int firstSlot = cmd->In()->GetI();
    int indices[8];
    for (int& i : indices)
    {
        i = cmd->In()->GetI();
    }
    Node(slf)->SetJointIndices(fragIndex, firstSlot, indices);
}

void n_endjointpalette(zRoot* slf, zCmd* cmd)
{
    Node(slf)->EndJointPalette(cmd->In()->GetI());
}

void n_endfragments(zRoot* slf, zCmd* /*cmd*/)
{
    Node(slf)->EndFragments();
}

void n_getnumfragments(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Node(slf)->GetNumFragments());
}

void n_getjointpalettesize(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Node(slf)->GetJointPaletteSize(cmd->In()->GetI()));
}

void n_getjointindex(zRoot* slf, zCmd* cmd)
{
    // As with the setters, the local makes sure the fragment index is read before the slot.
    const int fragIndex = cmd->In()->GetI();
    cmd->Out()->SetI(Node(slf)->GetJointIndex(fragIndex, cmd->In()->GetI()));
}
}

// A script must issue these in the order SaveCmds writes them: beginfragments, then for a fragment
// its group and its palette from beginjointpalette to endjointpalette, and endfragments last. The
// sizes have to be set before anything is stored by index.
void zskinshapenode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setskinanimator_s", FourCC("SSKA"), n_setskinanimator);
    cl->AddCmd("s_getskinanimator_v", FourCC("GSKA"), n_getskinanimator);
    cl->AddCmd("v_beginfragments_i", FourCC("BGFR"), n_beginfragments);
    cl->AddCmd("v_setfraggroupindex_ii", FourCC("SFGI"), n_setfraggroupindex);
    cl->AddCmd("i_getfraggroupindex_i", FourCC("GFGI"), n_getfraggroupindex);
    cl->AddCmd("v_beginjointpalette_ii", FourCC("BGJP"), n_beginjointpalette);
    // The ten i's stand for the two positions and eight indices that n_setjointindices reads;
    // SaveCmds fills the same ten.
    cl->AddCmd("v_setjointindices_iiiiiiiiii", FourCC("SJID"), n_setjointindices);
    cl->AddCmd("v_endjointpalette_i", FourCC("EDJP"), n_endjointpalette);
    cl->AddCmd("v_endfragments_v", FourCC("EDFR"), n_endfragments);
    cl->AddCmd("i_getnumfragments_v", FourCC("GNFR"), n_getnumfragments);
    cl->AddCmd("i_getjointpalettesize_i", FourCC("GJPS"), n_getjointpalettesize);
    cl->AddCmd("i_getjointindex_ii", FourCC("GJIX"), n_getjointindex);
    cl->EndCmds();
}
