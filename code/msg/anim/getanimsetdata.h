#pragma once
//------------------------------------------------------------------------------
//  Message::GetAnimSetData: asks an anim-set object (a table, a flower bed)
//  where a character stands when a state of its animation script begins and
//  ends, and which script it offers. The object's animation-set property
//  answers with both transforms, whether only one of the two markers exists,
//  and its "AnimScriptID"; an object without markers for the state, or
//  without a script, answers notFound and leaves the rest as it was.
//
//  The state and the script id are asserted non-empty when set and read:
//  read the script id only when notFound is false. Not made by name.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "mathlib/matrix44.h"
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GetAnimSetData : public Msg
{
    FOUNDATION_DECLARE_CLASS(GetAnimSetData);
    MESSAGE_DECLARE_ID;

public:
    void SetStartTransform(const matrix44& m) { this->startTransform = m; }
    const matrix44& GetStartTransform() const { return this->startTransform; }
    void SetStopTransform(const matrix44& m) { this->stopTransform = m; }
    const matrix44& GetStopTransform() const { return this->stopTransform; }
    // not empty
    void SetState(const zString& s)
    {
        z_assert(!s.IsEmpty());
        this->state = s;
    }
    // fatal while unset
    const zString& GetState() const
    {
        z_assert(!this->state.IsEmpty());
        return this->state;
    }
    // not empty
    void SetScriptId(const zString& s)
    {
        z_assert(!s.IsEmpty());
        this->scriptId = s;
    }
    // fatal while unanswered
    const zString& GetScriptId() const
    {
        z_assert(!this->scriptId.IsEmpty());
        return this->scriptId;
    }
    void SetSingleMarker(bool b) { this->singleMarker = b; }
    bool GetSingleMarker() const { return this->singleMarker; }
    void SetNotFound(bool b) { this->notFound = b; }
    bool GetNotFound() const { return this->notFound; }

private:
    matrix44 startTransform;
    matrix44 stopTransform;
    zString state;
    zString scriptId;
    bool singleMarker = false;
    bool notFound = false;
};
}
