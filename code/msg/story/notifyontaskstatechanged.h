#pragma once
//------------------------------------------------------------------------------
//  Message::NotifyOnTaskStateChanged: tells the entity a task names (its
//  "TaskTargetEntity") that a task of its quest changed. Sent by the game's
//  quest manager. The task is not held: the message lives only while it is
//  delivered.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Story
{
class Task;
}

namespace Message
{
class NotifyOnTaskStateChanged : public Msg
{
    FOUNDATION_DECLARE_CLASS(NotifyOnTaskStateChanged);
    MESSAGE_DECLARE_ID;

public:
    NotifyOnTaskStateChanged();

    void SetTask(Story::Task* t);
    // null until set
    Story::Task* GetTask() const;

private:
    Story::Task* task;
};

//------------------------------------------------------------------------------
inline void NotifyOnTaskStateChanged::SetTask(Story::Task* t)
{
    this->task = t;
}

inline Story::Task* NotifyOnTaskStateChanged::GetTask() const
{
    return this->task;
}
}
FOUNDATION_REGISTER_CLASS(Message::NotifyOnTaskStateChanged);
