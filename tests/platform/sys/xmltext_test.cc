/*
 * Checks that parsing XML with TinyXML does not read past the end of the text, even when the text
 * stops inside a multi-byte character. Each text is placed so that its last byte touches an
 * unreadable page, which turns one byte read too far into a crash. PaddedXmlText is tried with the
 * parser called directly, ParseXmlText with bare texts that have no terminator behind them.
 */
#include "platform/sys/xmltext.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace
{
// Two pages, the second unreadable: bytes placed at the end of the first page make any
// read past them stop the program.
class GuardedPage
{
public:
    // A failed mapping leaves base null, so a test must ask Ok() before it calls Place.
    GuardedPage()
    {
        this->pageSize = size_t(sysconf(_SC_PAGESIZE));
        void* mem = mmap(nullptr, 2 * this->pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        this->base = (MAP_FAILED == mem) ? nullptr : static_cast<char*>(mem);
        if (this->base)
        {
            mprotect(this->base + this->pageSize, this->pageSize, PROT_NONE);
        }
    }
    ~GuardedPage()
    {
        if (this->base)
        {
            munmap(this->base, 2 * this->pageSize);
        }
    }
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    // the bytes, ending where the unreadable page begins
    const char* Place(const std::string& bytes)
    {
        // The bytes must fit in one page, or the start would fall before the mapping. A later call
        // overwrites the end of the same page, so an earlier result is no longer valid.
        char* at = this->base + this->pageSize - bytes.size();
        memcpy(at, bytes.data(), bytes.size());
        return at;
    }
    bool Ok() const { return nullptr != this->base; }

private:
    size_t pageSize = 0;
    char* base = nullptr;
};

// texts that end inside a character the parser steps over by its lead byte
const char* const CutTexts[] = {
    "<?xml version=\"1.0\"?>\n<Workbook a=\"\xF0",
    "<?xml version=\"1.0\"?>\n<Workbook a='\xF4",
    "<?xml version=\"1.0\"?>\n<Workbook a=\"x\xE2",
    "<?xml version=\"1.0\"?>\n<Workbook a=\"\xC3",
    "<?xml version=\"1.0\"?>\n<Workbook>\xF0",
    "<?xml version=\"1.0\"?>\n<Workbook\xF0",
    "<?xml version=\"1.0\"?>\n<!--\xF0",
    "<?xml version=\"1.0\"?>\n<a><![CDATA[\xF0",
    "<a b=\"\xF0",
};
}

TEST(XmlTextTest, ThePaddedTextKeepsTheParserInsideItsBuffer)
{
    for (const char* text : CutTexts)
    {
        for (int encoding : { TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8 })
        {
            SCOPED_TRACE(std::string(text) + " encoding " + std::to_string(encoding));
            const std::string padded = platform::PaddedXmlText(text, strlen(text));
            // The padding may only follow the text; the text itself must stay as it was.
            ASSERT_EQ(0, padded.compare(0, strlen(text), text));
            GuardedPage page;
            ASSERT_TRUE(page.Ok());
            TiXmlDocument doc;
            // the unreadable page after the padding is what this checks: the parser stays
            // in front of it (an unclosed comment or CDATA section is no error to it)
            doc.Parse(page.Place(padded), nullptr, TiXmlEncoding(encoding));
            // None of the cut texts holds a finished attribute a, so half a value must not turn up
            // as one.
            EXPECT_EQ(nullptr, doc.RootElement() ? doc.RootElement()->Attribute("a") : nullptr);
        }
    }
}

TEST(XmlTextTest, ATextIsReadOnlyWithinItsLength)
{
    const std::string good = "<?xml version=\"1.0\"?>\n<Workbook a=\"K\xC3\xA4the\"><b/></Workbook>";
    GuardedPage page;
    ASSERT_TRUE(page.Ok());
    TiXmlDocument doc;
    // No zero byte follows the text here, so the length is the sole mark of its end.
    ASSERT_TRUE(platform::ParseXmlText(doc, page.Place(good), good.size()));
    ASSERT_NE(nullptr, doc.RootElement());
    EXPECT_STREQ("K\xC3\xA4the", doc.RootElement()->Attribute("a"));
    EXPECT_NE(nullptr, doc.RootElement()->FirstChildElement("b"));

    for (const char* text : CutTexts)
    {
        SCOPED_TRACE(text);
        const std::string cut(text);
        const bool ok = platform::ParseXmlText(doc, page.Place(cut), cut.size(), TIXML_ENCODING_UTF8);
        // Some cut texts are no error to the parser, so the check is only that the result agrees
        // with the document's error state.
        EXPECT_EQ(!doc.Error(), ok);
    }
}

TEST(XmlTextTest, TheDocumentIsClearedAndAnEmptyTextIsAnError)
{
    TiXmlDocument doc;
    const std::string first = "<a/>";
    ASSERT_TRUE(platform::ParseXmlText(doc, first.data(), first.size()));
    const std::string second = "<b/>";
    ASSERT_TRUE(platform::ParseXmlText(doc, second.data(), second.size()));
    EXPECT_STREQ("b", doc.RootElement()->Value());
    EXPECT_EQ(nullptr, doc.RootElement()->NextSiblingElement()) << "nothing of the first text is left";

    EXPECT_FALSE(platform::ParseXmlText(doc, nullptr, 0));
    EXPECT_FALSE(platform::ParseXmlText(doc, "", 0));
    // The root b from the successful parse must be gone after a failed one too.
    EXPECT_EQ(nullptr, doc.RootElement());
}
