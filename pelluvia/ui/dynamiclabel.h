#pragma once
//------------------------------------------------------------------------------
//  UI::DynamicLabel: a label whose graphics come from a graphics resource of
//  their own ("gfxlib:" + resource name + ".z2"), loaded when the label is
//  created and drawn through a graphics entity on the GUI time, apart from
//  its window's tree. Its node is the resource's first "Label" node.
//
//  The resource name is set by the owner before creation; one made by the
//  element factory reads it from its node's "ysGuiResource". A resource
//  that does not exist leaves the label invalid and empty: nothing is drawn.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/entity.h"
#include "ui/label.h"

namespace UI
{
class DynamicLabel : public Label
{
    FOUNDATION_DECLARE_CLASS(DynamicLabel);

public:
    DynamicLabel();

    // loads the resource and makes its label node this label's; fatal without a parent or a
    // resource name, or for a resource without a label node
    void OnCreate(Element* parent) override;
    // lets the entity and its resource go, then the control's destruction
    void OnDestroy() override;
    // while visible: the element's render and the entity's
    void OnRender() override;
    // the label node's place through its ancestors in the resource and the entity's transform
    matrix44 GetTransform() override;
    // moves the entity so that the label node lands at m
    void SetTransform(const matrix44& m) override;

    // before OnCreate
    void SetResourceName(const zString& name);
    const zString& GetResourceName() const;
    Graphics::Entity* GetEntity() const;

private:
    // the product of the label node's ancestors' matrices up to the resource's root
    matrix44 GetAncestorTransform() const;

    zString resourceName;
    Ptr<Graphics::Entity> graphicsEntity;
};

//------------------------------------------------------------------------------
inline void DynamicLabel::SetResourceName(const zString& name)
{
    this->resourceName = name;
}

inline const zString& DynamicLabel::GetResourceName() const
{
    return this->resourceName;
}

inline Graphics::Entity* DynamicLabel::GetEntity() const
{
    return this->graphicsEntity.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::DynamicLabel);
