//------------------------------------------------------------------------------
//  The script commands every engine object understands.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zroot.h"
#include "util/zhashlist.h"

namespace
{
void n_getrefcount(zRoot* self, zCmd* cmd)
{
    cmd->Out()->SetI(self->GetRefCount());
}

void n_getclass(zRoot* self, zCmd* cmd)
{
    cmd->Out()->SetS(self->GetClass()->GetName());
}

void n_isa(zRoot* self, zCmd* cmd)
{
    const char* className = cmd->In()->GetS();
    // IsA() asserts nothing about the name but needs one to look up, so null answers false here.
    // It accepts ancestors too: a ztimeserver object answers true for "zroot".
    cmd->Out()->SetB(className && self->IsA(className));
}

void n_isinstanceof(zRoot* self, zCmd* cmd)
{
    const char* className = cmd->In()->GetS();
    // Only the object's own class counts, so a ztimeserver object answers false for "zroot"; a
    // name that matches no class also gives false.
    cmd->Out()->SetB(className && self->IsInstanceOf(className));
}

// GetCmdProtos() goes from the object's class up through its superclasses without dropping
// duplicates, so a command defined at two levels is listed twice, the derived one first.
void n_getcmds(zRoot* self, zCmd* cmd)
{
    zHashList cmdList(64);
    self->GetCmdProtos(&cmdList);
    int num = 0;
    for (zHashNode* node = cmdList.GetHead(); node; node = node->GetSucc())
    {
        num++;
    }
    zArg* protos = new zArg[num];
    int i = 0;
    // GetCmdProtos() made these entries with new, so they are deleted here; taking them from the
    // head keeps the list's order.
    while (zHashNode* node = cmdList.RemHead())
    {
        protos[i++].SetS(static_cast<zCmdProto*>(node->GetPtr())->GetProtoDef());
        delete node;
    }
    cmd->Out()->SetL(protos, num);
}

void n_save(zRoot* self, zCmd* cmd)
{
    // The result is that of the object's own SaveCmds(); the children are saved as well, but their
    // results do not enter it.
    cmd->Out()->SetB(self->Save());
}

void n_saveas(zRoot* self, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    cmd->Out()->SetB(name && self->SaveAs(name));
}

void n_clone(zRoot* self, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    // Null stands for a missing name as well as for a name the persist server refused.
    cmd->Out()->SetO(name ? self->Clone(name) : nullptr);
}

void n_getparent(zRoot* self, zCmd* cmd)
{
    cmd->Out()->SetO(self->GetParent());
}

void n_gethead(zRoot* self, zCmd* cmd)
{
    cmd->Out()->SetO(self->GetHead());
}

void n_gettail(zRoot* self, zCmd* cmd)
{
    cmd->Out()->SetO(self->GetTail());
}

// An object outside any list has no siblings.
void n_getsucc(zRoot* self, zCmd* cmd)
{
    cmd->Out()->SetO(self->IsLinked() ? self->GetSucc() : nullptr);
}

void n_getpred(zRoot* self, zCmd* cmd)
{
    cmd->Out()->SetO(self->IsLinked() ? self->GetPred() : nullptr);
}

// Direct children only, in list order. The first pass sizes the array and the second fills it, so
// the list must not change in between: three children give num 3 and slots 0 to 2.
void n_getchildren(zRoot* self, zCmd* cmd)
{
    int num = 0;
    for (zRoot* child = self->GetHead(); child; child = child->GetSucc())
    {
        num++;
    }
    zArg* children = new zArg[num];
    z_assert(children);
    int i = 0;
    for (zRoot* child = self->GetHead(); child; child = child->GetSucc())
    {
        children[i++].SetO(child);
    }
    cmd->Out()->SetL(children, num);
}

void n_setname(zRoot* self, zCmd* cmd)
{
    self->SetName(cmd->In()->GetS());
}

void n_getname(zRoot* self, zCmd* cmd)
{
    cmd->Out()->SetS(self->GetName());
}

void n_getfullname(zRoot* self, zCmd* cmd)
{
    // The string is a temporary that lives until this statement ends, so Get() has to stay inside
    // the call.
    cmd->Out()->SetS(self->GetFullName().Get());
}

void n_getrelpath(zRoot* self, zCmd* cmd)
{
    const zRoot* other = static_cast<zRoot*>(cmd->In()->GetO());
    // The path leads from self to other: from /a/b to /a/c it is "../c". GetRelPath() asserts that
    // other is not null.
    cmd->Out()->SetS(self->GetRelPath(other).Get());
}

void n_find(zRoot* self, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    // Looks at direct children only and does not split paths; "." gives the object itself and ".."
    // its parent, which is null at the top.
    cmd->Out()->SetO(name ? self->Find(name) : nullptr);
}

void n_sort(zRoot* self, zCmd* /*cmd*/)
{
    // Names compare by byte, so capitals come first: b, a, C becomes C, a, b.
    self->Sort();
}

void n_getinstancesize(zRoot* self, zCmd* cmd)
{
    cmd->Out()->SetI(self->GetInstanceSize());
}

void n_gettreesize(zRoot* self, zCmd* cmd)
{
    cmd->Out()->SetI(self->GetTreeSize());
}
}

// In each prototype the letter before the name is the result type and the letter after it the
// argument type, with v for none. Both must agree with the handler: b_isa_s reads GetS() and
// writes SetB().
void zroot_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("i_getrefcount_v", FourCC("GRCT"), n_getrefcount);
    cl->AddCmd("s_getclass_v", FourCC("GCLS"), n_getclass);
    cl->AddCmd("b_isa_s", FourCC("ISA_"), n_isa);
    cl->AddCmd("b_isinstanceof_s", FourCC("ISIO"), n_isinstanceof);
    cl->AddCmd("l_getcmds_v", FourCC("GMCD"), n_getcmds);
    cl->AddCmd("b_save_v", FourCC("SAVE"), n_save);
    cl->AddCmd("b_saveas_s", FourCC("SVAS"), n_saveas);
    cl->AddCmd("o_clone_s", FourCC("CLON"), n_clone);
    cl->AddCmd("o_getparent_v", FourCC("GPRT"), n_getparent);
    cl->AddCmd("o_gethead_v", FourCC("GHED"), n_gethead);
    cl->AddCmd("o_gettail_v", FourCC("GTAL"), n_gettail);
    cl->AddCmd("o_getsucc_v", FourCC("GSUC"), n_getsucc);
    cl->AddCmd("o_getpred_v", FourCC("GPRD"), n_getpred);
    cl->AddCmd("l_getchildren_v", FourCC("GCHD"), n_getchildren);
    cl->AddCmd("v_setname_s", FourCC("SNAM"), n_setname);
    cl->AddCmd("s_getname_v", FourCC("GNAM"), n_getname);
    cl->AddCmd("s_getfullname_v", FourCC("GFNM"), n_getfullname);
    cl->AddCmd("s_getrelpath_o", FourCC("GRPH"), n_getrelpath);
    cl->AddCmd("o_find_s", FourCC("FIND"), n_find);
    cl->AddCmd("v_sort_v", FourCC("SORT"), n_sort);
    cl->AddCmd("i_getinstancesize_v", FourCC("GISZ"), n_getinstancesize);
    cl->AddCmd("i_gettreesize_v", FourCC("GTSZ"), n_gettreesize);
    cl->EndCmds();
}
