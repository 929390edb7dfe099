/*
 * Checks how a signature such as "bs_get_s" is turned into a command prototype: outputs, name and
 * inputs, split at the underscores, with one letter for each argument. A prototype hands out calls
 * with NewCmd and takes them back with RelCmd; the first call is its own template, and further
 * ones are copies for as long as the template is in use. In and Out step through the arguments, so
 * the order of those calls decides which argument a test touches. The command bodies do nothing,
 * as no call is dispatched here.
 */
#include "kernel/zcmdproto.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/zcmd.h"
#include "kernel/zcmdprotonative.h"
#include "kernelfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using kerneltest::NoOp;

// The argument types of a call's outputs, then inputs, as signature letters.
std::string ArgLetters(zCmd* cmd)
{
    // Outputs come first, then a bar, then inputs, so "bs_get_s" reads back as "bs|s". Each In or
    // Out call moves on to the next argument, so the call has to be fresh or rewound when it gets
    // here.
    std::string letters;
    auto letter = [](zArg* arg)
    {
        switch (arg->GetType())
        {
            case zArg::Int: return 'i';
            case zArg::Float: return 'f';
            case zArg::String: return 's';
            case zArg::Bool: return 'b';
            case zArg::Object: return 'o';
            case zArg::List: return 'l';
            default: return '?';
        }
    };
    for (int i = 0; i < cmd->GetNumOutArgs(); i++)
    {
        letters += letter(cmd->Out());
    }
    letters += '|';
    for (int i = 0; i < cmd->GetNumInArgs(); i++)
    {
        letters += letter(cmd->In());
    }
    return letters;
}
}

TEST(CmdProto, ASignatureGivesTheNameAndTypedEmptyArguments)
{
    struct Row
    {
        const char* signature;
        const char* name;
        int numOut;
        int numIn;
        const char* letters;
    };
    // The letter v adds no argument wherever it stands: "vi_mixed_vfv" has one output, i, and one
    // input, f.
    const Row rows[] = {
        {"v_setname_s", "setname", 0, 1, "|s"},
        {"ffff_getf4_v", "getf4", 4, 0, "ffff|"},
        {"v_setf4_ffff", "setf4", 0, 4, "|ffff"},
        {"v_x_v", "x", 0, 0, "|"},
        {"l_getchildren_v", "getchildren", 1, 0, "l|"},
        {"bs_get_s", "get", 2, 1, "bs|s"},
        {"o_newwindow_sb", "newwindow", 1, 2, "o|sb"},
        {"vi_mixed_vfv", "mixed", 1, 1, "i|f"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.signature);
        zCmdProtoNative proto(row.signature, FourCC("TEST"), NoOp);
        EXPECT_STREQ(row.name, proto.GetName());
        EXPECT_STREQ(row.signature, proto.GetProtoDef());
        EXPECT_EQ(row.numOut, proto.GetNumOutArgs());
        EXPECT_EQ(row.numIn, proto.GetNumInArgs());
        EXPECT_EQ(row.numIn + row.numOut, proto.GetNumArgs());
        zCmd* cmd = proto.NewCmd();
        EXPECT_EQ(row.letters, ArgLetters(cmd));
        proto.RelCmd(cmd);
    }
    zCmdProtoNative strings("s_gets_v", FourCC("GETS"), NoOp);
    zCmd* cmd = strings.NewCmd();
    EXPECT_EQ(nullptr, cmd->Out()->GetS()) << "a fresh String argument has no text";
    strings.RelCmd(cmd);
}

TEST(CmdProto, AnInvalidSignatureIsAnAssertion)
{
    // Each entry breaks a single rule, and all of them end in the same message, so the trace is
    // what tells which one failed.
    const char* invalid[] = {
        "s_gettype",     // no input part
        "v_a_s_x",       // a third part
        "x_name_v",      // a letter outside b, f, i, l, o, s, v in the outputs
        "v_name_sq",     // ... and in the inputs
        "setname",       // no parts at all
        "v__s",          // no name
    };
    for (const char* signature : invalid)
    {
        SCOPED_TRACE(signature);
        EXPECT_ENGINE_DEATH(zCmdProtoNative(signature, FourCC("TEST"), NoOp),
                            "programmer says: Invalid prototype definition for zCmdProto\nexpression: 0\n");
    }
    // A null signature is caught by an assertion of its own, before any parsing.
    EXPECT_ENGINE_DEATH(zCmdProtoNative(nullptr, FourCC("TEST"), NoOp),
                        testenv::AssertionRegex("proto_def", "kernel/zcmdproto.cc"));
}

TEST(CmdProto, SignaturesBeyondTheCallsArgumentsAreRefused)
{
    // A call has room for 32 arguments, inputs and outputs together. 33 inputs are refused, while
    // the 16 outputs and 16 inputs below fill it exactly.
    const std::string thirtyThree(33, 'i');
    EXPECT_ENGINE_DEATH(zCmdProtoNative(("v_many_" + thirtyThree).c_str(), FourCC("TEST"), NoOp),
                        "Invalid prototype definition for zCmdProto");
    // The name is limited too: with 128 characters the prototype is refused instead of the name
    // being cut.
    const std::string longName(128, 'n');
    EXPECT_ENGINE_DEATH(zCmdProtoNative(("v_" + longName + "_v").c_str(), FourCC("TEST"), NoOp),
                        "Invalid prototype definition for zCmdProto");
    const std::string sixteen(16, 'f');
    zCmdProtoNative widest((sixteen + "_wide_" + sixteen).c_str(), FourCC("TEST"), NoOp);
    EXPECT_EQ(32, widest.GetNumArgs());
}

TEST(CmdProto, NestedCallsGetTheTemplateThenACopy)
{
    zCmdProtoNative proto("i_count_s", FourCC("CNT_"), NoOp);
    zCmd* first = proto.NewCmd();
    first->In()->SetS("first");
    // The first call has not been released, so the template is locked and this one must be a
    // separate object. That is what lets a command call itself.
    zCmd* second = proto.NewCmd();
    EXPECT_NE(first, second);
    EXPECT_EQ(&proto, second->GetProto());
    // the copy is made from the template, values included
    EXPECT_STREQ("first", second->In()->GetS());
    // The copy goes back first, as it would when nested calls return. Releasing it doesn't unlock
    // the template, which the first call still holds.
    proto.RelCmd(second);
    proto.RelCmd(first);
    // the template is free again
    EXPECT_EQ(first, proto.NewCmd());
    // This release unlocks the template, so the next one finds no lock and is an assertion.
    proto.RelCmd(first);
    EXPECT_ENGINE_DEATH(proto.RelCmd(first), testenv::AssertionRegex("this->cmdLocked", "kernel/zcmdproto.cc"));
}

TEST(CmdProto, ACopiedCallCarriesTheArgumentValues)
{
    zCmdProtoNative proto("s_echo_sl", FourCC("ECHO"), NoOp);
    zCmd* first = proto.NewCmd();
    first->In()->SetS("text");
    // The array passes to the call's list argument, so the test doesn't delete it. The copied call
    // gets an array and texts of its own, and either call can be released without harming the
    // other.
    zArg* list = new zArg[2];
    list[0].SetI(4);
    list[1].SetS("x");
    first->In()->SetL(list, 2);
    zCmd* copy = proto.NewCmd();
    EXPECT_STREQ("text", copy->In()->GetS());
    zArg* copied = nullptr;
    ASSERT_EQ(2, copy->In()->GetL(copied));
    EXPECT_NE(list, copied);
    EXPECT_EQ(4, copied[0].GetI());
    EXPECT_STREQ("x", copied[1].GetS());
    proto.RelCmd(copy);
    proto.RelCmd(first);
}

TEST(CmdProto, ReadingPastTheSignatureIsAnAssertion)
{
    zCmdProtoNative proto("i_add_ii", FourCC("ADD_"), NoOp);
    zCmd* cmd = proto.NewCmd();
    // Inputs are stored behind the outputs. With one output and two inputs they have the indexes 1
    // and 2, so the third In stops at index 3 against a total of 3 arguments.
    cmd->In();
    cmd->In();
    EXPECT_ENGINE_DEATH(cmd->In(),
                        testenv::AssertionRegex("this->inArgIndex < this->cmdProto->GetNumArgs()", "kernel/zcmd.h"));
    cmd->Out();
    EXPECT_ENGINE_DEATH(cmd->Out(),
                        testenv::AssertionRegex("this->outArgIndex < this->GetNumOutArgs()", "kernel/zcmd.h"));
    // Rewind takes In back to the first input. The argument is there again, but it is an Int, so
    // reading it as text fails in the argument and no longer in the call.
    cmd->Rewind();
    EXPECT_ENGINE_DEATH(cmd->In()->GetS(), testenv::AssertionRegex("String == this->type", "kernel/zarg.h"));
    proto.RelCmd(cmd);
}

TEST(CmdProto, FourCCPacksTheFirstCharacterHighAndPrintsLowFirst)
{
    EXPECT_EQ(0x53455449u, FourCC("SETI"));
    EXPECT_STREQ("TCRG", FourCCToString(FourCC("GRCT")));
    EXPECT_STREQ("_ASI", FourCCToString(FourCC("ISA_")));
}
