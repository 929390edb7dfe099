#pragma once
//------------------------------------------------------------------------------
//  Actions::VekAction: the base of every game action.
//
//  It adds two scheduling hints to the framework action, read only by the
//  players that append actions: "executeafter" (run after the surrounding
//  dialog take or cut-scene instead of in its turn) and "track" (the parallel
//  track of a timed cut-scene sequence; -1 and 0 mean none). Neither is
//  saved: they matter only while an action is appended, so an action read
//  back holds the defaults.
//
//  The protocol every game action keeps:
//  - Execute: AssertValid, then the action sends itself to its entity, whose
//    properties accepting the class's id do the work (a message action).
//  - Trigger: one step; the base answers what Start answers. Start executes
//    and answers false, so a plain action is done after one step. Finish is
//    the end hook of a running action, called by a player that stops it.
//  - Validate writes the problems of the arguments into a report and answers
//    whether the action is usable; it never stops the program (the caller
//    decides). The base finds nothing. Classes with checks write their
//    report through Actions::ValidationReport.
//  - Write: the framework part (class name, entity, duration), then the
//    class's own fields in a fixed order; Read reads them back in it.
//
//  The class skeleton, written once here for every action class (and, on
//  Conditions::Condition, every condition class), one file pair per class
//  under actions/<group>:
//
//    // actions/<group>/dosomething.h
//    #include "actions/vekaction.h"
//    namespace Actions
//    {
//    class DoSomething : public VekAction
//    {
//        FOUNDATION_DECLARE_CLASS(DoSomething);   // type record, Create, creator,
//                                                 // RegisterFactoryFunction, GetRtti
//        MESSAGE_DECLARE_ID;                      // an id of its own, unless the class
//                                                 // is the state-machine action or of the
//                                                 // continuous family (the two animation
//                                                 // players there have their own)
//    public:
//        DoSomething();                           // members: empty, null, false, 0
//        void ParseArgs(const Util::CmdLineArgs& args) override;
//        bool Validate(Ptr<Util::InfoLog> log) override;
//        void AssertValid() override;
//        void Write(Story::ActionReader& reader) override;
//        void Read(Story::ActionReader& reader) override;
//        void SetWho(const zString& s);           // setters assert "s.IsValid()"
//    private:
//        zString who;
//    };
//    }
//    FOUNDATION_REGISTER_CLASS(Actions::DoSomething);   // registered in every including
//                                                        // source file; idempotent
//    // actions/<group>/dosomething.cc
//    FOUNDATION_IMPLEMENT_CLASS(Actions::DoSomething, "Actions::DoSomething", Actions::VekAction);
//    MESSAGE_IMPLEMENT_ID(Actions::DoSomething);
//
//  ParseArgs reads the class's own arguments first (an optional one only
//  after HasArg: reading an absent argument is fatal, which is how a class
//  makes one required) and calls VekAction::ParseArgs last; the few classes
//  that must not read "executeafter" and "track" leave that call out. Write
//  calls the base first, then writes its fields (a vector3 through
//  WriteVector3, as three floats); Read likewise. Main thread
//  only.
//------------------------------------------------------------------------------
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "story/action.h"

namespace Actions
{
class VekAction : public Action
{
    FOUNDATION_DECLARE_CLASS(VekAction);
    MESSAGE_DECLARE_ID;

public:
    VekAction();
    ~VekAction() override;

    //--- the framework action's operations ------------------------------------------------
    // AssertValid, then sends the action to its entity (which must be set)
    void Execute() override;
    // what Start answers
    bool Trigger() override;
    // writes nothing and answers true; never stops the program
    bool Validate(Ptr<Util::InfoLog> log) override;
    // nothing is required
    void AssertValid() override;
    // "executeafter" (bool) and "track" (int), each only when present; a bool text other than
    // the six words is fatal
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the framework part only: executeafter and track are not saved
    void Write(Story::ActionReader& reader) override;
    // the framework part; executeafter and track keep their defaults
    void Read(Story::ActionReader& reader) override;

    //--- virtual operations after the framework action's -------------------------------------
    // end hook of a running action, called by a player that stops it; empty
    virtual void Finish();
    // begins the action: executes it and answers false (done)
    virtual bool Start();

    // the game's one lookup by name: the first live entity whose "Name" is the name, in the
    // entity manager's order, passing over rows of that name whose entity is not live; null when
    // none is (an unknown name in story data is not an error of the program). With an asker,
    // none and several are logged: "<asker>: There is no entity with name <name>",
    // "<asker>: There are more than one entity with name <name>"
    static Game::Entity* FindLiveEntityByName(const zString& name, const char* asker = nullptr);
    // the entity's "Name", empty for one without the attribute (the hidden "ActionDummy")
    static zString EntityNameOf(const Game::Entity* entity);

    //--- scheduling hints -----------------------------------------------------------------
    bool GetExecuteAfter() const;
    void SetExecuteAfter(bool b);
    // -1 or 0: no track
    int GetTrack() const;
    void SetTrack(int t);

protected:
    // a vector3 field: three float tokens x, y, z
    static void WriteVector3(Story::ActionReader& reader, const vector3& v);
    static vector3 ReadVector3(Story::ActionReader& reader);
    // "executeafter" and "track" as two tokens, for the classes whose saved form carries them
    // after the base's part (an action that waits in a dialog take or on a cut-scene track
    // must keep its place when a game is saved with it)
    void WriteScheduling(Story::ActionReader& reader) const;
    void ReadScheduling(Story::ActionReader& reader);
    // the mark in front of fields a class's record gained after games were saved without them,
    // and whether a record read goes on with such fields (the mark is then taken): a save made
    // before ends without the mark, and its action keeps the defaults of those fields
    static void WriteLaterFieldsMark(Story::ActionReader& reader);
    static bool ReadLaterFieldsMark(Story::ActionReader& reader);
    // that entity becomes the action's entity; false, and nothing changes, when there is none
    bool TakeLiveEntityByName(const zString& name);
    // a transform field: its four rows as vector3 fields (the fourth column is always 0, 0, 0, 1)
    static void WriteMatrixRows(Story::ActionReader& reader, const matrix44& m);
    static matrix44 ReadMatrixRows(Story::ActionReader& reader);

private:
    bool executeafter;
    int track;
};

//------------------------------------------------------------------------------
inline bool VekAction::GetExecuteAfter() const
{
    return this->executeafter;
}

inline void VekAction::SetExecuteAfter(bool b)
{
    this->executeafter = b;
}

inline int VekAction::GetTrack() const
{
    return this->track;
}

inline void VekAction::SetTrack(int t)
{
    this->track = t;
}
}
