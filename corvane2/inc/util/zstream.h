#pragma once
//------------------------------------------------------------------------------
//  zStream: small XML settings and description files as a tree of elements
//  whose values are attributes, with a cursor (the current element) that moves
//  by path or from child to child.
//
//  Files are found and read through the file server, so their names may use
//  assigns. Values are the attribute texts: ints "%d", floats "%.6f", bools
//  "true"/"false"; vectors are read from numbers separated by commas, blanks or
//  tabs. Texts are the engine's 8-bit characters and pass through unchanged.
//
//  The stream's failures are fatal except where a bool result says otherwise
//  (a file that cannot be written is not fatal: it is reported and noted):
//  readers test with the file server's FileExists, HasNode and HasAttr first.
//  One thread uses a stream at a time.
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "util/zstring.h"

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

class zStream
{
public:
    enum Mode
    {
        Read = 1,
        Write = 2,
        ReadWrite = 3,
        String = 4,
    };

    // no file name, closed, no current node
    zStream();
    explicit zStream(const zString& filename);
    // closes an open stream, which saves a writing one
    virtual ~zStream();

    //--- opening and closing -------------------------------------------------------
    // Read: the file must be readable XML (fatal otherwise), the root element becomes
    // current; Write and ReadWrite on a missing file: an empty document, IsNewFile true
    virtual bool Open(int mode);
    // XML text in memory; false for an empty or malformed text, the stream stays open
    virtual bool OpenString(const zString& text);
    // Write and ReadWrite save the document (Save); false when it could not be written, the
    // stream closed either way
    virtual bool Close();
    // Write and ReadWrite: the document written to its file now, the stream staying open. The
    // file is replaced whole or not at all; false when it could not be written (noted in
    // zWriteFailure, the file left as it was). Missing folders are made
    bool Save();
    void SetFilename(const zString& name);
    const zString& GetFilename() const;
    bool IsOpen() const;
    // the last Open for writing found no file
    bool IsNewFile() const;

    //--- cursor -----------------------------------------------------------------------
    // paths are "/"-separated names, absolute from the document with a leading "/",
    // else relative to the current element; "." and ".." as in folders
    void SetToNode(const zString& p);
    bool HasNode(const zString& path);
    // the node, or null; owned by the stream's document
    TiXmlNode* FindNode(const zString& path);
    // an empty name stands for any name; false leaves the cursor where it was
    bool SetToFirstChild(const zString& name);
    // false moves the cursor back to the parent, which ends a loop over children there
    bool SetToNextChild(const zString& name);
    bool SetToParent();
    zString GetCurrentNodeName() const;

    //--- writing the tree ---------------------------------------------------------------
    // appends a child to the current element (or a top-level element) and makes it current
    bool BeginNode(const zString& name);
    void EndNode();

    //--- attributes of the current element; a missing one is fatal for the getters -------
    bool HasAttr(const zString& name);
    zString GetString(const zString& name);
    int GetInt(const zString& name);
    float GetFloat(const zString& name);
    // true exactly for "1" and "true"
    bool GetBool(const zString& name);
    vector3 GetVector3(const zString& name);
    vector4 GetVector4(const zString& name);
    void SetString(const zString& name, const zString& value);
    void SetInt(const zString& name, int value);
    void SetFloat(const zString& name, float value);
    void SetBool(const zString& name, bool value);

private:
    zString filename;          // with its assigns, unexpanded
    int mode;                  // a Mode while open, 0 while closed
    bool newFile;
    TiXmlDocument* document;   // owned; the stream is open exactly while it has one
    TiXmlElement* curNode;     // inside document; null at the document's own level
};

//------------------------------------------------------------------------------
inline void zStream::SetFilename(const zString& name)
{
    this->filename = name;
}

inline const zString& zStream::GetFilename() const
{
    return this->filename;
}

inline bool zStream::IsOpen() const
{
    return 0 != this->document;
}

inline bool zStream::IsNewFile() const
{
    return this->newFile;
}
