/*
 * Drives engine commands through the Tcl interpreter. A word of the form path.command is split at
 * a dot that a letter follows, the path is looked up from the current object, and the command runs
 * there with converted arguments; its outputs become the Tcl result. The fixture's Run hands
 * errors back as text with an ok flag, while tests of fatal errors call tcl->Run directly.
 * Built-in words such as new, sel and dir work on the same object tree.
 */
#include "microtcl/ztclcmds.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/script/scriptfixture.h"
#include "support/enginedeath.h"

using scripttest::CaptureOutput;
using scripttest::ScriptTest;
using scripttest::TestNode;

namespace
{
// Gives each test two sibling nodes, /t/n and /t/m. Commands go in as script text and their
// effects are read straight from the node fields, so a wrong target shows up on the other node.
class TclCmdsTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        this->node = this->Node("/t/n");
        this->other = this->Node("/t/m");
    }

    // Both point at objects in the tree: once a script deletes /t/n, node must not be used, and a
    // node made again under that path has to be fetched anew.
    TestNode* node = nullptr;
    TestNode* other = nullptr;
};
}

TEST_F(TclCmdsTest, APathADotAndACommandNameCallTheCommandOnThatObject)
{
    this->Run("/t/n.setint 5");
    EXPECT_EQ(5, this->node->i);

    this->ks->SetCwd(this->node);
    this->Run(".setint 6");
    EXPECT_EQ(6, this->node->i);
    this->Run("setint 7");
    EXPECT_EQ(7, this->node->i);
}

TEST_F(TclCmdsTest, RelativePathStepsBeforeTheCommandNameResolveFromTheCurrentObject)
{
    this->Node("/t/n/c");
    this->ks->SetCwd(this->node);
    // The dots in ../ are followed by a dot or a slash, so the split comes only at .setint and
    // leaves ../m as the path, which leads from /t/n up to /t and down to /t/m.
    this->Run("../m.setint 3");
    EXPECT_EQ(3, this->other->i);
    this->Run("./c.setint 4");
    EXPECT_EQ(4, static_cast<TestNode*>(this->ks->Lookup("/t/n/c"))->i);
    this->Run("../../t/m.setint 8");
    EXPECT_EQ(8, this->other->i);
}

TEST_F(TclCmdsTest, BadCommandWordsGiveTheirErrorTexts)
{
    // The argument rows cover too few, too many and unconvertible words, which share one text.
    struct Row
    {
        const char* text;
        const char* error;
    } rows[] = {
        {"/t/nosuch.setint 1", "Object '/t/nosuch' does not exist."},
        {"/t/n.", "No command."},
        {"bogus 1 2", "unknown command 'bogus'"},
        {"/t/n.bogus 1", "Object '/t/n' doesn't accept command 'bogus'"},
        {"/t/n.setint", "Broken input args, object '/t/n', command 'setint'"},
        {"/t/n.setint 1 2", "Broken input args, object '/t/n', command 'setint'"},
        {"/t/n.setint abc", "Broken input args, object '/t/n', command 'setint'"},
        {"/t/n.setfloat x", "Broken input args, object '/t/n', command 'setfloat'"},
        {"/t/n.setbool maybe", "Broken input args, object '/t/n', command 'setbool'"},
        {"/t/n.setobj /t/none", "Broken input args, object '/t/n', command 'setobj'"},
        // a name with a dot followed by a letter splits at that dot
        {"/t/a.b.setint 1", "Object '/t/a' does not exist."},
    };
    this->ks->SetCwd(this->node);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        bool ok = true;
        EXPECT_EQ(row.error, this->Run(row.text, &ok));
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(0, this->node->i) << "nothing may be dispatched with broken arguments";
}

// A word longer than the kernel's paths is taken whole: the path is refused as the
// kernel refuses it and named whole in the error, a long command name likewise.
TEST_F(TclCmdsTest, ALongCommandWordIsRefusedWholeNeverCut)
{
    this->ks->SetCwd(this->node);
    const std::string longPath = "/t/" + std::string(600, 'q');
    bool ok = true;
    std::string result;
    std::string log = CaptureOutput([&] { result = this->Run((longPath + ".setint 1").c_str(), &ok); });
    EXPECT_FALSE(ok);
    EXPECT_EQ("Object '" + longPath + "' does not exist.", result);
    EXPECT_NE(std::string::npos, log.find("object path of 603 characters refused")) << log;

    // "/." steps that would lead back to /t/m: too long to be a path at all
    std::string steps = "/t/m";
    // 4 + 300 * 2 = 604 characters; resolving the steps, or cutting the word anywhere past /t/m,
    // would reach the other node.
    for (int i = 0; i < 300; i++)
    {
        steps += "/.";
    }
    CaptureOutput([&] { result = this->Run((steps + ".setint 9").c_str(), &ok); });
    EXPECT_FALSE(ok);
    EXPECT_EQ("Object '" + steps + "' does not exist.", result);
    EXPECT_EQ(0, this->other->i);

    const std::string longCmd(600, 's');
    CaptureOutput([&] { result = this->Run(("/t/n." + longCmd + " 1").c_str(), &ok); });
    EXPECT_FALSE(ok);
    EXPECT_EQ("Object '/t/n' doesn't accept command '" + longCmd + "'", result);
    CaptureOutput([&] { result = this->Run((longCmd + " 1").c_str(), &ok); });
    EXPECT_EQ("unknown command '" + longCmd + "'", result);
    EXPECT_EQ(0, this->node->i);
}

// A word answers the same on every call: the object behind its path and the current
// object are looked up afresh each time, inside procedures (compiled once) as well.
TEST_F(TclCmdsTest, AWordCalledAgainFindsItsObjectAfresh)
{
    this->Run("proc setn {v} { /t/n.setint $v }");
    // The body is compiled once but names no object, so each call depends on the object current at
    // that time.
    this->Run("proc setcur {v} { .setint $v }");
    this->Run("setn 1");
    EXPECT_EQ(1, this->node->i);
    this->Run("setn 2");
    EXPECT_EQ(2, this->node->i);

    this->ks->SetCwd(this->node);
    this->Run("setcur 3");
    this->ks->SetCwd(this->other);
    this->Run("setcur 4");
    EXPECT_EQ(3, this->node->i);
    EXPECT_EQ(4, this->other->i);

    // The procedure still exists after its target is gone; it fails by name now and works again
    // once a new node takes the path.
    this->Run("delete /t/n");
    bool ok = true;
    std::string result;
    CaptureOutput([&] { result = this->Run("setn 5", &ok); });
    EXPECT_FALSE(ok);
    EXPECT_EQ("Object '/t/n' does not exist.", result);
    TestNode* again = this->Node("/t/n");
    this->Run("setn 6");
    EXPECT_EQ(6, again->i);

    // a procedure of the same name, defined later, is what the word calls from then on
    this->Run("proc /t/n.setint {v} { return proc$v }");
    EXPECT_EQ("proc7", this->Run("/t/n.setint 7"));
    // The value left at 6 proves that the procedure ran in place of the engine command.
    EXPECT_EQ(6, again->i);
}

TEST_F(TclCmdsTest, AnObjectWhoseNameHoldsADotIsReachedAsTheCurrentObject)
{
    // A path word would be split at the dot inside a.b and look for /t/a; making the object
    // current avoids the need for a path.
    zRoot* dotted = this->Node("/t/a.b");
    this->ks->SetCwd(dotted);
    this->Run("setint 2");
    EXPECT_EQ(2, static_cast<TestNode*>(dotted)->i);
}

TEST_F(TclCmdsTest, NullWordsPassANullStringAndANullObject)
{
    this->Run("/t/n.setstr abc");
    EXPECT_TRUE(this->node->hasStr);
    // The word :null: goes in as a null string and a null string comes back out as :null:, just as
    // null does for objects.
    this->Run("/t/n.setstr :null:");
    EXPECT_FALSE(this->node->hasStr) << "the command got a null text";
    EXPECT_EQ(":null:", this->Run("/t/n.getstr"));

    this->Run("/t/n.setobj /t/m");
    EXPECT_EQ(this->other, this->node->obj);
    this->Run("/t/n.setobj null");
    EXPECT_EQ(nullptr, this->node->obj);
    EXPECT_EQ("null", this->Run("/t/n.getobj"));
}

TEST_F(TclCmdsTest, OutputsBecomeTheTclResult)
{
    this->node->f = 2.5f;
    this->node->i = 3;
    this->node->b = true;
    this->node->obj = this->other;
    // Several outputs form a Tcl list, so getpair has length 2, and an element holding a blank is
    // braced, as in {in /t/n}. The nested rows show that results can feed other Tcl commands: 2.5
    // * 2 gives 5.0.
    struct Row
    {
        const char* text;
        const char* result;
    } rows[] = {
        {"/t/n.getfloat", "2.5"},
        {"/t/n.getint", "3"},
        {"/t/n.getbool", "true"},
        {"/t/n.getobj", "/t/m"},
        {"/t/n.getpair", "2.5 3"},
        {"/t/n.nothing", ""},
        {"/t/n.getlist", "7 {in /t/n}"},
        {"llength [/t/n.getpair]", "2"},
        {"expr {[/t/n.getfloat] * 2}", "5.0"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        bool ok = false;
        EXPECT_EQ(row.result, this->Run(row.text, &ok));
        EXPECT_TRUE(ok);
    }
}

TEST_F(TclCmdsTest, PutsPrintsTheLastWordAndHonoursNoNewline)
{
    // Without words nothing is printed, and percent signs must come out as typed, so the text
    // cannot be used as a format string.
    struct Row
    {
        const char* text;
        const char* printed;
    } rows[] = {
        {"puts hello", "hello\n"},
        {"puts -nonewline hello", "hello"},
        {"puts stdout hello", "hello\n"},
        {"puts", ""},
        {"puts {100% %s %d}", "100% %s %d\n"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.printed, CaptureOutput([&] { this->Run(row.text); }));
    }
}

TEST_F(TclCmdsTest, DirListsTheChildrenOfTheCurrentObjectEachFollowedByABlank)
{
    this->ks->SetCwd(this->node);
    EXPECT_EQ("", this->Run("dir"));
    this->ks->SetCwd(this->ks->Lookup("/t"));
    // Children appear in the order SetUp created them, not sorted by name.
    EXPECT_EQ("n m ", this->Run("dir"));
}

TEST_F(TclCmdsTest, NewSelPselExistsAndDeleteWorkOnTheTree)
{
    EXPECT_EQ("/t/n/x", this->Run("new ztestnode /t/n/x"));
    EXPECT_EQ("1", this->Run("exists /t/n/x"));
    EXPECT_EQ("/t/n", this->Run("sel /t/n"));
    EXPECT_EQ("/t/n", this->Run("psel"));
    // sel made /t/n current, so the relative names y and x resolve below it, while the result is
    // the full path.
    EXPECT_EQ("/t/n/y", this->Run("new ztestnode y"));
    EXPECT_EQ("1", this->Run("exists y"));
    EXPECT_EQ("", this->Run("delete x"));
    EXPECT_EQ("0", this->Run("exists /t/n/x"));
    EXPECT_EQ(nullptr, this->ks->Lookup("/t/n/x"));
}

TEST_F(TclCmdsTest, BuiltInCommandsAnswerAWrongWordCountOrAMissingObjectWithTheirTexts)
{
    // The last row is an error with an empty text: creating an unknown class fails, but no message
    // reaches the result.
    struct Row
    {
        const char* text;
        const char* error;
    } rows[] = {
        {"exit now", "Syntax is 'exit'"},
        {"dir x", "Syntax is 'dir'"},
        {"exists", "Syntax is 'exists name'"},
        {"new ztestnode", "Syntax is 'name = new class name'"},
        {"delete", "Syntax is 'delete name'"},
        {"delete /t/none", "Object '/t/none' does not exist."},
        {"sel", "Syntax is 'name = sel name'"},
        {"sel /t/none", "Object '/t/none' does not exist."},
        {"psel x", "Syntax is 'name = psel'"},
        {"get", "Syntax is 'name = get filename'"},
        {"new zunknownclass /t/u", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        bool ok = true;
        EXPECT_EQ(row.error, this->Run(row.text, &ok));
        EXPECT_FALSE(ok);
    }
}

TEST_F(TclCmdsTest, ExitMakesTheNextTriggerReportFalseOnce)
{
    EXPECT_TRUE(this->tcl->Trigger());
    this->Run("exit");
    // Reporting false uses up the exit request, so the call after it is true again.
    EXPECT_FALSE(this->tcl->Trigger());
    EXPECT_TRUE(this->tcl->Trigger());
}

TEST_F(TclCmdsTest, ThePromptIsTheCurrentObjectsPath)
{
    this->ks->SetCwd(this->ks->Lookup("/sys/servers"));
    EXPECT_STREQ("/sys/servers> ", this->tcl->Prompt().Get());
}

TEST_F(TclCmdsTest, GetOfAMissingFileIsAnError)
{
    bool ok = true;
    const std::string missing = this->Path("missing.z2");
    EXPECT_EQ("Could not load object '" + missing + "'", this->Run(("get " + missing).c_str(), &ok));
    EXPECT_FALSE(ok);
}

TEST_F(TclCmdsTest, AScriptErrorIsFatalWhileFailOnErrorIsSet)
{
    zString result;
    EXPECT_ENGINE_DEATH(this->tcl->Run("error boom", result), "Tcl error 'boom'");
    EXPECT_ENGINE_DEATH(this->tcl->Run("/t/n.bogus", result),
                        "Object '/t/n' doesn't accept command 'bogus'");
}

TEST_F(TclCmdsTest, AScriptErrorIsLoggedAndFalseWhileFailOnErrorIsCleared)
{
    this->tcl->SetFailOnError(false);
    zString result;
    const std::string out = CaptureOutput([&] { EXPECT_FALSE(this->tcl->Run("error boom", result)); });
    EXPECT_STREQ("boom", result.Get());
    EXPECT_NE(std::string::npos, out.find("*** Tcl error 'boom'"));
}

TEST_F(TclCmdsTest, EngineCommandsWorkInsideTclControlStructures)
{
    // Adds 0 to 9 onto the initial 0, giving 45; the braces delay the bracketed engine call until
    // each pass.
    this->Run("for {set k 0} {$k < 10} {incr k} { /t/n.setint [expr {[/t/n.getint] + $k}] }");
    EXPECT_EQ(45, this->node->i);
    bool ok = false;
    // catch turns the failed engine command into the value 1, so the script as a whole succeeds.
    EXPECT_EQ("1", this->Run("catch {/t/n.bogus}", &ok));
    EXPECT_TRUE(ok);
}
