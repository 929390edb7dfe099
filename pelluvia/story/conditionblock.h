#pragma once
//------------------------------------------------------------------------------
//  Story::ConditionBlock: one condition tree read from a condition table of
//  the world database, and its answer.
//
//  A condition table holds one node per row: "ConditionBlockGUID" names the
//  tree the row belongs to, "ConditionGUID" the node, "ConditionType" its
//  kind ("Atom", "Or", "Not"; any other text is an And) and
//  "ConditionContent" an atom's command text or a composite's child node
//  GUIDs joined by ";" (a Not uses only the first). The node whose GUID is
//  the start GUID given to Load is the root.
//
//  Rules:
//  - Load builds the tree once; later calls keep it. The rows come from the
//    script template manager when it holds the table, otherwise from a
//    reader of their own filtered by the block GUID (a bound parameter).
//  - A node named by two composites is one object in both.
//  - A block without a root (its start GUID names no row, or it was never
//    loaded) answers true. A root is asked whatever its kind, an atom too:
//    a designer who writes one condition means it to be asked.
//  - The tables are the program's own data: what cannot be built (an atom
//    that makes no condition or several, a composite without children, a
//    child reference that is no GUID text, a row that names itself directly
//    or through a cycle of rows) stops the program, the cycle with the table
//    and a row of it named.
//  Conditions get no entity from the block. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "story/condition.h"
#include "util/infolog.h"
#include "util/zarray.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Story
{
class ConditionBlock : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(ConditionBlock);

public:
    ConditionBlock();
    ~ConditionBlock() override;

    //--- virtual operations after the object's ---------------------------------------
    // every root's Validate into the one log (all are asked); true when all passed
    virtual bool Validate(Ptr<Util::InfoLog> log);
    // every root's AssertValid
    virtual void AssertValid();

    // builds the tree of block blockGuid rooted at the row startId of the table; the
    // GUIDs and the name must be valid. Nothing but the loaded mark when built already
    void Load(const zGuid& blockGuid, const zGuid& startId, const zString& table);
    bool IsLoaded() const;
    // the answer of the tree, asked afresh; true without a root
    bool Evaluate();
    // the root, at most one
    const zArray<Ptr<Conditions::Condition>>& GetConditions() const;

private:
    // one row of the block
    struct Row
    {
        zGuid guid;
        zString content;
        zString type;
    };

    // the block's rows, in row order
    static zArray<Row> ReadRows(const zGuid& blockGuid, const zString& table);
    // the nodes of the first numLooked GUID texts of a composite's content, in content
    // order; a GUID of no row of the block is skipped, a text that is no GUID is fatal
    static zArray<Ptr<Conditions::Condition>> ChildNodes(const zArray<Row>& rows,
                                                         const zArray<Ptr<Conditions::Condition>>& nodes,
                                                         const zArray<zString>& condGuids, int numLooked);
    // the row indices of the same references
    static zArray<int> ChildRows(const zArray<Row>& rows, const zArray<zString>& condGuids, int numLooked);
    // stops the program, naming the table and a row of the cycle, when a row names itself
    // directly or through other rows
    static void StopOnCycle(const zArray<Row>& rows, const zString& table);

    zArray<Ptr<Conditions::Condition>> conditions;
    bool loaded;
};

//------------------------------------------------------------------------------
inline bool ConditionBlock::IsLoaded() const
{
    return this->loaded;
}

inline const zArray<Ptr<Conditions::Condition>>& ConditionBlock::GetConditions() const
{
    return this->conditions;
}
}
FOUNDATION_REGISTER_CLASS(Story::ConditionBlock);
