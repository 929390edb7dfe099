#include "kernel/zclass.h"

#include "kernel/zlog.h"
#include "kernel/zroot.h"

namespace
{
// Each class level gets 16 hash buckets for its command names.
int CommandHashSize(const zClass* cl)
{
    int levels = 0;
    for (; cl; cl = cl->GetSuperClass())
    {
        levels++;
    }
    return 16 * levels;
}
}

zClass::zClass(const char* name, zKernelServer* ks, InitFunc initFunc, NewFunc newFunc) :
    zHashNode(name),
    superClass(nullptr),
    cmdList(nullptr),
    cmdTable(nullptr),
    refCount(0),
    instanceSize(0),
    initFunc(initFunc),
    newFunc(newFunc)
{
    this->initFunc(this, ks);
}

zClass::~zClass()
{
    if (this->superClass)
    {
        this->superClass->RemRef();
        this->superClass = nullptr;
    }
    z_assert(0 == this->superClass);
    z_assert(0 == this->refCount);
    if (this->cmdList)
    {
        while (zHashNode* node = this->cmdList->RemHead())
        {
            delete static_cast<zCmdProto*>(node);
        }
        delete this->cmdList;
        this->cmdList = nullptr;
    }
    delete this->cmdTable;
    this->cmdTable = nullptr;
}

zRoot* zClass::NewObject()
{
    zRoot* obj = this->newFunc();
    z_assert(obj);
    obj->SetClass(this);
    return obj;
}

//------------------------------------------------------------------------------
void zClass::BeginCmds()
{
    z_assert(0 == this->cmdTable);
    z_assert(0 == this->cmdList);
    this->cmdList = new zHashList(CommandHashSize(this));
}

void zClass::AddCmd(const char* proto_def, uint32_t id, zCmdProtoNative::Handler cmd_proc)
{
    z_assert(proto_def);
    z_assert(id);
    z_assert(cmd_proc);
    z_assert(this->cmdList);
    zCmdProtoNative* cp = new zCmdProtoNative(proto_def, id, cmd_proc);
    z_assert(cp);
    this->cmdList->AddTail(cp);
}

void zClass::EndCmds()
{
    z_assert(0 == this->cmdTable);
    z_assert(this->cmdList);

    int num = 0;
    for (const zClass* cl = this; cl; cl = cl->superClass)
    {
        if (cl->cmdList)
        {
            for (zHashNode* node = cl->cmdList->GetHead(); node; node = node->GetSucc())
            {
                num++;
            }
        }
    }

    // This class's commands first, then each super class's: among equal ids the nearer
    // class's command comes first, which the collision message names first.
    this->cmdTable = new zKeyArray<zCmdProto*>(num);
    for (const zClass* cl = this; cl; cl = cl->superClass)
    {
        if (cl->cmdList)
        {
            for (zHashNode* node = cl->cmdList->GetHead(); node; node = node->GetSucc())
            {
                zCmdProto* cp = static_cast<zCmdProto*>(node);
                this->cmdTable->Add(static_cast<int>(cp->GetId()), cp);
            }
        }
    }

    for (int i = 1; i < this->cmdTable->Size(); i++)
    {
        zCmdProto* cp0 = this->cmdTable->GetElementAt(i - 1);
        zCmdProto* cp1 = this->cmdTable->GetElementAt(i);
        if (cp0->GetId() == cp1->GetId())
        {
            FatalError("Command id collision in class '%s'\ncmd '%s' and cmd '%s' both have id '0x%x'\n",
                       this->GetName(), cp0->GetName(), cp1->GetName(), cp0->GetId());
        }
    }
}

zCmdProto* zClass::FindCmdByName(const char* name) const
{
    z_assert(name);
    for (const zClass* cl = this; cl; cl = cl->superClass)
    {
        if (cl->cmdList)
        {
            if (zHashNode* node = cl->cmdList->Find(name))
            {
                return static_cast<zCmdProto*>(node);
            }
        }
    }
    return nullptr;
}

zCmdProto* zClass::FindCmdById(uint32_t id) const
{
    for (const zClass* cl = this; cl; cl = cl->superClass)
    {
        if (cl->cmdTable)
        {
            zCmdProto* cp = nullptr;
            cl->cmdTable->Find(static_cast<int>(id), cp);
            return cp;
        }
    }
    return nullptr;
}
