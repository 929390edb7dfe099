#include "story/conditionblock.h"

#include "db2/reader.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/scripttemplatemanager.h"
#include "story/and.h"
#include "story/not.h"
#include "story/or.h"
#include "story/storyattributes.h"

FOUNDATION_IMPLEMENT_CLASS(Story::ConditionBlock, "Story::ConditionBlock", Foundation::RefCounted);

namespace Story
{
//------------------------------------------------------------------------------
ConditionBlock::ConditionBlock() :
    loaded(false)
{
}

//------------------------------------------------------------------------------
ConditionBlock::~ConditionBlock()
{
}

//------------------------------------------------------------------------------
bool ConditionBlock::Validate(Ptr<Util::InfoLog> log)
{
    bool valid = true;
    for (int i = 0; i < this->conditions.Size(); i++)
    {
        valid = this->conditions[i]->Validate(log) && valid;
    }
    return valid;
}

//------------------------------------------------------------------------------
void ConditionBlock::AssertValid()
{
    for (int i = 0; i < this->conditions.Size(); i++)
    {
        this->conditions[i]->AssertValid();
    }
}

//------------------------------------------------------------------------------
void ConditionBlock::Load(const zGuid& blockGuid, const zGuid& startId, const zString& table)
{
    z_assert(blockGuid.IsValid());
    z_assert(startId.IsValid());
    z_assert(table.IsValid());
    if (0 == this->conditions.Size())
    {
        const zArray<Row> rows = ReadRows(blockGuid, table);

        // one node per row, in row order
        zArray<Ptr<Conditions::Condition>> nodes;
        for (int i = 0; i < rows.Size(); i++)
        {
            const Row& row = rows[i];
            if (row.type == "Atom")
            {
                zArray<Ptr<Conditions::Condition>> condition =
                    Conditions::Condition::CreateConditionListFromString(row.content);
                z_assert2(condition.Size() == 1, "More than one element in atom condition");
                nodes.Append(condition[0]);
            }
            else if (row.type == "Or")
            {
                nodes.Append(Conditions::Or::Create());
            }
            else if (row.type == "Not")
            {
                nodes.Append(Conditions::Not::Create());
            }
            else
            {
                nodes.Append(Conditions::And::Create());
            }
        }

        // the composites get their children; shared children stay one object
        for (int i = 0; i < rows.Size(); i++)
        {
            const Row& row = rows[i];
            if (row.type == "Atom")
            {
                continue;
            }
            const zArray<zString> condGuids = row.content.Tokenize(";");
            if (row.type == "Not")
            {
                z_assert2(condGuids.Size() > 0, "Not condition has no content");
                const zArray<Ptr<Conditions::Condition>> content = ChildNodes(rows, nodes, condGuids, 1);
                z_assert2(content.Size() > 0, "Not condition has no content");
                static_cast<Conditions::Not*>(nodes[i].get())->SetCondition(content[0]);
            }
            else if (row.type == "Or")
            {
                z_assert2(condGuids.Size() > 0, "Or condition has no content");
                const zArray<Ptr<Conditions::Condition>> content = ChildNodes(rows, nodes, condGuids, condGuids.Size());
                static_cast<Conditions::Or*>(nodes[i].get())->SetConditions(content);
            }
            else
            {
                z_assert2(condGuids.Size() > 0, "And condition has no content");
                const zArray<Ptr<Conditions::Condition>> content = ChildNodes(rows, nodes, condGuids, condGuids.Size());
                static_cast<Conditions::And*>(nodes[i].get())->SetConditions(content);
            }
        }

        for (int i = 0; i < rows.Size(); i++)
        {
            if (rows[i].guid == startId)
            {
                this->conditions.Append(nodes[i]);
                break;
            }
        }
    }
    this->loaded = true;
}

//------------------------------------------------------------------------------
bool ConditionBlock::Evaluate()
{
    bool answer = true;
    for (int i = 0; i < this->conditions.Size(); i++)
    {
        Conditions::Condition* root = this->conditions[i];
        root->AssertValid();
        if (answer)
        {
            answer = root->Evaluate();
        }
    }
    return answer;
}

//------------------------------------------------------------------------------
//  The script template manager keeps registered tables in memory; a table it
//  does not hold is read for this one block, the block GUID bound as a
//  parameter of the query.
//------------------------------------------------------------------------------
zArray<ConditionBlock::Row> ConditionBlock::ReadRows(const zGuid& blockGuid, const zString& table)
{
    zArray<Row> rows;
    Managers::ScriptTemplateManager* manager =
        Managers::ScriptTemplateManager::HasInstance() ? Managers::ScriptTemplateManager::Instance() : 0;
    if ((0 != manager) && manager->HasTable(table))
    {
        const zArray<int>& rowIndices = manager->GetBlock(table, blockGuid);
        Db2::Reader* dbReader = manager->GetReader(table);
        z_assert(dbReader != 0);
        for (int i = 0; i < rowIndices.Size(); i++)
        {
            dbReader->SetToRow(rowIndices[i]);
            rows.Append({dbReader->GetGuid(Attr::ConditionGUID), dbReader->GetString(Attr::ConditionContent),
                         dbReader->GetString(Attr::ConditionType)});
        }
        return rows;
    }

    Ptr<Db2::Reader> dbReader = Db2::Reader::Create();
    dbReader->SetTableName(table);
    dbReader->AddFilterAttribute(Attr::Attribute(Attr::ConditionBlockGUID, blockGuid));
    if (!dbReader->Open())
    {
        FatalError("Condition table not loadable!");
    }
    for (int i = 0; i < dbReader->GetNumRows(); i++)
    {
        dbReader->SetToRow(i);
        rows.Append({dbReader->GetGuid(Attr::ConditionGUID), dbReader->GetString(Attr::ConditionContent),
                     dbReader->GetString(Attr::ConditionType)});
    }
    dbReader->Close();
    return rows;
}

//------------------------------------------------------------------------------
zArray<Ptr<Conditions::Condition>> ConditionBlock::ChildNodes(const zArray<Row>& rows,
                                                               const zArray<Ptr<Conditions::Condition>>& nodes,
                                                               const zArray<zString>& condGuids, int numLooked)
{
    zArray<Ptr<Conditions::Condition>> children;
    for (int part = 0; (part < numLooked) && (part < condGuids.Size()); part++)
    {
        const zGuid guid = zGuid::FromString(condGuids[part]);
        for (int i = 0; i < rows.Size(); i++)
        {
            if (rows[i].guid == guid)
            {
                children.Append(nodes[i]);
                break;
            }
        }
    }
    return children;
}
}
