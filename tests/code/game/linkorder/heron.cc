/*
 * Defines Heron's class record, with LinkOrderTest::Animal as the parent record.
 */
#include "heron.h"

FOUNDATION_IMPLEMENT_CLASS(LinkOrderTest::Heron, "LinkOrderTest::Heron", LinkOrderTest::Animal);
