// SpreadsheetML workbooks: opened as the locale server and the table users open them, every
// table and cell read, then closed. A file that does not parse stops the engine by design.
#include "fuzzinput.h"

#include "xml/zxmlspreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // read where libFuzzer keeps it, with the kernel kept across the reader's stops (the sheet
    // on the stack closes itself as a stop unwinds)
    const std::string path = fuzz::ServeInput(data, size, "table.xml");
    fuzz::Engine engine(fuzz::Engine::Kept, "zfuzzfileserver");
    return fuzz::Run([&] {
        zXmlSpreadSheet sheet;
        sheet.SetFilename(path.c_str());
        sheet.Open(zXmlSpreadSheet::OwnFile, "");
        for (int t = 0; t < sheet.NumTables(); t++)
        {
            const zXmlTable* table = sheet.TableAt(t);
            sheet.FindTable(table->Name());
            for (int row = 0; row < table->NumRows(); row++)
            {
                for (int col = 0; col < table->NumColumns(); col++)
                {
                    const zString& cell = table->Cell(row, col);
                    fuzz::Consume(cell.Get(), size_t(cell.Length()));
                }
            }
        }
        sheet.Close();
    });
}
