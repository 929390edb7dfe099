/*
 * Reads a text file that maps font face names to font files and hands each pair to the platform
 * layer. Load parses one map: it strips comments and blanks, resolves the font path and registers
 * the face, skipping bad lines with a log message. LoadDataFolderMap picks the map of the data
 * folder and calls Load only when its resolved path differs from the last one.
 */
#include "gfx2/zfontmap.h"

#include <set>
#include <string>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zlog.h"
#include "platform/gfx/fontface.h"

namespace
{
std::string Trim(const std::string& s)
{
    const char* blanks = " \t\r\n";
    // Without this test a string of blanks would reach substr with npos as its start, which
    // throws.
    const size_t first = s.find_first_not_of(blanks);
    if (std::string::npos == first)
    {
        return std::string();
    }
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// the file of a map line as the system names it: absolute and assign paths resolved by the file
// server, the others relative to the map's folder
std::string FontPath(const std::string& name, const std::string& mapFolder)
{
    // Reading name[0] is meaningful because Load has already skipped lines with an empty font.
    if ('/' == name[0] || std::string::npos != name.find(':'))
    {
        return zFileServer2::Instance()->ManglePath(zString(name.c_str())).Get();
    }
    return mapFolder + name;
}
}

int zFontMap::Load(const char* path)
{
    zFileServer2* fileServer = zFileServer2::Instance();
    const std::string mapPath = fileServer->ManglePath(zString(path)).Get();
    zFile* file = fileServer->NewFileObject();
    if (!file->Open(zString(mapPath.c_str()), zString("r")))
    {
        file->Release();
        // -1 means the map could not be opened, while 0 means it was read but gave no usable face.
        return -1;
    }
    const size_t slash = mapPath.rfind('/');
    // The slash is kept, so a relative name can be appended directly: "data/export/" and "a.ttf"
    // give "data/export/a.ttf".
    const std::string folder = (std::string::npos == slash) ? std::string() : mapPath.substr(0, slash + 1);

    std::set<std::string> names;
    char buf[1024];
    int lineNumber = 0;
    while (file->GetS(buf, sizeof(buf)))
    {
        lineNumber++;
        std::string line(buf);
        const size_t hash = line.find('#');
        if (std::string::npos != hash)
        {
            line.erase(hash);
        }
        line = Trim(line);
        if (line.empty())
        {
            continue;
        }
        const size_t equals = line.find('=');
        // Without an equals sign substr takes the whole line as the name; the font is then empty
        // and the line is skipped below.
        const std::string name = Trim(line.substr(0, equals));
        const std::string font = (std::string::npos == equals) ? std::string() : Trim(line.substr(equals + 1));
        if (name.empty() || font.empty())
        {
            LogPrintf("zFontMap: '%s' line %d is not 'face name = font file', skipped\n", path, lineNumber);
            continue;
        }
        const std::string fontPath = FontPath(font, folder);
        if (!platform::gfx::MapFontFace(name, fontPath))
        {
            LogPrintf("zFontMap: '%s' line %d: no font in '%s', '%s' is left to the system's fonts\n", path,
                      lineNumber, fontPath.c_str(), name.c_str());
            continue;
        }
        // A set, so a face mapped on two lines counts once in the result.
        names.insert(name);
    }
    file->Close();
    file->Release();
    return int(names.size());
}

void zFontMap::LoadDataFolderMap()
{
    // the map read last: reading is needed once per data folder, not once per font
    static std::string loaded;
    zFileServer2* fileServer = zFileServer2::Instance();
    // The project's map wins; the one under home is used only if the project has none.
    const char* path = "proj:export/fonts.map";
    if (!fileServer->FileExists(zString(path)))
    {
        path = "home:export/fonts.map";
        if (!fileServer->FileExists(zString(path)))
        {
            return;
        }
    }
    const std::string mangled = fileServer->ManglePath(zString(path)).Get();
    if (mangled != loaded)
    {
        // Remembered before reading, so a map that fails to load is not tried again while the path
        // stays the same.
        loaded = mangled;
        Load(path);
    }
}
