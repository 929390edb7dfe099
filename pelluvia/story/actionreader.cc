/*
 * Turns actions and conditions into a flat string of tokens for saving and rebuilds them from it.
 * Writing appends to one text; reading splits a text once and moves an index through the pieces,
 * so a record must be read in exactly the order it was written. The first unreadable token sets a
 * failure that stays until SetText, and from then on reads hand back empty values without
 * advancing. Objects can contain further objects, because each one's Read gets this same reader
 * and continues at the shared position.
 */
#include "story/actionreader.h"

#include <cstdlib>

#include "attr/frameworkattributes.h"
#include "foundation/factory.h"
#include "game/entity.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"
#include "story/action.h"
#include "story/condition.h"
#include "util/zguid.h"

namespace Story
{
namespace
{
// the last character of a text token: plain text, or text with "%" and ";" escaped
const char PlainEnd = '*';
const char EscapedEnd = '%';
}

//------------------------------------------------------------------------------
ActionReader::ActionReader() :
    currToken(0),
    failedToken(-1)
{
}

ActionReader::~ActionReader()
{
}

//------------------------------------------------------------------------------
//  Writing
//------------------------------------------------------------------------------
void ActionReader::AppendToken(const zString& token)
{
    this->text.Append(token);
    this->text.Append(";");
}

void ActionReader::WriteClassName(const Foundation::RefCounted* object)
{
    z_assert(0 != object);
    this->AppendToken(object->GetRtti()->GetName());
}

void ActionReader::WriteEntity(Ptr<Game::Entity> entity)
{
    if (entity.isvalid())
    {
        this->WriteString(entity->GetGuid(Attr::Guid).AsString());
    }
    else
    {
        this->WriteString("none");
    }
}

void ActionReader::WriteClassAndEntity(const Foundation::RefCounted* object, Ptr<Game::Entity> entity)
{
    this->WriteClassName(object);
    this->WriteEntity(entity);
}

void ActionReader::WriteBool(bool b)
{
    this->AppendToken(b ? "true" : "false");
}

void ActionReader::WriteInt(int i)
{
    zString token;
    token.Format("%d", i);
    this->AppendToken(token);
}

void ActionReader::WriteFloat(float f)
{
    zString token;
    // Six decimals survive: 0.1 is stored as "0.100000", while 0.0000001 becomes "0.000000" and
    // reads back as 0.
    token.Format("%f", f);
    this->AppendToken(token);
}

void ActionReader::WriteString(const zString& s)
{
    // Only ";" forces the escaped form. A "%" alone needs no escaping, since the last character
    // tells the two forms apart: "50%" is written as "50%*".
    if (-1 == s.FindCharIndex(';', 0))
    {
        this->text.Append(s);
        this->text.Append("*;");
        return;
    }
    zString escaped(s);
    // "%" goes first; the other way round, the "%" of a fresh "%3B" would be escaped again. "a;b%"
    // becomes "a%3Bb%25" and then gets the closing "%".
    escaped.Substitute("%", "%25");
    escaped.Substitute(";", "%3B");
    this->text.Append(escaped);
    this->text.Append("%;");
}

//------------------------------------------------------------------------------
//  Reading
//------------------------------------------------------------------------------
void ActionReader::SetText(const zString& t)
{
    this->text = t;
    // With the empty piece after the last ";" dropped, "Actions::Action;none*;2.500000;" gives
    // three tokens, indexes 0 to 2.
    this->tokens = t.Tokenize(";");
    this->currToken = 0;
    this->failure = zString();
    this->failedToken = -1;
    this->failedTokenText = zString();
}

void ActionReader::Fail(const char* what, int tokenIndex)
{
    // Later calls must not overwrite the first failure, which is the one LogDropped reports.
    // HasFailed tests the failure text itself, so the message passed in must not be empty.
    if (this->HasFailed())
    {
        return;
    }
    this->failure = what;
    this->failedToken = tokenIndex;
    if ((tokenIndex >= 0) && (tokenIndex < this->tokens.Size()))
    {
        this->failedTokenText = this->tokens[tokenIndex];
    }
}

void ActionReader::Refuse(const char* what)
{
    // NextToken has already moved on, so the token read last is one behind currToken.
    this->Fail(what, this->currToken - 1);
}

const zString* ActionReader::NextToken()
{
    if (this->HasFailed())
    {
        return 0;
    }
    if (!(this->currToken < this->tokens.Size()))
    {
        this->Fail("action reader: no tokens left", this->currToken);
        return 0;
    }
    // Points into the tokens array, so the result holds only until the next SetText.
    return &this->tokens[this->currToken++];
}

zString ActionReader::ReadClassName()
{
    const zString* token = this->NextToken();
    return token ? *token : zString();
}

bool ActionReader::ReadBool()
{
    const zString* token = this->NextToken();
    if (0 == token)
    {
        return false;
    }
    if (!token->IsValidBool())
    {
        this->Fail("Invalid string value for bool!", this->currToken - 1);
        return false;
    }
    return token->AsBool();
}

int ActionReader::ReadInt()
{
    const zString* token = this->NextToken();
    // atoi does not report a bad number: "abc" reads as 0 and the reader does not fail.
    return token ? std::atoi(token->Get()) : 0;
}

float ActionReader::ReadFloat()
{
    const zString* token = this->NextToken();
    return token ? float(std::atof(token->Get())) : 0.0f;
}

zString ActionReader::ReadString()
{
    const zString* token = this->NextToken();
    if (0 == token)
    {
        return zString();
    }
    // tokens are never empty: the splitting drops empty pieces
    const int length = token->Length();
    // Cuts off the closing mark: "none*" becomes "none", and the token "*" becomes an empty
    // string.
    zString value = token->ExtractRange(0, length - 1);
    if (EscapedEnd == token->Get()[length - 1])
    {
        // Undone in the reverse order of writing. The text "%3B;" is stored as "%253B%3B"; turning
        // "%25" back first would give "%3B%3B" and so two semicolons.
        value.Substitute("%3B", ";");
        value.Substitute("%25", "%");
    }
    return value;
}

bool ActionReader::NextIsString() const
{
    if (this->HasFailed() || !(this->currToken < this->tokens.Size()))
    {
        return false;
    }
    const zString& token = this->tokens[this->currToken];
    const char last = token.Get()[token.Length() - 1];
    return (PlainEnd == last) || (EscapedEnd == last);
}

bool ActionReader::NextIsText(const zString& t) const
{
    if (this->HasFailed() || !(this->currToken < this->tokens.Size()))
    {
        return false;
    }
    zString written(t);
    written.Append("*");
    return this->tokens[this->currToken] == written;
}

Ptr<Game::Entity> ActionReader::ReadEntity()
{
    const zString guidText = this->ReadString();
    // The failure test is needed because a failed ReadString answers an empty string, which would
    // otherwise go on to the GUID check.
    if (this->HasFailed() || (guidText == "none"))
    {
        return 0;
    }
    if (!zGuid::IsGuidString(guidText))
    {
        this->Fail("action reader: entity token is no GUID", this->currToken - 1);
        return 0;
    }
    const Attr::Attribute guid(Attr::Guid, zGuid::FromString(guidText));
    Ptr<Game::Entity> entity = Managers::EntityManager::Instance()->GetEntityByAttr(guid, false, false);
    if (!entity.isvalid())
    {
        this->Fail("action reader: no entity has the GUID", this->currToken - 1);
    }
    return entity;
}

Ptr<Game::Entity> ActionReader::ReadClassAndEntity(const Foundation::RefCounted* object)
{
    const zString className = this->ReadClassName();
    // damaged text has been reported already; only a record of another class in sound text
    // is the caller's mistake
    if (!this->HasFailed() && !(className == object->GetRtti()->GetName()))
    {
        AssertFailed("className == this->GetRtti()->GetName()", __FILE__, __LINE__);
    }
    return this->ReadEntity();
}

//------------------------------------------------------------------------------
const Foundation::Rtti* ActionReader::PeekClass(const Foundation::Rtti& base, const char* wrongType)
{
    if (this->HasFailed())
    {
        return 0;
    }
    if (!(this->currToken < this->tokens.Size()))
    {
        this->Fail("action reader: no tokens left", this->currToken);
        return 0;
    }
    // looked at, not taken: the object's Read takes the class name itself. The type record
    // is checked before anything is constructed.
    const Foundation::Rtti* rtti = Foundation::Factory::Instance()->FindClass(this->tokens[this->currToken]);
    if (0 == rtti)
    {
        // Uses currToken without the minus one, because the token has only been looked at.
        this->Fail("action reader: unknown class", this->currToken);
        return 0;
    }
    // A derived class that is abstract is refused too, since Create could not make an object of
    // it.
    if (!rtti->IsDerivedFrom(base) || rtti->IsAbstract())
    {
        this->Fail(wrongType, this->currToken);
        return 0;
    }
    return rtti;
}

Ptr<Actions::Action> ActionReader::ReadAction()
{
    const Foundation::Rtti* rtti = this->PeekClass(Actions::Action::RTTI, "action reader: wrong action type");
    if (0 == rtti)
    {
        return 0;
    }
    Ptr<Actions::Action> newAction = static_cast<Actions::Action*>(rtti->Create());
    // The virtual Read starts at the class name that PeekClass left in place and goes on through
    // the fields of the concrete class.
    newAction->Read(*this);
    // A failure anywhere in the record discards the whole object: newAction gives up its reference
    // here, and the caller gets null instead of a half-read action.
    return this->HasFailed() ? Ptr<Actions::Action>() : newAction;
}

Ptr<Conditions::Condition> ActionReader::ReadCondition()
{
    const Foundation::Rtti* rtti =
        this->PeekClass(Conditions::Condition::RTTI, "action reader: wrong condition type");
    if (0 == rtti)
    {
        return 0;
    }
    Ptr<Conditions::Condition> newCondition = static_cast<Conditions::Condition*>(rtti->Create());
    // A composite condition reads its sub-conditions inside this call, so a failure deep in the
    // tree makes the outermost result null as well.
    newCondition->Read(*this);
    return this->HasFailed() ? Ptr<Conditions::Condition>() : newCondition;
}

//------------------------------------------------------------------------------
void ActionReader::LogDropped(Game::Entity* entity, const zString& attrName) const
{
    zString owner("the global attributes");
    if (0 != entity)
    {
        // The number is the fallback: a name replaces it, and a GUID is added in brackets behind
        // whichever of the two was used.
        owner.Format("entity #%d", entity->GetUniqueId());
        if (entity->HasAttr(Attr::Name))
        {
            owner.Format("entity '%s'", entity->GetString(Attr::Name).Get());
        }
        if (entity->HasAttr(Attr::Guid))
        {
            owner.Append(" (");
            owner.Append(entity->GetGuid(Attr::Guid).AsString());
            owner.Append(")");
        }
    }
    LogPrintf("action reader: dropped the saved objects of %s in attribute '%s': %s at token %d '%s'\n",
              owner.Get(), attrName.Get(), this->failure.Get(), this->failedToken, this->failedTokenText.Get());
}
}
