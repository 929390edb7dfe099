#pragma once
//------------------------------------------------------------------------------
//  The attributes of the story tables of the world database: the columns of
//  condition tables and action lists, and those of the quest tasks.
//
//  Condition tables ("_Story_TaskOpenConditions", "_Story_TaskCloseConditions"
//  and the dialogs' own) hold one condition-tree node per row; action tables
//  hold command texts in "ActionContent". "_Story_Tasks" holds one task per
//  row; only "TaskState" is written back, by the quest manager's save. The
//  ...LocaId columns name localised versions of the texts: the tables carry
//  them, the framework reads the plain text columns.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"

namespace Attr
{
// Conditions and actions of the story tables
extern const StringAttributeDefinition ConditionType;
extern const StringAttributeDefinition ConditionContent;
extern const StringAttributeDefinition ActionContent;
extern const GuidAttributeDefinition ConditionGUID;
extern const GuidAttributeDefinition ConditionBlockGUID;
extern const GuidAttributeDefinition ConditionRef;
extern const GuidAttributeDefinition ConditionBlock;

// Quest tasks
extern const StringAttributeDefinition TaskId;
extern const StringAttributeDefinition TaskTitle;
extern const StringAttributeDefinition TaskState;   // read-write: the saved state's text
extern const StringAttributeDefinition TaskOpenText;
extern const StringAttributeDefinition TaskCloseText;
extern const StringAttributeDefinition TaskFailedText;
// optional: the text of a task not yet begun; a table without the column gives none
extern const StringAttributeDefinition TaskLockedText;
extern const StringAttributeDefinition TaskTargetEntity;
extern const GuidAttributeDefinition TaskGUID;
extern const GuidAttributeDefinition TaskParentGuid;
extern const GuidAttributeDefinition CloseConditionBlock;
extern const GuidAttributeDefinition CloseConditionRef;
extern const GuidAttributeDefinition OpenConditionBlock;
extern const GuidAttributeDefinition OpenConditionRef;
extern const GuidAttributeDefinition TaskTitleLocaId;
extern const GuidAttributeDefinition TaskOpenTextLocaId;
extern const GuidAttributeDefinition TaskCloseTextLocaId;
extern const GuidAttributeDefinition TaskFailedTextLocaId;

// Dialogs: "_Story_Dialogs" (DialogLocked written back), the takes, their child mapping, and
// "_Story_DialogTakeStatus" (TakeStatus written back)
extern const GuidAttributeDefinition DialogGUID;
extern const StringAttributeDefinition DialogId;
extern const StringAttributeDefinition DialogName;
extern const StringAttributeDefinition DialogSpeaker;
extern const StringAttributeDefinition DialogGroup;
extern const BoolAttributeDefinition DialogLocked;   // read-write
extern const BoolAttributeDefinition DialogAsConversation;
extern const GuidAttributeDefinition TakeGUID;
extern const StringAttributeDefinition TakeId;
extern const StringAttributeDefinition TakeType;
extern const StringAttributeDefinition TakeSpeaker;
extern const StringAttributeDefinition TakeEmote;
extern const StringAttributeDefinition TakeText;
extern const StringAttributeDefinition TakeShortText;
extern const GuidAttributeDefinition TakeLocaId;
extern const GuidAttributeDefinition TakeShortTextLocaId;
extern const StringAttributeDefinition TakeSound;
extern const BoolAttributeDefinition TakeSoundActiv;
extern const IntAttributeDefinition TakeTimeStamp;
extern const StringAttributeDefinition TakeChildId;
extern const IntAttributeDefinition TakeChildPosition;
extern const BoolAttributeDefinition TakeStatus;   // read-write
}
