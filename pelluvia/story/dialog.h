#pragma once
//------------------------------------------------------------------------------
//  Story::Dialog: one conversation with one speaker, a tree of takes.
//
//  Load builds the takes from the dialog's block of "_Story_DialogTakes" and
//  the tree from "_Story_DialogTakeChildMapping"; both tables, and
//  "_Story_DialogActions" and "_Story_DialogConditions", are read into
//  memory by the script-template manager (the dialog manager registers
//  them). The single start take anchors the tree and is never played.
//  Start makes a take current (the first allowed child of the start take
//  when none is given) and reads every take's actions anew; the dialog
//  manager then moves the current take and asks CollectResponses for the
//  answers the window offers. The six response arrays are parallel.
//
//  Rules:
//  - The tables are shipped data: an unknown take type, two start takes, a
//    child mapping naming an unknown take and missing ids are fatal, with
//    the texts below. A dialog without any take row is logged and stays
//    unloaded, so that one stray description does not stop the game.
//  - Bad action texts or conditions are not fatal: AssertDialog reports
//    them and answers false.
//  Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "story/dialogdesc.h"
#include "story/dialogtake.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Story
{
class Dialog : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Dialog);

public:
    // the four tables, as registered with the script-template manager
    static const char* const TakesTable;          // "_Story_DialogTakes", by DialogGUID
    static const char* const ChildMappingTable;   // "_Story_DialogTakeChildMapping", by TakeGUID
    static const char* const ActionsTable;        // "_Story_DialogActions", by TakeGUID
    static const char* const ConditionsTable;     // "_Story_DialogConditions", by ConditionBlockGUID

    Dialog();
    ~Dialog() override;

    //--- virtual operations after the root's ------------------------------------------
    // the one place where the dialog makes takes
    virtual DialogTake* CreateTake();

    // builds takes and tree; once
    void Load(DialogDesc* desc);
    // makes the dialog active on the take, or on the first allowed child of the start take;
    // false, unchanged, when the take is not this dialog's or no child is allowed
    bool Start(DialogTake* take);
    void Stop();
    // the current take's texts and the answers offered now
    void CollectResponses();
    // the take of an offered answer
    DialogTake* GetResponseTake(int index) const;
    // the first allowed child of the take, or null
    DialogTake* FindNextTake(DialogTake* responseTake) const;
    // the first take of the id, or null
    DialogTake* FindTake(const zString& id) const;
    void SetCurrentTake(DialogTake* take);
    DialogTake* GetCurrentTake() const;

    DialogDesc* GetDesc() const;
    const zString& GetId() const;
    const zString& GetName() const;
    const zString& GetSpeaker() const;
    bool IsActive() const;
    bool IsLoaded() const;
    // every take, in row order
    const zArray<Ptr<DialogTake>>& GetTakes() const;
    DialogTake* GetRoot() const;
    // every distinct take speaker, in order of first appearance
    const zArray<zString>& GetSpeakers() const;
    // validates every take into a report; false, reported, when anything is wrong
    bool AssertDialog();

    // the current take and the offered answers; each fatal while inactive
    const zArray<zString>& GetTakeTexts() const;
    const zArray<zString>& GetResponseTexts() const;
    const zArray<zString>& GetResponseShortTexts() const;
    const zString& GetTakeSound() const;
    const zArray<zString>& GetResponseSounds() const;
    const zString& GetTakeSpeaker() const;
    const zArray<zString>& GetResponseSpeakers() const;
    const zArray<bool>& GetResponseStates() const;
    // for each offered answer, its index among the current take's children
    const zArray<int>& GetResponseIndices() const;

private:
    // the takes of the dialog's block; false, logged, when the table has none
    bool CreateTakes();
    // the children of every take, and the root
    void CreateTakeHierarchy();
    // every take's actions, read anew
    void ReadTakeActions();
    zArray<Ptr<Actions::Action>> ReadActions(const zGuid& takeGuid) const;

    Ptr<DialogDesc> desc;
    zArray<Ptr<DialogTake>> takes;
    Ptr<DialogTake> root;
    Ptr<DialogTake> currentTake;
    zArray<zString> takeTexts;
    zArray<zString> responseTexts;
    zArray<zString> responseShortTexts;
    zArray<bool> responseStates;
    zString takeSound;
    zArray<zString> responseSounds;
    zString takeSpeaker;
    zArray<zString> responseSpeakers;
    zArray<int> responseIndices;
    bool isActive;
    bool isLoaded;
    zArray<zString> speakers;
};

//------------------------------------------------------------------------------
inline DialogTake* Dialog::GetCurrentTake() const
{
    return this->currentTake.get_unsafe();
}

inline DialogDesc* Dialog::GetDesc() const
{
    return this->desc.get_unsafe();
}

inline bool Dialog::IsActive() const
{
    return this->isActive;
}

inline bool Dialog::IsLoaded() const
{
    return this->isLoaded;
}

inline const zArray<Ptr<DialogTake>>& Dialog::GetTakes() const
{
    return this->takes;
}

inline DialogTake* Dialog::GetRoot() const
{
    return this->root.get_unsafe();
}

inline const zArray<zString>& Dialog::GetSpeakers() const
{
    return this->speakers;
}
}
