/*
 * Builds a two-group animation in memory and carries it to disk and back through the engine's
 * loader. A test passes SampleAnimation's result, changed or not, to WriteAnimation, which saves
 * it in the fixture's directory, and gives the returned path to Load. SetUp has to run first,
 * since it creates the servers and that directory.
 */
#include "corvane2/anim2/animfixture.h"

#include <cmath>
#include <vector>

#include "anim2/zanimationserver.h"
#include "support/testenv.h"

namespace animtest
{
// Both groups share one key array, counted in vectors of four floats: key k of a curve lies at
// firstKeyIndex + k * keyStride. The first group's rotation at key 2 is vector 1 + 2 * 3 = 7.
zax2::Animation SampleAnimation()
{
    zax2::Animation anim;
    zax2::Group g0;
    g0.numKeys = 4;
    g0.keyStride = 3;
    g0.keyTime = 0.5f;
    g0.loopType = 1;
    g0.fadeInFrames = 2.0f;
    g0.metaData = "float=Weighting=0.5;Hotspot=3>left_foot#1";
    zax2::Curve linear;
    linear.ipolType = 3;
    linear.firstKeyIndex = 0;
    zax2::Curve quat;
    quat.ipolType = 2;
    quat.firstKeyIndex = 1;
    zax2::Curve step;
    step.ipolType = 1;
    step.firstKeyIndex = 2;
    zax2::Curve constant;
    constant.ipolType = 3;
    constant.isAnimated = 0;
    constant.constValue[0] = 1.0f;
    constant.constValue[1] = 2.0f;
    constant.constValue[2] = 3.0f;
    constant.constValue[3] = 4.0f;
    g0.curves = {linear, quat, step, constant};
    const float s45 = std::sin(static_cast<float>(M_PI) / 4.0f);
    // Turns about y by 0, 90, 180 and 0 degrees. The third is written with its sign flipped, so
    // its dot product with the second is about -0.71, and blending them without regard to sign
    // would take the long way round.
    const float quats[4][4] = {{0, 0, 0, 1}, {0, s45, 0, s45}, {0, -1, 0, 0}, {0, 0, 0, 1}};
    for (int k = 0; k < 4; k++)
    {
        const float f = static_cast<float>(k);
        const std::vector<float> frame = {10 * f, -f, 0, 1, quats[k][0], quats[k][1], quats[k][2], quats[k][3],
                                          f,      f,  f, f};
        anim.keys.insert(anim.keys.end(), frame.begin(), frame.end());
    }

    zax2::Group g1;
    g1.startKey = 2;
    g1.numKeys = 3;
    g1.keyStride = 1;
    g1.keyTime = 1.0f;
    g1.loopType = 0;
    zax2::Curve x;
    x.ipolType = 3;
    // The first group fills vectors 0 to 11, four keys of three, so these keys start at 12; a
    // change to its keys or stride moves this index.
    x.firstKeyIndex = 12;
    zax2::Curve c;
    c.ipolType = 1;
    c.constValue[0] = 7.0f;
    c.constValue[1] = 8.0f;
    c.constValue[2] = 9.0f;
    c.constValue[3] = 1.0f;
    g1.curves = {x, c};
    for (float v : {100.0f, 200.0f, 300.0f})
    {
        anim.keys.insert(anim.keys.end(), {v, 0.0f, 0.0f, 0.0f});
    }
    anim.groups = {g0, g1};
    return anim;
}

void AnimTest::SetUp()
{
    KernelTest::SetUp();
    this->ks->New("zresourceserver", "/sys/servers/resource");
    this->ks->New("zanimationserver", "/sys/servers/anim");
    this->dir = testenv::MakeTempDir("anim2");
}

void AnimTest::TearDown()
{
    KernelTest::TearDown();
}

std::string AnimTest::Write(const std::string& name, const std::string& bytes)
{
    const std::string path = this->dir + "/" + name;
    EXPECT_TRUE(testenv::WriteFile(path, bytes)) << path;
    return path;
}

std::string AnimTest::WriteAnimation(const std::string& name, const zax2::Animation& anim)
{
    // The extension alone picks the format: "zanim2" here, and any other name gets the zax2 bytes.
    if (zString(name.c_str()).GetExtension() == "zanim2")
    {
        return this->Write(name, zax2::WriteZanim2(anim));
    }
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(zax2::WriteZax2(anim, bytes, error)) << error;
    return this->Write(name, std::string(bytes.begin(), bytes.end()));
}

zMemoryAnimation* AnimTest::Load(const std::string& path)
{
    zAnimation* anim = zAnimationServer::Instance()->NewMemoryAnimation(path.c_str());
    anim->SetFilename(path.c_str());
    if (!anim->Load())
    {
        // A failed load gives the object back here, so the caller has nothing to release when it
        // gets null.
        anim->Release();
        return nullptr;
    }
    return static_cast<zMemoryAnimation*>(anim);
}
}
