/*
 * Builds the small animation files, the skin animator and the scripted character that the
 * character tests run on. The animations are put together in memory from groups of curves, and the
 * SetUp methods write them to files that the engine then reads. MakeAnimator and LoadCharacter
 * describe the same two joints and three clips, one through direct calls and the other through an
 * object script. CharacterOf and SetOf fetch a context's own objects from its render context
 * variables.
 */
#include "corvane2/character/charfixture.h"

#include <cmath>

#include "kernel/zmodule.h"
#include "variable/zvariableserver.h"

// The first argument is the stem of zchar3testskin_init and zchar3testskin_new, which
// Char3Test::SetUp registers so that scripts can create the class by name.
z_implement_class(zchar3testskin, chartest::CountingSkin, "ztransformnode", nullptr)

namespace chartest
{
namespace
{
// one curve of the layout: keyed from firstKey on, or held at (x, y, z, w) when firstKey is -1
zax2::Curve MakeCurve(int ipolType, int firstKey, float x = 0, float y = 0, float z = 0, float w = 0)
{
    zax2::Curve c;
    c.ipolType = ipolType;
    c.firstKeyIndex = firstKey;
    c.isAnimated = (-1 == firstKey) ? 0 : 1;
    c.constValue[0] = x;
    c.constValue[1] = y;
    c.constValue[2] = z;
    c.constValue[3] = w;
    return c;
}
}

zax2::Animation TwoJointAnimation()
{
    zax2::Animation anim;
    auto key = [&anim](float x, float y, float z, float w) {
        anim.keys.insert(anim.keys.end(), {x, y, z, w});
        // A key is four floats, so the index of the one just added is size / 4 - 1: 4 floats give
        // 0, 48 floats give 11.
        return static_cast<int>(anim.keys.size() / 4) - 1;
    };
    // A quaternion holds the sine and cosine of half the angle. For 90 degrees both equal sin 45,
    // so (0, 0, s45, s45) turns about z.
    const float s45 = std::sin(float(M_PI) / 4.0f);

    // walk: two frames of six keys each
    zax2::Group walk;
    walk.numKeys = 2;
    // The six curves are interleaved, so a curve's next frame lies six keys on: the root's
    // translation reads key 0 (x 0) and then key 6 (x 2).
    walk.keyStride = 6;
    walk.keyTime = 1.0f;
    walk.loopType = 1;
    walk.fadeInFrames = 5.0f;
    walk.metaData = "Hotspot=start#0>step#1>last#1.9";
    const int walkFirst = key(0, 0, 0, 0);
    key(0, 0, 0, 1);
    key(1, 1, 1, 0);
    key(0, 1, 0, 0);
    key(0, 0, 0, 1);
    key(1, 1, 1, 0);
    key(2, 0, 0, 0);
    key(0, 0, 0, 1);
    key(1, 1, 1, 0);
    key(0, 1, 0, 0);
    key(0, 0, 0, 1);
    key(1, 1, 1, 0);
    // Curves go in threes, translation, rotation and scale, first for the root and then for the
    // head. The rotations use interpolation type 2, the rest type 3.
    walk.curves = {MakeCurve(3, walkFirst),     MakeCurve(2, walkFirst + 1), MakeCurve(3, walkFirst + 2),
                   MakeCurve(3, walkFirst + 3), MakeCurve(2, walkFirst + 4), MakeCurve(3, walkFirst + 5)};

    // turn: one frame; joint 1's translation is held still
    zax2::Group turn;
    turn.numKeys = 1;
    turn.keyStride = 6;
    turn.loopType = 0;
    turn.keyTime = 1.0f;
    // The walk took keys 0 to 11, so this is 12 and the turn's curves start at keys 12 to 17.
    const int turnFirst = key(4, 0, 0, 0);
    key(0, 0, s45, s45);
    key(1, 1, 1, 0);
    key(0, 1, 0, 0);
    key(0, 0, 0, 1);
    key(1, 1, 1, 0);
    turn.curves = {MakeCurve(3, turnFirst),     MakeCurve(2, turnFirst + 1), MakeCurve(3, turnFirst + 2),
                   MakeCurve(3, turnFirst + 3), MakeCurve(2, turnFirst + 4), MakeCurve(3, turnFirst + 5)};

    zax2::Group still;
    still.numKeys = 1;
    still.keyStride = 1;
    still.keyTime = 1.0f;
    // These curves use no keys. The root's x of 100 is far from walk's 0 to 2 and turn's 4, so a
    // wrong blend stands out.
    still.curves = {MakeCurve(3, -1, 100, 0, 0, 0), MakeCurve(2, -1, 0, 0, 0, 1), MakeCurve(3, -1, 1, 1, 1, 0),
                    MakeCurve(3, -1, 0, 1, 0, 0), MakeCurve(2, -1, 0, 0, 0, 1), MakeCurve(3, -1, 1, 1, 1, 0)};
    anim.groups = {walk, turn, still};
    return anim;
}

void CharTest::SetUp()
{
    AnimatorTestBase::SetUp();
    this->animFile = this->WriteAnimation("two.zax2", TwoJointAnimation());
}

void CharTest::TearDown()
{
    AnimatorTestBase::TearDown();
}

zSkinAnimator* CharTest::MakeAnimator(const std::string& file)
{
    this->animator = static_cast<zSkinAnimator*>(this->ks->New("zskinanimator", "/anim"));
    zCharSkeleton& skel = this->animator->GetCharacter().GetSkeleton();
    skel.BeginJoints(2);
    skel.SetJoint(0, -1, vector3(0, 0, 0), quaternion(), vector3(1, 1, 1), "root");
    skel.SetJoint(1, 0, vector3(0, 1, 0), quaternion(), vector3(1, 1, 1), "head");
    this->animator->SetAnim(file.c_str());
    this->animator->BeginClips(3);
    this->animator->SetClip(0, 0, "walk");
    this->animator->SetClip(1, 1, "turn");
    this->animator->SetClip(2, 2, "still");
    this->animator->EndClips();
    return this->animator;
}

zCharacter2* CharTest::CharacterOf(zRenderContext& ctx)
{
    const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charPointer");
    const zVariable* var = ctx.GetVariableContext().GetVariable(h);
    // Null when the context has no such variable, which tests use to see that a destroyed context
    // let its character go.
    return var ? static_cast<zCharacter2*>(var->GetObj()) : nullptr;
}

zax2::Animation VariationAnimation()
{
    // one group of static curves: root and head at their bind places with the given scales
    auto group = [](const vector3& rootScale, const vector3& headScale) {
        zax2::Group g;
        g.numKeys = 1;
        g.keyStride = 1;
        g.keyTime = 1.0f;
        g.loopType = 1;
        g.curves = {MakeCurve(3, -1, 0, 0, 0, 0),
                    MakeCurve(2, -1, 0, 0, 0, 1),
                    MakeCurve(3, -1, rootScale.x, rootScale.y, rootScale.z, 0),
                    MakeCurve(3, -1, 0, 1, 0, 0),
                    MakeCurve(2, -1, 0, 0, 0, 1),
                    MakeCurve(3, -1, headScale.x, headScale.y, headScale.z, 0)};
        return g;
    };
    zax2::Animation anim;
    zax2::Group shortGroup = group(vector3(3, 3, 3), vector3(3, 3, 3));
    // Three curves cover the root alone. Its scale of 3 matches neither of the other groups, so a
    // value taken from here would show.
    shortGroup.curves.resize(3);
    anim.groups = {group(vector3(1, 1, 1), vector3(1, 2, 1)), group(vector3(2, 1, 1), vector3(1, 1, 1)), shortGroup};
    return anim;
}

bool CountingSkin::LoadResources()
{
    // Counted before the base class runs, so a load that fails counts as well.
    this->numLoads++;
    return zTransformNode::LoadResources();
}

void Char3Test::SetUp()
{
    CharTest::SetUp();
    // The class has to be registered before LoadCharacter runs a script that creates it.
    this->ks->AddModule("zchar3testskin", zchar3testskin_init, zchar3testskin_new);
    this->ks->New("zroot", "/usr");
    this->varFile = this->WriteAnimation("variations.zax2", VariationAnimation());
}

zCharacter3Node* Char3Test::LoadCharacter(const std::string& variationLines, const char* parent)
{
    // The four places take name, name, category, category. From model, ../../skinanimator climbs
    // past the skin to the character, where the script creates the animator later on.
    const std::string skin = "new zchar3testskin %s\nsel %s\n"
                             "new zcharacter3skinshapenode model\nsel model\n"
                             ".setshader skinned\n.setstringattr SkinCategory %s\n.setskincategory %s\n.setskinanimator ../../skinanimator\nsel ../..\n";
    auto skinLines = [&skin](const char* name, const char* category) {
        char buf[512];
        std::snprintf(buf, sizeof(buf), skin.c_str(), name, name, category, category);
        return std::string(buf);
    };
    const std::string body =
        skinLines("head_a", "face") + skinLines("body_b", "shirt") +
        "new zchar3testskin body_c\nsel body_c\n.setlocalbox 0.5 0.5 0.5 0.5 0.5 0.5\n.setposition 0 0 5\nsel ..\n"
        "new zcharacter3skinanimator skinanimator\nsel skinanimator\n"
        ".setchannel time\n.setanim \"" + this->animFile + "\"\n"
        ".beginjoints 2\n.setjoint 0 -1 0 0 0 0 0 0 1 1 1 1 root\n.setjoint 1 0 0 1 0 0 0 0 1 1 1 1 head\n"
        ".endjoints\n.beginclips 3\n.setclip 0 0 walk\n.setclip 1 1 turn\n.setclip 2 2 still\n.endclips\n"
        ".setvariations \"" + this->varFile + "\"\n" +
        (variationLines.empty() ? std::string(".beginvariations 2\n.setvariation 0 0 tall\n"
                                              ".setvariation 1 1 wide\n.endvariations\n")
                                : variationLines) +
        "sel ..\n";
    const std::string path = this->WriteObject("char.z2", "zcharacter3node", body);
    // The object is created in the current directory, so parent is made current for the load and
    // the old directory is restored straight after.
    this->ks->PushCwd(this->ks->Lookup(parent));
    zRoot* obj = this->ks->Load(path.c_str());
    this->ks->PopCwd();
    EXPECT_NE(nullptr, obj);
    this->char3 = static_cast<zCharacter3Node*>(obj);
    // EXPECT does not stop the method, so a failed load must not reach Find; both pointers are
    // then null.
    this->char3Animator = obj ? static_cast<zCharacter3SkinAnimator*>(obj->Find("skinanimator")) : nullptr;
    return this->char3;
}

zCharacter3Set* Char3Test::SetOf(zRenderContext& ctx)
{
    const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charSetPointer");
    const zVariable* var = ctx.GetVariableContext().GetVariable(h);
    return var ? static_cast<zCharacter3Set*>(var->GetObj()) : nullptr;
}

CountingSkin* Char3Test::Skin(const char* name)
{
    // Needs LoadCharacter first and the name of one of its three skins, since the cast is
    // unchecked.
    return static_cast<CountingSkin*>(this->char3->Find(name));
}
}
