#include "xml/zxmlspreadsheet.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "file/zfileserver2.h"
#include "file/zxmlfile.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

zXmlSpreadSheet::zXmlSpreadSheet() :
    isOpen(false),
    openMode(0),
    document(nullptr)
{
    static const char* const ids[NumCellStyles] = { "defaultStyle", "defaultModifiedStyle", "markedStyle" };
    static const char* const colors[NumCellStyles] = { "#FFFFFF", "#FFFFCC", "#FF8888" };
    for (int i = 0; i < NumCellStyles; i++)
    {
        this->cellStyles[i].wrapText = 1;
        this->cellStyles[i].fontSize = 12;
        this->cellStyles[i].color = colors[i];
        this->cellStyles[i].id = ids[i];
    }
}

zXmlSpreadSheet::~zXmlSpreadSheet()
{
    if (this->isOpen)
    {
        this->Close();
    }
}

const zXmlSpreadSheet::CellStyle& zXmlSpreadSheet::GetCellStyle(int index) const
{
    z_assert((index >= 0) && (index < NumCellStyles));
    return this->cellStyles[index];
}

bool zXmlSpreadSheet::Open(int mode, const zString& templatePath)
{
    z_assert(!this->isOpen);
    z_assert(0 == this->tables.Size());
    this->isOpen = true;
    if (this->filename.IsEmpty())
    {
        return true;
    }

    zString path = "invalid_filename";
    switch (mode)
    {
        case OwnFile:
            path = this->filename;
            break;
        case TemplateFile:
            path = templatePath;
            break;
        case OwnFileOrTemplate:
            path = zFileServer2::Instance()->FileExists(this->filename) ? this->filename : templatePath;
            break;
        default:
            break;
    }

    this->document = new TiXmlDocument;
    if (!zXmlLoadFile(this->document, path.Get()))
    {
        if (this->document->Error())
        {
            LogPrintf("zXmlSpreadSheet: '%s' row %d column %d: %s\n", path.Get(), this->document->ErrorRow(),
                      this->document->ErrorCol(), this->document->ErrorDesc());
        }
        FatalError("zXmlSpreadSheet::Open() failed to open file '%s'!", path.Get());
    }
    this->BuildTables();
    if ((TemplateFile == mode) || (OwnFileOrTemplate == mode))
    {
        this->EnsureCellStyles();
    }
    this->openMode = mode;
    return true;
}

void zXmlSpreadSheet::Close()
{
    z_assert(this->isOpen);
    for (int i = 0; i < this->tables.Size(); i++)
    {
        z_assert(0 != this->tables[i]);
        delete this->tables[i];
    }
    this->tables.Clear();
    this->isOpen = false;
    this->openMode = 0;
    delete this->document;
    this->document = nullptr;
}

zXmlTable* zXmlSpreadSheet::FindTable(const zString& name) const
{
    z_assert(this->isOpen);
    for (int i = 0; i < this->tables.Size(); i++)
    {
        z_assert(this->tables[i]);
        if (this->tables[i]->Name() == name)
        {
            return this->tables[i];
        }
    }
    return nullptr;
}

//------------------------------------------------------------------------------
//  Names of the spreadsheet namespace
//------------------------------------------------------------------------------
namespace
{
const char* const SpreadsheetNamespace = "urn:schemas-microsoft-com:office:spreadsheet";

// The namespace a prefix ("" for the default one) stands for at elm, from the nearest
// declaration on elm or its ancestors; null when none declares it.
const char* NamespaceOf(const TiXmlElement* elm, const std::string& prefix)
{
    const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (const TiXmlNode* node = elm; node; node = node->Parent())
    {
        if (const TiXmlElement* e = node->ToElement())
        {
            if (const char* uri = e->Attribute(declaration.c_str()))
            {
                return uri;
            }
        }
    }
    return nullptr;
}

// Whether a name written at scope ("ss:Table", "Table", "x:Table") is localName of the
// spreadsheet namespace. Office suites choose their own prefixes, so the prefix counts only
// through what it is declared to stand for. Workbooks written by hand often declare nothing:
// an undeclared "ss" prefix and an unprefixed element without a default namespace count as
// the spreadsheet's own. An attribute without a prefix belongs to no namespace.
bool IsSheetName(const TiXmlElement* scope, const char* name, const char* localName, bool isAttribute)
{
    const char* colon = strchr(name, ':');
    if (0 != strcmp(colon ? colon + 1 : name, localName))
    {
        return false;
    }
    const std::string prefix = colon ? std::string(name, size_t(colon - name)) : std::string();
    if (isAttribute && prefix.empty())
    {
        return false;
    }
    const char* uri = NamespaceOf(scope, prefix);
    if (!uri)
    {
        return prefix.empty() || (prefix == "ss");
    }
    return 0 == strcmp(uri, SpreadsheetNamespace);
}

// the first child element from child on (itself included) that is localName of the namespace
TiXmlElement* SheetElementFrom(TiXmlElement* child, const char* localName)
{
    for (; child; child = child->NextSiblingElement())
    {
        if (IsSheetName(child, child->Value(), localName, false))
        {
            return child;
        }
    }
    return nullptr;
}

TiXmlElement* FirstSheetChild(const TiXmlNode* parent, const char* localName)
{
    return parent ? SheetElementFrom(const_cast<TiXmlNode*>(parent)->FirstChildElement(), localName) : nullptr;
}

TiXmlElement* NextSheetSibling(const TiXmlElement* elm, const char* localName)
{
    return SheetElementFrom(const_cast<TiXmlElement*>(elm)->NextSiblingElement(), localName);
}

// the value of the element's attribute localName of the namespace, whatever its prefix; null
// when it has none
const char* SheetAttribute(const TiXmlElement* elm, const char* localName)
{
    for (const TiXmlAttribute* a = elm->FirstAttribute(); a; a = a->Next())
    {
        if (IsSheetName(elm, a->Name(), localName, true))
        {
            return a->Value();
        }
    }
    return nullptr;
}

// Rich text is a Data element whose content is markup (Font runs and the like); plain data
// holds its text, or nothing.
bool IsRichText(const TiXmlElement* data)
{
    return data->FirstChild() && data->FirstChild()->ToElement();
}

// the cell's first Data element of the given kind
const TiXmlElement* DataOf(const TiXmlElement* cell, bool richText)
{
    for (const TiXmlElement* data = FirstSheetChild(cell, "Data"); data; data = NextSheetSibling(data, "Data"))
    {
        if (IsRichText(data) == richText)
        {
            return data;
        }
    }
    return nullptr;
}

//------------------------------------------------------------------------------
//  Reading the worksheets
//------------------------------------------------------------------------------
// an integer attribute value, read as the parser's own integer query reads it
bool ParseIndex(const char* value, int& index)
{
    return value && (1 == sscanf(value, "%d", &index));
}

// A rich-text cell is no data: the title row does not count it as a column.
bool HasData(const TiXmlElement* cell)
{
    return cell && DataOf(cell, false);
}

// The text of a cell: the plain text of its Data, else the Font runs of its rich text.
zString CellText(const TiXmlElement* cell)
{
    zString text;
    const TiXmlElement* data = DataOf(cell, false);
    if (data && data->FirstChild() && data->FirstChild()->ToText())
    {
        text = data->FirstChild()->Value();
    }
    else if (const TiXmlElement* richText = DataOf(cell, true))
    {
        // the runs belong to the namespace rich text switches to, under any prefix
        for (const TiXmlElement* font = richText->FirstChildElement(); font; font = font->NextSiblingElement())
        {
            const char* colon = strchr(font->Value(), ':');
            if ((0 == strcmp(colon ? colon + 1 : font->Value(), "Font")) && font->FirstChild() &&
                font->FirstChild()->ToText())
            {
                text.Append(font->FirstChild()->Value());
            }
        }
    }
    return text;
}
}

void zXmlSpreadSheet::BuildTables()
{
    TiXmlElement* workbook = FirstSheetChild(this->document, "Workbook");
    if (!workbook)
    {
        return;
    }
    for (TiXmlElement* sheet = FirstSheetChild(workbook, "Worksheet"); sheet;
         sheet = NextSheetSibling(sheet, "Worksheet"))
    {
        zXmlTable* table = new zXmlTable;
        this->tables.Append(table);
        const char* name = SheetAttribute(sheet, "Name");
        table->SetName(name ? name : "");
        TiXmlElement* xmlTable = FirstSheetChild(sheet, "Table");
        z_assert(xmlTable);
        this->ReadTable(table, xmlTable);
    }
}

void zXmlSpreadSheet::ReadTable(zXmlTable* table, TiXmlElement* xmlTable)
{
    // The table ends at the first row whose first cell holds no data; the title row alone
    // decides the columns.
    int numRows = 0;
    for (TiXmlElement* row = FirstSheetChild(xmlTable, "Row"); row && HasData(FirstSheetChild(row, "Cell"));
         row = NextSheetSibling(row, "Row"))
    {
        numRows++;
    }
    int numColumns = 0;
    if (TiXmlElement* titleRow = FirstSheetChild(xmlTable, "Row"))
    {
        for (TiXmlElement* cell = FirstSheetChild(titleRow, "Cell"); cell; cell = NextSheetSibling(cell, "Cell"))
        {
            if (HasData(cell))
            {
                numColumns++;
            }
        }
    }
    if ((0 == numRows) || (0 == numColumns))
    {
        return;
    }

    table->SetSize(numRows, numColumns);
    TiXmlElement* row = FirstSheetChild(xmlTable, "Row");
    for (int i = 0; i < numRows; i++, row = NextSheetSibling(row, "Row"))
    {
        int j = 0;
        for (TiXmlElement* cell = FirstSheetChild(row, "Cell"); cell && (j < numColumns);
             cell = NextSheetSibling(cell, "Cell"), j++)
        {
            int index = 0;
            if (ParseIndex(SheetAttribute(cell, "Index"), index))
            {
                j = index - 1;
            }
            // a cell placed outside the title row's columns has no place in the table
            if ((j < 0) || (j >= numColumns))
            {
                LogPrintf("zXmlSpreadSheet: '%s' table '%s' row %d: cell index %d outside the %d columns, "
                          "cell ignored\n",
                          this->filename.Get(), table->Name().Get(), i, index, numColumns);
                continue;
            }
            zString& text = table->Cell(i, j);
            text = CellText(cell);
            text.Utf8ToAnsi();
        }
    }
}

//------------------------------------------------------------------------------
//  Cell styles of the in-memory workbook
//------------------------------------------------------------------------------
void zXmlSpreadSheet::EnsureCellStyles()
{
    TiXmlElement* cellStyles = FirstSheetChild(FirstSheetChild(this->document, "Workbook"), "Styles");
    z_assert(cellStyles);
    for (int i = 0; i < NumCellStyles; i++)
    {
        bool found = false;
        for (TiXmlElement* style = cellStyles->FirstChildElement(); style && !found;
             style = style->NextSiblingElement())
        {
            const char* id = SheetAttribute(style, "ID");
            found = id && (this->cellStyles[i].id == id);
        }
        if (!found)
        {
            this->AddCellStyle(cellStyles, this->cellStyles[i]);
        }
    }
}

void zXmlSpreadSheet::AddCellStyle(TiXmlElement* styles, const CellStyle& cellStyle)
{
    TiXmlElement style("Style");
    style.SetAttribute("ss:ID", cellStyle.id.Get());

    TiXmlElement alignment("Alignment");
    alignment.SetAttribute("ss:Vertical", "Bottom");
    alignment.SetAttribute("ss:WrapText", (1 == cellStyle.wrapText) ? "1" : "0");
    style.InsertEndChild(alignment);

    TiXmlElement font("Font");
    font.SetAttribute("x:Family", "Swiss");
    font.SetAttribute("ss:Size", cellStyle.fontSize);
    font.SetAttribute("ss:Bold", "0");
    style.InsertEndChild(font);

    if (cellStyle.id != "defaultStyle")
    {
        TiXmlElement interior("Interior");
        interior.SetAttribute("ss:Color", cellStyle.color.Get());
        interior.SetAttribute("ss:Pattern", "Solid");
        style.InsertEndChild(interior);
    }
    styles->InsertEndChild(style);
}
