// The game's loader server on the database fixture: the framework's profile "default", and the
// game's loading screen in place of the framework's progress bar.
#include "loader/vekserver.h"

#include <gtest/gtest.h>

#include "pelluvia/db2/serverfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
class LoaderVekServerTest : public db2test::ServerTest
{
};

TEST_F(LoaderVekServerTest, OpeningLoadsTheDefaultProfileAndShowsTheLoadingScreen)
{
    Ptr<Loader::VekServer> loader = Loader::VekServer::Create();
    ASSERT_TRUE(loader->Open());
    EXPECT_TRUE(Loader::VekServer::HasInstance());
    EXPECT_STREQ("default", loader->GetUserProfile()->GetName().Get());
    EXPECT_TRUE(loader->GetUserProfile()->IsLoaded());
    EXPECT_STREQ("gui/loadingscreen", loader->GetProgressWindow()->GetResourceName().Get());
    loader->SetProgressResource("gui/harbour");
    EXPECT_STREQ("gui/harbour", loader->GetProgressWindow()->GetResourceName().Get());
    EXPECT_ENGINE_DEATH(loader->Open(), "!this->isOpen");
    loader->Close();
}
}
