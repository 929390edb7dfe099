/*
 * Ties the class to its name and to Game::Property.
 */
#include "properties/posteffectproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::PostEffectProperty, "Properties::PostEffectProperty", Game::Property);
