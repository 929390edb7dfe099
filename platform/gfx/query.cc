/*
 * Puts two kinds of GPU question behind one Issue and GetData pair: an occlusion query counts
 * samples with a GL query object, an event query drops a fence into the command stream. An End
 * issue sets the ended flag, without which GetData refuses to answer. After that the caller polls,
 * getting NotReady until the GPU has caught up. Each path makes the device's context current
 * before its GL calls.
 */
#include "platform/gfx/query.h"

#include "platform/gfx/device.h"
#include "platform/gfx/glinternal.h"

namespace platform::gfx
{
Query::Query(Device* device, QueryType type) :
    Resource(device, Pool::Default),
    type(type)
{
    // Event queries keep glName at 0; their fence is made at each End issue.
    if (type == QueryType::Occlusion)
    {
        glGenQueries(1, &this->glName);
    }
}

Query::~Query()
{
    this->device->MakeCurrent();
    // An occlusion query still running is ended first, which frees the GL_SAMPLES_PASSED target
    // for others.
    if (this->begun)
    {
        glEndQuery(GL_SAMPLES_PASSED);
    }
    if (this->glName)
    {
        glDeleteQueries(1, &this->glName);
    }
    if (this->fence)
    {
        glDeleteSync(static_cast<GLsync>(this->fence));
    }
}

Result Query::Issue(uint32_t flags)
{
    this->device->MakeCurrent();
    if (this->type == QueryType::Occlusion)
    {
        // Begin is tested first, so it wins when both flags are set.
        if (flags & IssueBegin)
        {
            if (this->begun)
            {
                return Result::InvalidCall;
            }
            glBeginQuery(GL_SAMPLES_PASSED, this->glName);
            this->begun = true;
            // The previous result can't be read again until the next End.
            this->ended = false;
            return Result::Ok;
        }
        if (flags & IssueEnd)
        {
            if (!this->begun)
            {
                return Result::InvalidCall;
            }
            glEndQuery(GL_SAMPLES_PASSED);
            this->begun = false;
            this->ended = true;
            return Result::Ok;
        }
        return Result::InvalidCall;
    }
    if (!(flags & IssueEnd))
    {
        return Result::InvalidCall;
    }
    // A repeated End replaces the fence, so GetData reports on the latest one.
    if (this->fence)
    {
        glDeleteSync(static_cast<GLsync>(this->fence));
    }
    this->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    this->ended = true;
    return Result::Ok;
}

Result Query::GetData(uint32_t* data, uint32_t flags)
{
    if (!this->ended)
    {
        return Result::InvalidCall;
    }
    this->device->MakeCurrent();
    if (this->type == QueryType::Occlusion)
    {
        GLuint available = 0;
        // Availability is asked first because reading GL_QUERY_RESULT early would block.
        glGetQueryObjectuiv(this->glName, GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available)
        {
            if (flags & GetDataFlush)
            {
                glFlush();
            }
            return Result::NotReady;
        }
        GLuint samples = 0;
        glGetQueryObjectuiv(this->glName, GL_QUERY_RESULT, &samples);
        if (data)
        {
            *data = samples;
        }
        return Result::Ok;
    }
    // A timeout of 0 turns the wait into a poll.
    const GLenum status = glClientWaitSync(static_cast<GLsync>(this->fence),
                                           (flags & GetDataFlush) ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0);
    if (status == GL_TIMEOUT_EXPIRED)
    {
        return Result::NotReady;
    }
    if (data)
    {
        *data = 1;
    }
    return Result::Ok;
}
}
