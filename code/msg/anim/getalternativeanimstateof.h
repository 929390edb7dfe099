#pragma once
//------------------------------------------------------------------------------
//  Message::GetAlternativeAnimStateOf: asks a character for one of the
//  weighted random alternatives of an animation name ("_Template_Alternative_Anim").
//  The character's animation property answers; a name without alternatives
//  answers itself. Reading an unset field is fatal: the asker needs a name.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GetAlternativeAnimStateOf : public Msg
{
    FOUNDATION_DECLARE_CLASS(GetAlternativeAnimStateOf);
    MESSAGE_DECLARE_ID;

public:
    // not empty
    void SetOriginal(const zString& s);
    const zString& GetOriginal() const;
    // not empty
    void SetCurrent(const zString& s);
    const zString& GetCurrent() const;
    bool HasCurrent() const;

private:
    zString original;
    zString current;
};

//------------------------------------------------------------------------------
inline void GetAlternativeAnimStateOf::SetOriginal(const zString& s)
{
    z_assert(!s.IsEmpty());
    this->original = s;
}

inline const zString& GetAlternativeAnimStateOf::GetOriginal() const
{
    z_assert(!this->original.IsEmpty());
    return this->original;
}

inline void GetAlternativeAnimStateOf::SetCurrent(const zString& s)
{
    z_assert(!s.IsEmpty());
    this->current = s;
}

inline const zString& GetAlternativeAnimStateOf::GetCurrent() const
{
    z_assert(!this->current.IsEmpty());
    return this->current;
}

inline bool GetAlternativeAnimStateOf::HasCurrent() const
{
    return !this->current.IsEmpty();
}
}
