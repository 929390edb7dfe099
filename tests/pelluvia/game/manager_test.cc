/*
 * Checks a manager's active flag across creation, activation and deactivation, and that each of
 * the last two asserts the state it starts from.
 */
#include "game/manager.h"

#include <gtest/gtest.h>

#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
TEST(ManagerTest, AManagerStartsInactiveAndIsAPortThatAcceptsNothing)
{
    Ptr<Game::Manager> manager = Game::Manager::Create();
    EXPECT_FALSE(manager->IsActive());
    EXPECT_TRUE(manager->IsA(Message::Port::RTTI));
    EXPECT_TRUE(manager->GetAcceptedMessages().IsEmpty());
    EXPECT_FALSE(Foundation::Factory::Instance()->ClassExists("Game::Manager")) << "a type record only";
}

TEST(ManagerTest, ActivationAndDeactivationAlternate)
{
    Ptr<Game::Manager> manager = Game::Manager::Create();
    manager->OnActivate();
    EXPECT_TRUE(manager->IsActive());
    manager->OnDeactivate();
    EXPECT_FALSE(manager->IsActive());
}

TEST(ManagerDeathTest, ActivatingTwiceOrDeactivatingAnInactiveManagerIsAnAssertion)
{
    Ptr<Game::Manager> manager = Game::Manager::Create();
    // Tried on the fresh manager, whose flag is false; the opposite check needs the activation
    // that follows.
    EXPECT_ENGINE_DEATH(manager->OnDeactivate(), testenv::EscapeRegex("this->isActive"));
    manager->OnActivate();
    EXPECT_ENGINE_DEATH(manager->OnActivate(), testenv::EscapeRegex("!this->isActive"));
    // Still active here, since the second activation must leave the flag as it was.
    manager->OnDeactivate();
}
}
