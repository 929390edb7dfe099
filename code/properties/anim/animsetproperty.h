#pragma once
//------------------------------------------------------------------------------
//  Properties::AnimSetProperty: sits on a scene object at which characters
//  play scripted animations (a table to take something from, a flower bed
//  to dig in) and tells them where to stand.
//
//  The object's scene resource ("Graphics") holds, below its node "model",
//  marker nodes named "start_<state>" and "stop_<state>": where a character
//  stands (and faces) when the animation of that state begins and ends. On
//  activation and on every Message::AttributesUpdated they are read into
//  world transforms (local × "Transform", then turned half about the up
//  axis, so that a marker faces the object); the state is all of the name
//  after its first "_". A state with only one of its two markers is marked
//  singleMarker and keeps the identity for the other.
//
//  Message::GetAnimSetData is answered with the state's two transforms,
//  singleMarker and the object's "AnimScriptID"; without markers for the
//  state, or without a script id, with notFound. Level data that cannot
//  give markers (no "Graphics" or "Transform", a resource that does not
//  load, no "model" node) is logged and leaves the object without markers:
//  every question is then answered notFound. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"
#include "mathlib/matrix44.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

class zRoot;

namespace Properties
{
class AnimSetProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(AnimSetProperty);

public:
    // the markers of one state
    class MarkerEntry
    {
    public:
        bool singleMarker = true;   // only one of the two markers exists
        matrix44 startTransform;
        matrix44 stopTransform;
    };

    AnimSetProperty();
    ~AnimSetProperty() override;

    // Message::GetAnimSetData, Message::AttributesUpdated
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // reads the markers
    void OnActivate() override;
    // forgets them
    void OnDeactivate() override;

    // state name -> markers
    const zDictionary<zString, MarkerEntry>& GetMarkers() const;
    // the markers anew from the transform-node children of the model node, the object standing
    // at world
    void ReadMarkers(zRoot* modelNode, const matrix44& world);

private:
    // reads the markers of the scene resource anew; false (logged) when the data has none
    bool SetupMarkerData();
    // one marker node: its state's entry gets the transform
    void AddMarker(const zString& nodeName, const matrix44& transform);

    zDictionary<zString, MarkerEntry> markers;
};

//------------------------------------------------------------------------------
inline const zDictionary<zString, AnimSetProperty::MarkerEntry>& AnimSetProperty::GetMarkers() const
{
    return this->markers;
}
}
FOUNDATION_REGISTER_CLASS(Properties::AnimSetProperty);
