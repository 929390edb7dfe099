/*
 * Compares the text files written by the Tcl script server with their exact expected content. A
 * node saved through SaveAs gives a header naming parser and class, the node's own commands, its
 * children in nested blocks and a fixed trailer.
 */
#include "script/ztclserver.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/script/scriptfixture.h"

using scripttest::ScriptTest;
using scripttest::TestNode;

namespace
{
const char* const TclHeader = "# ---\n# $parser:ztclserver$ $class:ztestnode$\n# ---\n";
const char* const Trailer = "# ---\n# Eof\n";
}

TEST_F(ScriptTest, ASingleObjectIsSavedAsHeaderCommandsAndTrailer)
{
    TestNode* node = this->Node("/t/n");
    node->i = 1;
    node->f = 0.5f;
    node->b = true;
    node->str = "abc";
    node->hasStr = true;
    ASSERT_TRUE(node->SaveAs(this->Path("n.z2").c_str()));
    EXPECT_EQ(std::string(TclHeader) + ".setint 1\n.setfloat 0.500000\n.setbool true\n.setstr \"abc\"\n" +
                  Trailer,
              testenv::ReadFile(this->Path("n.z2")));
}

TEST_F(ScriptTest, ATreeTwoLevelsDeepIsIndentedByOneTabPerLevel)
{
    TestNode* root = this->Node("/t/r");
    this->Node("/t/r/c");
    TestNode* grandchild = this->Node("/t/r/c/g");
    grandchild->obj = this->ks->Lookup("/t/r");
    grandchild->hasObj = true;
    ASSERT_TRUE(root->SaveAs(this->Path("r.z2").c_str()));
    const std::string cmds = ".setint 0\n.setfloat 0.000000\n.setbool false\n";
    // "new" stands at the level of the parent, and "sel" with everything after it one tab deeper.
    // The closing "sel .." returns to the parent's level, so c starts and ends without a tab while
    // g lies between one and two.
    const std::string expected = std::string(TclHeader) + cmds +
                                 "new ztestnode c\n"
                                 "\tsel c\n" +
                                 "\t.setint 0\n\t.setfloat 0.000000\n\t.setbool false\n"
                                 "\tnew ztestnode g\n"
                                 "\t\tsel g\n"
                                 "\t\t.setint 0\n\t\t.setfloat 0.000000\n\t\t.setbool false\n"
                                 "\t\t.setobj /t/r\n"
                                 "\tsel ..\n"
                                 "sel ..\n" +
                                 Trailer;
    EXPECT_EQ(expected, testenv::ReadFile(this->Path("r.z2")));
}

TEST_F(ScriptTest, StringsWithTclCharactersAreWrittenEscapedInsideQuotes)
{
    TestNode* node = this->Node("/t/n");
    node->str = "a \"b\" [c] $d \\e {f}";
    node->hasStr = true;
    ASSERT_TRUE(node->SaveAs(this->Path("n.z2").c_str()));
    const std::string text = testenv::ReadFile(this->Path("n.z2"));
    // Quotes, brackets, the dollar sign and the backslash each get a backslash. Braces stay as
    // they are, since they mean nothing to Tcl inside a quoted word.
    EXPECT_NE(std::string::npos, text.find(".setstr \"a \\\"b\\\" \\[c\\] \\$d \\\\e {f}\"\n")) << text;
}
