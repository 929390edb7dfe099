/*
 * Checks the quoting of script words by letting a real Tcl interpreter read them back. Each text
 * is appended to a "list" command, once bare where possible and once forced into quotes, and must
 * return as the first list element unchanged.
 */
#include "script/zscriptword.h"

#include <gtest/gtest.h>

#include <tcl.h>

#include <string>

TEST(ScriptWordTest, EveryWordReadsBackByTclAsTheOriginalText)
{
    const char* texts[] = {"plain", "", "two words", "q\"uote", "[exit]", "$var", "back\\slash",
                           "{brace", "brace}", "semi;colon", "#hash", "line\nbreak", "tab\there",
                           "\\", "\\\"", "end\\"};
    Tcl_Interp* interp = Tcl_CreateInterp();
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        for (int quoted = 0; quoted < 2; quoted++)
        {
            zString line("list ");
            if (quoted)
            {
                zScriptWord::AppendQuoted(line, text);
            }
            else
            {
                zScriptWord::Append(line, text);
            }
            ASSERT_EQ(TCL_OK, Tcl_Eval(interp, line.Get())) << line.Get();
            Tcl_Obj* element = nullptr;
            ASSERT_EQ(TCL_OK, Tcl_ListObjIndex(interp, Tcl_GetObjResult(interp), 0, &element));
            ASSERT_NE(nullptr, element) << line.Get();
            EXPECT_STREQ(text, Tcl_GetString(element)) << line.Get();
        }
    }
    Tcl_DeleteInterp(interp);
}

TEST(ScriptWordTest, PlainNamesAndPathsStayBare)
{
    zString line;
    zScriptWord::Append(line, "/sys/servers/script");
    // The space forces quotes and stays inside them, while the path before it needs none. Append
    // adds no separator of its own.
    zScriptWord::Append(line, " ..");
    EXPECT_STREQ("/sys/servers/script\" ..\"", line.Get());
}
