#pragma once
// Scene tests of animators: render contexts that carry a time variable, the animation server,
// and animation files written into the test's folder.
#include <sstream>
#include <string>
#include <vector>

#include "anim2/zanimationserver.h"
#include "corvane2/scene/scenefixture.h"
#include "scene/zrendercontext.h"
#include "variable/zvariableserver.h"
#include "zax2/zax2writer.h"

namespace scenetest
{
class AnimatorTestBase : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        this->ks->New("zanimationserver", "/sys/servers/anim");
    }

    // the context's float variable of that name (added when missing) set to value
    void SetTime(float value, const char* name = "time")
    {
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName(name);
        this->context.GetVariableContext().SetVariable(zVariable(h, value));
    }

    // an animation file of the test's folder, in the format of the name's extension
    std::string WriteAnimation(const std::string& name, const zax2::Animation& anim)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(zax2::WriteZax2(anim, bytes, error)) << error;
        if (zString(name.c_str()).GetExtension() == "zanim2")
        {
            return this->Write(name, zax2::WriteZanim2(anim));
        }
        return this->Write(name, std::string(bytes.begin(), bytes.end()));
    }

    // the numbers of a command's result text
    static std::vector<float> Floats(const std::string& text)
    {
        std::istringstream in(text);
        std::vector<float> out;
        for (float f; in >> f;)
        {
            out.push_back(f);
        }
        return out;
    }

    zRenderContext context;
};
}
