#pragma once
//------------------------------------------------------------------------------
//  zCamera2: the projection of a camera (perspective or orthogonal) with its
//  matrices and view-volume box kept lazily. Setters mark the matrices and the
//  box dirty; users call UpdateProjMatrix whenever IsProjDirty() before they
//  read a projection matrix, and GetBox rebuilds the box itself.
//  Views are right-handed and look along -z (see mathlib/matrix44.h).
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "mathlib/bbox3.h"
#include "mathlib/matrix44.h"

class zCamera2
{
public:
    enum Type
    {
        Perspective = 0,
        Orthogonal = 1,
    };
    // the codes of GetClipStatus, as bbox3::clipstatus
    enum ClipStatus
    {
        Outside = 0,
        Inside = 1,
        Clipped = 2,
    };

    // perspective, 60 degrees, 4:3, near 0.1, far 5000
    zCamera2();
    // perspective; the angle of view is given in degrees
    zCamera2(float aov, float aspect, float nearp, float farp);

    //--- parameters (setters mark matrices and box dirty) ---
    void SetType(Type t);
    Type GetType() const { return this->type; }
    // size of the orthogonal view volume
    void SetWidth(float w);
    float GetWidth() const { return this->width; }
    void SetHeight(float h);
    float GetHeight() const { return this->height; }
    // vertical field of view, radians
    void SetAngleOfView(float a);
    float GetAngleOfView() const { return this->angleOfView; }
    void SetAspectRatio(float r);
    float GetAspectRatio() const { return this->aspectRatio; }
    void SetNearPlane(float d);
    float GetNearPlane() const { return this->nearPlane; }
    void SetFarPlane(float d);
    float GetFarPlane() const { return this->farPlane; }
    void SetShadowOffset(float d);
    float GetShadowOffset() const { return this->shadowOffset; }

    //--- matrices ---
    bool IsProjDirty() const { return this->projDirty; }
    // rebuilds projection, shadow projection and inverse; asserts that they were dirty
    void UpdateProjMatrix();
    const matrix44& GetProjection() const { return this->projection; }
    const matrix44& GetInvProjection() const { return this->invProjection; }
    // as the projection, with both planes pulled towards the viewer by the shadow offset
    const matrix44& GetShadowProjection() const { return this->shadowProjection; }

    //--- view volume ---
    // the view volume in view space, rebuilt first when dirty
    const bbox3& GetBox();
    // where this camera's view volume (placed by transform) lies as seen through
    // another view-projection: Outside, Inside or Clipped
    ClipStatus GetClipStatus(const matrix44& transform, const matrix44& viewProjection);

private:
    void SetDirty();

    Type type;
    float width;
    float height;
    float angleOfView;
    float aspectRatio;
    float nearPlane;
    float farPlane;
    bool projDirty;
    bool boxDirty;
    matrix44 projection;
    matrix44 invProjection;
    matrix44 shadowProjection;
    float shadowOffset;
    bbox3 box;
};

//------------------------------------------------------------------------------
inline zCamera2::zCamera2() : zCamera2(60.0f, 1.3333334f, 0.1f, 5000.0f) {}

inline zCamera2::zCamera2(float aov, float aspect, float nearp, float farp) :
    type(Perspective),
    width(0.0f),
    height(0.0f),
    angleOfView(aov * 3.1415927f / 180.0f),
    aspectRatio(aspect),
    nearPlane(nearp),
    farPlane(farp),
    projDirty(true),
    boxDirty(true),
    shadowOffset(0.00007f)
{
}

inline void
zCamera2::SetDirty()
{
    this->projDirty = true;
    this->boxDirty = true;
}

inline void zCamera2::SetType(Type t) { this->type = t; this->SetDirty(); }
inline void zCamera2::SetWidth(float w) { this->width = w; this->SetDirty(); }
inline void zCamera2::SetHeight(float h) { this->height = h; this->SetDirty(); }
inline void zCamera2::SetAngleOfView(float a) { this->angleOfView = a; this->SetDirty(); }
inline void zCamera2::SetAspectRatio(float r) { this->aspectRatio = r; this->SetDirty(); }
inline void zCamera2::SetNearPlane(float d) { this->nearPlane = d; this->SetDirty(); }
inline void zCamera2::SetFarPlane(float d) { this->farPlane = d; this->SetDirty(); }
inline void zCamera2::SetShadowOffset(float d) { this->shadowOffset = d; this->SetDirty(); }

inline void
zCamera2::UpdateProjMatrix()
{
    z_assert(this->projDirty);
    this->projDirty = false;
    if (Perspective == this->type)
    {
        this->projection.perspective_rh(this->angleOfView, this->aspectRatio, this->nearPlane, this->farPlane);
        this->shadowProjection.perspective_rh(this->angleOfView, this->aspectRatio,
                                              this->nearPlane - this->shadowOffset,
                                              this->farPlane - this->shadowOffset);
    }
    else if (Orthogonal == this->type)
    {
        this->projection.orthographic_rh(this->width, this->height, this->nearPlane, this->farPlane);
        this->shadowProjection.orthographic_rh(this->width, this->height,
                                               this->nearPlane - this->shadowOffset,
                                               this->farPlane - this->shadowOffset);
    }
    // a singular projection stays as it is
    this->invProjection = this->projection;
    this->invProjection.invert();
}

inline const bbox3&
zCamera2::GetBox()
{
    if (this->boxDirty)
    {
        this->boxDirty = false;
        if (Orthogonal == this->type)
        {
            this->box.set_corners(vector3(-this->width / 2.0f, -this->height / 2.0f, -1000000.0f),
                                  vector3(this->width / 2.0f, this->height / 2.0f, 1000000.0f));
        }
        else
        {
            float t = std::tan(this->angleOfView / 2.0f);
            float fx = this->farPlane * t * this->aspectRatio;
            float fy = this->farPlane * t;
            this->box.set_corners(vector3(-fx, -fy, this->nearPlane), vector3(fx, fy, this->farPlane));
        }
    }
    return this->box;
}

inline zCamera2::ClipStatus
zCamera2::GetClipStatus(const matrix44& transform, const matrix44& viewProjection)
{
    if (this->projDirty)
    {
        this->UpdateProjMatrix();
    }
    // a point goes through the inverse projection first
    matrix44 m = this->invProjection * transform * viewProjection;
    int andCode = ~0;
    int orCode = 0;
    for (int i = 0; i < 8; i++)
    {
        vector4 corner((i & 1) ? -1.0f : 1.0f, (i & 2) ? -1.0f : 1.0f, (i & 4) ? 0.0f : 1.0f, 1.0f);
        vector4 v = corner * m;
        int code = 0;
        if (v.x < -v.w) code |= 1;
        if (v.x > v.w) code |= 2;
        if (v.y < -v.w) code |= 4;
        if (v.y > v.w) code |= 8;
        if (v.z < -v.w) code |= 16;
        if (v.z > v.w) code |= 32;
        andCode &= code;
        orCode |= code;
    }
    if (0 == orCode)
    {
        return Inside;
    }
    return (0 != andCode) ? Outside : Clipped;
}
