/*
 * Tests a shader argument that holds one value of a varying type, together with a code for that
 * type. Comparison and assignment go by the type code first and then by the value, and the getters
 * assert that the code matches. Texture arguments are the special case: they refer to a kernel
 * object without counting it and turn null when it dies. Those tests therefore need the kernel
 * fixture, while the plain values do without it.
 */
#include "gfx2/zshaderarg.h"

#include <cstring>

#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "support/testenv.h"

namespace
{
// Matrices made from different x values differ only in their translation, which probes whether a
// comparison reaches that far.
matrix44 Translation(float x)
{
    matrix44 m;
    m.set_translation(vector3(x, 0.0f, 0.0f));
    return m;
}

TEST(ZShaderArg, TypeCodesAreTheArgumentsOwn)
{
    // The literal numbers pin the codes, so reordering or inserting an enum value fails here.
    EXPECT_EQ(0, zShaderArg::Void);
    EXPECT_EQ(1, zShaderArg::Bool);
    EXPECT_EQ(2, zShaderArg::Int);
    EXPECT_EQ(3, zShaderArg::Float);
    EXPECT_EQ(4, zShaderArg::Float4);
    EXPECT_EQ(5, zShaderArg::Matrix44);
    EXPECT_EQ(6, zShaderArg::Texture);
}

TEST(ZShaderArg, EachConstructorGivesItsTypeAndValue)
{
    EXPECT_EQ(zShaderArg::Void, zShaderArg().GetType());
    EXPECT_TRUE(zShaderArg(true).GetBool());
    EXPECT_EQ(-4, zShaderArg(-4).GetInt());
    EXPECT_EQ(0.5f, zShaderArg(0.5f).GetFloat());
    const vector4 v = zShaderArg(vector4(1, 2, 3, 4)).GetVector4();
    EXPECT_TRUE((v.x == 1) && (v.y == 2) && (v.z == 3) && (v.w == 4));
    EXPECT_EQ(zShaderArg::Float4, zShaderArg(vector4()).GetType());
    EXPECT_TRUE(Translation(3.0f) == zShaderArg(Translation(3.0f)).GetMatrix44());
    EXPECT_EQ(zShaderArg::Matrix44, zShaderArg(Translation(3.0f)).GetType());
    // The cast selects the pointer constructor. A null texture keeps the type Texture and is not
    // the same as Void.
    zShaderArg noTexture(static_cast<zRoot*>(nullptr));
    EXPECT_EQ(zShaderArg::Texture, noTexture.GetType());
    EXPECT_EQ(nullptr, noTexture.GetTexture());
}

TEST(ZShaderArg, ValuesCompareByTypeAndThenByValue)
{
    struct Row
    {
        const char* what;
        zShaderArg a;
        zShaderArg b;
        bool equal;
    } rows[] = {
        {"two voids", zShaderArg(), zShaderArg(), true},
        {"float and int of one number", zShaderArg(1.0f), zShaderArg(1), false},
        {"equal bools", zShaderArg(true), zShaderArg(true), true},
        {"different bools", zShaderArg(true), zShaderArg(false), false},
        {"equal ints", zShaderArg(3), zShaderArg(3), true},
        {"different floats", zShaderArg(0.5f), zShaderArg(0.25f), false},
        {"float4 differing in w", zShaderArg(vector4(1, 2, 3, 4)), zShaderArg(vector4(1, 2, 3, 5)), false},
        {"equal float4", zShaderArg(vector4(1, 2, 3, 4)), zShaderArg(vector4(1, 2, 3, 4)), true},
        {"matrices differing in the last row", zShaderArg(Translation(1)), zShaderArg(Translation(2)), false},
        {"equal matrices", zShaderArg(Translation(1)), zShaderArg(Translation(1)), true},
        {"void and a zero int", zShaderArg(), zShaderArg(0), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Both operators are checked, since != could otherwise disagree with ==.
        EXPECT_EQ(row.equal, row.a == row.b);
        EXPECT_EQ(!row.equal, row.a != row.b);
    }
}

TEST(ZShaderArg, AssignmentTakesTheTypeAndValue)
{
    zShaderArg a(Translation(7.0f));
    zShaderArg b(1);
    // The target changes type with each assignment here, from Int to Matrix44 to Float and back to
    // Void.
    b = a;
    EXPECT_EQ(zShaderArg::Matrix44, b.GetType());
    EXPECT_TRUE(a == b);
    b = zShaderArg(2.5f);
    EXPECT_EQ(2.5f, b.GetFloat());
    b = zShaderArg();
    EXPECT_EQ(zShaderArg::Void, b.GetType());
}

class ShaderArgTextureTest : public kerneltest::KernelTest
{
};

TEST_F(ShaderArgTextureTest, TextureArgumentsAreEqualExactlyForTheSameTexture)
{
    zRoot* texA = this->ks->New("zroot", "/tex/a");
    zRoot* texB = this->ks->New("zroot", "/tex/b");
    zShaderArg a1(texA);
    zShaderArg a2(texA);
    zShaderArg b(texB);
    // Equality is the identity of the object: texA and texB have the same class and still differ,
    // while two null textures are equal.
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == b);
    EXPECT_FALSE(a1 == zShaderArg(static_cast<zRoot*>(nullptr)));
    EXPECT_TRUE(zShaderArg(static_cast<zRoot*>(nullptr)) == zShaderArg(static_cast<zRoot*>(nullptr)));
}

TEST_F(ShaderArgTextureTest, CopiesReferToTheSameTextureAndLetGoWhenItDies)
{
    zRoot* tex = this->ks->New("zroot", "/tex/a");
    zShaderArg original(tex);
    zShaderArg copied(original);
    zShaderArg assigned(1);
    assigned = original;
    EXPECT_EQ(tex, copied.GetTexture());
    EXPECT_EQ(tex, assigned.GetTexture());
    EXPECT_EQ(1, tex->GetRefCount()) << "a texture argument adds no count";

    // The only reference goes, so the object is destroyed. Copies and assigned arguments must each
    // follow it on their own; one holding a bare pointer would keep the dead address.
    tex->Release();
    EXPECT_EQ(nullptr, original.GetTexture());
    EXPECT_EQ(nullptr, copied.GetTexture());
    EXPECT_EQ(nullptr, assigned.GetTexture());
}

TEST_F(ShaderArgTextureTest, AssigningAnotherTypeOverATextureArgumentLetsTheTextureGo)
{
    zRoot* tex = this->ks->New("zroot", "/tex/a");
    zShaderArg arg(tex);
    arg = zShaderArg(5);
    EXPECT_EQ(5, arg.GetInt());
    // SetTexture also switches the type from Int to Texture, otherwise GetTexture would assert.
    arg.SetTexture(nullptr);
    EXPECT_EQ(nullptr, arg.GetTexture());
    zShaderArg again(tex);
    // Self-assignment must not drop the texture before copying it.
    again = again;
    EXPECT_EQ(tex, again.GetTexture());
}

TEST(ZShaderArgDeathTest, UnknownTypeCodesAreFatal)
{
    // a code no constructor gives, written over the type field
    zShaderArg bad;
    // The constructors' codes run from 0 to 6, so 9 is unknown. The copy relies on the type being
    // the first field of the object.
    const int code = 9;
    std::memcpy(static_cast<void*>(&bad), &code, sizeof(code));
    zShaderArg target;
    EXPECT_ENGINE_DEATH(target = bad, "zShaderArg::operator=\\(\\): Invalid argument type!");
    // Both sides carry the same code, so the comparison gets past the type check and fails on
    // choosing how to compare the values.
    EXPECT_ENGINE_DEATH((void)(bad == bad), "zShaderArg::operator==\\(\\): Invalid zShaderArg type!");
}

TEST(ZShaderArgDeathTest, GettersOfAnotherTypeAreAssertions)
{
    EXPECT_ENGINE_DEATH(zShaderArg(1.0f).GetInt(), "Int == this->type");
    EXPECT_ENGINE_DEATH(zShaderArg(1).GetFloat(), "Float == this->type");
    // Even an argument without a value asserts instead of returning null.
    EXPECT_ENGINE_DEATH(zShaderArg().GetTexture(), "Texture == this->type");
}
}
