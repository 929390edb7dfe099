#pragma once
//------------------------------------------------------------------------------
//  Actions::DoAnimSet: a story action that makes a being play what an
//  animation marker prepares: the being's behaviour property stops it, plays
//  the marker's "AnimName" as an overlay and puts the being at the entity
//  named by the marker's "StopMarkerName".
//
//  The being is named by "who" (or is the action's entity), the marker by
//  "marker" (or is given). A name of nobody ends the action silently; a
//  marker of another category than "AnimationsMarker", or one lacking
//  "StartMarkerName", "StopMarkerName" or "AnimName", is broken world data
//  and stops the program. "action" is kept and saved as written (the actions
//  it lists are made, but nothing runs them); the marker's name and fadeIn
//  are saved after it. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "attr/attributedefinition.h"

namespace Attr
{
// an animation marker's names of the entities where the being starts and ends, and its clip
extern const StringAttributeDefinition StartMarkerName;
extern const StringAttributeDefinition StopMarkerName;
extern const StringAttributeDefinition AnimName;
}

namespace Actions
{
class DoAnimSet : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoAnimSet);
    MESSAGE_DECLARE_ID;

public:
    DoAnimSet();
    ~DoAnimSet() override;

    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "who", "marker", "action", all optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // who, the marker entity, the action text
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& w);
    void SetMarkerName(const zString& w);
    // fatal while empty
    const zString& GetMarkerName() const;
    // not empty; the actions of the ";"-separated list are made from it
    void SetActionString(const zString& a);
    const zString& GetActionString() const;
    // not null
    void SetMarkerEntity(Game::Entity* w);
    // fatal while unresolved
    Game::Entity* GetMarkerEntity() const;
    bool HasMarkerEntity() const { return this->markerEntity.isvalid(); }
    bool HasMarkerName() const { return !this->markerName.IsEmpty(); }
    // seconds; negative: the animation's own fade-in
    void SetFadeIn(float f);
    float GetFadeIn() const;

private:
    zString who;
    zString markerName;
    zString actionString;
    zArray<Ptr<Action>> actions;
    Ptr<Game::Entity> markerEntity;
    float fadeIn;
};

//------------------------------------------------------------------------------
inline const zString& DoAnimSet::GetActionString() const
{
    return this->actionString;
}

inline void DoAnimSet::SetFadeIn(float f)
{
    this->fadeIn = f;
}

inline float DoAnimSet::GetFadeIn() const
{
    return this->fadeIn;
}
}
FOUNDATION_REGISTER_CLASS(Actions::DoAnimSet);
