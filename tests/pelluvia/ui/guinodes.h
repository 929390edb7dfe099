#pragma once
// "ysGui" scene nodes made in the kernel for element trees built by the tests, with or without
// a device: transform nodes of an element type, unit-quad shapes, and text labels with every
// text setting.
#include <string>

#include "mathlib/vector2.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "scene/zshapenode.h"
#include "scene/ztransformnode.h"

namespace uitest
{
// a transform node made below parent (the kernel's root for null), a "ysGui" node of that type
// unless type is empty, placed at pos with a local box of that centre and half size
zTransformNode* NewGuiNode(zRoot* parent, const std::string& name, const std::string& type, const vector3& pos,
                           const vector3& center, const vector3& extents);
// a shape node below parent: the unit quad's box (half size 0.5), the texture as "DiffMap0"
// unless it is empty, and the diffuse colour
zShapeNode* NewQuadShape(zRoot* parent, const std::string& name, const std::string& texture,
                         const vector4& diffuse = vector4(1.0f, 1.0f, 1.0f, 1.0f));
// a "ysGui" node of the type below parent at pos, scaled by size, with a box of half size 0.5
zTransformNode* NewSizedGuiNode(zRoot* parent, const std::string& name, const std::string& type, const vector3& pos,
                                const vector2& size);
// a "TextLabel" node below parent at pos, scaled by size, with every text setting (the text,
// not localised, on one line, left and centred, white) and its text shape below "normal"
zTransformNode* NewTextLabelGuiNode(zRoot* parent, const std::string& name, const std::string& text,
                                    const vector3& pos, const vector2& size);
}
