/*
 * Loads id-to-text pairs from XML spreadsheets and answers lookups by id. AddLocaleTable() reads
 * the first table of a file into one shared dictionary, and GetLocaleText() and HasLocaleText()
 * search it. The server must be opened before tables are added or texts fetched. One instance may
 * exist at a time, reached through Singleton.
 */
#include "locale/zlocaleserver.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "xml/zxmlspreadsheet.h"

z_implement_class(zlocaleserver, zLocaleServer, "zroot", nullptr)

zLocaleServer* zLocaleServer::Singleton = nullptr;

zLocaleServer::zLocaleServer() :
    isOpen(false),
    texts(128)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

zLocaleServer::~zLocaleServer()
{
    if (this->IsOpen())
    {
        this->Close();
    }
    z_assert(this == Singleton);
    Singleton = nullptr;
}

bool zLocaleServer::Open()
{
    z_assert(!this->IsOpen());
    this->isOpen = true;
    return true;
}

void zLocaleServer::Close()
{
    z_assert(this->IsOpen());
    // Only the flag changes: texts and addedFiles keep their contents, so after a reopen the
    // earlier ids still resolve and their files are still skipped.
    this->isOpen = false;
}

void zLocaleServer::AddLocaleTable(const zString& filename, const zString& textColumn)
{
    z_assert(this->IsOpen());
    z_assert(filename.IsValid());
    // Without this check, adding the same file again would end in the fatal "not unique" error
    // below, since its ids are already in the dictionary.
    if (this->addedFiles.FindIndex(filename) != InvalidIndex)
    {
        LogPrintf("zLocaleServer::AddLocaleTable(): File '%s' already added skip it now.\n", filename.Get());
        return;
    }

    zXmlSpreadSheet sheet;
    sheet.SetFilename(filename);
    if (!sheet.Open(zXmlSpreadSheet::OwnFile, zString()))
    {
        FatalError("zLocaleServer::AddLocaleTable(): Can't open file '%s'!\n", filename.Get());
    }
    if (0 == sheet.NumTables())
    {
        FatalError("zLocaleServer::AddLocaleTable(): File '%s' doesn't contain tables.\n", filename.Get());
    }
    if (sheet.NumTables() > 1)
    {
        LogMessage("zLocaleServer::AddLocaleTable(): Warning: File '%s' contains more than one table, reading "
                   "only the first one.\n",
                   filename.Get());
    }
    zXmlTable* table = sheet.TableAt(0);
    if (0 == table->NumRows())
    {
        FatalError("zLocaleServer::AddLocaleTable(): File '%s' table 1 doesn't contain data!\n", filename.Get());
    }
    const int idColIndex = table->GetColumnIndex("ID");
    const int textColIndex = table->GetColumnIndex(textColumn);
    z_assert(-1 != idColIndex);
    z_assert(-1 != textColIndex);

    // Row 0 is passed over, so a table with just that row adds nothing. Ids must be unique across
    // all files added, not just within one.
    for (int row = 1; row < table->NumRows(); row++)
    {
        const zString& id = table->Cell(row, idColIndex);
        if (this->texts.Contains(id))
        {
            FatalError("zLocaleServer::AddLocaleTable(): ID '%s' is not unique!\n", id.Get());
        }
        zString text = table->Cell(row, textColIndex);
        // A cell spells tabs and line feeds as a backslash and a letter; these two-character
        // sequences become the real control characters here.
        text.Substitute("\\t", "\t");
        text.Substitute("\\n", "\n");
        this->texts.Add(id, text);
    }
    sheet.Close();
    this->addedFiles.Append(filename);
}

bool zLocaleServer::HasLocaleText(const zString& id) const
{
    // Unlike GetLocaleText(), this works on a closed server and logs nothing, so it suits probing
    // for optional ids.
    return id.IsValid() && this->texts.Contains(id);
}

zString zLocaleServer::GetLocaleText(const zString& id)
{
    z_assert(this->IsOpen());
    if (id.IsEmpty())
    {
        return zString();
    }
    if (this->texts.Contains(id))
    {
        return this->texts[id];
    }
    // A missing id is not fatal: the id "menu_start" comes back as LOCALIZE: 'menu_start', which
    // shows up on screen.
    LogPrintf("WARNING: zLocaleServer: id string '%s' not found!!\n", id.Get());
    zString placeholder = "LOCALIZE: '";
    placeholder.Append(id);
    placeholder.Append("'");
    return placeholder;
}
