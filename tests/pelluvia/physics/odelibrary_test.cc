// ODE's reports reach the engine: messages the log, errors and internal-error reports the
// failure path.
#include "physics/odelibrary.h"

#include <gtest/gtest.h>

#include <ode/ode.h>

#include "physicsfixture.h"
#include "support/enginedeath.h"

namespace
{
class OdeLibraryTest : public physicstest::PhysicsTest
{
};
}

TEST_F(OdeLibraryTest, OpensNest)
{
    EXPECT_TRUE(Physics::OdeLibrary::IsOpen());
    Physics::OdeLibrary::Open();
    Physics::OdeLibrary::Close();
    // still open for the fixture's world
    EXPECT_TRUE(Physics::OdeLibrary::IsOpen());
}

TEST_F(OdeLibraryTest, AMessageGoesToTheEngineLog)
{
    dMessage(7, "contact limit %d reached", 16);
    EXPECT_TRUE(this->log.Contains("ODE Message 7: contact limit 16 reached")) << this->log.text;
}

TEST_F(OdeLibraryTest, ErrorsAndInternalErrorsEndTheProgram)
{
    EXPECT_ENGINE_DEATH(dError(3, "bad argument %s", "x"), "ODE Error 3: bad argument x");
    EXPECT_ENGINE_DEATH(dDebug(4, "assertion failed"), "ODE INTERNAL ERROR 4: assertion failed");
}
