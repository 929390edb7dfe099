/*
 * Defines the attribute objects through which the story code names the columns of its database
 * tables. Each gives the column's name, its access mode and a value of its own type. The header's
 * extern declarations make these const objects shared by the whole program, so every user refers
 * to the same one. Their initialisation order relative to globals in other source files is not
 * fixed by the language, so constructors of such globals should not use them.
 */
#include "story/storyattributes.h"

namespace Attr
{
// Conditions and actions of the story tables
const StringAttributeDefinition ConditionType("ConditionType", ReadOnly, zString());
const StringAttributeDefinition ConditionContent("ConditionContent", ReadOnly, zString());
// Task::ReadActions parses this text into a list, so one row can give several actions.
const StringAttributeDefinition ActionContent("ActionContent", ReadOnly, zString());
const GuidAttributeDefinition ConditionGUID("ConditionGUID", ReadOnly, zGuid());
const GuidAttributeDefinition ConditionBlockGUID("ConditionBlockGUID", ReadOnly, zGuid());
const GuidAttributeDefinition ConditionRef("ConditionRef", ReadOnly, zGuid());
const GuidAttributeDefinition ConditionBlock("ConditionBlock", ReadOnly, zGuid());

// Quest tasks
const StringAttributeDefinition TaskId("TaskId", ReadOnly, zString());
const StringAttributeDefinition TaskTitle("TaskTitle", ReadOnly, zString());
// Task::Save writes one of the five texts that Task::StateToString knows, and Task::Load makes a
// task with any other text defective.
const StringAttributeDefinition TaskState("TaskState", ReadWrite, zString());
const StringAttributeDefinition TaskOpenText("TaskOpenText", ReadOnly, zString());
const StringAttributeDefinition TaskCloseText("TaskCloseText", ReadOnly, zString());
const StringAttributeDefinition TaskFailedText("TaskFailedText", ReadOnly, zString());
// Task::Load asks the reader for this column before reading it, unlike the other text columns of a
// task.
const StringAttributeDefinition TaskLockedText("TaskLockedText", ReadOnly, zString());
const StringAttributeDefinition TaskTargetEntity("TaskTargetEntity", ReadOnly, zString());
// Names a task in its own row, and is also the filter by which Task::ReadActions finds the task's
// rows in the action tables.
const GuidAttributeDefinition TaskGUID("TaskGUID", ReadOnly, zGuid());
// Task::LoadSubTasks finds the children of a task by filtering on this column, so the task tree
// exists only through it.
const GuidAttributeDefinition TaskParentGuid("TaskParentGuid", ReadOnly, zGuid());
// Used together with CloseConditionRef: Task::SetState loads the close conditions only when both
// GUIDs are valid.
const GuidAttributeDefinition CloseConditionBlock("CloseConditionBlock", ReadOnly, zGuid());
const GuidAttributeDefinition CloseConditionRef("CloseConditionRef", ReadOnly, zGuid());
// Used together with OpenConditionRef, under the same rule for the open conditions.
const GuidAttributeDefinition OpenConditionBlock("OpenConditionBlock", ReadOnly, zGuid());
const GuidAttributeDefinition OpenConditionRef("OpenConditionRef", ReadOnly, zGuid());
const GuidAttributeDefinition TaskTitleLocaId("TaskTitleLocaId", ReadOnly, zGuid());
const GuidAttributeDefinition TaskOpenTextLocaId("TaskOpenTextLocaId", ReadOnly, zGuid());
const GuidAttributeDefinition TaskCloseTextLocaId("TaskCloseTextLocaId", ReadOnly, zGuid());
const GuidAttributeDefinition TaskFailedTextLocaId("TaskFailedTextLocaId", ReadOnly, zGuid());

// Dialogs
const GuidAttributeDefinition DialogGUID("DialogGUID", ReadOnly, zGuid());
const StringAttributeDefinition DialogId("DialogId", ReadOnly, zString());
const StringAttributeDefinition DialogName("DialogName", ReadOnly, zString());
const StringAttributeDefinition DialogSpeaker("DialogSpeaker", ReadOnly, zString());
const StringAttributeDefinition DialogGroup("DialogGroup", ReadOnly, zString());
const BoolAttributeDefinition DialogLocked("DialogLocked", ReadWrite, true);
const BoolAttributeDefinition DialogAsConversation("DialogAsConversation", ReadWrite, false);
const GuidAttributeDefinition TakeGUID("TakeGUID", ReadOnly, zGuid());
const StringAttributeDefinition TakeId("TakeId", ReadOnly, zString());
const StringAttributeDefinition TakeType("TakeType", ReadOnly, zString());
const StringAttributeDefinition TakeSpeaker("TakeSpeaker", ReadOnly, zString());
const StringAttributeDefinition TakeEmote("TakeEmote", ReadOnly, zString());
const StringAttributeDefinition TakeText("TakeText", ReadOnly, zString());
const StringAttributeDefinition TakeShortText("TakeShortText", ReadOnly, zString());
// the localisation keys of the two texts, carried by the takes' rows
const GuidAttributeDefinition TakeLocaId("TakeLocaId", ReadOnly, zGuid());
const GuidAttributeDefinition TakeShortTextLocaId("TakeShortTextLocaId", ReadOnly, zGuid());
const StringAttributeDefinition TakeSound("TakeSound", ReadOnly, zString());
const BoolAttributeDefinition TakeSoundActiv("TakeSoundActiv", ReadOnly, false);
const IntAttributeDefinition TakeTimeStamp("TakeTimeStamp", ReadOnly, 0);
const StringAttributeDefinition TakeChildId("TakeChildId", ReadOnly, zString());
const IntAttributeDefinition TakeChildPosition("TakeChildPosition", ReadOnly, 0);
const BoolAttributeDefinition TakeStatus("TakeStatus", ReadWrite, false);
}
