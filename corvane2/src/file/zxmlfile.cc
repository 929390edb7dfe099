#include "file/zxmlfile.h"

#include <string>
#include <tinyxml.h>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "platform/sys/xmltext.h"

// The text reaches the parser as it stands in the file. (Joining the lines without their
// line feeds, as a line-by-line read would, glues the words of a multi-line text together
// in files with Unix line ends.)
bool zXmlLoadFile(TiXmlDocument* doc, const char* fileName, int encoding)
{
    z_assert(doc);
    z_assert(fileName);
    std::string name(fileName);  // fileName may be the document's own value
    doc->Clear();
    doc->ClearError();
    doc->SetValue(name);

    zFile* file = zFileServer2::Instance()->NewFileObject();
    if (name.empty() || !file->Open(name.c_str(), "r"))
    {
        file->Release();
        doc->SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    const int size = file->GetSize();
    if (size <= 0)
    {
        file->Close();
        file->Release();
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    int numRead = file->Read(text.data(), size);
    text.resize(numRead > 0 ? static_cast<size_t>(numRead) : 0);
    file->Close();
    file->Release();

    // the parser runs on its own padded copy; the document keeps the file's name
    const bool ok = platform::ParseXmlText(*doc, text.data(), text.size(), encoding);
    doc->SetValue(name);
    return ok;
}

bool zXmlLoadFile(TiXmlDocument* doc)
{
    z_assert(doc);
    return zXmlLoadFile(doc, doc->Value());
}
