#pragma once
// Two registered classes of their own, parent and child, in two source files: the link order
// decides which file's static objects are made first.
#include "foundation/refcounted.h"

namespace LinkOrderTest
{
class Animal : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Animal);
};
}
FOUNDATION_REGISTER_CLASS(LinkOrderTest::Animal);
