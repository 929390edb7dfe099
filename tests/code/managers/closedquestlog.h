#pragma once
// A quest log that is never open, for quest manager tests without a window: the manager asks
// it whether it is shown before it refreshes the log.
#include "ui/questloguserinterface.h"

namespace questtest
{
class ClosedQuestLog : public UI::QuestLogUserInterface
{
public:
    bool IsOpen() override { return false; }
};
}
