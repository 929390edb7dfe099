/*
 * Runs Tcl scripts from files through the engine's own loader, which opens names such as
 * scripts:main.tcl by way of file server assigns, for nested source commands too. Tests write
 * small scripts into the fixture's directory and run them with RunScript. An error raised in a
 * script can be caught there; uncaught, it is fatal while fail-on-error is set and logged
 * otherwise. A top-level script that cannot be opened is logged and returns false in either case
 * shown here.
 */
#include "microtcl/ztclevalfile.h"

#include <gtest/gtest.h>

#include <tcl.h>

#include <string>

#include "corvane2/script/scriptfixture.h"
#include "file/zfileserver2.h"
#include "support/enginedeath.h"

using scripttest::CaptureOutput;
using scripttest::ScriptTest;

namespace
{
class TclEvalFileTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // From here on scripts:name resolves to the directory that Write puts files in.
        zFileServer2::Instance()->SetAssign("scripts", this->dir.c_str());
    }

    // The script's text is handed out even on failure, and a null result means the caller does not
    // want it.
    bool RunScript(const char* fileName, std::string* result = nullptr)
    {
        zString text;
        const bool ok = this->tcl->RunScript(fileName, text);
        if (result)
        {
            *result = text.Get();
        }
        return ok;
    }

    void Write(const char* name, const std::string& text)
    {
        // A failed ASSERT_TRUE leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(testenv::WriteFile(this->Path(name), text));
    }
};
}

TEST_F(TclEvalFileTest, ScriptsAndTheFilesTheySourceAreReadThroughAssigns)
{
    this->Write("inner.tcl", "set innerValue 42\n");
    // The sourced file runs in the same scope, so innerValue is visible afterwards: 42 + 1 = 43.
    this->Write("outer.tcl", "source scripts:inner.tcl\nexpr {$innerValue + 1}\n");
    std::string result;
    EXPECT_TRUE(this->RunScript("scripts:outer.tcl", &result));
    EXPECT_EQ("43", result);
}

TEST_F(TclEvalFileTest, StartupScriptCanSetAssignsAndDefineOnStartup)
{
    this->ks->New("ztestnode", "/t/n");
    const std::string content = testenv::MakeTempDir("content");
    ASSERT_TRUE(testenv::WriteFile(content + "/level.tcl", "/t/n.setint 9\n"));
    // The assign has to exist before OnStartup runs, since data:level.tcl is resolved only when
    // the procedure is called.
    this->Write("startup.tcl", "/sys/servers/file2.setassign data {" + content + "/}\n"
                               "proc OnStartup {} { source data:level.tcl; return started }\n");
    EXPECT_TRUE(this->RunScript("scripts:startup.tcl"));
    zString result;
    EXPECT_TRUE(this->tcl->Run("OnStartup", result));
    EXPECT_STREQ("started", result.Get());
    EXPECT_EQ(9, static_cast<scripttest::TestNode*>(this->ks->Lookup("/t/n"))->i);
}

TEST_F(TclEvalFileTest, AReturnAtTheTopOfASourcedFileEndsOnlyThatFile)
{
    // The second set of a is never reached, and the returned word becomes the value of source.
    this->Write("early.tcl", "set a 1\nreturn fromfile\nset a 2\n");
    this->Write("main.tcl", "set r [source scripts:early.tcl]\nset b 3\nlist $r $a $b\n");
    std::string result;
    EXPECT_TRUE(this->RunScript("scripts:main.tcl", &result));
    EXPECT_EQ("fromfile 1 3", result);
}

TEST_F(TclEvalFileTest, AReturnWithAnErrorCodeInASourcedFileIsAnError)
{
    this->Write("fails.tcl", "return -code error failed\n");
    this->Write("main.tcl", "list [catch {source scripts:fails.tcl} msg] $msg\n");
    std::string result;
    EXPECT_TRUE(this->RunScript("scripts:main.tcl", &result));
    EXPECT_EQ("1 failed", result);
}

TEST_F(TclEvalFileTest, AnErrorInASourcedFileNamesTheFileAndLineInErrorInfo)
{
    this->Write("bad.tcl", "set x 1\n\nerror oops\n");
    this->Write("main.tcl", "catch {source scripts:bad.tcl}\nset ::errorInfo\n");
    std::string result;
    EXPECT_TRUE(this->RunScript("scripts:main.tcl", &result));
    EXPECT_NE(std::string::npos, result.find("(file \"scripts:bad.tcl\" line 3)")) << result;
}

TEST_F(TclEvalFileTest, AMissingScriptIsALoggedFalseEvenWhileFailOnErrorIsSet)
{
    ASSERT_TRUE(this->tcl->GetFailOnError());
    std::string out = CaptureOutput([&] { EXPECT_FALSE(this->RunScript("scripts:missing.tcl")); });
    EXPECT_NE(std::string::npos, out.find("could not open tcl script 'scripts:missing.tcl'")) << out;
}

TEST_F(TclEvalFileTest, SourcingAMissingFileIsACatchableTclError)
{
    this->Write("main.tcl", "catch {source scripts:missing.tcl} msg\nset msg\n");
    std::string result;
    // The outer script catches the error, so it succeeds even though a file it sources is missing.
    CaptureOutput([&] { EXPECT_TRUE(this->RunScript("scripts:main.tcl", &result)); });
    EXPECT_NE(std::string::npos, result.find("could not open tcl script")) << result;
}

TEST_F(TclEvalFileTest, AnErrorInAScriptFileIsFatalWithFileAndLine)
{
    this->Write("bad.tcl", "set x 1\nerror oops\n");
    EXPECT_ENGINE_DEATH(this->RunScript("scripts:bad.tcl"),
                        "Tcl error 'oops' in file scripts:bad.tcl line 2");
}

TEST_F(TclEvalFileTest, AnErrorInAScriptFileIsLoggedWhileFailOnErrorIsCleared)
{
    this->Write("bad.tcl", "set x 1\nerror oops\n");
    this->tcl->SetFailOnError(false);
    std::string out = CaptureOutput([&] { EXPECT_FALSE(this->RunScript("scripts:bad.tcl")); });
    EXPECT_NE(std::string::npos, out.find("*** Tcl error 'oops' in file scripts:bad.tcl line 2.")) << out;
}

TEST_F(TclEvalFileTest, TheInterpreterEvaluatesFilesDirectlyThroughTheEngineEntry)
{
    this->Write("plain.tcl", "expr {6 * 7}");
    bool opened = false;
    // Called without RunScript in between: the status is returned directly, opened tells whether
    // the file could be opened, and the value stays in the interpreter.
    EXPECT_EQ(TCL_OK, zTcl_EvalFile(this->tcl->GetInterp(), "scripts:plain.tcl", &opened));
    EXPECT_TRUE(opened);
    EXPECT_STREQ("42", Tcl_GetStringResult(this->tcl->GetInterp()));
}
