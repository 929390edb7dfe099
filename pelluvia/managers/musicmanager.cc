/*
 * Plays one music category at a time and keeps further requests waiting until the playing one is
 * stopped. Categories are registered with a cue while the manager is inactive, and the record of a
 * category owns one engine sound. PlayCategory starts a sound at once when nothing plays and
 * queues the request otherwise; StopCategory on the playing category hands over to the oldest
 * request. The current category and the queue are indices into the category array, so the array
 * may change only while the manager is inactive, and deactivation stops everything first. A
 * category's active flag covers both playing and waiting.
 */
#include "managers/musicmanager.h"

#include "audio/server.h"
#include "audio3/zsound3.h"
#include "audio3/zxactsoundserver3.h"
#include "game/guitimesource.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::MusicManager, "Managers::MusicManager", Game::Manager);

namespace Managers
{
MusicManager* MusicManager::Singleton = 0;

//------------------------------------------------------------------------------
MusicManager::Category::Category() :
    active(false),
    endWatch(false),
    duration(-1.0),
    startTime(0.0)
{
}

//------------------------------------------------------------------------------
MusicManager::Category::Category(const zString& name, const zString& cueName) :
    name(name),
    cueName(cueName),
    active(false),
    endWatch(false),
    duration(-1.0),
    startTime(0.0)
{
}

//------------------------------------------------------------------------------
void MusicManager::Category::CreateSound()
{
    z_assert(this->cueName.IsValid());
    // A record that already has a sound, as when its cue is changed, gives it back first;
    // otherwise its engine reference would be lost.
    this->ReleaseSound();
    this->sound.set(zAudioServer3::Instance()->NewSound());
    z_assert(this->sound.isvalid());
    // SetFilename takes the object's lock
    this->sound->SetFilename(this->cueName);
    // music is heard the same wherever the listener stands
    this->sound->SetAmbient(true);
}

//------------------------------------------------------------------------------
//  The record copies its reference with the array it lives in, so the manager
//  (not the record's destructor) gives the engine reference back when a
//  category goes or gets a new sound.
//------------------------------------------------------------------------------
void MusicManager::Category::ReleaseSound()
{
    if (this->sound.isvalid())
    {
        // The pointer is fetched before the reference is cleared, since it could not be read from
        // it afterwards. Clearing it also makes a second call do nothing.
        zSound3* s = this->sound.get();
        this->sound.set(0);
        s->Release();
    }
}

//------------------------------------------------------------------------------
MusicManager::MusicManager() :
    current(-1)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
MusicManager::~MusicManager()
{
    // The records do not release their sounds themselves, so any categories still registered are
    // released here.
    for (int i = 0; i < this->cats.Size(); i++)
    {
        this->cats[i].ReleaseSound();
    }
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
MusicManager* MusicManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool MusicManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void MusicManager::CheckIndexExists(int idx)
{
    // A lookup by name that fails yields -1 and leaves the name in lastFailedName, so the message
    // can say which name was wrong. Any other bad index is reported by number.
    if ((-1 == idx) && this->lastFailedName.IsValid())
    {
        FatalError("MusicManager: Category '%s' does not exist!", this->lastFailedName.Get());
    }
    if (!this->IsValidIndex(idx))
    {
        FatalError("MusicManager: Category with index '%d' does not exist!", idx);
    }
    // Forgetting the name after a successful check keeps a later, unrelated -1 from being blamed
    // on it.
    this->lastFailedName = zString();
}

//------------------------------------------------------------------------------
void MusicManager::CheckIndexNotExists(int idx)
{
    if (this->IsValidIndex(idx))
    {
        FatalError("MusicManager: Category '%s' with index '%d' must not exist!", this->cats[idx].name.Get(), idx);
    }
    // Here the failed lookup is the wanted outcome, so the name it left behind is cleared.
    this->lastFailedName = zString();
}

//------------------------------------------------------------------------------
int MusicManager::FindCategoryIndex(const zString& name)
{
    // AddCategory refuses a name that is already there, so at most one entry matches and the
    // search direction does not affect the result.
    for (int i = this->cats.Size() - 1; i >= 0; i--)
    {
        if (this->cats[i].name == name)
        {
            return i;
        }
    }
    this->lastFailedName = name;
    return -1;
}

//------------------------------------------------------------------------------
bool MusicManager::IsCategoryActive(int idx) const
{
    z_assert(this->IsActive());
    z_assert(this->IsValidIndex(idx));
    // True for a category that is waiting in the queue as well as for the one being played.
    return this->cats[idx].active;
}

//------------------------------------------------------------------------------
int MusicManager::AddCategory(const zString& cat, const zString& cueName)
{
    z_assert(!this->IsActive());
    z_assert2(cat.IsValid(), "MusicManager: Category name is empty!");
    z_assert2(cueName.IsValid(), "MusicManager: Cue name is empty!");
    // A name that is already registered is fatal. The check comes before the sound is created, so
    // nothing has to be undone.
    this->CheckIndexNotExists(this->FindCategoryIndex(cat));

    Category newCat(cat, cueName);
    newCat.CreateSound();
    this->cats.Append(newCat);
    // the copy in the array holds the reference now
    newCat.sound.set(0);

    // every precedence row gets the new column, and the new row one flag per category
    const int num = this->cats.Size();
    // Keeps precedence square, one row and one column per category. Adding a third category
    // extends the first two rows from two to three flags, and the loop after this gives the new
    // row its three. All new flags start at 0.
    for (int i = 0; i < num - 1; i++)
    {
        this->cats[i].precedence.Append(0);
    }
    for (int i = 0; i < num; i++)
    {
        this->cats[num - 1].precedence.Append(0);
    }
    // The new category is always last. The index stays valid until a category before it is
    // removed.
    return num - 1;
}

//------------------------------------------------------------------------------
void MusicManager::RemoveCategory(int idx)
{
    // Deactivation has stopped every category, so neither the queue nor the current index can
    // refer to an entry that is about to move.
    z_assert(!this->IsActive());
    this->CheckIndexExists(idx);
    this->cats[idx].ReleaseSound();
    // Later categories move down by one: after removing index 1 of four, the old 2 and 3 become 1
    // and 2. Indices kept by callers must be looked up again.
    this->cats.Erase(idx);
    for (int i = 0; i < this->cats.Size(); i++)
    {
        // Takes the removed category's column out of the remaining rows, so that column numbers go
        // on matching category indices.
        this->cats[i].precedence.Erase(idx);
    }
}

//------------------------------------------------------------------------------
void MusicManager::RemoveAllCategories()
{
    z_assert(!this->IsActive());
    for (int i = 0; i < this->cats.Size(); i++)
    {
        this->cats[i].ReleaseSound();
    }
    this->cats.Clear();
}

//------------------------------------------------------------------------------
void MusicManager::SetCategoryCue(const zString& cat, const zString& cueName)
{
    // An unknown name gives -1, which the overload turns into a fatal error naming the category.
    this->SetCategoryCue(this->FindCategoryIndex(cat), cueName);
}

//------------------------------------------------------------------------------
void MusicManager::SetCategoryCue(int idx, const zString& cueName)
{
    z_assert2(cueName.IsValid(), "MusicManager: Cue name is emtpy!");
    this->CheckIndexExists(idx);
    // A playing or waiting category must keep its sound, because CreateSound would release the one
    // that is to be stopped or started later. Testing the flag directly lets a cue be changed
    // while the manager is inactive, where IsCategoryActive would assert.
    if (this->cats[idx].active)
    {
        zString msg = "MusicManager: Category '";
        msg.Append(this->cats[idx].name);
        msg.Append("' with the index '");
        msg.AppendInt(idx);
        msg.Append("' must not be active!");
        z_assert2(!this->IsCategoryActive(idx), msg.Get());
    }
    // Must be set before CreateSound, which reads the file name from the record.
    this->cats[idx].cueName = cueName;
    this->cats[idx].CreateSound();
}

//------------------------------------------------------------------------------
void MusicManager::OnActivate()
{
    Game::Manager::OnActivate();
    // Categories cannot be added once the manager is active, so at least one has to be there by
    // now.
    z_assert2(this->cats.Size() > 0, "MusicManager: No category names assigned!");
}

//------------------------------------------------------------------------------
void MusicManager::OnDeactivate()
{
    z_assert(this->IsActive());
    // Has to come before the base's deactivation, since stopping asserts an active manager.
    this->StopAllCategories();
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  Categories end only when they are stopped: the end watch in the record is
//  never set, so there is nothing to look at per frame.
//------------------------------------------------------------------------------
void MusicManager::OnFrame()
{
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
void MusicManager::StartCategory(int idx)
{
    // Neither sets the active flag nor commits the audio frame; both are left to the callers. The
    // flag has been set since PlayCategory, also for a category that comes from the queue.
    zAudioServer3::Instance()->StartSound(this->cats[idx].sound.get());
    this->cats[idx].startTime = Game::GuiTimeSource::Instance()->GetTime();
    this->current = idx;
}

//------------------------------------------------------------------------------
void MusicManager::RemoveFromQueue(int idx)
{
    const int pos = this->queue.FindIndex(idx);
    if (-1 != pos)
    {
        this->queue.Erase(pos);
    }
}

//------------------------------------------------------------------------------
bool MusicManager::PlayCategory(int idx)
{
    z_assert(this->IsActive());
    this->CheckIndexExists(idx);
    // A repeated request keeps its place in the queue. True is returned even if the category is
    // still waiting, so the result does not prove that it can be heard.
    if (this->cats[idx].active)
    {
        return true;
    }
    this->cats[idx].active = true;
    if (-1 != this->current)
    {
        // the front holds the newest request: the oldest one plays next
        this->RemoveFromQueue(idx);
        // With 0 playing, requests for 1 and then 2 make the queue [2, 1]; stopping 0 takes 1 from
        // the back and leaves [2].
        this->queue.Insert(0, idx);
        return false;
    }
    this->StartCategory(idx);
    this->CommitAudioFrame();
    return true;
}

//------------------------------------------------------------------------------
void MusicManager::StopCategory(int idx)
{
    z_assert(this->IsActive());
    this->CheckIndexExists(idx);
    if (!this->cats[idx].active)
    {
        return;
    }
    // Done before a successor is chosen, so the category being stopped cannot be started again
    // from the queue.
    this->RemoveFromQueue(idx);
    this->cats[idx].active = false;
    if (idx != this->current)
    {
        // a waiting request has only left the queue; nothing is heard differently
        return;
    }
    zAudioServer3::Instance()->StopSound(this->cats[idx].sound.get());
    if (this->queue.IsEmpty())
    {
        this->current = -1;
    }
    else
    {
        // The index is read before its entry is erased. StartCategory then overwrites current, so
        // it never passes through -1 here.
        const int next = this->queue.Back();
        this->queue.Erase(this->queue.Size() - 1);
        this->StartCategory(next);
    }
    // One commit covers both the stop and the start of the successor.
    this->CommitAudioFrame();
}

//------------------------------------------------------------------------------
void MusicManager::StopAllCategories()
{
    z_assert(this->IsActive());
    // Emptied first, or stopping the playing category would start the next one. With 2 playing and
    // [0, 1] waiting, stopping 2 would briefly start 1, then 0. Waiting categories still have
    // their active flag set, so the loop reaches them and StopCategory clears it.
    this->queue.Clear();
    for (int i = this->cats.Size() - 1; i >= 0; i--)
    {
        if (this->cats[i].active)
        {
            this->StopCategory(i);
        }
    }
}

//------------------------------------------------------------------------------
void MusicManager::CommitAudioFrame()
{
    Audio::Server* audio = Audio::Server::Instance();
    // Leaves the audio server as it was found. Inside a scene, that scene is ended and a new one
    // begun, so the caller's own EndScene still has a partner; outside, an empty scene is opened
    // and closed.
    if (audio->IsInBeginScene())
    {
        audio->EndScene();
        audio->BeginScene();
    }
    else
    {
        audio->BeginScene();
        audio->EndScene();
    }
}
}
