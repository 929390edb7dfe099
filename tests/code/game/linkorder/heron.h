/*
 * Declares a child of Animal and registers it by name.
 */
#pragma once
#include "animal.h"

namespace LinkOrderTest
{
class Heron : public Animal
{
    FOUNDATION_DECLARE_CLASS(Heron);
};
}
FOUNDATION_REGISTER_CLASS(LinkOrderTest::Heron);
