#pragma once
//------------------------------------------------------------------------------
//  Story::DialogTake: one node of a dialog's tree: a line somebody says, or
//  an answer the player may choose. A take may be guarded by a condition
//  block (it may follow only while the block holds) and carries actions
//  that run when it is played. Its children are the takes that may follow
//  it, in "TakeChildPosition" order; the dialog owns every take, so the
//  children are plain pointers.
//
//  The dialog fills a take from its row of "_Story_DialogTakes"; the actions
//  are read anew at every start of the dialog. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "story/action.h"
#include "story/conditionblock.h"
#include "util/infolog.h"
#include "util/zarray.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Story
{
class DialogTake : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(DialogTake);

public:
    // "TakeType": "StartState", "Take", "Response"
    enum Type
    {
        InvalidType = 0,
        StartState = 1,
        Take = 2,
        Response = 3,
    };

    DialogTake();
    ~DialogTake() override;

    const zGuid& GetGuid() const;
    const zString& GetId() const;
    const zString& GetSpeaker() const;
    const zString& GetEmote() const;
    const zString& GetSound() const;
    const zString& GetShortText() const;
    // unset (false) when the table has no "TakeTimeStamp"
    bool HasTimeStamp() const;
    double GetTimeStamp() const;
    Type GetType() const;
    const zArray<zString>& GetTexts() const;
    const zArray<Ptr<Actions::Action>>& GetActions() const;
    const zArray<DialogTake*>& GetChildren() const;
    int GetNumChildren() const;
    bool HasConditionBlock() const;
    ConditionBlock* GetConditionBlock() const;

    void SetGuid(const zGuid& guid);
    void SetId(const zString& id);
    void SetSpeaker(const zString& speaker);
    void SetEmote(const zString& s);
    void SetSound(const zString& s);
    void SetShortText(const zString& s);
    void SetTimeStamp(double t);
    void SetType(Type t);
    void AddText(const zString& text);
    void SetConditionBlock(ConditionBlock* conditionBlock);
    // replaces the list
    void SetActions(const zArray<Ptr<Actions::Action>>& actions);
    // not owned: the dialog owns every take
    void AddChild(DialogTake* child);

    // whether the take may follow now: no block, or the block holds
    bool IsAllowed();
    // every action's Execute, in order; the list is held while they run, so an action may end
    // the dialog that plays the take
    void ExecuteActions();
    // the take's section of a dialog report: its actions' and its block's validation
    void AssertTake(Ptr<Util::InfoLog> log);

    // fatal for a text that is none of the three
    static Type StringToType(const zString& s);

private:
    zGuid guid;
    zString id;
    zString speaker;
    zString emote;
    zString sound;
    zString shortText;
    double timeStamp;
    bool hasTimeStamp;
    Type type;
    zArray<zString> texts;
    Ptr<ConditionBlock> conditionBlock;
    zArray<Ptr<Actions::Action>> actions;
    zArray<DialogTake*> children;
};

//------------------------------------------------------------------------------
inline const zGuid& DialogTake::GetGuid() const
{
    return this->guid;
}

inline const zString& DialogTake::GetEmote() const
{
    return this->emote;
}

inline const zString& DialogTake::GetSound() const
{
    return this->sound;
}

inline const zString& DialogTake::GetShortText() const
{
    return this->shortText;
}

inline bool DialogTake::HasTimeStamp() const
{
    return this->hasTimeStamp;
}

inline double DialogTake::GetTimeStamp() const
{
    return this->timeStamp;
}

inline DialogTake::Type DialogTake::GetType() const
{
    return this->type;
}

inline const zArray<zString>& DialogTake::GetTexts() const
{
    return this->texts;
}

inline const zArray<Ptr<Actions::Action>>& DialogTake::GetActions() const
{
    return this->actions;
}

inline const zArray<DialogTake*>& DialogTake::GetChildren() const
{
    return this->children;
}

inline int DialogTake::GetNumChildren() const
{
    return this->children.Size();
}

inline bool DialogTake::HasConditionBlock() const
{
    return this->conditionBlock.isvalid();
}

inline ConditionBlock* DialogTake::GetConditionBlock() const
{
    return this->conditionBlock.get_unsafe();
}
}
