#pragma once
//------------------------------------------------------------------------------
//  zAnimator: the base of the scene nodes that change a property of the
//  node they are listed on, once per render. A node calls the animators of
//  one type at a fixed point of its drawing (zSceneNode::InvokeAnimators):
//  transform animators while it computes its world matrix, shader animators
//  while it sets its shader parameters, and so on. The base animates
//  nothing; the concrete animators override Animate and GetAnimatorType.
//------------------------------------------------------------------------------
#include <cstring>

#include "scene/zscenenode.h"
#include "variable/zvariable.h"

class zAnimator : public zSceneNode
{
public:
    // the fixed points of drawing at which an animator runs
    enum Type
    {
        Skin = 0,        // called by the skin shape nodes
        Transform = 1,   // while a transform node computes its matrix
        Shader = 2,      // while a material node sets its shader parameters
        BlendShape = 3,  // in blend-shape nodes
    };
    // how keys repeat; not the loop type of animation groups
    enum LoopType
    {
        Loop = 0,
        Clamp = 1,
    };

    // Loop, channel "time"
    zAnimator();
    ~zAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // Skin (0) in the base
    virtual int GetAnimatorType() const;
    // changes sceneNode for renderContext; nothing in the base
    virtual void Animate(zSceneNode* sceneNode, zRenderContext* renderContext);

    // the render variable that gives the time (name not null); declared when unknown
    void SetChannel(const char* name);
    // null when no channel is set
    const char* GetChannel() const;
    void SetLoopType(LoopType t);
    LoopType GetLoopType() const;
    // "loop" gives Loop, any other text Clamp
    static LoopType StringToLoopType(const char* str);
    static const char* LoopTypeToString(LoopType t);

protected:
    // the channel's time in renderContext: the variable must exist and be a Float (the
    // key animators' contract)
    float GetChannelTime(zSceneNode* sceneNode, zRenderContext* renderContext) const;

    zVariable::Handle channelVarHandle;

private:
    LoopType loopType;
};

//------------------------------------------------------------------------------
inline void zAnimator::SetLoopType(LoopType t)
{
    this->loopType = t;
}

inline zAnimator::LoopType zAnimator::GetLoopType() const
{
    return this->loopType;
}

inline zAnimator::LoopType zAnimator::StringToLoopType(const char* str)
{
    return (str && 0 == strcmp(str, "loop")) ? Loop : Clamp;
}

inline const char* zAnimator::LoopTypeToString(LoopType t)
{
    return (Loop == t) ? "loop" : "clamp";
}
