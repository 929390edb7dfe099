/*
 * Checks how the animation server hands out resources and what ends their life. Requests for one
 * name share a resource that counts its references, and destroying the server unloads the
 * animations while their holders keep valid objects.
 */
#include "anim2/zanimationserver.h"

#include <gtest/gtest.h>

#include "corvane2/anim2/animfixture.h"
#include "resource/zresourceserver.h"
#include "support/testenv.h"

namespace
{
using AnimationServerTest = animtest::AnimTest;

TEST_F(AnimationServerTest, OneNameGivesOneSharedResource)
{
    zAnimationServer* server = zAnimationServer::Instance();
    zAnimation* a = server->NewMemoryAnimation("anims:idle.zax2");
    zAnimation* b = server->NewMemoryAnimation("anims:idle.zax2");
    zAnimation* other = server->NewMemoryAnimation("");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    EXPECT_TRUE(a->IsA("zmemoryanimation"));
    EXPECT_TRUE(a->IsUnloaded());
    EXPECT_EQ(2, zResourceServer::Instance()->GetNumResources(zResource::Animation));
    a->Release();
    // a and b are one object, but each request took a reference, so both have to be released
    // before the resource goes away.
    b->Release();
    other->Release();
    EXPECT_EQ(0, zResourceServer::Instance()->GetNumResources(zResource::Animation));
    EXPECT_EQ(nullptr, server->NewStreamingAnimation()) << "no streaming class exists";
}

TEST_F(AnimationServerTest, DestroyingTheServerUnloadsEveryAnimation)
{
    zAnimation* anim = this->Load(this->WriteAnimation("a.zanim2", animtest::SampleAnimation()));
    ASSERT_NE(nullptr, anim);
    this->ks->Lookup("/sys/servers/anim")->Release();
    EXPECT_TRUE(anim->IsUnloaded());
    anim->Release();
}

using AnimationServerDeathTest = AnimationServerTest;

TEST_F(AnimationServerDeathTest, ThereIsOnlyOneServer)
{
    // The path is a new one, so it is the second instance that is refused and not a name already
    // taken.
    EXPECT_ENGINE_DEATH(this->ks->New("zanimationserver", "/sys/servers/anim2"), "expression: 0 == Singleton");
}
}
