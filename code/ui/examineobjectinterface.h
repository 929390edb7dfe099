#pragma once
//------------------------------------------------------------------------------
//  UI::ExamineObjectInterface: the examine window, in which a carried item
//  is looked at close up.
//
//  So far the window is its state only: the item it shows, the action
//  script to run instead of the item's own when it closes, and whether it
//  is open. Opening puts the game into the state ExamineItem (pushed) and
//  closing leaves it for Normal, as the drawn window will; the model, its
//  turning and the look-at comments come with the drawn window.
//
//  A singleton, made by the inventory manager when it starts (not creatable
//  by name). The manager clears the registration when it is deactivated,
//  so that the next game's manager can make its own window while this one
//  is still held elsewhere. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "ui/window.h"
#include "util/zstring.h"

namespace UI
{
class ExamineObjectInterface : public Window
{
    FOUNDATION_DECLARE_CLASS(ExamineObjectInterface);

public:
    // fatal when one exists already
    ExamineObjectInterface();
    // closes an open window; clears the registration when it is still this window's
    ~ExamineObjectInterface() override;
    // fatal when none exists
    static ExamineObjectInterface* Instance();
    static bool HasInstance();
    // the registration goes; the window itself lives on while held
    void ClearSingleton();

    // the object must be set; fatal when open already
    void Open() override;
    // the object and the close script are dropped; the game state ExamineItem is left for Normal
    void Close() override;
    //--- the window's own slot, after the window's ----------------------------------------
    // the window, not the UI window below it, answers: the least window keeps its own state
    virtual bool IsOpen() const;

    // another item in the open window; its close script is dropped
    void SetExamineObject(Game::Entity* entity);
    // the item shown; held counted
    void SetObject(Game::Entity* entity);
    Game::Entity* GetObject() const;
    // run when the window closes instead of the item's own closing script
    void SetCloseActionScript(const zString& script);
    const zString& GetCloseActionScript() const;

private:
    static ExamineObjectInterface* Singleton;

    bool open;   // the window's own state: the drawn window comes later
    Ptr<Game::Entity> examinedEntity;
    zString closeActionScript;
};

//------------------------------------------------------------------------------
inline void ExamineObjectInterface::SetObject(Game::Entity* entity)
{
    this->examinedEntity = entity;
}

inline Game::Entity* ExamineObjectInterface::GetObject() const
{
    return this->examinedEntity.get_unsafe();
}

inline void ExamineObjectInterface::SetCloseActionScript(const zString& script)
{
    this->closeActionScript = script;
}

inline const zString& ExamineObjectInterface::GetCloseActionScript() const
{
    return this->closeActionScript;
}
}
