/*
 * Gives the kernel's object tree a file that can be opened, written and closed. The node owns one
 * file object from the file server, from a successful Open() until Close() or its destructor
 * releases it.
 */
#include "file/zfilenode.h"

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"

void zfilenode_initcmds(zClass* cl);
z_implement_class(zfilenode, zFileNode, "zroot", zfilenode_initcmds)

//------------------------------------------------------------------------------
zFileNode::zFileNode() :
    file(nullptr)
{
}

zFileNode::~zFileNode()
{
    if (this->IsOpen())
    {
        this->Close();
    }
}

bool zFileNode::Open(const zString& fileName, const zString& accessMode)
{
    z_assert(!this->file);
    this->file = zFileServer2::Instance()->NewFileObject();
    z_assert(this->file);
    if (!this->file->Open(fileName, accessMode))
    {
        // Clearing the pointer after a failed open lets Open() be called again, which asserts that
        // no file is held.
        this->file->Release();
        this->file = nullptr;
        return false;
    }
    return true;
}

void zFileNode::Close()
{
    z_assert(this->file);
    this->file->Close();
    this->file->Release();
    this->file = nullptr;
}

bool zFileNode::PutS(const zString& buffer)
{
    z_assert(this->file);
    z_assert(buffer.IsValid());
    return this->file->PutS(buffer);
}
