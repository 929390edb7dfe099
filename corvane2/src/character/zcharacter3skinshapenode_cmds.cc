//------------------------------------------------------------------------------
//  Script commands of zcharacter3skinshapenode: the skin category.
//------------------------------------------------------------------------------
#include "character/zcharacter3skinshapenode.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// Valid because these commands are registered for this class alone.
zCharacter3SkinShapeNode* Node(zRoot* slf)
{
    return static_cast<zCharacter3SkinShapeNode*>(slf);
}

void n_setskincategory(zRoot* slf, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    // A null argument becomes the empty category, which switches texture overrides off for the
    // node.
    Node(slf)->SetSkinCategory(name ? name : "");
}

void n_getskincategory(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetSkinCategory().Get());
}
}

void zcharacter3skinshapenode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // SaveCmds writes the category under SSCT, so a changed code would no longer match what it
    // saves.
    cl->AddCmd("v_setskincategory_s", FourCC("SSCT"), n_setskincategory);
    cl->AddCmd("s_getskincategory_v", FourCC("GSCT"), n_getskincategory);
    cl->EndCmds();
}
