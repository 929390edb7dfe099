#pragma once
//------------------------------------------------------------------------------
//  XML texts for the parser library (TinyXML 2.6.2).
//
//  Every reader of XML (spreadsheets, render paths, effect files, preference
//  files) hands its text to the parser through this one function, so that no
//  reader can give the parser a text it may run off: the library steps over a
//  UTF-8 character by the length its lead byte announces, without looking at
//  the bytes it skips, so a lead byte at the very end of a text carries it past
//  a single terminating zero.
//------------------------------------------------------------------------------
#include <cstddef>
#include <string>

class TiXmlDocument;

namespace platform
{
// The length bytes at text followed by as many zero bytes as the parser may step over: the
// buffer every text is parsed from.
std::string PaddedXmlText(const char* text, size_t length);

// Parses the length bytes at text into doc (cleared first) and returns true when the parser
// reports no error. The text needs no terminating zero and is only read within its length;
// parsing ends at a zero byte inside it, as it does for the library. The encoding is the
// library's TiXmlEncoding; the default (0) follows the text's declaration.
bool ParseXmlText(TiXmlDocument& doc, const char* text, size_t length, int encoding = 0);
}
