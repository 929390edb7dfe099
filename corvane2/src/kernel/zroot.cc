#include "kernel/zroot.h"

#include <cstdlib>
#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "kernel/zlog.h"
#include "kernel/zref.h"
#include "script/zpersistserver.h"
#include "util/zhashlist.h"

void zroot_initcmds(zClass* cl);
z_implement_class(zroot, zRoot, nullptr, zroot_initcmds)

namespace
{
// the deepest chain of ancestors a path is built from
constexpr int MaxPathDepth = 128;

// obj and its ancestors, topmost first, at most max of them (the nearest ones); returns the
// count
int CollectChain(const zRoot* obj, const zRoot** chain, int max)
{
    int num = 0;
    for (const zRoot* cur = obj; cur && (num < max); cur = cur->GetParent())
    {
        num++;
    }
    int i = num;
    for (const zRoot* cur = obj; i > 0; cur = cur->GetParent())
    {
        chain[--i] = cur;
    }
    return num;
}
}

//------------------------------------------------------------------------------
zRoot::zRoot() :
    instanceClass(nullptr),
    parent(nullptr),
    refCount(1)
{
}

zRoot::~zRoot()
{
    z_assert(this->refCount == 0);

    zKernelServer* ks = zKernelServer::Instance();
    if (ks && (ks->GetCwd() == this))
    {
        ks->SetCwd(nullptr);
    }

    // Children go first to last, each with its subtree, whatever counts are held on them.
    while (zRoot* child = this->GetHead())
    {
        while (!child->Release())
        {
        }
    }

    while (zNode* node = this->refList.RemHead())
    {
        static_cast<zRefBase*>(node)->targetObject = nullptr;
    }

    if (this->parent)
    {
        this->Remove();
        this->parent = nullptr;
    }
}

void zRoot::Initialize()
{
}

bool zRoot::Release()
{
    z_assert(refCount > 0);
    if (--this->refCount > 0)
    {
        return false;
    }
    this->Lock();
    delete this;
    return true;
}

bool zRoot::SaveCmds(zPersistServer* /*ps*/)
{
    return true;
}

//------------------------------------------------------------------------------
bool zRoot::SaveAs(const char* name)
{
    z_assert(name);
    zPersistServer* ps = zKernelServer::Instance()->GetPersistServer();
    z_assert(ps);
    if (!ps->BeginObject(this, name))
    {
        FatalError("zRoot::SaveAs(): BeginObject() failed!");
    }
    const bool result = this->SaveCmds(ps);
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        child->Save();
    }
    ps->EndObject();
    return result;
}

bool zRoot::Save()
{
    return this->SaveAs(this->GetName());
}

namespace
{
// One block of a clone: copies obj and its subtree, except the copy the outermost block made
// (null inside the outermost block until it is made). The copy goes into the working object,
// which may lie inside the subtree being copied (an object script cloning the object it is
// loading): walking into the copy would copy it again, without end. False when the persist
// server refused the block (it logged why): nothing of obj was copied then, and the blocks
// around it go on.
bool CloneSubtree(zRoot* obj, zPersistServer* ps, const char* name, const zRoot* outermostCopy)
{
    if (!ps->BeginObject(obj, name))
    {
        LogPrintf("zRoot::Clone(): '%s' not copied as '%s'\n", obj->GetFullName().Get(), name);
        return false;
    }
    if (!outermostCopy)
    {
        outermostCopy = ps->GetClone();
    }
    obj->SaveCmds(ps);
    for (zRoot* child = obj->GetHead(); child; child = child->GetSucc())
    {
        if (child != outermostCopy)
        {
            CloneSubtree(child, ps, child->GetName(), outermostCopy);
        }
    }
    ps->EndObject();
    return true;
}
}

zRoot* zRoot::Clone(const char* name)
{
    z_assert(name);
    zPersistServer* ps = zKernelServer::Instance()->GetPersistServer();
    z_assert(ps);
    const int oldMode = ps->GetSaveMode();
    ps->SetSaveMode(zPersistServer::Clone);
    // a script may give any name: one the persist server refuses (taken by an object of another
    // class) gives no copy
    const bool cloned = CloneSubtree(this, ps, name, nullptr);
    ps->SetSaveMode(oldMode);
    return cloned ? ps->GetClone() : nullptr;
}

int zRoot::GetInstanceSize() const
{
    z_assert(this->instanceClass);
    return this->instanceClass->GetInstanceSize();
}

//------------------------------------------------------------------------------
void zRoot::AddTail(zRoot* child)
{
    z_assert(child && !child->parent);
    child->parent = this;
    this->childList.AddTail(child);
}

void zRoot::Unlink()
{
    if (this->parent)
    {
        this->Remove();
        this->parent = nullptr;
    }
}

zRoot* zRoot::Find(const char* str) const
{
    z_assert(str);
    if (str[0] == '.')
    {
        if (str[1] == 0)
        {
            return const_cast<zRoot*>(this);
        }
        if ((str[1] == '.') && (str[2] == 0))
        {
            return this->parent;
        }
    }
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        if (0 == strcmp(child->name.Get(), str))
        {
            return child;
        }
    }
    return nullptr;
}

void zRoot::Sort()
{
    int num = 0;
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        num++;
    }
    if (num < 1)
    {
        return;
    }
    zRoot** c_array = new zRoot*[num];
    z_assert(c_array);
    int i = 0;
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        c_array[i++] = child;
    }
    // descending byte order, then each one put in front: ascending order in the list
    qsort(c_array, num, sizeof(zRoot*),
          [](const void* a, const void* b)
          {
              const zRoot* ra = *static_cast<zRoot* const*>(a);
              const zRoot* rb = *static_cast<zRoot* const*>(b);
              return strcmp(rb->GetName(), ra->GetName());
          });
    for (i = 0; i < num; i++)
    {
        c_array[i]->Remove();
        this->childList.AddHead(c_array[i]);
    }
    delete[] c_array;
}

zString zRoot::GetFullName() const
{
    const zRoot* chain[MaxPathDepth];
    const int num = CollectChain(this, chain, MaxPathDepth);
    zString path;
    for (int i = 0; i < num; i++)
    {
        const char* part = chain[i]->GetName();
        path.Append(part);
        if ((part[0] != '/') && (i != num - 1))
        {
            path.Append("/");
        }
    }
    return path;
}

zString zRoot::GetRelPath(const zRoot* other) const
{
    z_assert(other);
    zString path;
    if (other == this)
    {
        path = ".";
        return path;
    }
    if (other == this->parent)
    {
        path = "..";
        return path;
    }
    if (other->parent == this)
    {
        path = other->GetName();
        return path;
    }

    const zRoot* thisChain[MaxPathDepth];
    const zRoot* otherChain[MaxPathDepth];
    const int thisNum = CollectChain(this, thisChain, MaxPathDepth);
    const int otherNum = CollectChain(other, otherChain, MaxPathDepth);
    int common = 0;
    while ((common < thisNum) && (common < otherNum) && (thisChain[common] == otherChain[common]))
    {
        common++;
    }
    for (int i = common; i < thisNum; i++)
    {
        path.Append("../");
    }
    for (int i = common; i < otherNum; i++)
    {
        path.Append(otherChain[i]->GetName());
        path.Append("/");
    }
    while ((path.Length() > 0) && (path[path.Length() - 1] == '/'))
    {
        path.TerminateAtIndex(path.Length() - 1);
    }
    return path;
}

int zRoot::GetTreeSize() const
{
    int size = this->GetInstanceSize();
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        size += child->GetTreeSize();
    }
    return size;
}

//------------------------------------------------------------------------------
bool zRoot::IsA(const char* className) const
{
    zKernelServer* ks = zKernelServer::Instance();
    return this->IsA(ks ? ks->FindClass(className) : nullptr);
}

bool zRoot::IsA(const zClass* wanted) const
{
    if (!wanted)
    {
        return false;
    }
    for (const zClass* cl = this->instanceClass; cl; cl = cl->GetSuperClass())
    {
        if (cl == wanted)
        {
            return true;
        }
    }
    return false;
}

bool zRoot::IsInstanceOf(const char* className) const
{
    zKernelServer* ks = zKernelServer::Instance();
    const zClass* wanted = ks ? ks->FindClass(className) : nullptr;
    return wanted && (wanted == this->instanceClass);
}

void zRoot::GetCmdProtos(zHashList* cmdList) const
{
    for (const zClass* cl = this->instanceClass; cl; cl = cl->GetSuperClass())
    {
        if (zHashList* own = cl->GetCmdList())
        {
            for (zHashNode* node = own->GetHead(); node; node = node->GetSucc())
            {
                zCmdProto* cp = static_cast<zCmdProto*>(node);
                zHashNode* entry = new zHashNode(cp->GetName());
                entry->SetPtr(cp);
                cmdList->AddTail(entry);
            }
        }
    }
}

bool zRoot::Dispatch(zCmd* cmd)
{
    z_assert(cmd->GetProto());
    cmd->Rewind();
    cmd->GetProto()->Dispatch(this, cmd);
    cmd->Rewind();
    return true;
}
