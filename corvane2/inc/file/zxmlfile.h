#pragma once
//------------------------------------------------------------------------------
//  XML documents read through the file server.
//
//  The parser library reads files itself; the engine hands it the text it
//  loaded through a zFile instead, so that assigns and archives apply to
//  every XML file (spreadsheets, render path, profiles, streams).
//------------------------------------------------------------------------------
class TiXmlDocument;

// Clears the document, names it after the file and parses the file's text. False when the
// file cannot be opened (the document then holds the parser's "Failed to open file" error,
// without a location), is empty (no error is set) or does not parse. The encoding is the
// parser's TiXmlEncoding; the default (0) follows the file's declaration.
bool zXmlLoadFile(TiXmlDocument* doc, const char* fileName, int encoding = 0);
// the same for the file the document's value names
bool zXmlLoadFile(TiXmlDocument* doc);
