#pragma once
//------------------------------------------------------------------------------
//  Game::Cutscene: the bookkeeping of one in-game cut-scene.
//
//  Before Start, AddEntity names the participants (and shows them, whatever
//  the place's set-up says; at Finish the set-up hides again those of them
//  it hides, the player character excepted). Start takes them as participants and hides the
//  other characters near the camera focus: each is made invisible, its action
//  stopped, its base animation remembered, its state saved and it is put to
//  sleep. Finish wakes them, gives them their base animation back, ends the
//  cut-scene clock "globalCutscene", hands the view back to the active game
//  camera and makes the participants run their forced actions.
//
//  Pause, Continue and IsPaused work on the "globalCutscene" timer.
//
//  Owned by the cut-scene manager while the scene runs. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "game/entity.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Game
{
class Cutscene : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Cutscene);

public:
    // a hidden character and the base animation it played when it was hidden
    struct StoredAnimation
    {
        Ptr<Entity> entity;
        zString animation;
    };

    Cutscene();
    ~Cutscene() override;

    // fatal without an entity; before Start the entity becomes a participant
    void AddEntity(Entity* entity);
    void Start();
    void Finish();
    // the cut-scene clock; printed on the console
    void Pause();
    void Continue();
    bool IsPaused() const;
    // one forced-actions action sent to every participant in order
    void ExecuteForcedActions();

    const zArray<Ptr<Entity>>& GetParticipants() const;
    const zArray<Ptr<Entity>>& GetAddedEntities() const;
    const zArray<Ptr<Entity>>& GetSleepingEntities() const;
    const zArray<StoredAnimation>& GetStoredAnimations() const;

private:
    // visible, pickable and, through the place set-up manager when there is one, colliding
    static void ShowEntity(Entity* entity);
    // whether a character of this kind is hidden while others play
    static bool IsHiddenCategory(const zString& category);

    zArray<StoredAnimation> storedAnimations;
    zArray<Ptr<Entity>> participants;
    zArray<Ptr<Entity>> addedEntities;
    zArray<Ptr<Entity>> sleepingEntities;
};

//------------------------------------------------------------------------------
inline const zArray<Ptr<Entity>>& Cutscene::GetParticipants() const
{
    return this->participants;
}

inline const zArray<Ptr<Entity>>& Cutscene::GetAddedEntities() const
{
    return this->addedEntities;
}

inline const zArray<Ptr<Entity>>& Cutscene::GetSleepingEntities() const
{
    return this->sleepingEntities;
}

inline const zArray<Cutscene::StoredAnimation>& Cutscene::GetStoredAnimations() const
{
    return this->storedAnimations;
}
}
