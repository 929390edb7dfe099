#pragma once
//------------------------------------------------------------------------------
//  zLodNode: chooses one of its children by the distance between the camera
//  and the instance, and attaches only that one. The children are versions
//  of one object from the most detailed (first) to the coarsest (last); the
//  thresholds say from which distance each further child takes over, and
//  outside the band between the minimum and maximum distance the node
//  attaches nothing. The node opens no group of its own: the chosen child
//  attaches under the group of the node's parent, and the distance is
//  measured to the instance (the render context's transform), not to this
//  node.
//------------------------------------------------------------------------------
#include "scene/ztransformnode.h"
#include "util/zarray.h"

class zLodNode : public zTransformNode
{
public:
    // no thresholds, band -5000 .. 5000
    zLodNode();
    ~zLodNode() override;

    // the scene-node commands, then the thresholds and the band
    bool SaveCmds(zPersistServer* ps) override;
    // attaches the child whose threshold the distance meets last; missing thresholds are
    // made here (100, then each twice the last) and stay
    void Attach(zSceneServer* sceneServer, zRenderContext* renderContext) override;

    void AppendThreshold(float t);
    float GetThreshold(int index) const;
    int GetNumThresholds() const;
    void SetMinDistance(float d);
    float GetMinDistance() const;
    void SetMaxDistance(float d);
    float GetMaxDistance() const;

private:
    zArray<float> thresholds;
    float maxDistance;
    float minDistance;
    const zClass* transformNodeClass;
};

//------------------------------------------------------------------------------
inline void zLodNode::AppendThreshold(float t)
{
    this->thresholds.Append(t);
}

inline float zLodNode::GetThreshold(int index) const
{
    return this->thresholds[index];
}

inline int zLodNode::GetNumThresholds() const
{
    return this->thresholds.Size();
}

inline void zLodNode::SetMinDistance(float d)
{
    this->minDistance = d;
}

inline float zLodNode::GetMinDistance() const
{
    return this->minDistance;
}

inline void zLodNode::SetMaxDistance(float d)
{
    this->maxDistance = d;
}

inline float zLodNode::GetMaxDistance() const
{
    return this->maxDistance;
}
