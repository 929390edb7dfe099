/*
 * Loads XML files into a TiXmlDocument through zXmlLoadFile() and checks the resulting tree or the
 * error state left in the document. Paths go through the "tst:" assign, which names the folder
 * that Path() writes to on disk. The last test swaps in the archive file server and mounts an
 * archive, so the same call reads a file that exists only inside it.
 */
#include "file/zxmlfile.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "file/zzpkfileserver.h"
#include "filetest.h"
#include "fixtures/zpkwriter.h"

using filetest::FileTest;

TEST_F(FileTest, AnXmlFileLoadsThroughAnAssign)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("doc.xml"), "<?xml version=\"1.0\"?>\r\n<root a=\"1\">\r\n<item/>\r\n</root>\r\n"));
    TiXmlDocument doc;
    ASSERT_TRUE(zXmlLoadFile(&doc, "tst:doc.xml"));
    EXPECT_STREQ("tst:doc.xml", doc.Value());
    ASSERT_NE(nullptr, doc.RootElement());
    EXPECT_STREQ("root", doc.RootElement()->Value());
    EXPECT_STREQ("1", doc.RootElement()->Attribute("a"));
    EXPECT_NE(nullptr, doc.RootElement()->FirstChildElement("item"));
}

TEST_F(FileTest, TextAcrossUnixLineEndsKeepsItsWordsApart)
{
    // TinyXML condenses white space by default, so the lone "\n" has to arrive as one space; a
    // loader that dropped it would give "firstsecond".
    ASSERT_TRUE(testenv::WriteFile(this->Path("lines.xml"), "<root>first\nsecond</root>\n"));
    TiXmlDocument doc;
    ASSERT_TRUE(zXmlLoadFile(&doc, "tst:lines.xml"));
    ASSERT_NE(nullptr, doc.RootElement());
    EXPECT_STREQ("first second", doc.RootElement()->GetText());
}

TEST_F(FileTest, AMissingXmlFileSetsTheOpeningErrorWithoutALocation)
{
    TiXmlDocument doc;
    EXPECT_FALSE(zXmlLoadFile(&doc, "tst:missing.xml"));
    EXPECT_TRUE(doc.Error());
    EXPECT_EQ(TiXmlBase::TIXML_ERROR_OPENING_FILE, doc.ErrorId());
    EXPECT_STREQ("Failed to open file", doc.ErrorDesc());
    EXPECT_EQ(0, doc.ErrorRow());
    EXPECT_EQ(0, doc.ErrorCol());
}

TEST_F(FileTest, AnEmptyXmlFileFailsWithoutAnErrorAndABrokenOneWithOne)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("empty.xml"), ""));
    ASSERT_TRUE(testenv::WriteFile(this->Path("broken.xml"), "<root><open></root>"));
    TiXmlDocument doc;
    EXPECT_FALSE(zXmlLoadFile(&doc, "tst:empty.xml"));
    EXPECT_FALSE(doc.Error());
    // The same document is used again, so the error seen next comes from this load: the empty file
    // left none behind.
    EXPECT_FALSE(zXmlLoadFile(&doc, "tst:broken.xml"));
    EXPECT_TRUE(doc.Error());
}

TEST_F(FileTest, TheDocumentsOwnNameLoadsFromAnArchive)
{
    fixtures::ZpkWriter w;
    w.BeginDir("tables");
    w.AddFile("t.xml", "<table><row/></table>");
    w.EndDir();
    ASSERT_TRUE(w.Write(this->Path("tables.zpk")));
    this->ks->ReplaceFileServer("zzpkfileserver");
    ASSERT_TRUE(zZpkFileServer::Instance()->ParseArchive("tst:tables.zpk"));
    // The one-argument overload takes the path from the document's value, which this constructor
    // sets.
    TiXmlDocument doc("tst:tables/t.xml");
    ASSERT_TRUE(zXmlLoadFile(&doc));
    EXPECT_STREQ("table", doc.RootElement()->Value());
}
