/*
 * Turns the rows of one condition block into a tree of condition objects and answers it. Load
 * reads the rows, makes one node for each, links the composites to their children, rejects cycles
 * and keeps the node of the start row as root. Nodes and rows share their indices throughout,
 * which lets the linking and the cycle check work on row numbers. Evaluate, Validate and
 * AssertValid then work only on the stored root, so without one they have nothing to ask.
 */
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
        // The call stands left of the && so that it is still made, and still logs, after an
        // earlier condition has failed.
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
    // The test is for a stored root, not for the loaded mark: a block whose start GUID matched no
    // row reads its table again on the next Load.
    if (0 == this->conditions.Size())
    {
        const zArray<Row> rows = ReadRows(blockGuid, table);

        // one node per row, in row order
        zArray<Ptr<Conditions::Condition>> nodes;
        // Every node must exist before any is linked, since a composite may name a row that comes
        // after its own. Each branch appends exactly one node, which keeps nodes[i] the node of
        // rows[i].
        for (int i = 0; i < rows.Size(); i++)
        {
            const Row& row = rows[i];
            if (row.type == "Atom")
            {
                zArray<Ptr<Conditions::Condition>> condition =
                    Conditions::Condition::CreateConditionListFromString(row.content);
                // "A x=1;B y=2" makes two conditions and stops here, as does a content of blanks,
                // which makes none.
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
                // With the content "g1;g2" only g1 is looked up. If no row has that GUID the
                // result is empty and the next assertion stops the program, even when g2 names a
                // row.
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

        // a row that names itself, at once or through others, would recurse for ever when asked
        StopOnCycle(rows, table);

        // The first row with the start GUID becomes the root. If there is none, conditions stays
        // empty and Evaluate answers true.
        for (int i = 0; i < rows.Size(); i++)
        {
            if (rows[i].guid == startId)
            {
                this->conditions.Append(nodes[i]);
                break;
            }
        }
    }
    // Set on every path, so IsLoaded tells that Load has run, not that a root was found.
    this->loaded = true;
}

//------------------------------------------------------------------------------
//  A depth-first walk over the composites' child references, as ChildNodes
//  resolves them; a reference back to a row still on the walk's path closes
//  a cycle. The walk keeps its own stack: a long chain of rows must not
//  exhaust the program's.
//------------------------------------------------------------------------------
void ConditionBlock::StopOnCycle(const zArray<Row>& rows, const zString& table)
{
    zArray<zArray<int>> children;
    for (int i = 0; i < rows.Size(); i++)
    {
        zArray<int> childRows;
        if (rows[i].type != "Atom")
        {
            const zArray<zString> condGuids = rows[i].content.Tokenize(";");
            // The same limit as in Load: a Not follows its first reference only, so a second one
            // that points back closes no cycle.
            childRows = ChildRows(rows, condGuids, (rows[i].type == "Not") ? 1 : condGuids.Size());
        }
        children.Append(childRows);
    }
    // 0 not seen, 1 on the path, 2 done
    zArray<int> mark;
    for (int i = 0; i < rows.Size(); i++)
    {
        mark.Append(0);
    }
    struct Step
    {
        int row;
        int next;   // the next child of the row to follow
    };
    // Every row serves as a start, so a cycle is also found among rows that the root does not
    // reach.
    for (int start = 0; start < rows.Size(); start++)
    {
        if (0 != mark[start])
        {
            continue;
        }
        zArray<Step> path;
        path.Append({start, 0});
        mark[start] = 1;
        while (!path.IsEmpty())
        {
            // This refers into path, so it is not used again once path has grown at the end of the
            // turn.
            Step& top = path.Back();
            if (top.next >= children[top.row].Size())
            {
                // All children are followed, so the row leaves the path. Marked 2, it may be met
                // again through another parent without counting as a cycle.
                mark[top.row] = 2;
                path.Erase(path.Size() - 1);
                continue;
            }
            const int child = children[top.row][top.next++];
            // Example: row 0 is an And naming row 1, and row 1 is a Not naming row 0. The walk
            // marks 0, then 1, then meets 0 while its mark is still 1, and row 0 is the one
            // reported.
            if (1 == mark[child])
            {
                FatalError("ConditionBlock: condition table '%s', row '%s' (%s) names itself through its children; "
                           "a cycle of condition rows cannot be asked\n",
                           table.Get(), rows[child].guid.AsString().Get(), rows[child].type.Get());
            }
            // A child marked 2 is passed over: its whole subtree has been walked, which keeps
            // shared nodes from being walked twice.
            if (0 == mark[child])
            {
                mark[child] = 1;
                path.Append({child, 0});
            }
        }
    }
}

//------------------------------------------------------------------------------
bool ConditionBlock::Evaluate()
{
    bool answer = true;
    for (int i = 0; i < this->conditions.Size(); i++)
    {
        Conditions::Condition* root = this->conditions[i];
        // Asserted even when the answer is already false; only the Evaluate call is skipped then.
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
    // Without a manager, or with one that does not hold the table, the rows come from the reader
    // opened further down.
    if ((0 != manager) && manager->HasTable(table))
    {
        const zArray<int>& rowIndices = manager->GetBlock(table, blockGuid);
        Db2::Reader* dbReader = manager->GetReader(table);
        z_assert(dbReader != 0);
        for (int i = 0; i < rowIndices.Size(); i++)
        {
            // The manager's reader is moved from row to row and the values are stored in Row
            // objects, so the result does not depend on where the reader stands later.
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
    // Resolving through ChildRows, as StopOnCycle does, makes the links of the tree the very ones
    // the cycle check walks.
    const zArray<int> childRows = ChildRows(rows, condGuids, numLooked);
    for (int i = 0; i < childRows.Size(); i++)
    {
        children.Append(nodes[childRows[i]]);
    }
    return children;
}

// Turns GUID texts into row indices, in the order of the texts. With rows g0, g1, g2 and the texts
// "g2;g9;g0" the result is 2, 0: g9 matches no row and leaves no gap. A GUID named twice gives its
// index twice.
zArray<int> ConditionBlock::ChildRows(const zArray<Row>& rows, const zArray<zString>& condGuids, int numLooked)
{
    zArray<int> childRows;
    for (int part = 0; (part < numLooked) && (part < condGuids.Size()); part++)
    {
        const zGuid guid = zGuid::FromString(condGuids[part]);
        for (int i = 0; i < rows.Size(); i++)
        {
            if (rows[i].guid == guid)
            {
                childRows.Append(i);
                // The first row with the GUID wins, as it does in the search for the root.
                break;
            }
        }
    }
    return childRows;
}
}
