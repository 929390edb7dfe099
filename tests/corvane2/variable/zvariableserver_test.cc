/*
 * Checks zVariableServer, which hands out handles for variable names and keeps the values in a
 * global context. The fixture creates the server as a kernel object, and the tests reach it either
 * directly through C++ or through its script commands, which the helpers run with Call. Declaring
 * and storing are separate steps: a name or FourCC leads to a handle, and a value exists under
 * that handle only once a setter has run. Many tests therefore count declarations and stored
 * values separately, and several expect the program to stop when the two do not fit.
 */
#include "variable/zvariableserver.h"

#include <string>

#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "support/testenv.h"

namespace
{
using kerneltest::Call;
using kerneltest::CaptureOutput;
using kerneltest::FindProto;

// Gives each test a fresh server at its usual path, so handles start at 0 and the global context
// is empty.
class VariableServerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, as the kernel pointer ks is used on the next line.
        KernelTest::SetUp();
        this->obj = this->ks->New("zvariableserver", "/sys/servers/variable");
        // Only valid after New: Instance asserts while no server exists.
        this->vs = zVariableServer::Instance();
    }

    // the FourCC text of a declaration, through the command
    void DeclaredAt(int index, std::string& name, std::string& fourcc)
    {
        // The command returns two strings, and the reads take them in order: the name first, then
        // the FourCC text.
        Call(this->obj, FindProto(this->obj, "getvariableat"),
             [&](zCmd* cmd) { cmd->In()->SetI(index); },
             [&](zCmd* cmd) {
                 name = cmd->Out()->GetS();
                 fourcc = cmd->Out()->GetS();
             });
    }

    void Declare(const char* name, const char* fourcc)
    {
        // Goes through the script command, so the FourCC is given as text and converted by the
        // server, whereas vs->DeclareVariable takes the number.
        Call(this->obj, FindProto(this->obj, "declarevariable"),
             [&](zCmd* cmd) {
                 cmd->In()->SetS(name);
                 cmd->In()->SetS(fourcc);
             },
             [](zCmd*) {});
    }

    int NumVariables()
    {
        // A count is never negative, so -1 would reveal that the result was not read.
        int num = -1;
        Call(this->obj, FindProto(this->obj, "getnumvariables"), [](zCmd*) {},
             [&](zCmd* cmd) { num = cmd->Out()->GetI(); });
        return num;
    }

    // The same object as vs, seen as a zRoot, which is what Call and FindProto are given here.
    zRoot* obj = nullptr;
    zVariableServer* vs = nullptr;
};

// the server's FourCC of a text, first character in the lowest byte
constexpr uint32_t Low(const char (&t)[5])
{
    // Each character goes through uint8_t first, so one above 127 cannot spread its sign bit over
    // the higher bytes. Low("abcd") puts 'a', 0x61, lowest and 'd', 0x64, highest, giving
    // 0x64636261. The parameter type admits four characters and the terminator, so a literal of
    // another length does not compile.
    return uint32_t(uint8_t(t[0])) | (uint32_t(uint8_t(t[1])) << 8) | (uint32_t(uint8_t(t[2])) << 16) |
           (uint32_t(uint8_t(t[3])) << 24);
}

TEST_F(VariableServerTest, TheServerLivesAtItsPathAsTheSingleton)
{
    EXPECT_EQ(this->obj, this->ks->Lookup("/sys/servers/variable"));
    // New returned the object that the singleton pointer also names, so the two ways to reach the
    // server agree.
    EXPECT_EQ(this->obj, this->vs);
    EXPECT_TRUE(this->obj->IsInstanceOf("zvariableserver"));
    EXPECT_TRUE(this->obj->IsA("zroot"));
    EXPECT_STREQ("zVariableServer", this->obj->GetClass()->GetProperName());
    EXPECT_EQ(0, this->vs->GetNumVariables());
}

TEST_F(VariableServerTest, TheCommandsHaveTheirSignaturesAndFourCCs)
{
    struct Row
    {
        // Results stand before the name and arguments after it, with v for none:
        // "ss_getvariableat_i" takes an int and returns two strings.
        const char* signature;
        uint32_t id;
    } rows[] = {
        {"v_declarevariable_ss", FourCC("DCLV")},   {"i_getnumvariables_v", FourCC("GNMV")},
        {"ss_getvariableat_i", FourCC("GVAT")},     {"f_getfloatvariable_s", FourCC("GFLV")},
        {"i_getintvariable_s", FourCC("GINV")},     {"ffff_getvectorvariable_s", FourCC("GVCV")},
        {"s_getstringvariable_s", FourCC("GSTV")},  {"v_setfloatvariable_sf", FourCC("SFLV")},
        {"v_setintvariable_si", FourCC("SINV")},    {"v_setvectorvariable_sffff", FourCC("SVCV")},
        {"v_setstringvariable_ss", FourCC("SSTV")},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.signature);
        // Looked up by id and then compared by signature, so an id moved to another command fails
        // as well as a changed argument list.
        zCmdProto* proto = this->obj->GetClass()->FindCmdById(row.id);
        ASSERT_NE(nullptr, proto);
        EXPECT_STREQ(row.signature, proto->GetProtoDef());
    }
}

TEST_F(VariableServerTest, FourCCTextsPutTheFirstCharacterInTheLowestByte)
{
    struct Row
    {
        // The rows cover the conversion rules: a short text is padded with blanks to four
        // characters, a long one is cut after four, letters and digits are kept, and other
        // characters such as '-', '!' and '_' become blanks.
        const char* text;
        uint32_t fourcc;
        // The text after the way back. It differs from the input wherever characters were padded,
        // replaced or cut: "a-b!" comes back as "a b ".
        const char* back;
    } rows[] = {
        {"abcd", 0x64636261u, "abcd"},
        {"ab", Low("ab  "), "ab  "},
        {"", Low("    "), "    "},
        {"a-b!", Low("a b "), "a b "},
        {"abcdef", Low("abcd"), "abcd"},
        {"9_Z", Low("9 Z "), "9 Z "},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.fourcc, zVariableServer::StringToFourCC(row.text));
        // Four characters and the terminator, the smallest size FourCCToString accepts.
        char buf[5];
        EXPECT_STREQ(row.back, zVariableServer::FourCCToString(row.fourcc, buf, sizeof(buf)));
    }
    char buf[5];
    // Zero stands for no FourCC and gives an empty text, not four blanks. A text of blanks has a
    // code of its own, as the table shows.
    EXPECT_STREQ("", zVariableServer::FourCCToString(0, buf, sizeof(buf)));
}

TEST_F(VariableServerTest, DeclaringTheSameNameAndFourCCAgainGivesTheSameHandle)
{
    // Handles are given out in the order of declaration, starting at 0.
    const zVariable::Handle a = this->vs->DeclareVariable("time", Low("TIME"));
    const zVariable::Handle b = this->vs->DeclareVariable("wind", Low("WIND"));
    EXPECT_EQ(0, a);
    EXPECT_EQ(1, b);
    // Name and FourCC both match the first declaration, so the old handle comes back and the count
    // stays at 2.
    EXPECT_EQ(a, this->vs->DeclareVariable("time", Low("TIME")));
    EXPECT_EQ(2, this->vs->GetNumVariables());
    EXPECT_EQ(b, this->vs->FindVariableHandleByName("wind"));
    EXPECT_EQ(b, this->vs->FindVariableHandleByFourCC(Low("WIND")));
    EXPECT_STREQ("wind", this->vs->GetVariableName(b));

    // GetVariableAt fills both through references; the start values make sure that what is checked
    // below was written by the call.
    const char* name = nullptr;
    uint32_t fourcc = 0;
    this->vs->GetVariableAt(1, name, fourcc);
    EXPECT_STREQ("wind", name);
    EXPECT_EQ(Low("WIND"), fourcc);
}

TEST_F(VariableServerTest, NamingAnUnknownVariableDeclaresItWithoutFourCC)
{
    // The Find methods only look and give InvalidHandle on a miss; GetVariableHandleByName
    // declares the name it does not find. The first handle is still 0, so this failed search
    // declared nothing.
    EXPECT_EQ(zVariable::InvalidHandle, this->vs->FindVariableHandleByName("one"));
    const zVariable::Handle h = this->vs->GetVariableHandleByName("one");
    EXPECT_EQ(0, h);
    EXPECT_EQ(h, this->vs->GetVariableHandleByName("one"));
    EXPECT_EQ(h, this->vs->FindVariableHandleByName("one"));
    EXPECT_EQ(1, this->vs->GetNumVariables());
    // Names are compared with their case, so "One" is another name than "one".
    EXPECT_EQ(zVariable::InvalidHandle, this->vs->FindVariableHandleByName("One"));
    // No FourCC is made up from the name, so a search for the padded name finds nothing.
    EXPECT_EQ(zVariable::InvalidHandle, this->vs->FindVariableHandleByFourCC(Low("one ")));
}

TEST_F(VariableServerTest, InconsistentDeclarationsStopTheProgram)
{
    this->vs->DeclareVariable("time", Low("TIME"));
    this->vs->DeclareVariable("wind", Low("WIND"));
    // Declared by name alone, so this entry has no FourCC; the last row below tries to add one.
    this->vs->GetVariableHandleByName("one");
    struct Row
    {
        const char* what;
        const char* name;
        uint32_t fourcc;
        // The message shows the name and FourCC of the refused call, not those of the declaration
        // it collides with.
        const char* shown;
    } rows[] = {
        {"a used name with another FourCC", "time", Low("TIMX"), "'time'/'TIMX'"},
        {"another name with a used FourCC", "clock", Low("TIME"), "'clock'/'TIME'"},
        {"name and FourCC of two declarations", "time", Low("WIND"), "'time'/'WIND'"},
        {"a name first met without FourCC", "one", Low("ONE "), "'one'/'ONE '"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A declaration is accepted only if both parts are new or both belong to the same entry.
        // In the third row both are known, but "time" and WIND belong to different entries. A name
        // first met without FourCC cannot be given one later.
        EXPECT_ENGINE_DEATH(this->vs->DeclareVariable(row.name, row.fourcc),
                            std::string("Inconsistent variable declaration: ") + row.shown +
                                "!\nEither the name or the fourcc code is already used");
    }
}

TEST_F(VariableServerTest, BrokenArgumentsAreAssertions)
{
    // Zero is reserved for entries without a FourCC, so it can be neither declared nor searched
    // for.
    EXPECT_ENGINE_DEATH(this->vs->DeclareVariable("zero", 0), "0 != varFourCC");
    EXPECT_ENGINE_DEATH(this->vs->DeclareVariable(nullptr, Low("NULL")), "expression: varName\n");
    EXPECT_ENGINE_DEATH(this->vs->FindVariableHandleByFourCC(0), "0 != varFourCC");
    EXPECT_ENGINE_DEATH(this->vs->GetVariableName(zVariable::InvalidHandle), "zVariable::InvalidHandle != h");
    EXPECT_ENGINE_DEATH(zVariableServer::StringToFourCC(nullptr), "expression: str\n");
    // One byte short: four characters fit, but not the terminator.
    char small[4];
    EXPECT_ENGINE_DEATH(zVariableServer::FourCCToString(Low("abcd"), small, sizeof(small)), "bufSize >= 5");
}

TEST_F(VariableServerTest, ReadingAVariableTheGlobalContextLacksStopsTheProgram)
{
    // This declares the name and gives a handle but stores no value, so every getter below has to
    // fail. Code that only reads must be sure a setter has run before.
    const zVariable::Handle h = this->vs->GetVariableHandleByName("missing");
    EXPECT_ENGINE_DEATH(this->vs->GetIntVariable(h),
                        "Variable 'missing' does not exist in global variable context!");
    EXPECT_ENGINE_DEATH(this->vs->GetStringVariable(h),
                        "Variable 'missing' does not exist in global variable context!");
    EXPECT_ENGINE_DEATH(this->vs->GetVectorVariable(h),
                        "Variable 'missing' does not exist in global variable context!");
    // The float getter words its message in its own way, without quotes and with two blanks before
    // the name, and the pattern has to follow it.
    EXPECT_ENGINE_DEATH(this->vs->GetFloatVariable(h),
                        "Variable  missing does not exist in global variable context!");
}

TEST_F(VariableServerTest, SettersAddAVariableOnceAndThenChangeItInPlace)
{
    const zVariable::Handle f = this->vs->GetVariableHandleByName("f");
    const zVariable::Handle i = this->vs->GetVariableHandleByName("i");
    const zVariable::Handle s = this->vs->GetVariableHandleByName("s");
    const zVariable::Handle v = this->vs->GetVariableHandleByName("v");
    this->vs->SetFloatVariable(f, 0.5f);
    this->vs->SetIntVariable(i, 7);
    // A writable array, so that the change below can show whether the server kept the pointer or a
    // copy of the text.
    char text[] = "hello";
    this->vs->SetStringVariable(s, text);
    text[0] = 'X';
    this->vs->SetVectorVariable(v, vector4(1, 2, 3, 4));
    this->vs->SetFloatVariable(f, 1.5f);
    this->vs->SetIntVariable(i, 8);
    this->vs->SetVectorVariable(v, vector4(5, 6, 7, 8));

    // Seven setter calls on four handles leave four variables: the first call for a handle adds
    // one, and later calls change it.
    EXPECT_EQ(4, this->vs->GetGlobalVariableContext().GetNumVariables());
    EXPECT_EQ(1.5f, this->vs->GetFloatVariable(f));
    EXPECT_EQ(8, this->vs->GetIntVariable(i));
    EXPECT_STREQ("hello", this->vs->GetStringVariable(s));
    const vector4 got = this->vs->GetVectorVariable(v);
    EXPECT_EQ(5.0f, got.x);
    EXPECT_EQ(8.0f, got.w);
    // Stored as Vector4, not as Float4, although both hold a vector4; the getter would assert on
    // the other type.
    EXPECT_EQ(zVariable::Vector4, this->vs->GetGlobalVariableContext().GetVariable(v)->GetType());

    this->vs->SetStringVariable(s, "world");
    EXPECT_STREQ("world", this->vs->GetStringVariable(s));
    EXPECT_EQ(4, this->vs->GetGlobalVariableContext().GetNumVariables());
}

TEST_F(VariableServerTest, AVariableOfAnotherTypeIsAnAssertion)
{
    const zVariable::Handle h = this->vs->GetVariableHandleByName("f");
    // The first setter fixes the type of the variable. Later ones do not replace it as
    // zVariableContext::SetVariable does, so a string setter on this float stops the program.
    this->vs->SetFloatVariable(h, 1.0f);
    EXPECT_ENGINE_DEATH(this->vs->GetIntVariable(h), "Int == this->type");
    EXPECT_ENGINE_DEATH(this->vs->GetVectorVariable(h), "Vector4 == this->type");
    EXPECT_ENGINE_DEATH(this->vs->SetStringVariable(h, "x"), "String == this->type");
}

//--- script commands ---------------------------------------------------------------
TEST_F(VariableServerTest, DeclaringByCommandPadsAndFiltersTheFourCCText)
{
    struct Row
    {
        const char* name;
        const char* fourccText;
        // What the command reports back after the conversion: padded, with other characters turned
        // into blanks, or cut to four.
        const char* stored;
    } rows[] = {
        {"short", "ab", "ab  "},
        {"odd", "a.b_", "a b "},
        {"long", "abcdefgh", "abcd"},
    };
    // The server is new for this test, so the entry declared in round index also has that index in
    // the list.
    for (int index = 0; index < 3; index++)
    {
        const Row& row = rows[index];
        SCOPED_TRACE(row.name);
        this->Declare(row.name, row.fourccText);
        std::string name;
        std::string fourcc;
        this->DeclaredAt(index, name, fourcc);
        EXPECT_EQ(row.name, name);
        EXPECT_EQ(row.stored, fourcc);
    }
    EXPECT_EQ(3, this->NumVariables());
}

TEST_F(VariableServerTest, AVariableOnlyNamedReportsAnEmptyFourCCText)
{
    this->vs->GetVariableHandleByName("named");
    std::string name;
    // A start value other than the expected result, so a FourCC that was never written would be
    // noticed.
    std::string fourcc = "not read";
    this->DeclaredAt(0, name, fourcc);
    EXPECT_EQ("named", name);
    EXPECT_EQ("", fourcc);
}

TEST_F(VariableServerTest, AnIndexOutsideTheDeclarationsGivesEmptyTextsAndALine)
{
    this->vs->GetVariableHandleByName("only");
    // With one declaration only index 0 exists. The values try one below, the first one past the
    // end and one far beyond.
    for (int index : {-1, 1, 1000})
    {
        SCOPED_TRACE(index);
        std::string name = "x";
        std::string fourcc = "x";
        // An index out of range does not stop the program: the command gives two empty texts and
        // prints a line, which is captured here and searched for the index.
        const std::string out = CaptureOutput([&] { this->DeclaredAt(index, name, fourcc); });
        EXPECT_EQ("", name);
        EXPECT_EQ("", fourcc);
        EXPECT_NE(std::string::npos, out.find("no variable at index " + std::to_string(index)));
    }
}

TEST_F(VariableServerTest, ReadingANewNameByCommandDeclaresItBeforeTheProgramStops)
{
    EXPECT_EQ(0, this->NumVariables());
    // the message names the variable: its handle was handed out before the read failed
    EXPECT_ENGINE_DEATH(Call(this->obj, FindProto(this->obj, "getfloatvariable"),
                             [](zCmd* cmd) { cmd->In()->SetS("fresh"); }, [](zCmd*) {}),
                        "Variable  fresh does not exist in global variable context!");
    // The read above ended in a process of its own, as googletest death tests do, so its
    // declaration did not reach this one. Declaring the name here gives the first entry.
    this->vs->GetVariableHandleByName("fresh");
    EXPECT_EQ(1, this->NumVariables());
}

TEST_F(VariableServerTest, FloatSetByCommandReadsBackAndStaysOneVariable)
{
    // The first round adds the variable and the second changes it. Both numbers are exact in
    // binary, so the result can be compared without a tolerance.
    for (float value : {0.25f, 2.0f})
    {
        Call(this->obj, FindProto(this->obj, "setfloatvariable"),
             [&](zCmd* cmd) {
                 cmd->In()->SetS("speed");
                 cmd->In()->SetF(value);
             },
             [](zCmd*) {});
    }
    float got = 0.0f;
    Call(this->obj, FindProto(this->obj, "getfloatvariable"), [](zCmd* cmd) { cmd->In()->SetS("speed"); },
         [&](zCmd* cmd) { got = cmd->Out()->GetF(); });
    EXPECT_EQ(2.0f, got);
    // Values and declarations are counted separately: the name led to the same handle each time,
    // and the handle to the same variable.
    EXPECT_EQ(1, this->vs->GetGlobalVariableContext().GetNumVariables());
    EXPECT_EQ(1, this->NumVariables());
}

TEST_F(VariableServerTest, VectorSetByCommandReadsBackInOrder)
{
    Call(this->obj, FindProto(this->obj, "setvectorvariable"),
         [](zCmd* cmd) {
             // The name comes first and then x, y, z and w, as the signature
             // "v_setvectorvariable_sffff" demands.
             cmd->In()->SetS("dir");
             cmd->In()->SetF(1.0f);
             cmd->In()->SetF(2.0f);
             cmd->In()->SetF(3.0f);
             cmd->In()->SetF(4.0f);
         },
         [](zCmd*) {});
    float got[4] = {0, 0, 0, 0};
    Call(this->obj, FindProto(this->obj, "getvectorvariable"), [](zCmd* cmd) { cmd->In()->SetS("dir"); },
         [&](zCmd* cmd) {
             // Each GetF takes the next result, so the loop has to run over the four in order. The
             // values differ, so a swapped pair would be seen.
             for (float& g : got)
             {
                 g = cmd->Out()->GetF();
             }
         });
    EXPECT_EQ(1.0f, got[0]);
    EXPECT_EQ(2.0f, got[1]);
    EXPECT_EQ(3.0f, got[2]);
    EXPECT_EQ(4.0f, got[3]);
}

TEST_F(VariableServerTest, IntAndStringSetByCommandReadBack)
{
    Call(this->obj, FindProto(this->obj, "setintvariable"),
         [](zCmd* cmd) {
             cmd->In()->SetS("count");
             // A negative number shows that the sign survives the way through the command and
             // back.
             cmd->In()->SetI(-12);
         },
         [](zCmd*) {});
    Call(this->obj, FindProto(this->obj, "setstringvariable"),
         [](zCmd* cmd) {
             cmd->In()->SetS("label");
             // The blank inside the text checks that it is passed as one argument and not split.
             cmd->In()->SetS("text value");
         },
         [](zCmd*) {});
    int count = 0;
    std::string label;
    // The getters find the values by name again, without a handle kept from the setter calls.
    Call(this->obj, FindProto(this->obj, "getintvariable"), [](zCmd* cmd) { cmd->In()->SetS("count"); },
         [&](zCmd* cmd) { count = cmd->Out()->GetI(); });
    Call(this->obj, FindProto(this->obj, "getstringvariable"), [](zCmd* cmd) { cmd->In()->SetS("label"); },
         [&](zCmd* cmd) { label = cmd->Out()->GetS(); });
    EXPECT_EQ(-12, count);
    EXPECT_EQ("text value", label);
}
}

TEST(ZVariableServerDeathTest, ASecondServerOrAMissingOneIsAnAssertion)
{
    // Run without the fixture, so no server has been made in this process and Instance has nothing
    // to return.
    EXPECT_ENGINE_DEATH(zVariableServer::Instance(), "expression: Singleton\n");
    // The constructor sets the singleton pointer and asserts that it was empty before, so two
    // servers cannot live at once.
    EXPECT_ENGINE_DEATH(
        {
            zVariableServer first;
            zVariableServer second;
        },
        "0 == Singleton");
}
