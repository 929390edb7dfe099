#pragma once
//------------------------------------------------------------------------------
//  Story::DialogDesc: the description of one dialog, one row of
//  "_Story_Dialogs". The dialog manager keeps one per dialog id; actions
//  lock and unlock dialogs through its locked flag, which is saved.
//  DialogAsConversation selects which of two kinds of dialog a speaker
//  offers; DialogGroup is shown in validation reports only.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Story
{
class DialogDesc : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(DialogDesc);

public:
    DialogDesc();
    ~DialogDesc() override;

    void SetGuid(const zGuid& g);
    const zGuid& GetGuid() const;
    void SetId(const zString& s);
    const zString& GetId() const;
    void SetName(const zString& s);
    const zString& GetName() const;
    void SetSpeaker(const zString& s);
    const zString& GetSpeaker() const;
    void SetGroup(const zString& s);
    const zString& GetGroup() const;
    void SetLocked(bool b);
    bool IsLocked() const;
    void SetAsConversation(bool b);
    bool IsAsConversation() const;

private:
    zGuid guid;
    zString id;
    zString name;
    zString speaker;
    zString group;
    bool locked;
    bool asConversation;
};

//------------------------------------------------------------------------------
inline void DialogDesc::SetGuid(const zGuid& g)
{
    this->guid = g;
}

inline const zGuid& DialogDesc::GetGuid() const
{
    return this->guid;
}

inline void DialogDesc::SetId(const zString& s)
{
    this->id = s;
}

inline const zString& DialogDesc::GetId() const
{
    return this->id;
}

inline void DialogDesc::SetName(const zString& s)
{
    this->name = s;
}

inline const zString& DialogDesc::GetName() const
{
    return this->name;
}

inline void DialogDesc::SetSpeaker(const zString& s)
{
    this->speaker = s;
}

inline const zString& DialogDesc::GetSpeaker() const
{
    return this->speaker;
}

inline void DialogDesc::SetGroup(const zString& s)
{
    this->group = s;
}

inline const zString& DialogDesc::GetGroup() const
{
    return this->group;
}

inline void DialogDesc::SetLocked(bool b)
{
    this->locked = b;
}

inline bool DialogDesc::IsLocked() const
{
    return this->locked;
}

inline void DialogDesc::SetAsConversation(bool b)
{
    this->asConversation = b;
}

inline bool DialogDesc::IsAsConversation() const
{
    return this->asConversation;
}
}
