/*
 * Checks, with just a bare kernel server running, that the debug manager's OnEndFrame stops
 * without an Input2::InputServer and returns once one exists.
 */
#include "managers/debugmanager.h"

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "input2/inputserver.h"
#include "kernel/zkernelserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
class DebugManagerTest : public testing::Test
{
protected:
    void SetUp() override { this->kernel = new zKernelServer; }
    void TearDown() override { delete this->kernel; }

    zKernelServer* kernel = nullptr;
};

TEST_F(DebugManagerTest, ItsEndFrameNeedsTheFrameworkInputServer)
{
    Ptr<Managers::DebugManager> manager = Managers::DebugManager::Create();
    EXPECT_ENGINE_DEATH(manager->OnEndFrame(), "0 != Singleton");
    // Creating the server is enough; it is not opened before the second call.
    Ptr<Input2::InputServer> input = Input2::InputServer::Create();
    manager->OnEndFrame();
}
}
