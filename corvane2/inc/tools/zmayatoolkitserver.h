#pragma once
//------------------------------------------------------------------------------
//  zMayaToolkitServer: applies material and particle parameters edited in
//  the modelling tool to the objects on view at once, without exporting
//  them again. A changed parameter arrives as a script command naming the
//  tool's shader; every material node of that shader name in the viewer
//  scene (zNodeList) takes it.
//
//  A singleton, made by a script or tool when needed; the program does not
//  make it. The command works whether or not the server is open.
//------------------------------------------------------------------------------
#include "kernel/zroot.h"
#include "util/zstring.h"

class zClass;
class zMaterialNode;

class zMayaToolkitServer : public zRoot
{
public:
    // looks up the node classes it tells apart; a second instance is an assertion
    zMayaToolkitServer();
    ~zMayaToolkitServer() override;
    // the server, null while there is none
    static zMayaToolkitServer* Instance();

    // must not be open yet; returns true
    virtual bool Open();
    // must be open
    virtual void Close();
    bool IsOpen() const;

    // group "common" sets a shader parameter, "particle2" an emitter setting, on every
    // material node in the viewer scene whose tool shader name equals shaderName;
    // the viewer scene must exist
    void ChangeShaderParameter(const zString& shaderName, const zString& group,
                               const zString& parameterID, const zString& value);

private:
    // node and its subtree, a node before its children
    void ChangeSubtree(zRoot* node, const zString& shaderName, const zString& group,
                       const zString& parameterID, const zString& value);
    void ApplyShaderParameter(zMaterialNode* node, const zString& parameterID, const zString& value);
    void ApplyParticleParameter(zMaterialNode* node, const zString& parameterID,
                                const zString& value);

    static zMayaToolkitServer* Singleton;

    bool isOpen;
    zClass* materialNodeClass;       // "zmaterialnode"; not owned
    zClass* multiLayeredNodeClass;   // "zmultilayerednode"
    zClass* particleShapeNodeClass;  // "zparticleshapenode2"
};

//------------------------------------------------------------------------------
inline zMayaToolkitServer* zMayaToolkitServer::Instance()
{
    return Singleton;
}

inline bool zMayaToolkitServer::IsOpen() const
{
    return this->isOpen;
}
