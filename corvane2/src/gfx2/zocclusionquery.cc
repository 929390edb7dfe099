/*
 * An occlusion query that does nothing: added shapes are dropped, the number of queries stays 0
 * and GetOccluded answers false, so no shape counts as hidden.
 */
#include "gfx2/zocclusionquery.h"

//------------------------------------------------------------------------------
zOcclusionQuery::zOcclusionQuery() = default;
zOcclusionQuery::~zOcclusionQuery() = default;

void zOcclusionQuery::Begin() {}
void zOcclusionQuery::AddShapeQuery(zGfxServer2::ShapeType, const matrix44&, uintptr_t) {}
void zOcclusionQuery::End() {}
int zOcclusionQuery::GetNumQueries() const { return 0; }
uintptr_t zOcclusionQuery::GetUserData(int) { return 0; }
bool zOcclusionQuery::GetOccluded(int) { return false; }
void zOcclusionQuery::Clear() {}
