// Loading spreadsheet tables: a 5,000-row workbook read into a table, and the locale
// server's lookups over a table of that size.
#include "xml/zxmlspreadsheet.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "kernel/zkernelserver.h"
#include "locale/zlocaleserver.h"

namespace
{
constexpr int NumRows = 5000;

// A locale-style workbook of NumRows data rows and six columns, with some UTF-8 text, written
// once into a private folder.
const std::string& TableFile()
{
    // Static, so the file is written on the first call only and both benchmarks read the same one.
    // The returned reference stays valid until the process exits.
    static std::string path;
    if (path.empty())
    {
        char dir[] = "/tmp/brinholt-bench-XXXXXX";
        // mkdtemp overwrites the X characters in place, which is why dir is a writable array and
        // not a pointer to a literal.
        if (!mkdtemp(dir))
        {
            std::abort();
        }
        path = std::string(dir) + "/table.xml";
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
                           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                           " <Worksheet ss:Name=\"Locale\"><Table>\n";
        auto cell = [](const std::string& t) { return "<Cell><Data ss:Type=\"String\">" + t + "</Data></Cell>"; };
        text += "  <Row>" + cell("ID") + cell("Text") + cell("German") + cell("Speaker") + cell("Sound") +
                cell("Comment") + "</Row>\n";
        for (int i = 0; i < NumRows; i++)
        {
            const std::string id = "text_" + std::to_string(i);
            // \xC3\xA4 is the UTF-8 form of a single letter. The literal is split before "cher"
            // because a hex escape takes in every hex digit that follows, and c is one.
            text += "  <Row>" + cell(id) + cell("The keeper's lamp burns low, line " + std::to_string(i)) +
                    cell("Die Lampe des W\xC3\xA4rters brennt schw\xC3\xA4" "cher") + cell("Mara") +
                    cell("speech/" + id + ".wav") + "<Cell ss:Index=\"6\"><Data ss:Type=\"String\">-</Data></Cell>" +
                    "</Row>\n";
        }
        text += " </Table></Worksheet>\n</Workbook>\n";
        FILE* file = std::fopen(path.c_str(), "wb");
        // A short write aborts the run, so no benchmark measures a truncated workbook.
        if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size())
        {
            std::abort();
        }
        std::fclose(file);
    }
    return path;
}

void BM_SpreadSheetLoad5000Rows(benchmark::State& state)
{
    zKernelServer ks;
    const std::string& path = TableFile();
    for (auto _ : state)
    {
        // A fresh sheet per iteration makes each one pay for the whole cycle of opening, reading
        // and closing.
        zXmlSpreadSheet sheet;
        sheet.SetFilename(path.c_str());
        sheet.Open(zXmlSpreadSheet::OwnFile, "");
        // With its header the file has NumRows + 1 rows, so counting from 0 the last one is row
        // 5000.
        benchmark::DoNotOptimize(sheet.TableAt(0)->Cell(NumRows, 1).Get());
        sheet.Close();
    }
    state.SetItemsProcessed(state.iterations() * NumRows);
}
BENCHMARK(BM_SpreadSheetLoad5000Rows)->Unit(benchmark::kMillisecond);

void BM_LocaleTextLookup(benchmark::State& state)
{
    zKernelServer ks;
    zLocaleServer* locale = static_cast<zLocaleServer*>(ks.New("zlocaleserver", "/sys/servers/locale"));
    locale->Open();
    locale->AddLocaleTable(TableFile().c_str(), "Text");
    zString ids[64];
    for (int i = 0; i < 64; i++)
    {
        // Formatted before timing starts. 997 shares no factor with 5000, so the 64 ids are
        // distinct and scattered over the table: i = 1 gives text_997 and i = 6 gives text_982.
        ids[i].Format("text_%d", (i * 997) % NumRows);
    }
    int i = 0;
    for (auto _ : state)
    {
        // The mask wraps the counter from 63 back to 0, which works because the array size is a
        // power of two.
        zString text = locale->GetLocaleText(ids[i++ & 63]);
        benchmark::DoNotOptimize(text.Get());
    }
}
BENCHMARK(BM_LocaleTextLookup);
}
