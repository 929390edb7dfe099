#include "ui/examineobjectinterface.h"

#include "kernel/zassert.h"
#include "managers/interaction/userinteraction.h"

FOUNDATION_IMPLEMENT_CLASS(UI::ExamineObjectInterface, "UI::ExamineObjectInterface", UI::Window);

namespace UI
{
ExamineObjectInterface* ExamineObjectInterface::Singleton = 0;

//------------------------------------------------------------------------------
ExamineObjectInterface::ExamineObjectInterface() :
    open(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName("gui/examineobject");
}

//------------------------------------------------------------------------------
ExamineObjectInterface::~ExamineObjectInterface()
{
    this->Close();
    if (Singleton == this)
    {
        Singleton = 0;
    }
}

//------------------------------------------------------------------------------
ExamineObjectInterface* ExamineObjectInterface::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool ExamineObjectInterface::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::ClearSingleton()
{
    if (Singleton == this)
    {
        Singleton = 0;
    }
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::Open()
{
    z_assert(!this->IsOpen());
    z_assert(this->examinedEntity.isvalid());
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->SetGameState(Managers::UserInteraction::ExamineItem, false);
    }
    this->open = true;
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::Close()
{
    if (!this->open)
    {
        return;
    }
    this->open = false;
    this->examinedEntity = nullptr;
    this->closeActionScript = zString();
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->ResetGameState(Managers::UserInteraction::Normal,
                                                             Managers::UserInteraction::ExamineItem);
    }
}

//------------------------------------------------------------------------------
bool ExamineObjectInterface::IsOpen() const
{
    return this->open;
}

//------------------------------------------------------------------------------
void ExamineObjectInterface::SetExamineObject(Game::Entity* entity)
{
    z_assert(entity);
    this->closeActionScript = zString();
    this->examinedEntity = entity;
}
}
