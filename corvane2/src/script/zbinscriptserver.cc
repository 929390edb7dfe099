/*
 * Reads and writes object trees as binary scripts. A file holds a magic number, a header string
 * and then blocks that each open with a four-byte id: _new creates an object and makes it current,
 * _sel changes the current object, and another id is a command for the current object with a byte
 * count and arguments. RunScript loads the file into fileBuffer, and the Get methods move
 * filePointer through it towards fileEnd. Writing goes from WriteBegin through the object and
 * command writers to WriteEnd, on the file handed along.
 */
#include "script/zbinscriptserver.h"

#include <cstring>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

z_implement_class(zbinscriptserver, zBinScriptServer, "zscriptserver", nullptr)

namespace
{
constexpr uint32_t MagicId = FourCC("ZOB0");
// _new and _sel share one id space with the commands, so no command may have either as its id.
constexpr uint32_t NewId = FourCC("_new");
constexpr uint32_t SelId = FourCC("_sel");

// a string of the file as a terminated text
zString Text(const char* text, int length)
{
    zString str;
    str.Set(text, length);
    return str;
}
}

//------------------------------------------------------------------------------
zBinScriptServer::zBinScriptServer() :
    fileBuffer(nullptr),
    filePointer(nullptr),
    fileEnd(nullptr)
{
}

zBinScriptServer::~zBinScriptServer()
{
    zMemFree(this->fileBuffer);
}

//------------------------------------------------------------------------------
bool zBinScriptServer::RunScript(const char* fileName, zString& result)
{
    // The read position lives in the object, so a command run by a script must not start another
    // script on the same server; that would stop here.
    z_assert(0 == this->fileBuffer);
    z_assert(fileName);
    result = "";

    zFile* file = zFileServer2::Instance()->NewFileObject();
    z_assert(file);
    if (!file->Open(fileName, "rb"))
    {
        LogPrintf("zBinScriptServer::RunScript(): could not open file '%s'\n", fileName);
        file->Release();
        return false;
    }
    const int fileSize = file->GetSize();
    // Asks for at least one byte so that an empty file has a buffer too. Its 0 bytes read equal
    // its size, and GetHeader then fails for lack of data.
    this->fileBuffer = static_cast<char*>(zMemAlloc((fileSize > 0) ? fileSize : 1));
    z_assert(this->fileBuffer);
    const int bytesRead = (fileSize > 0) ? file->Read(this->fileBuffer, fileSize) : 0;
    file->Close();
    file->Release();
    this->filePointer = this->fileBuffer;
    // The end follows from the bytes really read; a negative result counts as none.
    this->fileEnd = this->fileBuffer + ((bytesRead > 0) ? bytesRead : 0);

    bool success = true;
    if (bytesRead != fileSize)
    {
        LogPrintf("zBinScriptServer::RunScript(): could not read file '%s'\n", fileName);
        success = false;
    }
    else if (!this->GetHeader())
    {
        LogPrintf("zBinScriptServer::RunScript(): '%s' not a ZOB0 file!\n", fileName);
        success = false;
    }
    else
    {
        zKernelServer* ks = zKernelServer::Instance();
        // The blocks move the current directory with SetCwd; this push and the pop after the loop
        // give the caller its own back.
        ks->PushCwd(ks->GetCwd());
        BlockResult block;
        // Runs until a block gives DataEnd or DataBroken. Objects and commands handled before the
        // damage stay in effect.
        while (BlockRead == (block = this->ReadBlock()))
        {
        }
        ks->PopCwd();
        if (DataBroken == block)
        {
            LogPrintf("zBinScriptServer::RunScript(): '%s' is damaged at byte %d; reading stopped\n",
                      fileName, static_cast<int>(this->filePointer - this->fileBuffer));
            success = false;
        }
    }

    zMemFree(this->fileBuffer);
    // The pointer must be null again, as the next RunScript asserts it.
    this->fileBuffer = nullptr;
    this->filePointer = nullptr;
    this->fileEnd = nullptr;
    return success;
}

bool zBinScriptServer::GetHeader()
{
    int32_t magic;
    if (!this->GetInt(magic))
    {
        return false;
    }
    if (MagicId != static_cast<uint32_t>(magic))
    {
        LogPrintf("zBinScriptServer::GetHeader(): not a binary Corvane persistent object file!\n");
        return false;
    }
    const char* text;
    int length;
    // The header text is stepped over without being compared; it just has to fit in the file.
    return this->GetString(text, length);
}

zBinScriptServer::BlockResult zBinScriptServer::ReadBlock()
{
    // A clean end lies exactly between two blocks. One to three bytes left over make GetInt fail
    // below and count as damage.
    if (this->filePointer == this->fileEnd)
    {
        return DataEnd;
    }
    int32_t id;
    if (!this->GetInt(id))
    {
        return DataBroken;
    }
    zKernelServer* ks = zKernelServer::Instance();
    const char* text;
    int length;
    if (NewId == static_cast<uint32_t>(id))
    {
        if (!this->GetString(text, length))
        {
            return DataBroken;
        }
        // A copy is needed: text points into the buffer without a terminator, and the same
        // variables take the object name next.
        const zString className = Text(text, length);
        if (!this->GetString(text, length))
        {
            return DataBroken;
        }
        const zString objName = Text(text, length);
        zPersistServer* ps = ks->GetPersistServer();
        // The persist server, if there is one, can refuse a class. Reading then stops as for
        // damaged data, before an object is made.
        if (ps && !ps->IsClassAllowed(className.Get()))
        {
            return DataBroken;
        }
        zRoot* obj = ks->NewNoFail(className.Get(), objName.Get());
        if (!obj)
        {
            FatalError("zBinScriptServer::ReadBlock(): '_new %s %s' failed!\n", className.Get(),
                       objName.Get());
        }
        // The commands that follow in the file are meant for the new object, so it becomes the
        // current one.
        ks->SetCwd(obj);
    }
    else if (SelId == static_cast<uint32_t>(id))
    {
        if (!this->GetString(text, length))
        {
            return DataBroken;
        }
        const zString path = Text(text, length);
        // The writers store relative paths here, so the result depends on the object that the
        // blocks before have made current.
        zRoot* obj = ks->Lookup(path.Get());
        if (!obj)
        {
            FatalError("zBinScriptServer::ReadBlock(): '_sel %s' failed!\n", path.Get());
        }
        ks->SetCwd(obj);
    }
    else
    {
        zRoot* cwd = ks->GetCwd();
        z_assert(cwd);
        int16_t argLength;
        // The id is looked up in the class of the current object, so the same id can mean
        // different commands in different classes.
        zCmdProto* proto = cwd->GetClass()->FindCmdById(static_cast<uint32_t>(id));
        if (proto)
        {
            zCmd* cmd = proto->NewCmd();
            // The byte count is read just to get past it; the command's own argument list decides
            // what is taken from the file.
            if (!this->GetShort(argLength) || !this->GetInArgs(cmd))
            {
                // The command has to go back to its prototype on this way out as well.
                proto->RelCmd(cmd);
                return DataBroken;
            }
            // A refused command is logged and reading goes on, as its arguments have already been
            // consumed.
            if (!cwd->Dispatch(cmd))
            {
                LogPrintf("zBinScriptServer::ReadBlock(): obj '%s' doesn't accept cmd '%s'\n",
                          cwd->GetFullName().Get(), proto->GetName());
            }
            proto->RelCmd(cmd);
        }
        else
        {
            // a command this class does not have is skipped by its byte count
            if (!this->GetShort(argLength) || (argLength < 0) ||
                (argLength > (this->fileEnd - this->filePointer)))
            {
                return DataBroken;
            }
            // A command with one int and three floats has a count of 16, so the pointer lands on
            // the id of the next block.
            this->filePointer += argLength;
        }
    }
    return BlockRead;
}

bool zBinScriptServer::GetInArgs(zCmd* cmd)
{
    z_assert(cmd);
    // In() continues from where the command was last left, so it has to start at the first
    // argument.
    cmd->Rewind();
    for (int i = 0; i < cmd->GetNumInArgs(); i++)
    {
        zArg* arg = cmd->In();
        bool ok = true;
        // The file holds no type marks. The type in the prototype alone decides how many bytes are
        // read, so changing a command's arguments under the same id makes older files unreadable.
        switch (arg->GetType())
        {
            case zArg::Int:
            {
                int32_t val;
                ok = this->GetInt(val);
                if (ok)
                {
                    arg->SetI(val);
                }
                break;
            }
            case zArg::Float:
            {
                float val;
                ok = this->GetFloat(val);
                if (ok)
                {
                    arg->SetF(val);
                }
                break;
            }
            case zArg::String:
            {
                const char* text;
                int length;
                ok = this->GetString(text, length);
                if (ok)
                {
                    arg->SetS(Text(text, length).Get());
                }
                break;
            }
            case zArg::Bool:
            {
                bool val;
                ok = this->GetBool(val);
                if (ok)
                {
                    arg->SetB(val);
                }
                break;
            }
            case zArg::Object:
            {
                zRoot* obj;
                ok = this->GetObject(obj);
                if (ok)
                {
                    arg->SetO(obj);
                }
                break;
            }
            case zArg::Void:
                // Takes no bytes from the file.
                break;
            default:
                FatalError("zBinScriptServer::GetInArgs(): unsupported data type!");
        }
        if (!ok)
        {
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
bool zBinScriptServer::Get(void* dst, int size)
{
    // Compares with what is left before copying; on failure neither dst nor the pointer changes.
    if ((this->fileEnd - this->filePointer) < size)
    {
        return false;
    }
    memcpy(dst, this->filePointer, size);
    this->filePointer += size;
    return true;
}

bool zBinScriptServer::GetInt(int32_t& val)
{
    uint8_t b[4];
    if (!this->Get(b, 4))
    {
        return false;
    }
    // The low byte comes first on any platform: 01 02 00 00 gives 513. The bytes are widened to
    // unsigned first, so that the top one is not shifted into the sign of an int.
    val = static_cast<int32_t>(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
                               (uint32_t(b[3]) << 24));
    return true;
}

bool zBinScriptServer::GetFloat(float& val)
{
    int32_t bits;
    if (!this->GetInt(bits))
    {
        return false;
    }
    // Copies the bit pattern; a cast would convert the number instead, turning the bits 0x3F800000
    // into 1065353216 and not 1.0.
    memcpy(&val, &bits, 4);
    return true;
}

bool zBinScriptServer::GetShort(int16_t& val)
{
    uint8_t b[2];
    if (!this->Get(b, 2))
    {
        return false;
    }
    val = static_cast<int16_t>(uint16_t(b[0]) | (uint16_t(b[1]) << 8));
    return true;
}

bool zBinScriptServer::GetBool(bool& val)
{
    uint8_t b;
    if (!this->Get(&b, 1))
    {
        return false;
    }
    // Any byte other than 0 counts as true, although PutBool writes just 0 or 1.
    val = (0 != b);
    return true;
}

bool zBinScriptServer::GetString(const char*& text, int& length)
{
    int16_t len;
    const char* start = this->filePointer;
    if (!this->GetShort(len))
    {
        return false;
    }
    // The length is unsigned on file but passes through a signed short: 40000 arrives as -25536,
    // and the cast makes it 40000 again.
    length = static_cast<uint16_t>(len);
    if ((this->fileEnd - this->filePointer) < length)
    {
        // Gives the two length bytes back, so the offset RunScript reports is the start of the cut
        // string.
        this->filePointer = start;
        return false;
    }
    // Points into fileBuffer, without a terminator, and holds until RunScript frees the buffer.
    text = this->filePointer;
    this->filePointer += length;
    return true;
}

bool zBinScriptServer::GetObject(zRoot*& obj)
{
    const char* text;
    int length;
    if (!this->GetString(text, length))
    {
        return false;
    }
    const zString path = Text(text, length);
    // The word null stands for no object. A path Lookup cannot find also gives nullptr, and the
    // method still returns true, as false means the data ran out.
    obj = (path == zString("null")) ? nullptr : zKernelServer::Instance()->Lookup(path.Get());
    return true;
}

//------------------------------------------------------------------------------
bool zBinScriptServer::PutInt(zFile* file, int32_t val)
{
    z_assert(file);
    // Shifts an unsigned value so that negative numbers split well defined; 513 becomes 01 02 00
    // 00, as GetInt expects.
    const uint32_t u = static_cast<uint32_t>(val);
    const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    return 4 == file->Write(b, 4);
}

bool zBinScriptServer::PutShort(zFile* file, int16_t val)
{
    z_assert(file);
    const uint16_t u = static_cast<uint16_t>(val);
    const uint8_t b[2] = {uint8_t(u), uint8_t(u >> 8)};
    return 2 == file->Write(b, 2);
}

bool zBinScriptServer::PutFloat(zFile* file, float val)
{
    int32_t bits;
    memcpy(&bits, &val, 4);
    return PutInt(file, bits);
}

bool zBinScriptServer::PutBool(zFile* file, bool val)
{
    z_assert(file);
    const uint8_t b = val ? 1 : 0;
    return 1 == file->Write(&b, 1);
}

bool zBinScriptServer::PutString(zFile* file, const char* str)
{
    z_assert(file && str);
    const int length = static_cast<int>(strlen(str));
    // The length has to fit in 16 unsigned bits, at most 65535; GetString undoes the signed cast
    // below.
    z_assert(length <= 0xffff);
    const bool ok = PutShort(file, static_cast<int16_t>(static_cast<uint16_t>(length)));
    // An empty string is just its two length bytes, and Write is not called for it. The text is
    // also skipped if the length could not be written.
    return ok && ((0 == length) || (length == file->Write(str, length)));
}

bool zBinScriptServer::PutObject(zFile* file, const zRoot* obj)
{
    // Uses the full name, so that reading does not depend on the current object; null must match
    // the word GetObject tests for.
    return PutString(file, obj ? obj->GetFullName().Get() : "null");
}

//------------------------------------------------------------------------------
int zBinScriptServer::GetArgLength(zCmd* cmd)
{
    z_assert(cmd);
    cmd->Rewind();
    int length = 0;
    for (int i = 0; i < cmd->GetNumInArgs(); i++)
    {
        zArg* arg = cmd->In();
        switch (arg->GetType())
        {
            case zArg::Int:
            case zArg::Float:
                length += 4;
                break;
            case zArg::String:
                // Two length bytes plus the text: abc takes 5. A null text counts as empty and
                // takes 2, as WriteCmd writes it.
                length += (arg->GetS() ? static_cast<int>(strlen(arg->GetS())) : 0) + 2;
                break;
            case zArg::Bool:
                length += 1;
                break;
            case zArg::Object:
            {
                const zRoot* obj = static_cast<const zRoot*>(arg->GetO());
                // The 4 is the length of the word null, so a missing object takes 6 bytes.
                length += (obj ? obj->GetFullName().Length() : 4) + 2;
                break;
            }
            case zArg::Void:
                break;
            default:
                FatalError("zBinScriptServer::GetArgLength(): unsupported data type!");
        }
    }
    return length;
}

zFile* zBinScriptServer::WriteBegin(const char* fileName, zRoot* root)
{
    z_assert(fileName && root);
    zFileServer2* fs = zFileServer2::Instance();
    z_assert(fs);
    zFile* file = fs->NewFileObject();
    z_assert(file);
    if (!file->Open(fileName, "wb"))
    {
        LogPrintf("zBinScriptServer::WriteBegin(): failed to open file '%s' for writing!\n", fileName);
        file->Release();
        // The caller gets nullptr if the file cannot be opened; otherwise it holds the file and
        // has to end with WriteEnd.
        return nullptr;
    }
    zString header("$parser:zbinscriptserver$ $class:");
    header.Append(root->GetClass()->GetName());
    header.Append("$");
    PutInt(file, static_cast<int32_t>(MagicId));
    PutString(file, header.Get());
    return file;
}

bool zBinScriptServer::WriteBeginNewObject(zFile* file, zRoot* obj, zRoot* owner)
{
    z_assert(file && obj && owner);
    const bool ok = PutInt(file, static_cast<int32_t>(NewId));
    // Class name before object name, as ReadBlock reads them. Testing ok last lets the strings be
    // written even if the id failed, while the result still reports it.
    return PutString(file, obj->GetClass()->GetName()) && PutString(file, obj->GetName()) && ok;
}

bool zBinScriptServer::WriteBeginSelObject(zFile* file, zRoot* obj, zRoot* owner)
{
    z_assert(file && obj && owner);
    const bool ok = PutInt(file, static_cast<int32_t>(SelId));
    // The path leads from owner to obj, so the owner must be current when this block is read.
    return PutString(file, owner->GetRelPath(obj).Get()) && ok;
}

bool zBinScriptServer::WriteCmd(zFile* file, zCmd* cmd)
{
    z_assert(file && cmd);
    const int length = GetArgLength(cmd);
    // Tested before the first byte goes out, so a command that is too long leaves no half block.
    // MaxArgLength must not exceed 32767, as the count is a signed short and ReadBlock rejects a
    // negative one when skipping.
    if (length > MaxArgLength)
    {
        LogPrintf("zBinScriptServer::WriteCmd(): the arguments of '%s' need %d bytes, more than a "
                  "command holds; not written\n",
                  cmd->GetProto()->GetName(), length);
        return false;
    }
    bool ok = PutInt(file, static_cast<int32_t>(cmd->GetId()));
    ok = PutShort(file, static_cast<int16_t>(length)) && ok;
    // GetArgLength has already stepped through the arguments, so the command must be set back to
    // the first one.
    cmd->Rewind();
    for (int i = 0; i < cmd->GetNumInArgs(); i++)
    {
        zArg* arg = cmd->In();
        switch (arg->GetType())
        {
            case zArg::Int:
                // With the call on the left of the and, it runs even after an earlier failure, and
                // ok still keeps that failure.
                ok = PutInt(file, arg->GetI()) && ok;
                break;
            case zArg::Float:
                ok = PutFloat(file, arg->GetF()) && ok;
                break;
            case zArg::String:
                // A null text is written as an empty one, so a reader cannot tell the two apart.
                ok = PutString(file, arg->GetS() ? arg->GetS() : "") && ok;
                break;
            case zArg::Bool:
                ok = PutBool(file, arg->GetB()) && ok;
                break;
            case zArg::Object:
                ok = PutObject(file, static_cast<const zRoot*>(arg->GetO())) && ok;
                break;
            case zArg::Void:
                break;
            default:
                FatalError("zBinScriptServer::WriteCmd(): unsupported data type!");
        }
    }
    return ok;
}

bool zBinScriptServer::WriteEndObject(zFile* file, zRoot* obj, zRoot* owner)
{
    z_assert(file && obj && owner);
    const bool ok = PutInt(file, static_cast<int32_t>(SelId));
    // The reverse path of WriteBeginSelObject: from obj back to owner, so that the blocks after it
    // start from the owner again.
    return PutString(file, obj->GetRelPath(owner).Get()) && ok;
}

bool zBinScriptServer::WriteEnd(zFile* file)
{
    z_assert(file);
    file->Close();
    // Gives up the file taken in WriteBegin; the caller must not use the pointer afterwards.
    file->Release();
    return true;
}
