// The inventory bar and the examine window as far as they are built: one of each at a time,
// made by the inventory manager only, the bar held open by a journal notice.
#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "game/systemtimesource.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/examineobjectinterface.h"
#include "ui/vekinventoryui.h"

namespace
{
using InventoryWindowsTest = kerneltest::KernelTest;

TEST_F(InventoryWindowsTest, NeitherWindowIsMadeByNameAndEachExistsOnce)
{
    for (const char* name : {"UI::InventoryUI", "UI::VekInventoryUI", "UI::ExamineObjectInterface"})
    {
        // A null result means the factory has no class registered under that name, so neither
        // window can be made from a name string.
        EXPECT_EQ(nullptr, Foundation::Factory::Instance()->FindClass(name)) << name;
    }
    Ptr<UI::VekInventoryUI> bar = UI::VekInventoryUI::Create();
    EXPECT_EQ(bar.get_unsafe(), UI::VekInventoryUI::Instance());
    // The first bar is still held by its Ptr here, so a second Create must stop on the singleton
    // assertion.
    EXPECT_ENGINE_DEATH(UI::VekInventoryUI::Create(), "0 == Singleton");
    Ptr<UI::ExamineObjectInterface> window = UI::ExamineObjectInterface::Create();
    EXPECT_ENGINE_DEATH(UI::ExamineObjectInterface::Create(), "0 == Singleton");
    // the registration can go before the window: the next one may then be made
    window->ClearSingleton();
    // The old window is still alive while its successor registers. Releasing it only afterwards
    // shows that its destruction does not clear a registration that now belongs to the new window.
    Ptr<UI::ExamineObjectInterface> next = UI::ExamineObjectInterface::Create();
    window = nullptr;
    EXPECT_EQ(next.get_unsafe(), UI::ExamineObjectInterface::Instance()) << "the old window leaves it alone";
    next = nullptr;
    bar = nullptr;
    EXPECT_FALSE(UI::VekInventoryUI::HasInstance());
    EXPECT_FALSE(UI::ExamineObjectInterface::HasInstance());
}

TEST_F(InventoryWindowsTest, AJournalNoticeHoldsTheBarOpenAgainstClose)
{
    Ptr<UI::VekInventoryUI> bar = UI::VekInventoryUI::Create();
    EXPECT_ENGINE_DEATH(bar->SetInventoryManager(nullptr), "p");
    bar->Open();
    // The notice only blocks Close. Clearing it further down does not count as closing, so the
    // test calls Close again.
    bar->SetJournalNotice(true);
    bar->Close();
    EXPECT_TRUE(bar->IsOpen());
    bar->SetJournalNotice(false);
    bar->Close();
    EXPECT_FALSE(bar->IsOpen());
    // closing a closed bar is nothing
    bar->Close();
    EXPECT_FALSE(bar->IsOpen());
}

TEST_F(InventoryWindowsTest, AJournalEntryOpensTheBarAndHoldsItForTheFiveSecondsOfTheBlink)
{
    Ptr<Game::SystemTimeSource> systemTime = Game::SystemTimeSource::Create();
    Ptr<UI::VekInventoryUI> bar = UI::VekInventoryUI::Create();
    bar->NotifyJournalEntry();
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_TRUE(bar->GetJournalNotice());
    bar->Close();
    EXPECT_TRUE(bar->IsOpen()) << "a close during the blink does nothing";
    // The qualified name calls the base class's UpdateTime with an explicit step in seconds, so
    // the test moves the clock by hand instead of waiting.
    systemTime->Game::TimeSource::UpdateTime(4.9);
    bar->OnFrame();
    // This second notice comes at 4.9 seconds. If it restarted the blink, the bar would stay held
    // until 9.9 and the checks after the next 0.1 seconds would fail.
    bar->NotifyJournalEntry();
    EXPECT_TRUE(bar->IsOpen());
    systemTime->Game::TimeSource::UpdateTime(0.1);
    bar->OnFrame();
    EXPECT_FALSE(bar->GetJournalNotice()) << "a second notice during the blink did not extend it";
    EXPECT_FALSE(bar->IsOpen()) << "the frame after the blink closes the bar";
}

TEST_F(InventoryWindowsTest, TheExamineWindowNeedsAnObjectToOpen)
{
    Ptr<UI::ExamineObjectInterface> window = UI::ExamineObjectInterface::Create();
    // No entity has been given to the new window, so Open must stop on the assertion that names
    // it.
    EXPECT_ENGINE_DEATH(window->Open(), "examinedEntity");
}
}
