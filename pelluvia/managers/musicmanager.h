#pragma once
//------------------------------------------------------------------------------
//  Managers::MusicManager: background music by category. A category is a
//  name bound to one cue of the loaded sound banks.
//
//  Rules:
//  - Categories are declared while the manager is inactive; it needs at least
//    one to be activated. Playing and stopping happen while it is active.
//  - At most one category plays. A request while another plays waits in a
//    queue and starts when the playing one is stopped: first come, first
//    played. Asking for a category that plays or waits already changes
//    nothing.
//  - Every start and stop is committed to the audio server at once (one
//    audio frame), so it is heard now and not at the next frame.
//  - Names are exact; a name or index that names no category, a duplicate
//    name and an empty name or cue are fatal.
//  - Deactivation stops everything and empties the queue.
//
//  Each category also carries a row of precedence flags (one per category)
//  and an end-watch flag in its record, which no operation sets; the manager
//  keeps the rows in step with the categories but acts only on the rules above.
//
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "game/manager.h"
#include "kernel/zref.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zSound3;

namespace Managers
{
class MusicManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(MusicManager);

public:
    // one category: its name, its cue and the engine sound of that cue
    class Category
    {
    public:
        Category();
        Category(const zString& name, const zString& cueName);

        // a new ambient engine sound for the cue (not loaded; the engine prepares the cue
        // when it starts); the category holds the one engine reference
        void CreateSound();
        // gives the engine reference back, when there is one
        void ReleaseSound();

        zString name;
        zString cueName;
        zRef<zSound3> sound;
        bool active;         // playing or waiting
        bool endWatch;       // never set: see the class comment
        zArray<int> precedence;  // one flag per category, all 0
        double duration;     // seconds; -1 until measured
        double startTime;    // GUI time of the last start
    };

    // fatal when one exists already
    MusicManager();
    // releases every category's sound
    ~MusicManager() override;
    // fatal when none exists
    static MusicManager* Instance();
    static bool HasInstance();

    // the base's; fatal without categories
    void OnActivate() override;
    // stops every category, then the base's
    void OnDeactivate() override;
    void OnFrame() override;

    //--- virtual operations after the manager's -----------------------------------------
    // while inactive; the new category's index
    virtual int AddCategory(const zString& cat, const zString& cueName);
    // while inactive; later categories move down by one
    virtual void RemoveCategory(int idx);
    virtual void RemoveAllCategories();
    // while active; false when the request waits behind the playing category
    virtual bool PlayCategory(int idx);
    // while active; the oldest waiting request follows a stopped playing category
    virtual void StopCategory(int idx);
    virtual void StopAllCategories();
    // the category must not play or wait
    virtual void SetCategoryCue(const zString& cat, const zString& cueName);
    virtual void SetCategoryCue(int idx, const zString& cueName);

    //--- queries ------------------------------------------------------------------------
    // while active: the category plays or waits
    bool IsCategoryActive(int idx) const;
    // searched from the last category; -1 (the name remembered for the next check's
    // message) when none has that name
    int FindCategoryIndex(const zString& name);
    int GetNumCategories() const;
    const Category& GetCategoryAt(int idx) const;
    // the playing category, -1 when none plays
    int GetPlayingCategory() const;
    // the waiting categories, the next to play last
    const zArray<int>& GetQueue() const;

private:
    // fatal unless the index names a category
    void CheckIndexExists(int idx);
    // fatal when the index names a category
    void CheckIndexNotExists(int idx);
    bool IsValidIndex(int idx) const;
    // the first entry of the index, when it waits
    void RemoveFromQueue(int idx);
    // starts the category's sound and makes it the playing one
    void StartCategory(int idx);
    // one audio frame, so that a start or stop is heard at once
    void CommitAudioFrame();

    static MusicManager* Singleton;

    zArray<Category> cats;
    int current;
    zString lastFailedName;
    zArray<int> queue;
};

//------------------------------------------------------------------------------
inline int MusicManager::GetNumCategories() const
{
    return this->cats.Size();
}

inline const MusicManager::Category& MusicManager::GetCategoryAt(int idx) const
{
    return this->cats[idx];
}

inline int MusicManager::GetPlayingCategory() const
{
    return this->current;
}

inline const zArray<int>& MusicManager::GetQueue() const
{
    return this->queue;
}

inline bool MusicManager::IsValidIndex(int idx) const
{
    return (idx >= 0) && (idx < this->cats.Size());
}
}
