/*
 * Reads and writes XML files as a tree held in memory, with a cursor that stands on one element at
 * a time. Open or OpenString builds the TinyXML document, the cursor calls move within it, and the
 * attribute calls act on the element under the cursor. New content is built by nested BeginNode
 * and EndNode pairs. Changes stay in memory until Close, which saves in the writing modes and then
 * deletes the document. The typed getters and setters pass through GetString and SetString, with
 * zString doing the number conversions.
 */
#include "util/zstream.h"

#include <tinyxml.h>

#include "file/zfileserver2.h"
#include "file/zwritefailure.h"
#include "file/zxmlfile.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "platform/sys/fileio.h"

namespace
{
// The stream's texts are 8-bit and pass through unchanged: parsed byte by byte, whatever the
// declaration says, so that no byte is taken for the start of a multi-byte character.
constexpr TiXmlEncoding StreamEncoding = TIXML_ENCODING_LEGACY;
}

zStream::zStream() :
    mode(0),
    newFile(false),
    document(nullptr),
    curNode(nullptr)
{
}

zStream::zStream(const zString& filename) :
    filename(filename),
    mode(0),
    newFile(false),
    document(nullptr),
    curNode(nullptr)
{
}

// Closing here also saves a stream opened for writing, but the result of Close is dropped. A
// caller that must know whether the file was written has to call Close itself.
zStream::~zStream()
{
    if (this->IsOpen())
    {
        this->Close();
    }
}

//------------------------------------------------------------------------------
//  Opening and closing
//------------------------------------------------------------------------------
bool zStream::Open(int mode)
{
    z_assert(!this->IsOpen());
    z_assert(this->filename.IsValid());
    z_assert(0 == this->curNode);
    this->newFile = false;
    this->mode = mode;

    // Existence decides what ReadWrite does: an existing file is loaded and can be changed, a
    // missing one starts as a new document. Write starts anew even when the file exists, so the
    // old content is replaced on Close.
    const bool exists = zFileServer2::Instance()->FileExists(this->filename);
    if (!exists && ((Write == mode) || (ReadWrite == mode)))
    {
        this->newFile = true;
    }
    this->document = new TiXmlDocument(this->filename.Get());
    if ((Read == mode) || ((ReadWrite == mode) && exists))
    {
        if (!zXmlLoadFile(this->document, this->filename.Get(), StreamEncoding))
        {
            if (this->document->Error())
            {
                LogPrintf("zStream: '%s' row %d column %d: %s\n", this->filename.Get(), this->document->ErrorRow(),
                          this->document->ErrorCol(), this->document->ErrorDesc());
            }
            FatalError("zStream::Open() Failed to read file '%s'!", this->filename.Get());
        }
        this->curNode = this->document->FirstChildElement();
    }
    else
    {
        // A new document gets only its declaration and the cursor stays null, which makes the
        // first BeginNode add the root element.
        this->document->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    }
    return true;
}

// Parses XML from memory; the filename only labels the document and the log message, yet it must
// be set. Close does not save in String mode.
bool zStream::OpenString(const zString& text)
{
    z_assert(!this->IsOpen());
    z_assert(this->filename.IsValid());
    z_assert(0 == this->curNode);
    this->newFile = false;
    this->mode = String;
    this->document = new TiXmlDocument(this->filename.Get());
    if (text.IsEmpty())
    {
        return false;
    }
    // a byte-order mark would not be skipped by the byte-wise parser
    const char* xml = text.Get();
    if (0 == strncmp(xml, "\xEF\xBB\xBF", 3))
    {
        xml += 3;
    }
    this->document->Parse(xml, nullptr, StreamEncoding);
    if (this->document->Error())
    {
        LogPrintf("zStream::OpenString(%s): row %d column %d: %s\n", this->filename.Get(),
                  this->document->ErrorRow(), this->document->ErrorCol(), this->document->ErrorDesc());
        return false;
    }
    this->curNode = this->document->FirstChildElement();
    return true;
}

// Saves before the tree is deleted, since Save prints from it. The document is freed even when
// saving fails, so after a false return the changes are gone and cannot be saved by a second
// Close.
bool zStream::Close()
{
    z_assert(this->IsOpen());
    z_assert(this->filename.IsValid());
    bool written = true;
    if ((Write == this->mode) || (ReadWrite == this->mode))
    {
        written = this->Save();
    }
    delete this->document;
    this->document = nullptr;
    this->curNode = nullptr;
    this->mode = 0;
    return written;
}

//------------------------------------------------------------------------------
//  The text is made in memory first and written in one go beside the file,
//  which it replaces once whole: a full disk or a program killed while
//  writing leaves the old settings, never half of them.
//------------------------------------------------------------------------------
bool zStream::Save()
{
    z_assert(this->IsOpen());
    z_assert((Write == this->mode) || (ReadWrite == this->mode));
    zFileServer2* fileServer = zFileServer2::Instance();
    const zString dirName = this->filename.ExtractUpToLastSeparator();
    if (dirName.IsValid())
    {
        fileServer->MakePath(dirName);
    }
    TiXmlPrinter printer;
    this->document->Accept(&printer);
    const zString path = fileServer->ManglePath(this->filename);
    const int error = platform::WriteWholeFile(path.Get(), printer.CStr(), static_cast<int64_t>(printer.Size()));
    if (0 != error)
    {
        zString what;
        what.Format("zStream: '%s'", this->filename.Get());
        zWriteFailure::NoteErrorNumber(error, what.Get());
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
//  Cursor
//------------------------------------------------------------------------------
TiXmlNode* zStream::FindNode(const zString& path)
{
    z_assert(this->IsOpen());
    z_assert(path.Length() > 0);
    TiXmlNode* node = nullptr;
    // A leading slash starts the walk at the document, otherwise it starts at the cursor: "/a/b"
    // means root element a and its child b, while "b" means a child of the current element. The
    // cursor itself is not moved.
    if ('/' == path[0])
    {
        node = this->document;
    }
    else
    {
        z_assert(0 != this->curNode);
        node = this->curNode;
    }
    const zArray<zString> names = path.Tokenize("/");
    // The walk ends with null at the first name that has no match. Tokenize yields no empty names,
    // so "/" alone gives the document itself, which SetToNode refuses because it is not an
    // element.
    for (int i = 0; (i < names.Size()) && node; i++)
    {
        const zString& name = names[i];
        if (name == ".")
        {
            continue;
        }
        if (name == "..")
        {
            TiXmlNode* parent = node->Parent();
            // Going up from the root element is fatal, not a null result, so HasNode cannot be
            // used to probe such a path.
            if (!parent || (parent == this->document))
            {
                FatalError("zStream::FindNode(%s): path points above root node!", path.Get());
            }
            node = parent;
        }
        else
        {
            node = node->FirstChild(name.Get());
        }
    }
    return node;
}

void zStream::SetToNode(const zString& p)
{
    z_assert(this->IsOpen());
    z_assert(p.IsValid());
    TiXmlNode* node = this->FindNode(p);
    if (!node || !node->ToElement())
    {
        FatalError("zStream::SetToNode(%s): node not found!", p.Get());
    }
    this->curNode = node->ToElement();
}

bool zStream::HasNode(const zString& path)
{
    return 0 != this->FindNode(path);
}

// Moves only on success; without a matching child the cursor stays where it was. An empty name
// accepts any child element.
bool zStream::SetToFirstChild(const zString& name)
{
    z_assert(this->IsOpen());
    z_assert(this->curNode);
    TiXmlElement* child = name.IsEmpty() ? this->curNode->FirstChildElement()
                                         : this->curNode->FirstChildElement(name.Get());
    if (!child)
    {
        return false;
    }
    this->curNode = child;
    return true;
}

// When the siblings run out, the cursor goes back to the parent. A loop that enters with
// SetToFirstChild and repeats while this returns true therefore ends on the element it began with,
// and must not call SetToParent as well.
bool zStream::SetToNextChild(const zString& name)
{
    z_assert(this->IsOpen());
    z_assert(this->curNode);
    TiXmlElement* sibling = name.IsEmpty() ? this->curNode->NextSiblingElement()
                                           : this->curNode->NextSiblingElement(name.Get());
    if (!sibling)
    {
        this->SetToParent();
        return false;
    }
    this->curNode = sibling;
    return true;
}

bool zStream::SetToParent()
{
    z_assert(this->IsOpen());
    z_assert(this->curNode);
    TiXmlNode* parent = this->curNode->Parent();
    if (!parent)
    {
        return false;
    }
    this->curNode = parent->ToElement();
    return true;
}

zString zStream::GetCurrentNodeName() const
{
    z_assert(this->IsOpen());
    z_assert(this->curNode);
    return zString(this->curNode->Value());
}

//------------------------------------------------------------------------------
//  Writing the tree
//------------------------------------------------------------------------------
bool zStream::BeginNode(const zString& name)
{
    z_assert(this->IsOpen());
    z_assert(Read != this->mode);
    // Without a cursor the new element hangs under the document as its root. The tree owns the
    // element from here on, and the cursor moves onto it, so SetString calls that follow write to
    // it.
    TiXmlNode* parent = this->curNode ? static_cast<TiXmlNode*>(this->curNode) : this->document;
    this->curNode = parent->LinkEndChild(new TiXmlElement(name.Get()))->ToElement();
    return true;
}

// Undoes one BeginNode. After the root element the parent is the document, ToElement gives null,
// and the cursor is empty again as in a new document.
void zStream::EndNode()
{
    z_assert(this->IsOpen());
    z_assert(Read != this->mode);
    z_assert(0 != this->curNode);
    TiXmlNode* parent = this->curNode->Parent();
    z_assert(parent);
    this->curNode = parent->ToElement();
}

//------------------------------------------------------------------------------
//  Attributes
//------------------------------------------------------------------------------
bool zStream::HasAttr(const zString& name)
{
    z_assert(this->IsOpen());
    z_assert(this->curNode);
    z_assert(name.IsValid());
    return 0 != this->curNode->Attribute(name.Get());
}

// A missing attribute is fatal, also for the typed getters built on this one. Ask HasAttr first
// about an attribute that may be absent.
zString zStream::GetString(const zString& name)
{
    z_assert(this->IsOpen());
    z_assert(this->curNode);
    z_assert(name.IsValid());
    const char* value = this->curNode->Attribute(name.Get());
    if (!value)
    {
        FatalError("Stream: attribute '%s' doesn't exist on node '%s'!", name.Get(), this->curNode->Value());
    }
    return zString(value);
}

int zStream::GetInt(const zString& name)
{
    return this->GetString(name).AsInt();
}

float zStream::GetFloat(const zString& name)
{
    return this->GetString(name).AsFloat();
}

bool zStream::GetBool(const zString& name)
{
    const zString value = this->GetString(name);
    // Only these two texts are true; another one, "yes" included, reads as false without an error.
    return (value == "1") || (value == "true");
}

vector3 zStream::GetVector3(const zString& name)
{
    return this->GetString(name).AsVector3();
}

vector4 zStream::GetVector4(const zString& name)
{
    return this->GetString(name).AsVector4();
}

// Replaces the value if the attribute already exists. Only the tree changes; the file follows at
// Close.
void zStream::SetString(const zString& name, const zString& value)
{
    z_assert(this->IsOpen());
    z_assert(this->curNode);
    z_assert(name.IsValid());
    z_assert((Write == this->mode) || (ReadWrite == this->mode || (String == this->mode)));
    this->curNode->SetAttribute(name.Get(), value.Get());
}

void zStream::SetInt(const zString& name, int value)
{
    this->SetString(name, zString::FromInt(value));
}

// Stored with six decimals: 0.1 becomes "0.100000", while 0.0000001 is stored as zero.
void zStream::SetFloat(const zString& name, float value)
{
    this->SetString(name, zString::FromFloat(value));
}

void zStream::SetBool(const zString& name, bool value)
{
    this->SetString(name, zString::FromBool(value));
}
