#pragma once
// A class of the test plug-in library. No test includes this header: the tests find
// the class only through the factory, which its library's own registration flags fill
// before the program entry.
#include "foundation/refcounted.h"

namespace FoundationPlugin
{
class Lamp : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Lamp);
};
}
FOUNDATION_REGISTER_CLASS(FoundationPlugin::Lamp);
