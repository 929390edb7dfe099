#pragma once
//------------------------------------------------------------------------------
//  zCmdProto: the prototype of one script command of a class.
//
//  A prototype is made from a signature text, output letters, "_", the command
//  name, "_", input letters ("v_setname_s", "ffff_getf4_v"), and a FourCC id
//  unique within its class. The letters are i (Int), f (Float), s (String),
//  b (Bool), o (Object), l (List); "v" stands for no argument. The prototype
//  keeps a template call with every argument typed from the signature, handed
//  out by NewCmd so that the usual call costs no allocation.
//
//  FourCCs are packed with their first character in the most significant byte:
//  FourCC("SETI") is 0x53455449.
//------------------------------------------------------------------------------
#include <cstdint>

#include "util/zhashnode.h"
#include "util/zstring.h"

class zCmd;
class zRoot;

class zCmdProto : public zHashNode
{
public:
    // parses the signature; an invalid one is an assertion
    zCmdProto(const char* proto_def, uint32_t id);
    // deletes the template call
    virtual ~zCmdProto();
    // runs the command on obj
    virtual bool Dispatch(zRoot* obj, zCmd* cmd) = 0;

    zCmdProto(const zCmdProto&) = delete;
    zCmdProto& operator=(const zCmdProto&) = delete;

    // the template call when it is free, else a new copy of it; give it back with RelCmd
    zCmd* NewCmd();
    // takes the template back, or deletes a copy
    void RelCmd(zCmd* cmd);

    // the whole signature text, null when it is empty
    const char* GetProtoDef() const;
    uint32_t GetId() const;
    // the bare command name, such as "setname"
    const char* GetName() const;
    int GetNumInArgs() const;
    int GetNumOutArgs() const;
    int GetNumArgs() const;

private:
    uint32_t id;
    uint8_t numInArgs;
    uint8_t numOutArgs;
    bool cmdLocked;        // the template is handed out
    zCmd* cmdTemplate;     // owned
    zString protoDef;
};

// The FourCC id of four characters, the first one in the most significant byte.
constexpr uint32_t FourCC(const char (&text)[5])
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

// The four bytes of id, least significant first, in one static buffer that the next call
// overwrites: FourCCToString(FourCC("GRCT")) is "TCRG".
const char* FourCCToString(uint32_t id);

//------------------------------------------------------------------------------
inline const char* zCmdProto::GetProtoDef() const
{
    return this->protoDef.IsEmpty() ? nullptr : this->protoDef.Get();
}

inline uint32_t zCmdProto::GetId() const
{
    return this->id;
}

inline const char* zCmdProto::GetName() const
{
    return zHashNode::GetName();
}

inline int zCmdProto::GetNumInArgs() const
{
    return this->numInArgs;
}

inline int zCmdProto::GetNumOutArgs() const
{
    return this->numOutArgs;
}

inline int zCmdProto::GetNumArgs() const
{
    return this->numInArgs + this->numOutArgs;
}
