#pragma once
// The story's task tables as the quest benchmarks generate them: "_Story_Tasks" (keyed by
// "TaskGUID"), the open and close action tables and the open and close condition tables, as SQL
// statements joined by ";" (without a trailing one), for a database the benchmark writes itself.
#include <string>

namespace benchsupport
{
inline std::string StoryTaskTables()
{
    const std::string conditions =
        " (\"ConditionBlockGUID\" BLOB, \"ConditionGUID\" BLOB, \"ConditionType\" TEXT, \"ConditionContent\" TEXT)";
    const std::string actions = " (\"TaskGUID\" BLOB, \"ActionContent\" TEXT)";
    return "CREATE TABLE '_Story_Tasks' ( \"TaskGUID\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"TaskId\" TEXT,"
           "\"TaskParentGuid\" BLOB,\"TaskTitle\" TEXT,\"TaskOpenText\" TEXT,\"TaskCloseText\" TEXT,"
           "\"TaskFailedText\" TEXT,\"TaskTargetEntity\" TEXT,\"OpenConditionBlock\" BLOB,\"CloseConditionBlock\" BLOB,"
           "\"OpenConditionRef\" BLOB,\"CloseConditionRef\" BLOB,\"TaskState\" TEXT);"
           "CREATE TABLE '_Story_TaskOpenActions'" +
           actions + ";CREATE TABLE '_Story_TaskCloseActions'" + actions +
           ";CREATE TABLE '_Story_TaskOpenConditions'" + conditions + ";CREATE TABLE '_Story_TaskCloseConditions'" +
           conditions;
}
}
