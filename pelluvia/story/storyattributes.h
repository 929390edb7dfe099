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
}
