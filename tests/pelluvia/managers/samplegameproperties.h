#pragma once
// The game's own properties that the sample's blueprints name, for the framework's tests.
//
// The framework's tests load the sample world without the game's classes, yet the program builds
// its entities with both. Linked into a framework test, this file registers a stand-in, a bare
// property that does nothing, under each class name listed here that nobody registered yet, so
// that the sample's entities still build. Only listed names are stood in for: any other class
// the framework does not know still stops the test as it stops the program, so a misspelt
// framework property is caught here as before. The game's tests link the real classes and build
// every property of the sample's blueprints (tests/code/managers/sampleblueprints_test.cc).
#include "foundation/rtti.h"
#include "game/property.h"
#include "util/zstring.h"

namespace samplegame
{
// the listed names, without the "Properties::" prefix, as the blueprints write them
extern const char* const GamePropertyNames[];
extern const int NumGamePropertyNames;

// whether the blueprints' property name is one of the game's listed here
bool IsGameProperty(const zString& name);

// the framework class that stands in for a listed game class refining it (the characters'
// bodies, graphics and animation states), null for the others
const Foundation::Rtti* FrameworkStandInOf(const zString& name);
// what the factory makes for a listed name in a framework test
class GamePropertyStandIn : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(GamePropertyStandIn);
};
}
