#pragma once
//------------------------------------------------------------------------------
//  zFileNode: a writable file that scripts reach as an object of the tree,
//  made by zFileServer2::CreateFileNode under "/sys/share/files/".
//------------------------------------------------------------------------------
#include "kernel/zroot.h"
#include "util/zstring.h"

class zFile;

class zFileNode : public zRoot
{
public:
    // closed
    zFileNode();
    // closes an open node
    ~zFileNode() override;

    // opens a file object of the file server; the node must be closed
    bool Open(const zString& fileName, const zString& accessMode);
    // closes and releases the file; the node must be open
    void Close();
    bool IsOpen() const;
    // writes the text (no line feed added); the node must be open, the text not empty
    bool PutS(const zString& buffer);

private:
    zFile* file;  // owned (one reference); null while closed
};

//------------------------------------------------------------------------------
inline bool zFileNode::IsOpen() const
{
    return 0 != this->file;
}
