//------------------------------------------------------------------------------
//  physics/compositeloader.cc
//------------------------------------------------------------------------------
#include "physics/compositeloader.h"

#include <cmath>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/quaternion.h"
#include "physics/balljoint.h"
#include "physics/boxshape.h"
#include "physics/capsuleshape.h"
#include "physics/hinge2joint.h"
#include "physics/hingejoint.h"
#include "physics/jointaxis.h"
#include "physics/materialtable.h"
#include "physics/meshshape.h"
#include "physics/odeconvert.h"
#include "physics/ragdoll.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "physics/sliderjoint.h"
#include "physics/sphereshape.h"
#include "physics/universaljoint.h"
#include "util/zstream.h"

namespace Physics
{
namespace
{
const float DegToRad = 3.14159265358979f / 180.0f;

// the file name of a composite name
zString CompositeFilePath(const zString& name)
{
    zString path;
    path.Format("physics:%s.xml", name.Get());
    return path;
}

// opens the stream on the text of the composite file of that name, at its root "Physics". A
// missing file is false without a word (its caller decides what that means); a file that
// cannot be read or parsed, or whose root is another, is false and logged (wrongRoot, a format
// with the file name, says the latter), where the stream's own Open would stop the program.
bool OpenFile(zStream& stream, const zString& name, const char* wrongRoot)
{
    const zString path = CompositeFilePath(name);
    zFileServer2* fileServer = zFileServer2::Instance();
    if (!fileServer->FileExists(path))
    {
        return false;
    }
    zFile* file = fileServer->NewFileObject();
    bool read = false;
    zString text;
    if (file->Open(path, "rb"))
    {
        const int size = file->GetSize();
        if (size > 0)
        {
            char* buffer = new char[size + 1];
            const int bytesRead = file->Read(buffer, size);
            read = (bytesRead == size);
            buffer[read ? size : 0] = 0;
            text = buffer;
            delete[] buffer;
        }
        file->Close();
    }
    file->Release();
    stream.SetFilename(path);
    if (!read || !stream.OpenString(text))
    {
        LogPrintf("Physics::CompositeLoader: '%s' cannot be read as XML!\n", path.Get());
        if (stream.IsOpen())
        {
            stream.Close();
        }
        return false;
    }
    if (!stream.HasNode("/Physics"))
    {
        zString why;
        why.Format(wrongRoot, path.Get());
        LogPrintf("Physics::CompositeLoader: %s\n", why.Get());
        stream.Close();
        return false;
    }
    stream.SetToNode("/Physics");
    return true;
}

// the number of children of that name of the current element; the cursor stays
int CountChildren(zStream& stream, const char* name)
{
    int num = 0;
    if (stream.SetToFirstChild(name))
    {
        do
        {
            num++;
        } while (stream.SetToNextChild(name));
    }
    return num;
}

// One file being read: the stream, and whether the file has been refused. Readers of numbers
// refuse the file for a value that is not finite, which ODE must never see.
class FileReader
{
public:
    FileReader(zStream& s, const zString& p) : stream(s), path(p), refused(false) {}

    // refuses the file with a message about the current element
    void Refuse(const zString& why)
    {
        if (!this->refused)
        {
            LogPrintf("Physics::CompositeLoader: '%s' refused: %s (in '%s')!\n", this->path.Get(), why.Get(),
                      this->stream.GetCurrentNodeName().Get());
        }
        this->refused = true;
    }

    bool IsRefused() const { return this->refused; }

    // Readers of required attributes: a missing one refuses the file (the stream would stop
    // the program) and reads as 0 or empty, which the refused file never hands on.
    zString String(const char* name) { return this->Has(name) ? this->stream.GetString(name) : zString(); }

    int Int(const char* name) { return this->Has(name) ? this->stream.GetInt(name) : 0; }

    float Float(const char* name)
    {
        if (!this->Has(name))
        {
            return 0.0f;
        }
        const float f = this->stream.GetFloat(name);
        this->CheckFinite(name, std::isfinite(f));
        return f;
    }

    vector3 Vector3(const char* name)
    {
        if (!this->Has(name))
        {
            return vector3();
        }
        const vector3 v = this->stream.GetVector3(name);
        this->CheckFinite(name, IsFinite(v));
        return v;
    }

    vector4 Vector4(const char* name)
    {
        if (!this->Has(name))
        {
            return vector4();
        }
        const vector4 v = this->stream.GetVector4(name);
        this->CheckFinite(name, std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w));
        return v;
    }

    // a size: finite and not below 0, which a shape could not attach with (and a body with
    // such a shape would stop the program when it attaches)
    float Length(const char* name)
    {
        const float f = this->Float(name);
        this->CheckNotNegative(name, f >= 0.0f);
        return f;
    }

    vector3 Extent(const char* name)
    {
        const vector3 v = this->Vector3(name);
        this->CheckNotNegative(name, (v.x >= 0.0f) && (v.y >= 0.0f) && (v.z >= 0.0f));
        return v;
    }

    // a material the table lacks refuses the file: masses and contacts look materials up by
    // index, and there is none for it
    int Material(const char* name)
    {
        if (!this->Has(name))
        {
            return -1;
        }
        const zString materialName = this->stream.GetString(name);
        const int material = MaterialTable::StringToMaterial(materialName);
        if (-1 == material)
        {
            this->Refuse(zString("the material '") + materialName + "' is not in the material table");
        }
        return material;
    }

    // "pos" and "rot" as the rotation of the quaternion followed by the translation
    matrix44 Transform(const vector3& pos, const vector4& rot)
    {
        matrix44 m(quaternion(rot.x, rot.y, rot.z, rot.w));
        m.translate(pos);
        return m;
    }

    // the parameters of axis 0 or 1 from the attributes ending in that digit
    void AxisParams(JointAxis& axis, int index)
    {
        zString attr;
        attr.Format("lostop%d", index);
        if (this->stream.HasAttr(attr))
        {
            axis.loStopEnabled = true;
            axis.loStop = this->Float(attr.Get()) * DegToRad;
        }
        attr.Format("histop%d", index);
        if (this->stream.HasAttr(attr))
        {
            axis.hiStopEnabled = true;
            axis.hiStop = this->Float(attr.Get()) * DegToRad;
        }
        attr.Format("vel%d", index);
        axis.velocity = this->Float(attr.Get()) * DegToRad;
        attr.Format("fmax%d", index);
        axis.fmax = this->Float(attr.Get());
        attr.Format("fudge%d", index);
        axis.fudgeFactor = this->Float(attr.Get());
        attr.Format("bounce%d", index);
        axis.bounce = this->Float(attr.Get());
        attr.Format("cfm%d", index);
        axis.cfm = this->Float(attr.Get());
        attr.Format("stopErp%d", index);
        axis.stopErp = this->Float(attr.Get());
        // required of every file, but the axis keeps its own stop softness
        attr.Format("stopCfm%d", index);
        this->String(attr.Get());
    }

    // the body a joint's "body1" or "body2" names, null (the world) when absent; a name the
    // composite lacks refuses the file
    RigidBody* JointBody(Composite* composite, const char* attr)
    {
        if (!this->stream.HasAttr(attr))
        {
            return 0;
        }
        const zString name = this->String(attr);
        if (!composite->HasBodyWithName(name))
        {
            this->Refuse(zString("a joint names the body '") + name + "' its composite does not have");
            return 0;
        }
        return composite->GetBodyByName(name);
    }

    zStream& stream;
    const zString& path;

private:
    bool Has(const char* name)
    {
        if (!this->stream.HasAttr(name))
        {
            this->Refuse(zString("the attribute '") + name + "' is missing");
            return false;
        }
        return true;
    }

    void CheckFinite(const char* name, bool finite)
    {
        if (!finite)
        {
            this->Refuse(zString("'") + name + "' is not a finite number");
        }
    }

    void CheckNotNegative(const char* name, bool notNegative)
    {
        if (!notNegative)
        {
            this->Refuse(zString("'") + name + "' is below 0");
        }
    }

    bool refused;
};

// the count an element announces must be the number of elements there are
bool CheckCount(FileReader& reader, const char* countName, int announced, int found)
{
    if (announced != found)
    {
        zString why;
        why.Format("'%s' is %d but there are %d", countName, announced, found);
        reader.Refuse(why);
        return false;
    }
    return true;
}

// the current "RigidBody" element as a body; null when the file is refused
Ptr<RigidBody> ReadBody(FileReader& reader)
{
    zStream& stream = reader.stream;
    Server* server = Server::Instance();
    RigidBody* body = server->CreateRigidBody();
    z_assert(body != 0);
    Ptr<RigidBody> held = body;
    body->SetName(reader.String("name"));
    if (stream.HasAttr("jointCollide"))
    {
        body->SetCollideWithJointedBodies(stream.GetBool("jointCollide"));
    }
    if (stream.HasAttr("model"))
    {
        body->SetLinkName(RigidBody::ModelNode, stream.GetString("model"));
    }
    if (stream.HasAttr("shadow"))
    {
        body->SetLinkName(RigidBody::ShadowNode, stream.GetString("shadow"));
    }
    if (stream.HasAttr("joint"))
    {
        body->SetLinkName(RigidBody::JointNode, stream.GetString("joint"));
    }
    const int numShapes = reader.Int("numShapes");
    const int found = CountChildren(stream, "BoxShape") + CountChildren(stream, "SphereShape") +
                      CountChildren(stream, "CapsuleShape");
    if (!CheckCount(reader, "numShapes", numShapes, found))
    {
        return Ptr<RigidBody>();
    }
    body->BeginShapes(numShapes);
    const vector3 pos = stream.HasAttr("pos") ? reader.Vector3("pos") : vector3(0.0f, 0.0f, 0.0f);
    const vector4 rot = stream.HasAttr("rot") ? reader.Vector4("rot") : vector4(0.0f, 0.0f, 0.0f, 1.0f);
    body->SetInitialTransform(reader.Transform(pos, rot));

    if (stream.SetToFirstChild("BoxShape"))
    {
        do
        {
            const matrix44 m = reader.Transform(reader.Vector3("pos"), reader.Vector4("rot"));
            Shape* shape = server->CreateBoxShape(m, reader.Material("mat"), reader.Extent("size"));
            z_assert(shape != 0);
            body->AddShape(shape);
        } while (stream.SetToNextChild("BoxShape"));
    }
    if (stream.SetToFirstChild("SphereShape"))
    {
        do
        {
            matrix44 m;
            m.translate(reader.Vector3("pos"));
            Shape* shape = server->CreateSphereShape(m, reader.Material("mat"), reader.Length("radius"));
            z_assert(shape != 0);
            body->AddShape(shape);
        } while (stream.SetToNextChild("SphereShape"));
    }
    if (stream.SetToFirstChild("CapsuleShape"))
    {
        do
        {
            const matrix44 m = reader.Transform(reader.Vector3("pos"), reader.Vector4("rot"));
            Shape* shape = server->CreateCapsuleShape(m, reader.Material("mat"), reader.Length("radius"),
                                                          reader.Length("length"));
            z_assert(shape != 0);
            body->AddShape(shape);
        } while (stream.SetToNextChild("CapsuleShape"));
    }
    body->EndShapes();
    return reader.IsRefused() ? Ptr<RigidBody>() : held;
}

// each element of one joint kind under the current "Composite": made by create, given its
// bodies and name, filled by read and added to the composite
template<class JOINT, class READ>
void ReadJoints(FileReader& reader, Composite* composite, const char* element, JOINT* (Server::*create)() const,
                READ read)
{
    zStream& stream = reader.stream;
    if (stream.SetToFirstChild(element))
    {
        do
        {
            JOINT* joint = (Server::Instance()->*create)();
            z_assert(joint != 0);
            Ptr<JOINT> held = joint;
            RigidBody* body1 = reader.JointBody(composite, "body1");
            RigidBody* body2 = reader.JointBody(composite, "body2");
            joint->SetBodies(body1, body2);
            if (stream.HasAttr("joint"))
            {
                joint->SetName(stream.GetString("joint"));
            }
            read(joint);
            composite->AddJoint(joint);
        } while (stream.SetToNextChild(element));
    }
}

// the current "Composite" element as a composite; null when the file is refused
Ptr<Composite> ReadComposite(FileReader& reader)
{
    zStream& stream = reader.stream;
    Server* server = Server::Instance();
    // the type is matched exactly: "Ragdoll" makes a plain composite
    const bool isRagdoll = stream.HasAttr("type") && (stream.GetString("type") == "ragdoll");
    Composite* composite = isRagdoll ? server->CreateRagdoll() : server->CreateComposite();
    z_assert(composite);
    z_assert(composite->IsA(Composite::RTTI));
    Ptr<Composite> held = composite;
    composite->SetName(reader.String("name"));
    const int numBodies = reader.Int("numBodies");
    const int numJoints = reader.Int("numJoints");
    const int numMeshes = reader.Int("numMeshes");
    const int numJointElements = CountChildren(stream, "BallAndSocket") + CountChildren(stream, "Hinge") +
                                 CountChildren(stream, "UniversalJoint") + CountChildren(stream, "Slider") +
                                 CountChildren(stream, "Hinge2");
    // the lists are filled by index, so every count must be checked before anything is added
    if (!CheckCount(reader, "numBodies", numBodies, CountChildren(stream, "RigidBody")) ||
        !CheckCount(reader, "numJoints", numJoints, numJointElements) ||
        !CheckCount(reader, "numMeshes", numMeshes, CountChildren(stream, "MeshShape")))
    {
        return Ptr<Composite>();
    }
    if (numBodies > 0)
    {
        composite->BeginBodies(numBodies);
    }
    if (numJoints > 0)
    {
        composite->BeginJoints(numJoints);
    }
    if (numMeshes > 0)
    {
        composite->BeginShapes(numMeshes);
    }

    if (stream.SetToFirstChild("RigidBody"))
    {
        do
        {
            Ptr<RigidBody> body = ReadBody(reader);
            if (!body.isvalid())
            {
                return Ptr<Composite>();
            }
            composite->AddBody(body);
        } while (stream.SetToNextChild("RigidBody"));
    }

    ReadJoints(reader, composite, "BallAndSocket", &Server::CreateBallJoint,
               [&](BallJoint* joint) { joint->SetAnchor(reader.Vector3("anchor")); });
    ReadJoints(reader, composite, "Hinge", &Server::CreateHingeJoint, [&](HingeJoint* joint) {
        joint->SetAnchor(reader.Vector3("anchor"));
        joint->AxisParams().axis = reader.Vector3("axis");
        reader.AxisParams(joint->AxisParams(), 0);
    });
    ReadJoints(reader, composite, "UniversalJoint", &Server::CreateUniversalJoint, [&](UniversalJoint* joint) {
        joint->SetAnchor(reader.Vector3("anchor"));
        joint->AxisParams(0).axis = reader.Vector3("axis1");
        reader.AxisParams(joint->AxisParams(0), 0);
        joint->AxisParams(1).axis = reader.Vector3("axis2");
        reader.AxisParams(joint->AxisParams(1), 1);
    });
    // the slider's travel goes through the degree conversion too, as every file expects
    ReadJoints(reader, composite, "Slider", &Server::CreateSliderJoint, [&](SliderJoint* joint) {
        joint->AxisParams().axis = reader.Vector3("axis");
        reader.AxisParams(joint->AxisParams(), 0);
    });
    ReadJoints(reader, composite, "Hinge2", &Server::CreateHinge2Joint, [&](Hinge2Joint* joint) {
        joint->SetAnchor(reader.Vector3("anchor"));
        joint->AxisParams(0).axis = reader.Vector3("axis1");
        reader.AxisParams(joint->AxisParams(0), 0);
        joint->AxisParams(1).axis = reader.Vector3("axis2");
        reader.AxisParams(joint->AxisParams(1), 1);
        joint->SetSuspensionErp(reader.Float("suspERP"));
        // required of every file, but the joint keeps its own suspension softness
        reader.String("suspCFM");
    });

    if (stream.SetToFirstChild("MeshShape"))
    {
        do
        {
            Shape* shape = server->CreateMeshShape(matrix44(), reader.Material("mat"), reader.String("file"),
                                                       reader.Int("meshGroup"));
            z_assert(shape != 0);
            composite->AddShape(shape);
        } while (stream.SetToNextChild("MeshShape"));
    }

    if (numBodies > 0)
    {
        composite->EndBodies();
    }
    if (numJoints > 0)
    {
        composite->EndJoints();
    }
    if (numMeshes > 0)
    {
        composite->EndShapes();
    }
    return reader.IsRefused() ? Ptr<Composite>() : held;
}
}

//------------------------------------------------------------------------------
CompositeLoader::CompositeLoader() = default;

CompositeLoader::~CompositeLoader() = default;

zArray<Ptr<Composite>> CompositeLoader::Load(const zString& filename)
{
    z_assert(!filename.IsEmpty());
    zArray<Ptr<Composite>> composites;
    zStream stream;
    if (!OpenFile(stream, filename, "Not a valid physics composite file: '%s'!"))
    {
        return composites;
    }
    FileReader reader(stream, stream.GetFilename());
    if (stream.SetToFirstChild("Composite"))
    {
        do
        {
            Ptr<Composite> composite = ReadComposite(reader);
            if (!composite.isvalid())
            {
                // a file that does not hold together gives nothing, not a part of it
                composites.Clear();
                break;
            }
            composites.Append(composite);
        } while (stream.SetToNextChild("Composite"));
    }
    stream.Close();
    return composites;
}

zArray<Ptr<Shape>> CompositeLoader::LoadMeshShapes(const zString& filename, const matrix44& m)
{
    zArray<Ptr<Shape>> shapes;
    zStream stream;
    if (!OpenFile(stream, filename, "Not a valid physics file: '%s'!"))
    {
        return shapes;
    }
    FileReader reader(stream, stream.GetFilename());
    if (stream.HasNode("/Physics/Composite"))
    {
        stream.SetToNode("/Physics/Composite");
        const int numBodies = reader.Int("numBodies");
        const int numJoints = reader.Int("numJoints");
        const int numMeshes = reader.Int("numMeshes");
        if ((numMeshes > 0) && (0 == numBodies) && (0 == numJoints) && stream.SetToFirstChild("MeshShape"))
        {
            do
            {
                const int material = reader.Material("mat");
                Shape* shape = Server::Instance()->CreateMeshShape(m, material, reader.String("file"),
                                                                      reader.Int("meshGroup"));
                z_assert(shape != 0);
                shapes.Append(shape);
            } while (stream.SetToNextChild("MeshShape"));
        }
    }
    if (reader.IsRefused())
    {
        // as a composite file: one that does not hold together gives nothing
        shapes.Clear();
    }
    stream.Close();
    return shapes;
}
}
