/*
 * Records a row condition twice over: as a tree of tokens and as a flat list of the compared
 * values. Each call appends a child to the node curToken points at; BeginBlock moves that pointer
 * down into the new block and EndBlock moves it back to the parent. Turning the tree into SQL and
 * binding the values is left to a subclass, since the versions here end in FatalError.
 */
#include "db2/filterset.h"

#include "db2/command.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::FilterSet, "Db2::FilterSet", Foundation::RefCounted);

namespace Db2
{
FilterSet::Token::Token() :
    type(Root)
{
}

FilterSet::Token::Token(Type t) :
    type(t)
{
}

FilterSet::Token::Token(Type t, const Attr::AttrId& id, const zVariant& val) :
    type(t),
    attrId(id),
    value(val)
{
}

FilterSet::Token::Type FilterSet::Token::GetType() const
{
    return this->type;
}

const Attr::AttrId& FilterSet::Token::GetAttrId() const
{
    return this->attrId;
}

const zVariant& FilterSet::Token::GetValue() const
{
    return this->value;
}

//------------------------------------------------------------------------------
FilterSet::FilterSet() :
    isDirty(true),
    tokens(Token(Token::Root)),
    curToken(&tokens.Root())
{
}

zString FilterSet::AsSqlWhere() const
{
    FatalError("Db2::FilterSet::AsSqlWhere() called!");
}

void FilterSet::BindValuesToCommand(Command* /*cmd*/, int /*firstWildcardIndex*/) const
{
    FatalError("Db2::FilterSet::BindValuesToCommand() called!");
}

//------------------------------------------------------------------------------
FilterSet::TokenTree::Node& FilterSet::AppendToken(const Token& token)
{
    z_assert(0 != this->curToken);
    this->isDirty = true;
    return this->curToken->Append(token);
}

// The tree and the value list grow together. With checks P, Q and R, where Q and R sit inside a
// block, values holds P, Q, R, the order in which a depth-first walk meets the Equal tokens, so
// wildcards and values pair up.
void FilterSet::AddEqualCheck(const Attr::Attribute& attr)
{
    this->AppendToken(Token(Token::Equal, attr.GetAttrId(), attr.GetValue()));
    this->values.Append(attr);
}

void FilterSet::And()
{
    this->AppendToken(Token(Token::And));
}

void FilterSet::Or()
{
    this->AppendToken(Token(Token::Or));
}

void FilterSet::Not()
{
    this->AppendToken(Token(Token::Not));
}

void FilterSet::BeginBlock()
{
    this->curToken = &this->AppendToken(Token(Token::Block));
}

void FilterSet::EndBlock()
{
    z_assert(0 != this->curToken);
    // The root has no parent, so an EndBlock without its BeginBlock stops here.
    z_assert(this->curToken->HasParent());
    z_assert(this->curToken->Value().GetType() != Token::Root);
    z_assert(this->curToken->Front().Value().GetType() != Token::And);
    z_assert(this->curToken->Front().Value().GetType() != Token::Or);
    z_assert(this->curToken->Back().Value().GetType() != Token::And);
    z_assert(this->curToken->Back().Value().GetType() != Token::Or);
    // Not stands before its operand, so it may start a block but not end one.
    z_assert(this->curToken->Back().Value().GetType() != Token::Not);
    this->curToken = &this->curToken->Parent();
    this->isDirty = true;
}

// Works inside an open block as well: curToken may point at a node being removed, so it goes back
// to the root.
void FilterSet::Clear()
{
    z_assert(0 != this->curToken);
    this->tokens.Root().Clear();
    this->values.Clear();
    this->curToken = &this->tokens.Root();
    this->isDirty = true;
}

bool FilterSet::IsEmpty() const
{
    return 0 == this->tokens.Root().Size();
}

//------------------------------------------------------------------------------
const FilterSet::TokenTree::Node& FilterSet::GetRootToken() const
{
    return this->tokens.Root();
}

const zArray<Attr::Attribute>& FilterSet::GetValues() const
{
    return this->values;
}

// True for a new filter, so the first query is compiled even if no token was added.
bool FilterSet::IsDirty() const
{
    return this->isDirty;
}

void FilterSet::SetDirty(bool b)
{
    this->isDirty = b;
}
}
