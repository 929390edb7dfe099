#pragma once
//------------------------------------------------------------------------------
//  Loader::EnvironmentLoader: hands every loaded row of the category
//  "_Environment" (the level's scenery) to the environment-entity manager,
//  which shares one entity among the static objects. Each row advances the
//  loading screen by one.
//------------------------------------------------------------------------------
#include "loader/layerfilter.h"

namespace Loader
{
class EnvironmentLoader : public LayerFilter
{
    FOUNDATION_DECLARE_CLASS(EnvironmentLoader);

public:
    // the category must have an instance table (asserted)
    bool Load(const zArray<zString>& activeLayers) override;
};
}
