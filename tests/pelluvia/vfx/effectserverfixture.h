#pragma once
// An open effect server on top of any fixture that makes a kernel (a bare one, an entity world,
// a graphics engine, the UI): created and opened after the base's set-up, closed (when a test
// left it open) and dropped before the base's tear-down. Its clock is at 0 until a test moves it.
#include "foundation/ptr.h"
#include "vfx/server.h"

namespace vfxtest
{
template<class BASE> class WithEffectServer : public BASE
{
protected:
    void SetUp() override
    {
        BASE::SetUp();
        this->server = VFX::Server::Create();
        this->server->Open();
    }
    void TearDown() override
    {
        if (this->server->IsOpen())
        {
            this->server->Close();
        }
        this->server = 0;
        BASE::TearDown();
    }

    Ptr<VFX::Server> server;
};
}
