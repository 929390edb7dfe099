#include "xml/zxmlspreadsheet.h"

#include <tinyxml.h>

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
//  Reading the worksheets
//------------------------------------------------------------------------------
namespace
{
bool HasData(const TiXmlElement* cell)
{
    return cell && cell->FirstChildElement("Data");
}

// The text of a cell: the plain text of its Data, else the Font runs of its rich text.
zString CellText(const TiXmlElement* cell)
{
    zString text;
    const TiXmlElement* data = cell->FirstChildElement("Data");
    if (data && data->FirstChild() && data->FirstChild()->ToText())
    {
        text = data->FirstChild()->Value();
    }
    else if (const TiXmlElement* richText = cell->FirstChildElement("ss:Data"))
    {
        for (const TiXmlElement* font = richText->FirstChildElement("Font"); font;
             font = font->NextSiblingElement("Font"))
        {
            if (font->FirstChild() && font->FirstChild()->ToText())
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
    TiXmlElement* workbook = this->document->FirstChildElement("Workbook");
    if (!workbook)
    {
        return;
    }
    for (TiXmlElement* sheet = workbook->FirstChildElement("Worksheet"); sheet;
         sheet = sheet->NextSiblingElement("Worksheet"))
    {
        zXmlTable* table = new zXmlTable;
        this->tables.Append(table);
        const char* name = sheet->Attribute("ss:Name");
        table->SetName(name ? name : "");
        TiXmlElement* xmlTable = sheet->FirstChildElement("Table");
        z_assert(xmlTable);
        this->ReadTable(table, xmlTable);
    }
}

void zXmlSpreadSheet::ReadTable(zXmlTable* table, TiXmlElement* xmlTable)
{
    // The table ends at the first row whose first cell holds no data; the title row alone
    // decides the columns.
    int numRows = 0;
    for (TiXmlElement* row = xmlTable->FirstChildElement("Row"); row && HasData(row->FirstChildElement("Cell"));
         row = row->NextSiblingElement("Row"))
    {
        numRows++;
    }
    int numColumns = 0;
    if (TiXmlElement* titleRow = xmlTable->FirstChildElement("Row"))
    {
        for (TiXmlElement* cell = titleRow->FirstChildElement("Cell"); cell; cell = cell->NextSiblingElement("Cell"))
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
    TiXmlElement* row = xmlTable->FirstChildElement("Row");
    for (int i = 0; i < numRows; i++, row = row->NextSiblingElement("Row"))
    {
        int j = 0;
        for (TiXmlElement* cell = row->FirstChildElement("Cell"); cell && (j < numColumns);
             cell = cell->NextSiblingElement("Cell"), j++)
        {
            int index = 0;
            if (TIXML_SUCCESS == cell->QueryIntAttribute("ss:Index", &index))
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
    TiXmlElement* cellStyles = nullptr;
    if (TiXmlElement* workbook = this->document->FirstChildElement("Workbook"))
    {
        cellStyles = workbook->FirstChildElement("Styles");
    }
    z_assert(cellStyles);
    for (int i = 0; i < NumCellStyles; i++)
    {
        bool found = false;
        for (TiXmlElement* style = cellStyles->FirstChildElement(); style && !found;
             style = style->NextSiblingElement())
        {
            const char* id = style->Attribute("ss:ID");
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
