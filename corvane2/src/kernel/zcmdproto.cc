#include "kernel/zcmdproto.h"

#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zcmd.h"

namespace
{
// A parsed signature: the letters of each part and the command name.
struct Signature
{
    char outArgs[64];     // at most 63 output letters
    char inArgs[64];      // at most 63 input letters
    char name[128];       // at most 127 characters
    int numOutArgs;
    int numInArgs;
    bool valid;
};

bool IsArgLetter(char c)
{
    return (c == 'b') || (c == 'f') || (c == 'i') || (c == 'l') || (c == 'o') || (c == 's');
}

// Reads the letters of one part up to the stop character or the end; false on any other
// character or more letters than the part holds. "v" adds nothing.
bool ParseLetters(const char*& p, char stop, char* letters, int& num)
{
    for (; *p && (*p != stop); p++)
    {
        if (*p == 'v')
        {
            continue;
        }
        if (!IsArgLetter(*p) || (num >= 63))
        {
            return false;
        }
        letters[num++] = *p;
    }
    return true;
}

void ParseSignature(const char* protoDef, Signature& sig)
{
    memset(&sig, 0, sizeof(sig));
    const char* p = protoDef;

    if (!ParseLetters(p, '_', sig.outArgs, sig.numOutArgs) || !*p)
    {
        return;
    }
    p++;

    int nameLen = 0;
    for (; *p && (*p != '_'); p++)
    {
        if (nameLen >= 127)
        {
            return;
        }
        sig.name[nameLen++] = *p;
    }
    if (!*p)
    {
        return;
    }
    p++;

    if (!ParseLetters(p, '_', sig.inArgs, sig.numInArgs) || *p)
    {
        return;
    }
    sig.valid = (nameLen > 0) && ((sig.numInArgs + sig.numOutArgs) <= zCmd::MaxArgs);
}
}

//------------------------------------------------------------------------------
zCmdProto::zCmdProto(const char* proto_def, uint32_t id) :
    id(id),
    numInArgs(0),
    numOutArgs(0),
    cmdLocked(false),
    cmdTemplate(nullptr)
{
    z_assert(proto_def);
    Signature sig;
    ParseSignature(proto_def, sig);
    if (!sig.valid)
    {
        z_assert2(0, "Invalid prototype definition for zCmdProto");
    }
    this->protoDef = proto_def;
    this->numInArgs = static_cast<uint8_t>(sig.numInArgs);
    this->numOutArgs = static_cast<uint8_t>(sig.numOutArgs);
    this->SetName(sig.name);

    // The template call carries every argument typed from the signature.
    this->cmdTemplate = new zCmd(this);
    for (int i = 0; i < sig.numInArgs; i++)
    {
        this->cmdTemplate->In()->SetType(sig.inArgs[i]);
    }
    for (int i = 0; i < sig.numOutArgs; i++)
    {
        this->cmdTemplate->Out()->SetType(sig.outArgs[i]);
    }
    this->cmdTemplate->Rewind();
    this->cmdLocked = false;
}

zCmdProto::~zCmdProto()
{
    delete this->cmdTemplate;
    this->cmdTemplate = nullptr;
}

zCmd* zCmdProto::NewCmd()
{
    if (!this->cmdLocked)
    {
        this->cmdLocked = true;
        this->cmdTemplate->Rewind();
        return this->cmdTemplate;
    }
    // a command run from within the same command: a heap copy of the template
    return new zCmd(*this->cmdTemplate);
}

void zCmdProto::RelCmd(zCmd* cmd)
{
    z_assert(cmd);
    if (cmd == this->cmdTemplate)
    {
        z_assert(this->cmdLocked);
        this->cmdLocked = false;
    }
    else
    {
        delete cmd;
    }
}

//------------------------------------------------------------------------------
const char* FourCCToString(uint32_t id)
{
    static char buf[5];
    buf[0] = static_cast<char>(id & 0xff);
    buf[1] = static_cast<char>((id >> 8) & 0xff);
    buf[2] = static_cast<char>((id >> 16) & 0xff);
    buf[3] = static_cast<char>((id >> 24) & 0xff);
    buf[4] = 0;
    return buf;
}
