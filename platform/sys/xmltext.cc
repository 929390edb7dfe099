#include "platform/sys/xmltext.h"

#include <string>
#include <tinyxml.h>

namespace platform
{
namespace
{
// The parser steps over a character by the length its lead byte announces (up to four
// bytes) and then may look up to three bytes ahead (a byte-order mark) before it sees the
// zero that ends the text: from the last byte of the text, seven more bytes must be zero.
const size_t ParserPadding = 8;
}

std::string PaddedXmlText(const char* text, size_t length)
{
    std::string padded(text ? text : "", text ? length : 0);
    padded.append(ParserPadding, '\0');
    return padded;
}

bool ParseXmlText(TiXmlDocument& doc, const char* text, size_t length, int encoding)
{
    doc.Clear();
    doc.ClearError();
    const std::string padded = PaddedXmlText(text, length);
    doc.Parse(padded.data(), nullptr, static_cast<TiXmlEncoding>(encoding));
    return !doc.Error();
}
}
