// Composite files read as the program reads them, from "physics:" files of the test's own: what
// each element becomes, the grouping by kind, the axis parameters in degrees, the mesh-only
// files, and the files that are missing, unreadable or do not hold together.
#include "physics/compositeloader.h"

#include <gtest/gtest.h>

#include <string>

#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "physics/balljoint.h"
#include "physics/boxshape.h"
#include "physics/capsuleshape.h"
#include "physics/hinge2joint.h"
#include "physics/hingejoint.h"
#include "physics/meshshape.h"
#include "physics/ragdoll.h"
#include "physics/server.h"
#include "physics/sliderjoint.h"
#include "physics/sphereshape.h"
#include "physics/universaljoint.h"
#include "physicsfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Physics;

namespace
{
const float Pi = 3.14159265f;

// the axis parameters every joint axis must have, in degrees where they are angles
std::string AxisAttrs(int i, const std::string& extra = "")
{
    const std::string n = std::to_string(i);
    return extra + " vel" + n + "=\"0\" fmax" + n + "=\"0\" fudge" + n + "=\"1\" bounce" + n + "=\"0\" cfm" + n +
           "=\"0\" stopErp" + n + "=\"0.2\" stopCfm" + n + "=\"0\"";
}

class CompositeLoaderTest : public physicstest::PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        this->dir = testenv::MakeTempDir("compositeloader");
        zFileServer2::Instance()->SetAssign("physics", (this->dir + "/").c_str());
    }

    void TearDown() override
    {
        PhysicsTest::TearDown();
    }

    // "physics:<name>.xml" with that text
    void Write(const std::string& name, const std::string& xml)
    {
        ASSERT_TRUE(testenv::WriteFile(this->dir + "/" + name + ".xml", xml));
    }

    // a file of one composite element with those attributes and that content
    void WriteComposite(const std::string& name, const std::string& attrs, const std::string& content)
    {
        this->Write(name, "<Physics><Composite name=\"c\" " + attrs + ">" + content + "</Composite></Physics>");
    }

    std::string dir;
    CompositeLoader loader;
};
}

TEST_F(CompositeLoaderTest, ABodyGetsItsValuesAndItsShapesGroupedByKind)
{
    // written sphere, capsule, box: read box, sphere, capsule
    this->WriteComposite("body", "numBodies=\"1\" numJoints=\"0\" numMeshes=\"0\"",
                         "<RigidBody name=\"lid\" jointCollide=\"true\" model=\"model/lid\" shadow=\"shadow/lid\""
                         " joint=\"lid_joint\" numShapes=\"3\" pos=\"1 2 3\" rot=\"0 0.7071068 0 0.7071068\">"
                         "<SphereShape pos=\"0 0.5 0\" radius=\"0.25\" mat=\"Metal\"/>"
                         "<CapsuleShape pos=\"0 0 1\" rot=\"0 0 0 1\" radius=\"0.1\" length=\"0.4\" mat=\"Wood\"/>"
                         "<BoxShape pos=\"0.5, 0, 0\" rot=\"0, 0, 0, 1\" size=\"1 2 3\" mat=\"Wood\"/>"
                         "</RigidBody>");
    zArray<Ptr<Composite>> composites = this->loader.Load("body");
    ASSERT_EQ(1, composites.Size());
    Composite* composite = composites[0];
    EXPECT_TRUE(composite->IsInstanceOf(Composite::RTTI));
    EXPECT_STREQ("c", composite->GetName().Get());
    ASSERT_EQ(1, composite->GetNumBodies());
    EXPECT_EQ(0, composite->GetNumJoints());
    EXPECT_EQ(0, composite->GetNumShapes());

    RigidBody* body = composite->GetBodyAt(0);
    EXPECT_STREQ("lid", body->GetName().Get());
    EXPECT_TRUE(body->GetCollideWithJointedBodies());
    EXPECT_STREQ("model/lid", body->GetLinkName(RigidBody::ModelNode).Get());
    EXPECT_STREQ("shadow/lid", body->GetLinkName(RigidBody::ShadowNode).Get());
    EXPECT_STREQ("lid_joint", body->GetLinkName(RigidBody::JointNode).Get());
    // turned a quarter about y, then moved
    const matrix44& initial = body->GetInitialTransform();
    EXPECT_TRUE(initial.translation().isequal(vector3(1, 2, 3), 1e-5f));
    EXPECT_TRUE((vector3(1, 0, 0) * initial - initial.translation()).isequal(vector3(0, 0, -1), 1e-5f));
    matrix44 product = initial * body->GetInverseInitialTransform();
    EXPECT_TRUE(product.isequal(matrix44(), 1e-5f));

    ASSERT_EQ(3, body->GetNumShapes());
    ASSERT_TRUE(body->GetShapeAt(0)->IsInstanceOf(BoxShape::RTTI));
    ASSERT_TRUE(body->GetShapeAt(1)->IsInstanceOf(SphereShape::RTTI));
    ASSERT_TRUE(body->GetShapeAt(2)->IsInstanceOf(CapsuleShape::RTTI));
    const BoxShape* box = static_cast<BoxShape*>(body->GetShapeAt(0));
    EXPECT_TRUE(box->GetSize().isequal(vector3(1, 2, 3), 0.0f));
    EXPECT_TRUE(box->GetTransform().translation().isequal(vector3(0.5f, 0, 0), 0.0f));
    EXPECT_EQ(Material("Wood"), box->GetMaterialType());
    const SphereShape* sphere = static_cast<SphereShape*>(body->GetShapeAt(1));
    EXPECT_FLOAT_EQ(0.25f, sphere->GetRadius());
    EXPECT_EQ(Material("Metal"), sphere->GetMaterialType());
    EXPECT_TRUE(sphere->GetTransform().isequal(Place(vector3(0, 0.5f, 0)), 0.0f));
    const CapsuleShape* capsule = static_cast<CapsuleShape*>(body->GetShapeAt(2));
    EXPECT_FLOAT_EQ(0.1f, capsule->GetRadius());
    EXPECT_FLOAT_EQ(0.4f, capsule->GetLength());
    EXPECT_FALSE(capsule->IsAttached());
}

TEST_F(CompositeLoaderTest, JointsComeAfterAllBodiesKindByKindWithTheirAxesInRadians)
{
    // the joints stand before the bodies they name, kinds in an order of their own
    this->WriteComposite(
        "joints", "numBodies=\"2\" numJoints=\"5\" numMeshes=\"0\"",
        "<Slider body1=\"b\" axis=\"1 0 0\"" + AxisAttrs(0, " lostop0=\"-90\" histop0=\"180\"") + "/>"
        "<Hinge2 body1=\"a\" body2=\"b\" anchor=\"0 1 0\" axis1=\"0 1 0\" axis2=\"0 0 1\" suspERP=\"0.4\""
        " suspCFM=\"0.5\"" + AxisAttrs(0) + AxisAttrs(1, " histop1=\"30\"") + "/>"
        "<Hinge body1=\"a\" joint=\"hinge\" anchor=\"1 2 3\" axis=\"0 0 1\""
        " lostop0=\"-45\" vel0=\"90\" fmax0=\"5\" fudge0=\"0.5\" bounce0=\"0.1\" cfm0=\"0.01\" stopErp0=\"0.3\""
        " stopCfm0=\"0.7\"/>"
        "<UniversalJoint body1=\"a\" body2=\"b\" anchor=\"0 0 0\" axis1=\"1 0 0\" axis2=\"0 1 0\"" + AxisAttrs(0) +
        AxisAttrs(1, " lostop1=\"-10\"") + "/>"
        "<BallAndSocket body2=\"b\" anchor=\"4 5 6\"/>"
        "<RigidBody name=\"a\" numShapes=\"0\"/>"
        "<RigidBody name=\"b\" numShapes=\"0\"/>");
    zArray<Ptr<Composite>> composites = this->loader.Load("joints");
    ASSERT_EQ(1, composites.Size());
    Composite* c = composites[0];
    ASSERT_EQ(2, c->GetNumBodies());
    RigidBody* a = c->GetBodyAt(0);
    RigidBody* b = c->GetBodyAt(1);
    ASSERT_EQ(5, c->GetNumJoints());
    const int kinds[] = { Joint::BallJoint, Joint::HingeJoint, Joint::UniversalJoint, Joint::SliderJoint,
                          Joint::Hinge2Joint };
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ(kinds[i], c->GetJointAt(i)->GetType()) << "joint " << i;
    }

    BallJoint* ball = static_cast<BallJoint*>(c->GetJointAt(0));
    EXPECT_EQ(nullptr, ball->GetBody1());   // the world
    EXPECT_EQ(b, ball->GetBody2());
    EXPECT_TRUE(ball->GetAnchor().isequal(vector3(4, 5, 6), 0.0f));

    HingeJoint* hinge = static_cast<HingeJoint*>(c->GetJointAt(1));
    EXPECT_EQ(a, hinge->GetBody1());
    EXPECT_EQ(nullptr, hinge->GetBody2());
    EXPECT_STREQ("hinge", hinge->GetName().Get());
    EXPECT_TRUE(hinge->GetAnchor().isequal(vector3(1, 2, 3), 0.0f));
    const JointAxis& axis = hinge->AxisParams();
    EXPECT_TRUE(axis.axis.isequal(vector3(0, 0, 1), 0.0f));
    EXPECT_TRUE(axis.loStopEnabled);
    EXPECT_NEAR(-Pi / 4.0f, axis.loStop, 1e-6f);
    EXPECT_FALSE(axis.hiStopEnabled);
    EXPECT_NEAR(Pi / 2.0f, axis.velocity, 1e-6f);
    EXPECT_FLOAT_EQ(5.0f, axis.fmax);
    EXPECT_FLOAT_EQ(0.5f, axis.fudgeFactor);
    EXPECT_FLOAT_EQ(0.1f, axis.bounce);
    EXPECT_FLOAT_EQ(0.01f, axis.cfm);
    EXPECT_FLOAT_EQ(0.3f, axis.stopErp);
    // read, but the axis keeps its own
    EXPECT_FLOAT_EQ(0.0f, axis.stopCfm);

    UniversalJoint* universal = static_cast<UniversalJoint*>(c->GetJointAt(2));
    EXPECT_TRUE(universal->AxisParams(0).axis.isequal(vector3(1, 0, 0), 0.0f));
    EXPECT_FALSE(universal->AxisParams(0).loStopEnabled);
    EXPECT_TRUE(universal->AxisParams(1).axis.isequal(vector3(0, 1, 0), 0.0f));
    EXPECT_TRUE(universal->AxisParams(1).loStopEnabled);
    EXPECT_NEAR(-Pi / 18.0f, universal->AxisParams(1).loStop, 1e-6f);

    // the slider's travel goes through the degree conversion like every axis
    SliderJoint* slider = static_cast<SliderJoint*>(c->GetJointAt(3));
    EXPECT_EQ(b, slider->GetBody1());
    EXPECT_NEAR(-Pi / 2.0f, slider->AxisParams().loStop, 1e-6f);
    EXPECT_NEAR(Pi, slider->AxisParams().hiStop, 1e-6f);

    Hinge2Joint* hinge2 = static_cast<Hinge2Joint*>(c->GetJointAt(4));
    EXPECT_TRUE(hinge2->AxisParams(1).hiStopEnabled);
    EXPECT_NEAR(Pi / 6.0f, hinge2->AxisParams(1).hiStop, 1e-6f);
    EXPECT_TRUE(hinge2->AxisParams(1).axis.isequal(vector3(0, 0, 1), 0.0f));
    EXPECT_FLOAT_EQ(0.4f, hinge2->GetSuspensionErp());
    // "suspCFM" 0.5 is read and not applied
    EXPECT_FLOAT_EQ(0.0f, hinge2->GetSuspensionCfm());
}

TEST_F(CompositeLoaderTest, OnlyTheExactTypeRagdollMakesARagdoll)
{
    const struct
    {
        const char* type;   // null: no attribute
        bool ragdoll;
    } cases[] = { { "ragdoll", true }, { "Ragdoll", false }, { "plain", false }, { nullptr, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type ? c.type : "(none)");
        const std::string type = c.type ? std::string("type=\"") + c.type + "\" " : "";
        this->WriteComposite("typed", type + "numBodies=\"0\" numJoints=\"0\" numMeshes=\"0\"", "");
        zArray<Ptr<Composite>> composites = this->loader.Load("typed");
        ASSERT_EQ(1, composites.Size());
        EXPECT_EQ(c.ragdoll, composites[0]->IsA(Ragdoll::RTTI));
    }
}

TEST_F(CompositeLoaderTest, AMeshOnlyFileGivesLevelShapesOrOneCompositeOfStaticShapes)
{
    this->WriteComposite("meshes", "numBodies=\"0\" numJoints=\"0\" numMeshes=\"2\"",
                         "<MeshShape file=\"meshes:cottage_floor_collide.z3d2\" mat=\"Wood\" meshGroup=\"0\"/>"
                         "<MeshShape file=\"meshes:cottage_ramp_collide.z3d2\" mat=\"Gravel\" meshGroup=\"0\"/>");
    const matrix44 m = Place(vector3(10, 0, 5), 90.0f);
    zArray<Ptr<Shape>> shapes = this->loader.LoadMeshShapes("meshes", m);
    ASSERT_EQ(2, shapes.Size());
    const char* files[] = { "meshes:cottage_floor_collide.z3d2", "meshes:cottage_ramp_collide.z3d2" };
    for (int i = 0; i < 2; i++)
    {
        ASSERT_TRUE(shapes[i]->IsInstanceOf(MeshShape::RTTI));
        EXPECT_STREQ(files[i], static_cast<MeshShape*>(shapes[i].get())->GetFilename().Get());
        EXPECT_TRUE(shapes[i]->GetTransform().isequal(m, 0.0f));
        EXPECT_FALSE(shapes[i]->IsAttached());
    }
    EXPECT_EQ(Material("Gravel"), shapes[1]->GetMaterialType());

    zArray<Ptr<Composite>> composites = this->loader.Load("meshes");
    ASSERT_EQ(1, composites.Size());
    ASSERT_EQ(2, composites[0]->GetNumShapes());
    EXPECT_TRUE(composites[0]->GetShapeAt(1)->GetTransform().isequal(matrix44(), 0.0f));

    // a file with a body is no level scenery
    this->WriteComposite("body", "numBodies=\"1\" numJoints=\"0\" numMeshes=\"1\"",
                         "<RigidBody name=\"a\" numShapes=\"0\"/>"
                         "<MeshShape file=\"meshes:cottage_floor_collide.z3d2\" mat=\"Wood\" meshGroup=\"0\"/>");
    EXPECT_EQ(0, this->loader.LoadMeshShapes("body", m).Size());
    EXPECT_EQ(1, this->loader.Load("body").Size());
}

TEST_F(CompositeLoaderTest, AMissingFileGivesNothingAndAnUnreadableOneIsLogged)
{
    EXPECT_EQ(0, this->loader.Load("nowhere").Size());
    EXPECT_EQ(0, this->loader.LoadMeshShapes("nowhere", matrix44()).Size());
    EXPECT_FALSE(this->log.Contains("nowhere"));

    this->Write("broken", "<Physics><Composite name=\"c\" numBodies=\"0\"");
    EXPECT_EQ(0, this->loader.Load("broken").Size());
    EXPECT_TRUE(this->log.Contains("'physics:broken.xml' cannot be read"));
    EXPECT_EQ(0, this->loader.LoadMeshShapes("broken", matrix44()).Size());
}

TEST_F(CompositeLoaderTest, AFileThatDoesNotHoldTogetherIsRefusedWholeAndLogged)
{
    const std::string good = "<Composite name=\"good\" numBodies=\"0\" numJoints=\"0\" numMeshes=\"0\"/>";
    const std::string body = "<RigidBody name=\"a\" numShapes=\"1\"><SphereShape pos=\"0 0 0\" radius=\"1\" "
                             "mat=\"Wood\"/></RigidBody>";
    const std::string ball = "<BallAndSocket body1=\"a\" anchor=\"0 0 0\"/>";
    const struct
    {
        const char* label;
        std::string composite;
        const char* message;
    } cases[] = {
        { "more bodies than announced",
          "<Composite name=\"c\" numBodies=\"0\" numJoints=\"0\" numMeshes=\"0\">" + body + "</Composite>",
          "'numBodies' is 0 but there are 1" },
        { "fewer bodies than announced",
          "<Composite name=\"c\" numBodies=\"2\" numJoints=\"0\" numMeshes=\"0\">" + body + "</Composite>",
          "'numBodies' is 2 but there are 1" },
        { "a negative count",
          "<Composite name=\"c\" numBodies=\"-1\" numJoints=\"0\" numMeshes=\"0\"></Composite>",
          "'numBodies' is -1 but there are 0" },
        { "shapes",
          "<Composite name=\"c\" numBodies=\"1\" numJoints=\"0\" numMeshes=\"0\"><RigidBody name=\"a\" "
          "numShapes=\"2\"><SphereShape pos=\"0 0 0\" radius=\"1\" mat=\"Wood\"/></RigidBody></Composite>",
          "'numShapes' is 2 but there are 1" },
        { "joints",
          "<Composite name=\"c\" numBodies=\"1\" numJoints=\"2\" numMeshes=\"0\">" + body + ball + "</Composite>",
          "'numJoints' is 2 but there are 1" },
        { "meshes",
          "<Composite name=\"c\" numBodies=\"0\" numJoints=\"0\" numMeshes=\"1\"></Composite>",
          "'numMeshes' is 1 but there are 0" },
        { "a joint naming a missing body",
          "<Composite name=\"c\" numBodies=\"1\" numJoints=\"1\" numMeshes=\"0\">" + body +
              "<BallAndSocket body1=\"a\" body2=\"nobody\" anchor=\"0 0 0\"/></Composite>",
          "a joint names the body 'nobody' its composite does not have" },
        { "a position that is not a number",
          "<Composite name=\"c\" numBodies=\"1\" numJoints=\"0\" numMeshes=\"0\"><RigidBody name=\"a\" "
          "numShapes=\"0\" pos=\"nan 0 0\"/></Composite>",
          "'pos' is not a finite number" },
        { "an infinite radius",
          "<Composite name=\"c\" numBodies=\"1\" numJoints=\"0\" numMeshes=\"0\"><RigidBody name=\"a\" "
          "numShapes=\"1\"><SphereShape pos=\"0 0 0\" radius=\"inf\" mat=\"Wood\"/></RigidBody></Composite>",
          "'radius' is not a finite number" },
        { "a negative box size",
          "<Composite name=\"c\" numBodies=\"1\" numJoints=\"0\" numMeshes=\"0\"><RigidBody name=\"a\" "
          "numShapes=\"1\"><BoxShape pos=\"0 0 0\" rot=\"0 0 0 1\" size=\"1 -1 1\" mat=\"Wood\"/></RigidBody>"
          "</Composite>",
          "'size' is below 0" },
        { "a negative capsule length",
          "<Composite name=\"c\" numBodies=\"1\" numJoints=\"0\" numMeshes=\"0\"><RigidBody name=\"a\" "
          "numShapes=\"1\"><CapsuleShape pos=\"0 0 0\" rot=\"0 0 0 1\" radius=\"0.1\" length=\"-2\" "
          "mat=\"Wood\"/></RigidBody></Composite>",
          "'length' is below 0" },
        { "an axis parameter that is not a number",
          "<Composite name=\"c\" numBodies=\"1\" numJoints=\"1\" numMeshes=\"0\">" + body +
              "<Hinge body1=\"a\" anchor=\"0 0 0\" axis=\"0 1 0\"" + AxisAttrs(0, " lostop0=\"nan\"") +
              "/></Composite>",
          "'lostop0' is not a finite number" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        this->log.text.clear();
        // a good composite before the bad one does not come out alone
        this->Write("bad", "<Physics>" + good + c.composite + "</Physics>");
        EXPECT_EQ(0, this->loader.Load("bad").Size());
        EXPECT_TRUE(this->log.Contains("'physics:bad.xml' refused")) << this->log.text;
        EXPECT_TRUE(this->log.Contains(c.message)) << this->log.text;
    }
}

// A composite file is a level author's: a required attribute it lacks, a material the table
// lacks or another root refuses it whole, as any file that does not hold together.
TEST_F(CompositeLoaderTest, AMissingRequiredAttributeAMaterialTheTableLacksOrAWrongRootIsRefused)
{
    const std::string ball = "<RigidBody name=\"a\" numShapes=\"1\"><SphereShape pos=\"0 0 0\" radius=\"1\" "
                             "mat=\"Wood\"/></RigidBody>";
    const struct
    {
        const char* name;
        std::string file;
        const char* logged;
    } cases[] = {
        { "nosusp",
          "<Physics><Composite name=\"c\" numBodies=\"0\" numJoints=\"1\" numMeshes=\"0\"><Hinge2 anchor=\"0 1 0\" "
          "axis1=\"0 1 0\" axis2=\"0 0 1\" suspERP=\"0.4\"" +
              AxisAttrs(0) + AxisAttrs(1) + "/></Composite></Physics>",
          "'physics:nosusp.xml' refused: the attribute 'suspCFM' is missing (in 'Hinge2')" },
        { "nocount", "<Physics><Composite name=\"c\" numJoints=\"0\" numMeshes=\"0\"/></Physics>",
          "'physics:nocount.xml' refused: the attribute 'numBodies' is missing (in 'Composite')" },
        { "noradius",
          "<Physics><Composite name=\"c\" numBodies=\"1\" numJoints=\"0\" numMeshes=\"0\"><RigidBody name=\"a\" "
          "numShapes=\"1\"><SphereShape pos=\"0 0 0\" mat=\"Wood\"/></RigidBody></Composite></Physics>",
          "'physics:noradius.xml' refused: the attribute 'radius' is missing (in 'SphereShape')" },
        { "marble",
          "<Physics><Composite name=\"c\" numBodies=\"1\" numJoints=\"0\" numMeshes=\"0\">" +
              std::string("<RigidBody name=\"a\" numShapes=\"1\"><BoxShape pos=\"0 0 0\" rot=\"0 0 0 1\" "
                          "size=\"1 1 1\" mat=\"Marble\"/></RigidBody></Composite></Physics>"),
          "'physics:marble.xml' refused: the material 'Marble' is not in the material table (in 'BoxShape')" },
        { "root", "<Scene><Composite name=\"c\" numBodies=\"1\" numJoints=\"0\" numMeshes=\"0\">" + ball +
                      "</Composite></Scene>",
          "Not a valid physics composite file: 'physics:root.xml'!" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->log.text.clear();
        this->Write(c.name, c.file);
        EXPECT_EQ(0, this->loader.Load(c.name).Size());
        EXPECT_TRUE(this->log.Contains(c.logged)) << this->log.text;
    }
    EXPECT_ENGINE_DEATH(this->loader.Load(""),
                        testenv::AssertionRegex("!filename.IsEmpty()", "physics/compositeloader.cc"));
}

// The level's collide meshes read from the same files: a wrong root, a missing attribute or a
// material the table lacks gives the level no shape of that file.
TEST_F(CompositeLoaderTest, ARefusedMeshOnlyFileGivesTheLevelNoShapes)
{
    const struct
    {
        const char* name;
        const char* mesh;
        const char* logged;
    } cases[] = {
        { "root", nullptr, "Not a valid physics file: 'physics:root.xml'!" },
        { "granite", "<MeshShape file=\"meshes:ramp.z3d2\" meshGroup=\"0\" mat=\"Granite\"/>",
          "'physics:granite.xml' refused: the material 'Granite' is not in the material table (in 'MeshShape')" },
        { "nogroup", "<MeshShape file=\"meshes:ramp.z3d2\" mat=\"Wood\"/>",
          "'physics:nogroup.xml' refused: the attribute 'meshGroup' is missing (in 'MeshShape')" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->log.text.clear();
        if (c.mesh)
        {
            // a good mesh before the bad one does not come out alone
            this->Write(c.name, std::string("<Physics><Composite name=\"c\" numBodies=\"0\" numJoints=\"0\" "
                                            "numMeshes=\"2\"><MeshShape file=\"meshes:ramp.z3d2\" meshGroup=\"0\" "
                                            "mat=\"Wood\"/>") +
                                    c.mesh + "</Composite></Physics>");
        }
        else
        {
            this->Write(c.name, "<Scene><Composite name=\"c\" numBodies=\"0\" numJoints=\"0\" numMeshes=\"1\">"
                                "<MeshShape file=\"meshes:ramp.z3d2\" meshGroup=\"0\" mat=\"Wood\"/></Composite></Scene>");
        }
        EXPECT_EQ(0, this->loader.LoadMeshShapes(c.name, matrix44()).Size());
        EXPECT_TRUE(this->log.Contains(c.logged)) << this->log.text;
    }
}
