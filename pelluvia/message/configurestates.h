#pragma once
//------------------------------------------------------------------------------
//  Message::ConfigureStates: hands the entity the state scene nodes of its state object.
//
//  Sent by the state graphics utility of the graphics layer. Handled by the state property (reads
//  each node's sound, transition time and transition list).
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "scene/zscenenode.h"
#include "kernel/zref.h"
#include "util/zarray.h"

namespace Message
{
class ConfigureStates : public Msg
{
    FOUNDATION_DECLARE_CLASS(ConfigureStates);
    MESSAGE_DECLARE_ID;

public:
    ConfigureStates();

    void SetStateNodes(const zArray<zRef<zSceneNode>>& v);
    const zArray<zRef<zSceneNode>>& GetStateNodes() const;

    // in: the state scene nodes; references do not keep the nodes alive
    zArray<zRef<zSceneNode>> stateNodes;
};

//------------------------------------------------------------------------------
inline void ConfigureStates::SetStateNodes(const zArray<zRef<zSceneNode>>& v)
{
    this->stateNodes = v;
}

inline const zArray<zRef<zSceneNode>>& ConfigureStates::GetStateNodes() const
{
    return this->stateNodes;
}
}
