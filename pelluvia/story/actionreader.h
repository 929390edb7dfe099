#pragma once
//------------------------------------------------------------------------------
//  Story::ActionReader: the token text in which actions and conditions are
//  saved, and the one object that writes and reads it.
//
//  The game keeps pending actions and conditions in string attributes of the
//  world database (an entity's "CurrAction", the global
//  "ActionManagerActions"). Each object writes its fields as tokens, each
//  followed by ";", in an order its class defines, and reads them back in
//  that order. Token forms:
//    class name   the type record's name, unchanged
//    text         the text and "*" (so an empty text is the token "*")
//    entity       its "Guid" in UUID text, or "none", as a text
//    bool         "true" or "false"; read: the six words of zString::AsBool
//    integer      "%d"; read: the leading decimal number, 0 without one
//    float        "%f"; read: the leading decimal number, as a 32-bit float
//  Reading splits at ";" and drops empty pieces. A text that holds ";" would
//  split, so the writer escapes it: such a text is written with "%" for
//  "%25" and ";" for "%3B" and ends in "%" instead of "*"; every other text
//  is written as above, so the texts older saves hold read as they always
//  did.
//
//  The text comes from saved games on disk and may be damaged. Reading it
//  never stops the program: the first token that cannot be read (none left,
//  an unknown or wrong class, a bad bool, a bad or unknown GUID) makes the
//  reader fail; later reads return empty values, ReadAction and
//  ReadCondition null. The caller drops what it was reading and reports it
//  with LogDropped; the rest of the game loads. Writing is the program's own
//  business and has no failure.
//
//  A reader serves one save (construct, write, GetText) or one load
//  (construct, SetText, read in writing order); SetText starts over. Main
//  thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/rtti.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Foundation
{
class RefCounted;
}

namespace Game
{
class Entity;
}

namespace Actions
{
class Action;
}

namespace Conditions
{
class Condition;
}

namespace Story
{
class ActionReader
{
public:
    ActionReader();
    virtual ~ActionReader();

    //--- writing: each appends one token and ";" ------------------------------------------
    // the name of the object's type record
    void WriteClassName(const Foundation::RefCounted* object);
    // the entity's "Guid" as text, or "none" without an entity
    void WriteEntity(Ptr<Game::Entity> entity);
    void WriteBool(bool b);
    void WriteInt(int i);
    void WriteFloat(float f);
    void WriteString(const zString& s);
    // the two tokens every action and condition record begins with: the object's class
    // name and its entity
    void WriteClassAndEntity(const Foundation::RefCounted* object, Ptr<Game::Entity> entity);
    // the text written so far
    const zString& GetText() const;
    const zString& GetString() const;

    //--- reading: each takes the next token ---------------------------------------------------
    // starts reading the text from its first token; clears a failure
    void SetText(const zString& t);
    void SetString(const zString& t);
    zString ReadClassName();
    bool ReadBool();
    int ReadInt();
    float ReadFloat();
    zString ReadString();
    // whether the next token is a text; a record reads a field that older saves lack in front
    // of a token of another kind, and asks this before reading it
    bool NextIsString() const;
    // whether the next token is the text as WriteString writes it (one without ";")
    bool NextIsText(const zString& t) const;
    // null for "none"; an entity that exists only as a database row is created
    Ptr<Game::Entity> ReadEntity();
    // reads what WriteClassAndEntity wrote and answers the entity; a class name other than
    // the object's, in text that has not failed, is an assertion failure: the caller read a
    // record with the wrong class
    Ptr<Game::Entity> ReadClassAndEntity(const Foundation::RefCounted* object);
    // a new object of the class the next token names, which reads its own record;
    // null when the text is damaged
    Ptr<Actions::Action> ReadAction();
    Ptr<Conditions::Condition> ReadCondition();

    //--- failure of damaged text ------------------------------------------------------------------
    // for an object's Read that finds its tokens well formed but their meaning unusable
    // (a record no game could have written): fails at the token read last
    void Refuse(const char* what);
    bool HasFailed() const;
    // what went wrong, e.g. "action reader: no tokens left"; empty while nothing did
    const zString& GetFailure() const;
    // the index of the token that could not be read (the token count when none was left)
    int GetFailedTokenIndex() const;
    // that token, empty when none was left
    const zString& GetFailedToken() const;
    // logs that the caller drops what it read from the attribute of the entity (null: the
    // global attributes), with the token and the failure
    void LogDropped(Game::Entity* entity, const zString& attrName) const;

private:
    // the next token, or null after failing (with "action reader: no tokens left" when
    // none is left); advances past it
    const zString* NextToken();
    // the type record the next token names when it is a creatable class derived from
    // base; else fails with the message (wrongType for another kind) and answers null
    const Foundation::Rtti* PeekClass(const Foundation::Rtti& base, const char* wrongType);
    // the first failure sticks, with the token it happened at
    void Fail(const char* what, int tokenIndex);
    void AppendToken(const zString& token);

    zArray<zString> tokens;   // the tokens of the text being read
    int currToken;            // index of the next token to read
    zString text;             // written so far, or given to SetText
    zString failure;          // empty while reading went well
    int failedToken;
    zString failedTokenText;
};

//------------------------------------------------------------------------------
inline const zString& ActionReader::GetText() const
{
    return this->text;
}

inline const zString& ActionReader::GetString() const
{
    return this->text;
}

inline void ActionReader::SetString(const zString& t)
{
    this->SetText(t);
}

inline bool ActionReader::HasFailed() const
{
    return this->failure.IsValid();
}

inline const zString& ActionReader::GetFailure() const
{
    return this->failure;
}

inline int ActionReader::GetFailedTokenIndex() const
{
    return this->failedToken;
}

inline const zString& ActionReader::GetFailedToken() const
{
    return this->failedTokenText;
}
}
