#include "shadow2/zshadowserver2.h"

#include <gtest/gtest.h>

#include "shadow2/zskinnedshadowcaster2.h"
#include "shadow2/zstaticshadowcaster2.h"
#include "shadowfixture.h"
#include "support/testenv.h"

namespace
{
using ShadowServerTest = shadowtest::ShadowTest;

TEST_F(ShadowServerTest, StartsWithZFailShadowsOnAndADistanceOf30)
{
    EXPECT_EQ(this->shadow, zShadowServer2::Instance());
    EXPECT_TRUE(this->shadow->GetEnableShadows());
    EXPECT_TRUE(this->shadow->GetUseZFail());
    EXPECT_FLOAT_EQ(30.0f, this->shadow->GetShadowDistance());
    this->shadow->SetEnableShadows(false);
    EXPECT_FALSE(this->shadow->GetEnableShadows());
}

TEST_F(ShadowServerTest, MakesCastersByKindSharedByNameAndOwnOnesWithoutAName)
{
    zShadowCaster2* s = this->shadow->NewShadowCaster(zShadowServer2::Static, "tree");
    zShadowCaster2* k = this->shadow->NewShadowCaster(zShadowServer2::Skinned, "");
    EXPECT_NE(nullptr, dynamic_cast<zStaticShadowCaster2*>(s));
    EXPECT_NE(nullptr, dynamic_cast<zSkinnedShadowCaster2*>(k));
    EXPECT_EQ(s, this->shadow->NewShadowCaster(zShadowServer2::Static, "tree"));
    EXPECT_EQ(2, s->GetRefCount());
    zShadowCaster2* k2 = this->shadow->NewShadowCaster(zShadowServer2::Skinned, "");
    EXPECT_NE(k, k2);
    s->Release();
    s->Release();
    k->Release();
    k2->Release();
}

TEST_F(ShadowServerTest, AnUnknownKindOfCasterIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(this->shadow->NewShadowCaster(2, ""), "newCaster");
}

TEST_F(ShadowServerTest, ASecondServerIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(this->ks->New("zshadowserver2", "/sys/servers/shadow2"), "0 == Singleton");
}
}
