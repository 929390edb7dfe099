#pragma once
//------------------------------------------------------------------------------
//  zXmlSpreadSheet: reads a workbook in the XML spreadsheet form (a Workbook
//  of Worksheets, each with one Table of Rows of Cells) into one zXmlTable per
//  worksheet.
//
//  The file is read through the file server, so its name may use assigns. A
//  file that cannot be read or parsed is fatal: tables are part of the data
//  the program cannot run without. Cell texts arrive as UTF-8 and are kept as
//  the engine's 8-bit text. A plain engine class: construct it, set the file
//  name, Open, read the tables, Close.
//------------------------------------------------------------------------------
#include "util/zarray.h"
#include "util/zstring.h"
#include "xml/zxmltable.h"

class TiXmlDocument;
class TiXmlElement;

class zXmlSpreadSheet
{
public:
    // the file to read: 1 the sheet's own, 2 the template, 3 the own one when it exists,
    // else the template
    enum OpenMode
    {
        OwnFile = 1,
        TemplateFile = 2,
        OwnFileOrTemplate = 3,
    };

    // one cell style that the workbook is given in modes 2 and 3
    struct CellStyle
    {
        int wrapText;    // 1 or 0
        int fontSize;
        zString color;   // "#RRGGBB"
        zString id;      // the style's name
    };
    static constexpr int NumCellStyles = 3;

    // closed, no tables, no file name
    zXmlSpreadSheet();
    // closes an open sheet first
    ~zXmlSpreadSheet();

    //--- file ----------------------------------------------------------------
    void SetFilename(const zString& name);
    const zString& GetFilename() const;
    bool IsOpen() const;
    // reads the file that the mode chooses and builds the tables; a file that cannot be
    // read is fatal, so the result is always true. An empty file name opens with no tables.
    bool Open(int mode, const zString& templatePath);
    // deletes the tables and the document
    void Close();

    //--- tables, valid while the sheet is open ------------------------------------
    int NumTables() const;
    // owned by the sheet
    zXmlTable* TableAt(int index) const;
    // the first table of exactly that name, or null
    zXmlTable* FindTable(const zString& name) const;

    // the style records, in the order they are added to a workbook
    const CellStyle& GetCellStyle(int index) const;
    // the parsed file while open (null otherwise); owned by the sheet
    TiXmlDocument* GetDocument() const;

private:
    void BuildTables();
    void ReadTable(zXmlTable* table, TiXmlElement* xmlTable);
    void EnsureCellStyles();
    void AddCellStyle(TiXmlElement* styles, const CellStyle& style);

    zString filename;
    bool isOpen;
    int openMode;                       // mode of the last Open, 0 while closed
    zArray<zXmlTable*> tables;          // owned, one per worksheet in file order
    TiXmlDocument* document;            // owned; null while closed
    CellStyle cellStyles[NumCellStyles];
};

//------------------------------------------------------------------------------
inline void zXmlSpreadSheet::SetFilename(const zString& name)
{
    this->filename = name;
}

inline const zString& zXmlSpreadSheet::GetFilename() const
{
    return this->filename;
}

inline bool zXmlSpreadSheet::IsOpen() const
{
    return this->isOpen;
}

inline int zXmlSpreadSheet::NumTables() const
{
    return this->tables.Size();
}

inline zXmlTable* zXmlSpreadSheet::TableAt(int index) const
{
    return this->tables[index];
}

inline TiXmlDocument* zXmlSpreadSheet::GetDocument() const
{
    return this->document;
}
