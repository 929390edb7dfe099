/*
 * Takes object trees through save, load and clone and compares the results as text, once per saver
 * class where the format could matter. SetUp builds /t/src, SaveAndLoad writes it and reads it
 * back under /t/target, and Describe or EnvValues turns source and copy into strings that can be
 * compared. The working object decides where a loaded or cloned object lands, so tests set it
 * before each such call. The later tests cover refusals: some return null and log a message,
 * others end the process and are checked as deaths.
 */
#include "script/zpersistserver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "corvane2/script/scriptfixture.h"
#include "kernel/zenv.h"
#include "support/enginedeath.h"

using scripttest::CaptureOutput;
using scripttest::ScriptTest;
using scripttest::TestNode;

namespace
{
// The subtree below obj as text: each object's name, class and state, children indented.
std::string Describe(zRoot* obj, int depth = 0)
{
    // The object passed in is not part of the text, so a tree and its copy compare equal although
    // their roots have different names. State of the root itself has to be checked separately.
    std::string text;
    for (zRoot* child = obj->GetHead(); child; child = child->GetSucc())
    {
        text += std::string(depth, ' ') + child->GetName() + " " + child->GetClass()->GetName();
        // Objects of other classes add only their name and class, as in "kept zenv".
        if (TestNode* node = dynamic_cast<TestNode*>(child))
        {
            char values[128];
            snprintf(values, sizeof(values), " i=%d f=%.6f b=%d", node->i, node->f, node->b);
            text += values;
            // An empty string gives '' and a string that was never set gives -, so losing the set
            // command of an empty text shows up as a difference.
            text += " str=" + (node->hasStr ? "'" + std::string(node->str.Get()) + "'" : "-");
            // The full path is used so that a copy must refer to the same object as its source,
            // not to an object that merely looks alike.
            text += " obj=" + (node->obj ? std::string(node->obj->GetFullName().Get()) : "-");
        }
        text += "\n" + Describe(child, depth + 1);
    }
    return text;
}

class PersistTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        this->ps = this->ks->GetPersistServer();
        this->target = this->ks->New("zroot", "/t/target");
        this->other = this->ks->New("ztestother", "/t/other");
        this->src = this->Node("/t/src");
        this->src->i = -12;
        this->src->f = 1.25f;
        this->src->b = true;
        this->src->str = "root text";
        this->src->hasStr = true;
        // The children cover the awkward cases: a reference to an object outside the tree, an
        // empty string, a child of another class, and a grandchild whose object argument is null.
        TestNode* a = this->Node("/t/src/a");
        a->obj = this->other;
        a->hasObj = true;
        a->str = "";
        a->hasStr = true;
        this->ks->New("ztestother", "/t/src/b");
        TestNode* g = this->Node("/t/src/a/g");
        g->i = 99;
        g->obj = nullptr;
        g->hasObj = true;
    }

    // saves /t/src with the saver class and loads it back into /t/target as "copy"
    zRoot* SaveAndLoad(const char* saverClass, const char* fileName)
    {
        EXPECT_TRUE(this->ps->SetSaverClass(saverClass));
        const std::string path = this->Path(fileName);
        this->src->SaveAs(path.c_str());
        // Loading creates the object below the working object, so the target has to be current
        // here. Saving does not need this.
        this->ks->SetCwd(this->target);
        zRoot* copy = this->ps->LoadObject(path.c_str(), "copy");
        this->ks->SetCwd(nullptr);
        return copy;
    }

    zPersistServer* ps = nullptr;
    zRoot* target = nullptr;
    zRoot* other = nullptr;
    TestNode* src = nullptr;
};

const char* const SaverClasses[] = {"ztclserver", "zbinscriptserver"};
}

TEST_F(PersistTest, ATreeSavedAsTextOrBinaryLoadsBackEqual)
{
    for (const char* saverClass : SaverClasses)
    {
        SCOPED_TRACE(saverClass);
        zRoot* copy = this->SaveAndLoad(saverClass, "tree.z2");
        ASSERT_NE(nullptr, copy);
        EXPECT_STREQ("ztestnode", copy->GetClass()->GetName());
        // Covers what lies below the roots; the two checks on i and str that follow cover the
        // root's own state.
        EXPECT_EQ(Describe(this->ks->Lookup("/t/src")), Describe(copy));
        TestNode* node = static_cast<TestNode*>(copy);
        EXPECT_EQ(-12, node->i);
        EXPECT_STREQ("root text", node->str.Get());
        EXPECT_EQ(this->ks->GetRoot(), this->ks->GetCwd()) << "the working object is restored";
        // The next saver class loads under the same name in the same place, so this copy has to go
        // first.
        copy->Release();
    }
}

TEST_F(PersistTest, StringsWithTclCharactersSurviveASaveAndLoadUnchanged)
{
    // Each text holds something Tcl would act on if it were written raw: quotes, command and
    // variable substitution, braces, a separator or a backslash. The pair "\\n" and "line\nbreak"
    // tells a backslash followed by n from a real newline; neither may turn into the other.
    const char* texts[] = {"say \"hi\"", "[exit]", "{open", "close}", "{both}", "$HOME",
                           "back\\slash", "\\n", "semi; colon", "# hash", "line\nbreak", "",
                           "trailing\\"};
    for (const char* saverClass : SaverClasses)
    {
        for (const char* text : texts)
        {
            SCOPED_TRACE(std::string(saverClass) + ": " + text);
            this->src->str = text;
            zRoot* copy = this->SaveAndLoad(saverClass, "strings.z2");
            ASSERT_NE(nullptr, copy);
            EXPECT_STREQ(text, static_cast<TestNode*>(copy)->str.Get());
            // "[exit]" written without escapes would be run as a command while the file loads, and
            // the text comparison alone might not show that.
            EXPECT_FALSE(this->tcl->GetQuitRequested()) << "no text may run as a command";
            copy->Release();
        }
    }
}

namespace
{
// The environment values below obj, one line each: name, type and value.
std::string EnvValues(zRoot* obj)
{
    std::string text;
    for (zRoot* child = obj->GetHead(); child; child = child->GetSucc())
    {
        zEnv* env = dynamic_cast<zEnv*>(child);
        // Passes over children that are not environment values, such as a and b of the source
        // tree. Their own children are not visited.
        if (!env)
        {
            continue;
        }
        // Stays empty for a type without a case below, which is why a void value is printed as its
        // name, its type and a trailing space.
        char value[256] = "";
        switch (env->GetType())
        {
            case zArg::Int: snprintf(value, sizeof(value), "%d", env->GetI()); break;
            case zArg::Float: snprintf(value, sizeof(value), "%.6f", env->GetF()); break;
            case zArg::Bool: snprintf(value, sizeof(value), "%d", env->GetB()); break;
            case zArg::String: snprintf(value, sizeof(value), "'%s'", env->GetS() ? env->GetS() : "(null)"); break;
            case zArg::Object:
                snprintf(value, sizeof(value), "%s", env->GetO() ? env->GetO()->GetFullName().Get() : "null");
                break;
            case zArg::Float4:
            {
                float x, y, z, w;
                env->GetF4(x, y, z, w);
                snprintf(value, sizeof(value), "%.6f %.6f %.6f %.6f", x, y, z, w);
                break;
            }
            default: break;
        }
        text += std::string(child->GetName()) + " " + env->GetTypeName() + " " + value + "\n";
    }
    return text;
}
}

TEST_F(PersistTest, EnvironmentValuesOfEveryTypeSurviveSaveLoadAndClone)
{
    auto env = [&](const char* name) { return static_cast<zEnv*>(this->ks->New("zenv", (std::string("/t/src/") + name).c_str())); };
    // The numbers are exact in binary and in six decimals, the precision of the text format, so
    // the text saver cannot round them and the comparison can be strict.
    env("int")->SetI(-7);
    env("float")->SetF(2.5f);
    env("string")->SetS("two words \"quoted\" [x]");
    env("empty")->SetS("");
    env("bool")->SetB(true);
    env("object")->SetO(this->other);
    env("float4")->SetF4(1.0f, -2.5f, 3.25f, 4.0f);
    env("void");
    const std::string expected = "int int -7\n"
                                 "float float 2.500000\n"
                                 "string string 'two words \"quoted\" [x]'\n"
                                 "empty string ''\n"
                                 "bool bool 1\n"
                                 "object object /t/other\n"
                                 "float4 float4 1.000000 -2.500000 3.250000 4.000000\n"
                                 "void void \n";
    // Checks the source first, so that a later mismatch points to saving, loading or cloning and
    // not to the setters.
    ASSERT_EQ(expected, EnvValues(this->src));
    for (const char* saverClass : SaverClasses)
    {
        SCOPED_TRACE(saverClass);
        zRoot* copy = this->SaveAndLoad(saverClass, "env.z2");
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(expected, EnvValues(copy));
        copy->Release();
    }
    // Clone puts its result below the working object as well, so the copy stays outside the tree
    // it is made from.
    this->ks->SetCwd(this->target);
    zRoot* copy = this->src->Clone("envclone");
    this->ks->SetCwd(nullptr);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(expected, EnvValues(copy));
}

TEST_F(PersistTest, AnEnvironmentValueIsSavedAsExactlyOneSetCommand)
{
    this->ps->SetSaverClass("ztclserver");
    struct Case
    {
        const char* name;
        std::function<void(zEnv*)> set;
        const char* command;  // null: no set command at all
    };
    // Each row gives a setter and the command line it must lead to. The last row sets nothing and
    // so expects no command at all.
    const Case cases[] = {
        {"i", [](zEnv* e) { e->SetI(3); }, ".seti 3\n"},
        {"f", [](zEnv* e) { e->SetF(0.5f); }, ".setf 0.500000\n"},
        {"s", [](zEnv* e) { e->SetS("text"); }, ".sets \"text\"\n"},
        {"b", [](zEnv* e) { e->SetB(false); }, ".setb false\n"},
        {"o", [this](zEnv* e) { e->SetO(this->other); }, ".seto /t/other\n"},
        {"f4", [](zEnv* e) { e->SetF4(1, 2, 3, 4); }, ".setf4 1.000000 2.000000 3.000000 4.000000\n"},
        {"v", [](zEnv*) {}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        zEnv* e = static_cast<zEnv*>(this->ks->New("zenv", (std::string("/t/env_") + c.name).c_str()));
        c.set(e);
        const std::string path = this->Path(std::string("env_") + c.name + ".tcl");
        e->SaveAs(path.c_str());
        const std::string text = testenv::ReadFile(path);
        size_t sets = 0;
        // Counts every ".set" in the file, moving on by one character after each hit. A search for
        // the expected line alone would miss a second, superfluous set command.
        for (size_t at = text.find(".set"); at != std::string::npos; at = text.find(".set", at + 1))
        {
            sets++;
        }
        if (c.command)
        {
            EXPECT_EQ(1u, sets) << text;
            EXPECT_NE(std::string::npos, text.find(c.command)) << text;
        }
        else
        {
            EXPECT_EQ(0u, sets) << text;
        }
        e->Release();
    }
}

TEST_F(PersistTest, CloneCopiesTheTreeAndKeepsTheWorkingObject)
{
    this->ks->SetCwd(this->target);
    zRoot* copy = this->src->Clone("clone");
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(this->target, copy->GetParent());
    EXPECT_STREQ("clone", copy->GetName());
    EXPECT_EQ(Describe(this->src), Describe(copy));
    // Clone must put back both things it could disturb: the working object and the save mode. A
    // mode left changed would affect the next ordinary save.
    EXPECT_EQ(this->target, this->ks->GetCwd());
    EXPECT_EQ(zPersistServer::Save, this->ps->GetSaveMode());
}

TEST_F(PersistTest, ACloneMadeInsideTheTreeItCopiesNeverWalksIntoItself)
{
    // Taken before any clone exists, since afterwards the source also contains the copy.
    const std::string before = Describe(this->src);
    // The first place makes the copy a child of the root being copied, the second puts it below
    // the deepest node. In both, a walk that followed newly added children would come upon the
    // copy itself.
    for (const char* cwd : {"/t/src", "/t/src/a/g"})
    {
        SCOPED_TRACE(cwd);
        zRoot* where = this->ks->Lookup(cwd);
        this->ks->SetCwd(where);
        zRoot* copy = this->src->Clone("inner");
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(where, copy->GetParent());
        EXPECT_EQ(before, Describe(copy));
        EXPECT_EQ(where, this->ks->GetCwd());
        // Without this the second round would find "inner" in the source, and its copy would no
        // longer match the text taken at the start.
        copy->Release();
    }
    this->ks->SetCwd(nullptr);
}

TEST_F(PersistTest, ACloneUnderANameThatHoldsAnObjectOfAnotherClassIsRefused)
{
    // the env's "seti" must never run on the plain object the name finds
    zEnv* env = static_cast<zEnv*>(this->ks->New("zenv", "/t/env"));
    env->SetI(5);
    zRoot* plain = this->ks->New("zroot", "/t/target/plain");
    struct Case
    {
        const char* name;
        const char* taken;  // the object the name finds
    };
    // The three names reach an existing object in different ways: as a child of the working
    // object, as the working object itself and as its parent.
    const Case cases[] = {{"plain", "/t/target/plain"}, {".", "/t/target"}, {"..", "/t"}};
    this->ks->SetCwd(this->target);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts out non-null, so the null expected below can only come from Clone.
        zRoot* copy = env;
        const std::string out = CaptureOutput([&] { copy = env->Clone(c.name); });
        EXPECT_EQ(nullptr, copy);
        EXPECT_NE(std::string::npos, out.find(std::string("cannot clone '/t/env' of class zenv as '") + c.name +
                                              "': '" + c.taken + "' is an object of class zroot"))
            << out;
        EXPECT_EQ(this->target, this->ks->GetCwd());
        EXPECT_EQ(zPersistServer::Save, this->ps->GetSaveMode());
    }
    EXPECT_EQ(nullptr, plain->GetHead());

    // inside a copy, a child whose name finds an object of another class is left out, and the
    // rest of the tree is copied
    this->ks->New("zenv", "/t/env/kept")->SetName("kept");
    // Created under an ordinary name and renamed afterwards, because ".." inside a path would mean
    // the parent instead of a new child.
    this->ks->New("zenv", "/t/env/up")->SetName("..");
    zRoot* copy = nullptr;
    const std::string out = CaptureOutput([&] { copy = env->Clone("copy"); });
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(5, static_cast<zEnv*>(copy)->GetI());
    // Only "kept" arrives. For the other child the name ".." finds the parent of the copy,
    // /t/target, which is a zroot and not a zenv.
    EXPECT_EQ("kept zenv\n", Describe(copy));
    EXPECT_NE(std::string::npos, out.find("as '..': '/t/target' is an object of class zroot")) << out;
    EXPECT_EQ(this->target, this->ks->GetCwd());

    // an object of the env's own class under the name is taken as the copy, as before
    zRoot* same = this->ks->New("zenv", "/t/target/same");
    // The returned pointer is the existing object, which now holds the value 5 of the source; no
    // second object is made.
    EXPECT_EQ(same, env->Clone("same"));
    EXPECT_EQ(5, static_cast<zEnv*>(same)->GetI());
    this->ks->SetCwd(nullptr);
}

TEST_F(PersistTest, TheCloneCommandReturnsTheCopy)
{
    this->ks->SetCwd(this->target);
    // The script command hands the copy back as its full path.
    EXPECT_EQ("/t/target/c2", this->Run("/t/src.clone c2"));
    EXPECT_EQ(Describe(this->src), Describe(this->ks->Lookup("/t/target/c2")));
}

TEST_F(PersistTest, SaverClassSelectsTheMainServerOrAChildOfThePersistServer)
{
    EXPECT_EQ("ztclserver", this->Run("/sys/servers/persist.getsaverclass"));
    this->Run("/sys/servers/persist.setsaverclass zbinscriptserver");
    EXPECT_EQ("zbinscriptserver", this->Run("/sys/servers/persist.getsaverclass"));
    EXPECT_NE(nullptr, this->ks->Lookup("/sys/servers/persist/zbinscriptserver"));
    this->src->SaveAs(this->Path("bin.z2").c_str());
    EXPECT_EQ(0, testenv::ReadFile(this->Path("bin.z2")).compare(0, 4, "0BOZ"));

    this->Run("/sys/servers/persist.setsaverclass ztclserver");
    EXPECT_EQ("ztclserver", this->Run("/sys/servers/persist.getsaverclass"));
    // The Tcl server is not created a second time below the persist server; selecting it uses the
    // main script server.
    EXPECT_EQ(nullptr, this->ks->Lookup("/sys/servers/persist/ztclserver"));
}

TEST_F(PersistTest, ABinaryFileIsLoadedByTheBinaryServerWhateverTheSaverIs)
{
    this->ps->SetSaverClass("zbinscriptserver");
    this->src->SaveAs(this->Path("bin.z2").c_str());
    // Removes the server that wrote the file and then selects the other saver, so loading has to
    // bring the binary server back from what the file says about itself.
    this->ks->Lookup("/sys/servers/persist/zbinscriptserver")->Release();
    this->ps->SetSaverClass("ztclserver");

    this->ks->SetCwd(this->target);
    zRoot* copy = this->ks->Load(this->Path("bin.z2").c_str());
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("bin", copy->GetName()) << "named after the file without folder and extension";
    EXPECT_NE(nullptr, this->ks->Lookup("/sys/servers/persist/zbinscriptserver"));
    EXPECT_EQ(Describe(this->src), Describe(copy));
}

TEST_F(PersistTest, LoadingTheSameFileTwiceInOnePlaceIsFatal)
{
    this->src->SaveAs(this->Path("twice.z2").c_str());
    this->ks->SetCwd(this->target);
    // The first load takes the name "twice" from the file, so the second one finds that place
    // occupied.
    ASSERT_NE(nullptr, this->ks->Load(this->Path("twice.z2").c_str()));
    EXPECT_ENGINE_DEATH(this->ks->Load(this->Path("twice.z2").c_str()),
                        "trying to overwrite existing object '/t/target/twice'");
}

TEST_F(PersistTest, AMissingFileGivesNullAndAFileOfAnotherKindIsFatal)
{
    // A file that cannot be found is an ordinary result the caller can test for, while a file with
    // the wrong content ends the process.
    EXPECT_EQ(nullptr, this->ks->Load(this->Path("missing.z2").c_str()));
    ASSERT_TRUE(testenv::WriteFile(this->Path("other.z2"), "just some text\n"));
    EXPECT_ENGINE_DEATH(this->ks->Load(this->Path("other.z2").c_str()), "is not a Corvane2 z2 file!");
}

TEST_F(PersistTest, SavingToAFolderThatDoesNotExistIsFatal)
{
    const std::string path = this->Path("no/such/folder/x.z2");
    // The message is matched as a regular expression, hence the escaped parentheses.
    EXPECT_ENGINE_DEATH(this->src->SaveAs(path.c_str()), "BeginObject\\(\\) failed");
}

TEST_F(PersistTest, AnUnknownCommandIdIsFatal)
{
    // The message spells the id from its other end: ABCD passed in is reported as DCBA.
    EXPECT_ENGINE_DEATH(this->ps->GetCmd(this->src, FourCC("ABCD")),
                        "unknown command 'DCBA' for object '/t/src' of class ztestnode");
}

TEST_F(PersistTest, ARestrictedLoadRefusesARootClassOutsideTheBase)
{
    for (const char* saverClass : SaverClasses)
    {
        SCOPED_TRACE(saverClass);
        this->ps->SetSaverClass(saverClass);
        this->other->SaveAs(this->Path("other.z2").c_str());
        this->ks->SetCwd(this->target);
        zRoot* obj = nullptr;
        const std::string out = CaptureOutput(
            [&] { obj = this->ps->LoadObject(this->Path("other.z2").c_str(), "", "ztestbase"); });
        EXPECT_EQ(nullptr, obj);
        // The class is judged before the object is made, so nothing half-built is left below the
        // target.
        EXPECT_EQ(nullptr, this->target->GetHead()) << "nothing is created";
        EXPECT_NE(std::string::npos, out.find("class 'ztestother' refused")) << out;
    }
}

TEST_F(PersistTest, ARestrictedLoadRefusesANestedClassOutsideTheBase)
{
    // /t/src has the ztestother child "b": the base ztestbase admits the rest of the tree only
    for (const char* saverClass : SaverClasses)
    {
        SCOPED_TRACE(saverClass);
        this->ps->SetSaverClass(saverClass);
        this->src->SaveAs(this->Path("mixed.z2").c_str());
        this->ks->SetCwd(this->target);
        // In the text format a refused class is a script error, which is fatal by default.
        // Switching that off lets the load carry on, so the rest of the tree can be examined for
        // both formats.
        this->tcl->SetFailOnError(false);
        zRoot* obj = nullptr;
        const std::string out = CaptureOutput(
            [&] { obj = this->ps->LoadObject(this->Path("mixed.z2").c_str(), "", "ztestbase"); });
        this->tcl->SetFailOnError(true);
        ASSERT_NE(nullptr, obj);
        EXPECT_EQ(nullptr, obj->Find("b")) << "the refused class is not made";
        EXPECT_NE(std::string::npos, out.find("class 'ztestother' refused")) << out;
        // The second saver class loads a file of the same name into the same place, which would be
        // fatal if this object were still there.
        obj->Release();
        this->ks->SetCwd(nullptr);
    }
}

TEST_F(PersistTest, ARestrictedTextLoadWithARefusedNestedClassIsAFatalScriptError)
{
    this->src->SaveAs(this->Path("mixed.z2").c_str());
    this->ks->SetCwd(this->target);
    // Needs the default setting, where script errors are fatal; the test before this one switches
    // it off for the same tree.
    EXPECT_ENGINE_DEATH(this->ps->LoadObject(this->Path("mixed.z2").c_str(), "", "ztestbase"),
                        "Class 'ztestother' is not allowed here");
}

TEST_F(PersistTest, AnUnrestrictedLoadAcceptsEveryClass)
{
    this->ks->SetCwd(this->target);
    this->src->SaveAs(this->Path("all.z2").c_str());
    zRoot* obj = this->ps->LoadObject(this->Path("all.z2").c_str(), "");
    ASSERT_NE(nullptr, obj);
    // "b" is the child that the restricted loads above leave out; with no base class given it
    // comes through.
    EXPECT_NE(nullptr, obj->Find("b"));
}

TEST_F(PersistTest, AHeaderNamingNoScriptServerClassIsRefused)
{
    // The parser named here is no script server, so the header is well formed and only the kind of
    // class is wrong.
    ASSERT_TRUE(testenv::WriteFile(this->Path("fake.z2"),
                                   "# $parser:ztimeserver$ $class:ztestnode$\n.setint 1\n"));
    this->ks->SetCwd(this->target);
    zRoot* obj = nullptr;
    const std::string out =
        CaptureOutput([&] { obj = this->ps->LoadObject(this->Path("fake.z2").c_str(), ""); });
    EXPECT_EQ(nullptr, obj);
    EXPECT_EQ(nullptr, this->target->GetHead());
    // The refusal has to come before the named class is instantiated as a server, not after.
    EXPECT_EQ(nullptr, this->ks->Lookup("/sys/servers/persist/ztimeserver"));
    EXPECT_NE(std::string::npos, out.find("names no script server class")) << out;
}
