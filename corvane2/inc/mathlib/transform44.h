#pragma once
//------------------------------------------------------------------------------
//  transform44: a decomposed local transform (position, rotation, scale and
//  pivots) with its composed matrix cached. Setters mark the cache out of date;
//  getmatrix() recomposes it on demand unless the record is locked, in which
//  case the matrix last installed with setmatrix() stays as it is.
//------------------------------------------------------------------------------
#include "mathlib/matrix44.h"

class transform44
{
public:
    //--- flag bits ---
    enum
    {
        Dirty = (1 << 0),                      // cached matrix is out of date
        UseEuler = (1 << 1),                   // rotate by the euler angles, not the quaternion
        HasRotatePivot = (1 << 2),
        HasRotatePivotTranslation = (1 << 3),
        HasScalePivot = (1 << 4),
        Locked = (1 << 5),                     // the cached matrix is never recomposed
        HasTransform = (1 << 6),               // the record holds something other than the identity
    };

    transform44();

    //--- components (each setter marks the record dirty) ---
    void settranslation(const vector3& v);
    const vector3& gettranslation() const { return this->translation; }
    // rotation by euler angles (radians), applied about x, then y, then z
    void seteuler(const vector3& v);
    const vector3& geteuler() const { return this->euler; }
    // rotation by a quaternion
    void setquat(const quaternion& q);
    const quaternion& getquat() const { return this->rotation; }
    void setscale(const vector3& v);
    const vector3& getscale() const { return this->scale; }
    void setrotatepivot(const vector3& p);
    const vector3& getrotatepivot() const { return this->rotatePivot; }
    void setrotatepivottranslation(const vector3& p);
    const vector3& getrotatepivottranslation() const { return this->rotatePivotTranslation; }
    void setscalepivot(const vector3& p);
    const vector3& getscalepivot() const { return this->scalePivot; }

    //--- the matrix ---
    // installs a finished matrix: clears Dirty, sets HasTransform
    void setmatrix(const matrix44& m);
    // the cached matrix, recomposed first when Dirty is set and Locked is clear
    const matrix44& getmatrix();
    void setlocked(bool b);
    bool islocked() const { return (this->flags & Locked) != 0; }
    unsigned char getflags() const { return this->flags; }
    void setflags(unsigned char f) { this->flags = f; }

    vector3 translation;
    vector3 euler;
    quaternion rotation;
    vector3 scale;
    vector3 rotatePivot;
    vector3 rotatePivotTranslation;
    vector3 scalePivot;
    matrix44 matrix;
    unsigned char flags;
};

//------------------------------------------------------------------------------
inline transform44::transform44() : scale(1.0f, 1.0f, 1.0f), flags(0) {}

inline void
transform44::settranslation(const vector3& v)
{
    this->translation = v;
    this->flags |= (Dirty | HasTransform);
}

inline void
transform44::seteuler(const vector3& v)
{
    this->euler = v;
    this->flags |= (Dirty | UseEuler | HasTransform);
}

inline void
transform44::setquat(const quaternion& q)
{
    this->rotation = q;
    this->flags |= (Dirty | HasTransform);
    this->flags &= ~UseEuler;
}

inline void
transform44::setscale(const vector3& v)
{
    this->scale = v;
    this->flags |= (Dirty | HasTransform);
}

inline void
transform44::setrotatepivot(const vector3& p)
{
    this->rotatePivot = p;
    this->flags |= (Dirty | HasRotatePivot | HasTransform);
}

inline void
transform44::setrotatepivottranslation(const vector3& p)
{
    this->rotatePivotTranslation = p;
    this->flags |= (Dirty | HasRotatePivotTranslation | HasTransform);
}

inline void
transform44::setscalepivot(const vector3& p)
{
    this->scalePivot = p;
    this->flags |= (Dirty | HasScalePivot | HasTransform);
}

inline void
transform44::setmatrix(const matrix44& m)
{
    this->matrix = m;
    this->flags &= ~Dirty;
    this->flags |= HasTransform;
}

inline void
transform44::setlocked(bool b)
{
    if (b)
    {
        this->flags |= Locked;
    }
    else
    {
        this->flags &= ~Locked;
    }
}

inline const matrix44&
transform44::getmatrix()
{
    if ((this->flags & Dirty) && !(this->flags & Locked))
    {
        // each step applies after the previous one (row vectors)
        matrix44 m;
        if (this->flags & HasScalePivot)
        {
            m.translate(-this->scalePivot);
        }
        m.scale(this->scale);
        if (this->flags & HasScalePivot)
        {
            m.translate(this->scalePivot);
        }
        if (this->flags & HasRotatePivot)
        {
            m.translate(-this->rotatePivot);
        }
        if (this->flags & UseEuler)
        {
            m.rotate_x(this->euler.x);
            m.rotate_y(this->euler.y);
            m.rotate_z(this->euler.z);
        }
        else
        {
            m.mult_affine(matrix44(this->rotation));
        }
        if (this->flags & HasRotatePivot)
        {
            m.translate(this->rotatePivot);
        }
        if (this->flags & HasRotatePivotTranslation)
        {
            m.translate(this->rotatePivotTranslation);
        }
        m.translate(this->translation);
        this->matrix = m;
        this->flags &= ~Dirty;
    }
    return this->matrix;
}
