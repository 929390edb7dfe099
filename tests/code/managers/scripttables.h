/*
 * Builds, as plain SQL text, a script database small enough to be written inside a test.
 * Constructing ScriptTables appends the CREATE statements to a list the caller owns, and its row
 * methods append one INSERT per call, so the list run from front to back makes the tables before
 * it fills them. Nothing is executed here. Rows refer to one another by small integers, which the
 * GUID helpers turn into blob literals or, for optional references, into NULL.
 */
#pragma once
// The behaviour-script tables of the world database for tests that write their own scripts: the
// CREATE statements of the seven tables and row builders with numbered GUIDs.
#include <cstdio>
#include <string>
#include <vector>

namespace scripttest
{
// the SQL literal and the text form of the GUID numbered n (n > 0)
inline std::string GuidSql(int n)
{
    // n goes into the last two bytes: 26 ends in 001A. %04X sets a minimum width, so an n above
    // 0xFFFF would make the literal longer than a GUID.
    char text[64];
    std::snprintf(text, sizeof(text), "X'5B00000000000000000000000000%04X'", n);
    return text;
}
inline std::string GuidText(int n)
{
    // The same GUID as GuidSql(n), in lower-case digits: 26 ends in 001a here and in 001A there.
    char text[64];
    // the first field is stored little-endian
    std::snprintf(text, sizeof(text), "0000005b-0000-0000-0000-00000000%04x", n);
    return text;
}
// GUID n as SQL, NULL for 0
inline std::string OrNull(int n)
{
    // NULL goes out without quotes, to be the SQL keyword. Where GuidSql is called directly, 0
    // gives a GUID ending in 0000 instead.
    return 0 == n ? std::string("NULL") : GuidSql(n);
}
// Doubles each apostrophe, so that text such as Tobin's stays one literal, 'Tobin''s'. Empty text
// becomes '', an empty string and not NULL.
inline std::string Quoted(const std::string& text)
{
    std::string q = "'";
    for (char c : text)
    {
        q += c;
        if ('\'' == c)
        {
            q += '\'';
        }
    }
    return q + "'";
}

// Collects the statements that make and fill the tables.
struct ScriptTables
{
    // The caller's vector, not a copy: it must outlive this object.
    std::vector<std::string>& out;

    // A second ScriptTables on the same vector would append the CREATE statements again. The
    // INSERTs below name no columns, so the column order here must match the order in which the
    // row methods write their values.
    explicit ScriptTables(std::vector<std::string>& statements) :
        out(statements)
    {
        out.push_back("CREATE TABLE '_Scripts_ActionScripts' ( \"ScriptName\" TEXT,\"StatementRef\" BLOB,"
                      "\"StatementBlock\" BLOB)");
        out.push_back("CREATE TABLE '_Scripts_Statements' ( \"StatementBlockGUID\" BLOB,\"StatementGUID\" BLOB,"
                      "\"StatementContent\" TEXT,\"StatementType\" TEXT)");
        out.push_back("CREATE TABLE '_Scripts_ConditionScripts' ( \"ScriptName\" TEXT,\"ConditionRef\" BLOB,"
                      "\"ConditionBlock\" BLOB)");
        out.push_back("CREATE TABLE '_Scripts_Conditions' ( \"ConditionBlockGUID\" BLOB,\"ConditionGUID\" BLOB,"
                      "\"ConditionContent\" TEXT,\"ConditionType\" TEXT)");
        out.push_back("CREATE TABLE '_Script_StateMachines' ( \"Id\" TEXT,\"StartState\" TEXT)");
        out.push_back("CREATE TABLE '_Script_StateMachineStates' ( \"Id\" TEXT,\"MachineName\" TEXT,"
                      "\"StateName\" TEXT,\"OnEntryStatementRef\" BLOB,\"OnEntryStatementBlock\" BLOB,"
                      "\"OnFrameStatementRef\" BLOB,\"OnFrameStatementBlock\" BLOB,\"OnExitStatementRef\" BLOB,"
                      "\"OnExitStatementBlock\" BLOB)");
        out.push_back("CREATE TABLE '_Script_StateTransitions' ( \"MachineName\" TEXT,\"StateName\" TEXT,"
                      "\"ToState\" TEXT,\"ConditionRef\" BLOB,\"ConditionBlock\" BLOB,\"StatementRef\" BLOB,"
                      "\"StatementBlock\" BLOB)");
    }
    void ActionScript(const std::string& name, int ref, int block)
    {
        out.push_back("INSERT INTO _Scripts_ActionScripts VALUES (" + Quoted(name) + ", " + GuidSql(ref) + ", " +
                      GuidSql(block) + ")");
    }
    // The block comes first here, while ActionScript takes the ref before the block; both are
    // plain ints, so a swap still compiles. Rows given the same block number share their
    // StatementBlockGUID.
    void Statement(int block, int guid, const std::string& content, const std::string& type)
    {
        out.push_back("INSERT INTO _Scripts_Statements VALUES (" + GuidSql(block) + ", " + GuidSql(guid) + ", " +
                      Quoted(content) + ", " + Quoted(type) + ")");
    }
    void ConditionScript(const std::string& name, int ref, int block)
    {
        out.push_back("INSERT INTO _Scripts_ConditionScripts VALUES (" + Quoted(name) + ", " + GuidSql(ref) + ", " +
                      GuidSql(block) + ")");
    }
    void Condition(int block, int guid, const std::string& content, const std::string& type)
    {
        out.push_back("INSERT INTO _Scripts_Conditions VALUES (" + GuidSql(block) + ", " + GuidSql(guid) + ", " +
                      Quoted(content) + ", " + Quoted(type) + ")");
    }
    void Machine(const std::string& id, const std::string& start)
    {
        out.push_back("INSERT INTO _Script_StateMachines VALUES (" + Quoted(id) + ", " + Quoted(start) + ")");
    }
    // the statement pairs as (ref, block) numbers, 0 for none
    void State(const std::string& id, const std::string& machine, const std::string& name, int entryRef = 0,
               int entryBlock = 0, int frameRef = 0, int frameBlock = 0, int exitRef = 0, int exitBlock = 0)
    {
        out.push_back("INSERT INTO _Script_StateMachineStates VALUES (" + Quoted(id) + ", " + Quoted(machine) + ", " +
                      Quoted(name) + ", " + OrNull(entryRef) + ", " + OrNull(entryBlock) + ", " + OrNull(frameRef) +
                      ", " + OrNull(frameBlock) + ", " + OrNull(exitRef) + ", " + OrNull(exitBlock) + ")");
    }
    // The condition numbers have no default, so a caller must write 0, 0 for a transition without
    // one; OrNull then stores NULL in both columns.
    void Transition(const std::string& machine, const std::string& state, const std::string& to, int condRef,
                    int condBlock, int statementRef = 0, int statementBlock = 0)
    {
        out.push_back("INSERT INTO _Script_StateTransitions VALUES (" + Quoted(machine) + ", " + Quoted(state) + ", " +
                      Quoted(to) + ", " + OrNull(condRef) + ", " + OrNull(condBlock) + ", " + OrNull(statementRef) +
                      ", " + OrNull(statementBlock) + ")");
    }
};
}
