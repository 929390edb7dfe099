#pragma once
//------------------------------------------------------------------------------
//  Db2::FilterSet: which rows a dataset fetches, as a small expression tree
//  of attribute comparisons joined by AND, OR, NOT and parenthesised blocks,
//  built by calls in reading order. "P equals x, and not (Q equals y or R
//  equals z)" is
//
//      AddEqualCheck(P); And(); Not(); BeginBlock();
//      AddEqualCheck(Q); Or(); AddEqualCheck(R); EndBlock();
//
//  Rules:
//  - The filter does not check that operators and comparisons alternate; the
//    back end writes the tokens in the order given. EndBlock alone refuses a
//    block that is empty, starts with And or Or, or ends with And, Or or Not.
//  - Every change marks the filter dirty; the back end clears the mark after
//    it compiled the query, so a changed filter is compiled again.
//  - The compared values are kept in the order the comparisons were added,
//    ready to bind to the query's wildcards.
//------------------------------------------------------------------------------
#include "attr/attribute.h"
#include "foundation/refcounted.h"
#include "util/simpletree.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Db2
{
class Command;

class FilterSet : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(FilterSet);

public:
    // one node of the expression tree
    class Token
    {
    public:
        enum Type
        {
            Equal = 0,   // the attribute's column equals the value
            And = 6,
            Or = 7,
            Not = 8,
            Block = 9,   // a parenthesised group: its children are its content
            Root = 10,
        };

        Token();
        explicit Token(Type t);
        Token(Type t, const Attr::AttrId& id, const zVariant& val);

        Type GetType() const;
        const Attr::AttrId& GetAttrId() const;
        const zVariant& GetValue() const;

    private:
        Type type;
        Attr::AttrId attrId;
        zVariant value;
    };
    typedef Util::SimpleTree<Token> TokenTree;

    FilterSet();

    //--- virtual operations, in this order ------------------------------------
    // the WHERE clause of the filter, with a wildcard for each compared value
    virtual zString AsSqlWhere() const;
    // binds the compared values to the command's wildcards from firstWildcardIndex on
    virtual void BindValuesToCommand(Command* cmd, int firstWildcardIndex) const;

    //--- building -------------------------------------------------------------
    void AddEqualCheck(const Attr::Attribute& attr);
    void And();
    void Or();
    void Not();
    // opens a block: the next tokens go inside it
    void BeginBlock();
    // closes the current block (see the rules above)
    void EndBlock();
    // removes every token and value
    void Clear();
    bool IsEmpty() const;

    //--- for the back end -------------------------------------------------------
    const TokenTree::Node& GetRootToken() const;
    const zArray<Attr::Attribute>& GetValues() const;
    bool IsDirty() const;
    void SetDirty(bool b);

private:
    // appends a token under the current one
    TokenTree::Node& AppendToken(const Token& token);

    bool isDirty;
    TokenTree tokens;
    TokenTree::Node* curToken;   // where the next token goes; a node of tokens
    zArray<Attr::Attribute> values;
};
}
