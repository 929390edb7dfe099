#pragma once
//------------------------------------------------------------------------------
//  zBinScriptServer: the script server of binary object scripts ("ZOB0"
//  files; script class "zbinscriptserver"), a child of "/sys/servers/persist"
//  made on first use. It writes and reads the same object-tree persistence as
//  the Tcl server and runs no text commands.
//
//  File layout (little-endian): the int 'ZOB0', the header string
//  "$parser:zbinscriptserver$ $class:<root class>$", then blocks until the
//  end of the file: '_new' class name, '_sel' path, or a command FourCC with a
//  16-bit byte count of its input arguments and the arguments. An int is 4
//  bytes, a float 4, a bool 1, a string a 16-bit length and its bytes, an
//  object its full path as a string ("null" for none).
//
//  Reading never passes the end of the data: a value cut off by the end of the
//  file ends the reading with a logged error and a false result.
//------------------------------------------------------------------------------
#include <cstdint>

#include "script/zscriptserver.h"

class zArg;

class zBinScriptServer : public zScriptServer
{
public:
    enum
    {
        MaxArgLength = 32767,  // the largest argument byte count of one command
    };

    zBinScriptServer();
    ~zBinScriptServer() override;

    // reads and runs a whole file in the current working object; false when it cannot be
    // opened, is no "ZOB0" file, or its data are damaged
    bool RunScript(const char* fileName, zString& result) override;

    //--- writing a persistence script --------------------------------------------
    zFile* WriteBegin(const char* fileName, zRoot* root) override;
    bool WriteBeginNewObject(zFile* file, zRoot* obj, zRoot* owner) override;
    bool WriteBeginSelObject(zFile* file, zRoot* obj, zRoot* owner) override;
    // false (nothing written) when the arguments need more than MaxArgLength bytes
    bool WriteCmd(zFile* file, zCmd* cmd) override;
    bool WriteEndObject(zFile* file, zRoot* obj, zRoot* owner) override;
    bool WriteEnd(zFile* file) override;

    // the bytes the command's input arguments occupy in the file
    static int GetArgLength(zCmd* cmd);

private:
    // the outcome of reading one block
    enum BlockResult
    {
        BlockRead,   // go on
        DataEnd,     // the data ended cleanly before the block
        DataBroken,  // the data ended inside the block, or it names what cannot be made here
    };

    bool GetHeader();
    BlockResult ReadBlock();
    // false when a value was cut off by the end of the data
    bool GetInArgs(zCmd* cmd);

    //--- primitive readers: false, reading nothing, when the value does not fit -----
    bool GetInt(int32_t& val);
    bool GetFloat(float& val);
    bool GetShort(int16_t& val);
    bool GetBool(bool& val);
    // the text of a string, valid while the buffer lives
    bool GetString(const char*& text, int& length);
    bool GetObject(zRoot*& obj);
    bool Get(void* dst, int size);

    //--- primitive writers ------------------------------------------------------------
    static bool PutInt(zFile* file, int32_t val);
    static bool PutShort(zFile* file, int16_t val);
    static bool PutFloat(zFile* file, float val);
    static bool PutBool(zFile* file, bool val);
    static bool PutString(zFile* file, const char* str);
    static bool PutObject(zFile* file, const zRoot* obj);

    char* fileBuffer;          // the whole file while RunScript reads it, else null
    const char* filePointer;   // the next byte to read
    const char* fileEnd;       // one past the last byte
};
