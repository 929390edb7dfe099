#pragma once
//------------------------------------------------------------------------------
//  Queries: occlusion (samples that passed the depth test between the Begin
//  and the End issue) and event (the GPU has reached the End issue). GL query
//  objects underneath; GetData never waits unless asked to flush and poll.
//------------------------------------------------------------------------------
#include "platform/gfx/resource.h"

namespace platform::gfx
{
class Query : public Resource
{
public:
    // made by Device::CreateQuery
    Query(Device* device, QueryType type);
    ~Query() override;

    QueryType GetType() const { return this->type; }
    // IssueBegin (occlusion only) or IssueEnd
    Result Issue(uint32_t flags);
    // Ok with *data filled (samples passed, or 1 for an event), NotReady while the GPU is
    // not there yet, InvalidCall before an End issue
    Result GetData(uint32_t* data, uint32_t flags);
    int GetByteSize() const override { return 0; }

private:
    QueryType type;
    unsigned int glName = 0;
    void* fence = nullptr;     // event queries: the GL sync object
    bool begun = false;
    bool ended = false;
};
}
