/*
 * Gives the quest-log interface empty default bodies, so an implementing class must supply only
 * IsOpen and overrides the other calls it needs.
 */
#include "ui/questloguserinterface.h"

FOUNDATION_IMPLEMENT_ABSTRACT_CLASS(UI::QuestLogUserInterface, "UI::QuestLogUserInterface", Foundation::RefCounted);

namespace UI
{
QuestLogUserInterface::QuestLogUserInterface()
{
}

QuestLogUserInterface::~QuestLogUserInterface()
{
}

void QuestLogUserInterface::Open()
{
}

void QuestLogUserInterface::Close()
{
}

void QuestLogUserInterface::OnFrame()
{
}

void QuestLogUserInterface::OnTaskChanged(Story::Task* /*quest*/)
{
}
}
