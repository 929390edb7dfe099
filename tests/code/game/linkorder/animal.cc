/*
 * Defines Animal's class record under its full name, below Foundation::RefCounted.
 */
#include "animal.h"

FOUNDATION_IMPLEMENT_CLASS(LinkOrderTest::Animal, "LinkOrderTest::Animal", Foundation::RefCounted);
