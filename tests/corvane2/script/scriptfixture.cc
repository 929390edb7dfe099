/*
 * Provides the kernel, Tcl server and test classes that script tests run against. The command
 * handlers are free functions that take arguments from In() and put results in Out();
 * ztestnode_initcmds() ties them to a prototype and a four-character code, and SaveCmds() picks
 * commands by the same codes. SetUp() has to register the classes before a test can make a
 * ztestnode, and TearDown() deletes the kernel after each test.
 */
#include "corvane2/script/scriptfixture.h"

#include "kernel/zmodule.h"

using scripttest::TestBase;
using scripttest::TestNode;
using scripttest::TestOther;

namespace
{
// The cast is unchecked. It relies on the handlers being registered for ztestnode alone, so that
// obj is a TestNode.
TestNode* Self(zRoot* obj)
{
    return static_cast<TestNode*>(obj);
}

void n_setstr(zRoot* o, zCmd* c)
{
    // a null text is kept apart from an empty one
    const char* text = c->In()->GetS();
    Self(o)->str = text ? text : "";
    Self(o)->hasStr = (nullptr != text);
}
void n_getstr(zRoot* o, zCmd* c)
{
    // Null comes back both before the first set and after a null was set, while an empty text
    // comes back as empty text.
    c->Out()->SetS(Self(o)->hasStr ? Self(o)->str.Get() : nullptr);
}
void n_setint(zRoot* o, zCmd* c)
{
    Self(o)->i = c->In()->GetI();
}
void n_getint(zRoot* o, zCmd* c)
{
    c->Out()->SetI(Self(o)->i);
}
void n_setfloat(zRoot* o, zCmd* c)
{
    Self(o)->f = c->In()->GetF();
}
void n_getfloat(zRoot* o, zCmd* c)
{
    c->Out()->SetF(Self(o)->f);
}
void n_setbool(zRoot* o, zCmd* c)
{
    Self(o)->b = c->In()->GetB();
}
void n_getbool(zRoot* o, zCmd* c)
{
    c->Out()->SetB(Self(o)->b);
}
void n_setobj(zRoot* o, zCmd* c)
{
    Self(o)->obj = static_cast<zRoot*>(c->In()->GetO());
    // Set for a null object too, so an object cleared by command is still written on saving.
    Self(o)->hasObj = true;
}
void n_getobj(zRoot* o, zCmd* c)
{
    c->Out()->SetO(Self(o)->obj);
}
void n_getpair(zRoot* o, zCmd* c)
{
    // The results go out in the order of the prototype "fi": the float first, then the int.
    c->Out()->SetF(Self(o)->f);
    c->Out()->SetI(Self(o)->i);
}
void n_nothing(zRoot*, zCmd*)
{
}
// a list of an int, a nested list of a string and an object, and a void element
void n_getlist(zRoot* o, zCmd* c)
{
    zArg* inner = new zArg[2];
    inner[0].SetS("in");
    inner[1].SetO(o);
    // The third element is left unset and serves as the void one. The counts given to SetL() must
    // match the allocations, as the arrays carry no length.
    zArg* outer = new zArg[3];
    outer[0].SetI(7);
    outer[1].SetL(inner, 2);
    c->Out()->SetL(outer, 3);
}

void ztestnode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // In a prototype the letters before the name are the results and those after it the arguments,
    // with v for none. They must agree with what the handler reads and writes, and the codes with
    // those in SaveCmds().
    cl->AddCmd("v_setstr_s", FourCC("SSTR"), n_setstr);
    cl->AddCmd("s_getstr_v", FourCC("GSTR"), n_getstr);
    cl->AddCmd("v_setint_i", FourCC("SINT"), n_setint);
    cl->AddCmd("i_getint_v", FourCC("GINT"), n_getint);
    cl->AddCmd("v_setfloat_f", FourCC("SFLT"), n_setfloat);
    cl->AddCmd("f_getfloat_v", FourCC("GFLT"), n_getfloat);
    cl->AddCmd("v_setbool_b", FourCC("SBOL"), n_setbool);
    cl->AddCmd("b_getbool_v", FourCC("GBOL"), n_getbool);
    cl->AddCmd("v_setobj_o", FourCC("SOBJ"), n_setobj);
    cl->AddCmd("o_getobj_v", FourCC("GOBJ"), n_getobj);
    cl->AddCmd("fi_getpair_v", FourCC("GPAI"), n_getpair);
    cl->AddCmd("v_nothing_v", FourCC("NOTH"), n_nothing);
    cl->AddCmd("l_getlist_v", FourCC("GLST"), n_getlist);
    cl->EndCmds();
}
}

// The parent is given by class name and has to mirror the C++ base class: ztestnode names
// ztestbase, as TestNode derives from TestBase.
z_implement_class(ztestbase, TestBase, "zroot", nullptr)
z_implement_class(ztestnode, TestNode, "ztestbase", ztestnode_initcmds)
z_implement_class(ztestother, TestOther, "zroot", nullptr)

namespace scripttest
{
bool TestNode::SaveCmds(zPersistServer* ps)
{
    // The commands of the base class go out ahead of the node's own.
    zRoot::SaveCmds(ps);
    zCmd* cmd = ps->GetCmd(this, FourCC("SINT"));
    cmd->In()->SetI(this->i);
    ps->PutCmd(cmd);
    cmd = ps->GetCmd(this, FourCC("SFLT"));
    cmd->In()->SetF(this->f);
    ps->PutCmd(cmd);
    cmd = ps->GetCmd(this, FourCC("SBOL"));
    cmd->In()->SetB(this->b);
    ps->PutCmd(cmd);
    // Number and flag values are saved even at their defaults, but text and object only once set,
    // so a loaded node can still tell a null text from an empty one.
    if (this->hasStr)
    {
        cmd = ps->GetCmd(this, FourCC("SSTR"));
        cmd->In()->SetS(this->str.Get());
        ps->PutCmd(cmd);
    }
    if (this->hasObj)
    {
        cmd = ps->GetCmd(this, FourCC("SOBJ"));
        cmd->In()->SetO(this->obj);
        ps->PutCmd(cmd);
    }
    return true;
}

void RegisterTestClasses(zKernelServer* ks)
{
    ks->AddModule("ztestbase", ztestbase_init, ztestbase_new);
    ks->AddModule("ztestnode", ztestnode_init, ztestnode_new);
    ks->AddModule("ztestother", ztestother_init, ztestother_new);
}

void ScriptTest::SetUp()
{
    this->ks = new zKernelServer;
    RegisterTestClasses(this->ks);
    this->tcl = static_cast<zTclServer*>(this->ks->New("ztclserver", "/sys/servers/script"));
    this->dir = testenv::MakeTempDir("script");
}

void ScriptTest::TearDown()
{
    // The server was made through the kernel and is not deleted separately; its pointer is only
    // cleared. Pointers from Node() must not outlive this either.
    delete this->ks;
    this->ks = nullptr;
    this->tcl = nullptr;
}

std::string ScriptTest::Run(const char* text, bool* ok)
{
    // With the flag cleared, a failing script comes back as a result to inspect. Afterwards it is
    // set to true, whatever it was before the call.
    this->tcl->SetFailOnError(false);
    zString result;
    const bool success = this->tcl->Run(text, result);
    this->tcl->SetFailOnError(true);
    if (ok)
    {
        *ok = success;
    }
    return result.Get();
}

TestNode* ScriptTest::Node(const char* path)
{
    return static_cast<TestNode*>(this->ks->New("ztestnode", path));
}

std::string ScriptTest::Path(const std::string& name) const
{
    return this->dir + "/" + name;
}
}
