#pragma once
//------------------------------------------------------------------------------
//  zLocaleServer: the texts the player reads, by text id.
//
//  Tables of ids and texts are read from spreadsheet files (one "ID" column
//  and one text column) once and kept for the rest of the run; closing does
//  not forget them. Ids are unique over all files: a second definition stops
//  the program. An id no table defines is not an error: it shows on screen as
//  "LOCALIZE: '<id>'". A singleton in the object tree at
//  "/sys/servers/locale"; main thread only.
//------------------------------------------------------------------------------
#include "kernel/zroot.h"
#include "util/zarray.h"
#include "util/zhashtable.h"
#include "util/zstring.h"

class zLocaleServer : public zRoot
{
public:
    zLocaleServer();
    // closes an open server
    ~zLocaleServer() override;
    // the locale server, null while there is none
    static zLocaleServer* Instance();

    bool Open();
    void Close();
    bool IsOpen() const;

    // Reads the first table of the file: the "ID" column and the column titled textColumn.
    // A file already added is skipped; a file that cannot be read, holds no table or no
    // rows, or repeats an id is fatal.
    void AddLocaleTable(const zString& filename, const zString& textColumn);
    // the text of the id; empty for an empty id; the placeholder for an unknown id
    zString GetLocaleText(const zString& id);
    // a table defines the id: a caller with a text of its own to fall back on asks first,
    // without the warning an unknown id logs
    bool HasLocaleText(const zString& id) const;

private:
    static zLocaleServer* Singleton;

    bool isOpen;
    zHashTable<zString, zString> texts;  // id -> text, every text read so far
    zArray<zString> addedFiles;          // in the order added
};

//------------------------------------------------------------------------------
inline zLocaleServer* zLocaleServer::Instance()
{
    return Singleton;
}

inline bool zLocaleServer::IsOpen() const
{
    return this->isOpen;
}
