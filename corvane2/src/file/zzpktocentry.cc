/*
 * Builds the tree of named entries of an archive: a directory entry owns its children through a
 * hash list made on first use, and each entry points up to its parent so that it can spell out its
 * path.
 */
#include "file/zzpktocentry.h"

#include "kernel/zassert.h"

//------------------------------------------------------------------------------
zZpkTocEntry::zZpkTocEntry(zZpkFileWrapper* archive, const char* rootPath, zZpkTocEntry* parent, Type type,
                           const char* name) :
    zHashNode(name),
    archive(archive),
    rootPath(rootPath),
    parent(parent),
    type(type),
    fileOffset(0),
    fileLength(0),
    children(nullptr)
{
}

zZpkTocEntry::~zZpkTocEntry()
{
    if (this->children)
    {
        // RemHead unlinks the child before it is deleted, so the list is not left with a dead
        // node.
        while (zZpkTocEntry* child = static_cast<zZpkTocEntry*>(this->children->RemHead()))
        {
            delete child;
        }
        delete this->children;
        this->children = nullptr;
    }
}

void zZpkTocEntry::AddChild(zZpkTocEntry* child)
{
    z_assert(DIR == this->type);
    if (!this->children)
    {
        this->children = new zHashList(32);
    }
    this->children->AddTail(child);
}

zString zZpkTocEntry::GetFullName() const
{
    // the chain is bounded by the table's depth limit
    const zZpkTocEntry* chain[64];
    int depth = 0;
    for (const zZpkTocEntry* e = this; e && depth < 64; e = e->parent)
    {
        chain[depth++] = e;
    }
    zString name(this->rootPath);
    // The chain runs from leaf to root, so it is emptied from its end: root path "data" with
    // entries "a" and "b.txt" gives "data/a/b.txt".
    while (depth > 0)
    {
        name.Append("/");
        const char* part = chain[--depth]->GetName();
        name.Append(part ? part : "");
    }
    return name;
}
