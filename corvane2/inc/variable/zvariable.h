#pragma once
//------------------------------------------------------------------------------
//  zVariable: a render variable, one typed value under a handle that the
//  variable server hands out for the variable's name.
//
//  Rules:
//  - A variable gets its type when it is constructed or copied; every setter
//    and getter asserts that type ("Int == this->type" and so on). Float4 and
//    Vector4 hold the same four floats, yet neither accessor accepts the other.
//  - A String variable owns its text (a StrDup block of the process heap, may
//    be null); a Matrix variable owns its matrix (a block of the engine-wide
//    operator new, may be null); an Object variable only points at its object.
//  - A Void variable is never copied: copying one is the assertion "false".
//  - The type codes are the variable's own; zArg, zVariant and zShaderArg each
//    number their types differently.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"

class zVariable
{
public:
    typedef int Handle;
    static constexpr Handle InvalidHandle = -1;

    enum Type
    {
        Void = 0,
        Int = 1,
        Float = 2,
        Float4 = 3,
        String = 4,
        Object = 5,
        Matrix = 6,
        Vector4 = 7,
    };

    //--- construction and release -----------------------------------------------
    // handle -1, type Void, no value
    zVariable();
    // a variable of the type with an empty value: zero, no text, no object, no matrix
    zVariable(Type t, Handle h);
    zVariable(Handle h, int val);
    zVariable(Handle h, float val);
    // the text is copied; it must not be null
    zVariable(Handle h, const char* str);
    // the object stays the caller's
    zVariable(Handle h, void* obj);
    // a Matrix variable with its own copy of m
    zVariable(Handle h, const matrix44& m);
    // a Float4 or a Vector4 variable (t says which) of the four floats
    zVariable(Type t, Handle h, const vector4& v);
    // a copy of rhs, which must not be Void
    zVariable(const zVariable& rhs);
    ~zVariable();
    // Clear, then Copy
    zVariable& operator=(const zVariable& rhs);
    // frees an owned text or matrix, then handle -1, type Void, no value
    void Clear();
    // takes rhs's handle, type and value; this must hold no text and no matrix
    void Copy(const zVariable& rhs);

    //--- description ---------------------------------------------------------------
    Handle GetHandle() const;
    Type GetType() const;

    //--- value -----------------------------------------------------------------------
    void SetInt(int val);
    int GetInt() const;
    void SetFloat(float val);
    float GetFloat() const;
    void SetFloat4(const vector4& val);
    vector4 GetFloat4() const;
    void SetVector4(const vector4& val);
    vector4 GetVector4() const;
    // frees the old text and keeps a copy of str, which must not be null
    void SetString(const char* str);
    // the variable's own text (may be null), valid until it changes
    const char* GetString() const;
    void SetObj(void* obj);
    void* GetObj() const;
    // replaces the matrix, making one when the variable has none
    void SetMatrix(const matrix44& m);
    // the variable's own matrix, which must exist; valid until it changes
    const matrix44& GetMatrix() const;

private:
    Handle handle;
    int type;               // a Type code
    union
    {
        int intVal;
        float floatVal;
        float vecVal[4];    // Float4 and Vector4
        char* stringVal;    // owned StrDup block, or null
        void* objectVal;    // not owned
        matrix44* matrixVal; // owned block of the engine-wide operator new, or null
    };
};

//------------------------------------------------------------------------------
inline zVariable::zVariable() :
    handle(InvalidHandle),
    type(Void),
    vecVal{0.0f, 0.0f, 0.0f, 0.0f}
{
    this->stringVal = nullptr;
}

inline zVariable::zVariable(const zVariable& rhs) :
    zVariable()
{
    this->Copy(rhs);
}

inline zVariable::~zVariable()
{
    this->Clear();
}

inline zVariable& zVariable::operator=(const zVariable& rhs)
{
    if (this != &rhs)
    {
        this->Clear();
        this->Copy(rhs);
    }
    return *this;
}

inline zVariable::Handle zVariable::GetHandle() const
{
    return this->handle;
}

inline zVariable::Type zVariable::GetType() const
{
    return static_cast<Type>(this->type);
}

inline void zVariable::SetInt(int val)
{
    z_assert(Int == this->type);
    this->intVal = val;
}

inline int zVariable::GetInt() const
{
    z_assert(Int == this->type);
    return this->intVal;
}

inline void zVariable::SetFloat(float val)
{
    z_assert(Float == this->type);
    this->floatVal = val;
}

inline float zVariable::GetFloat() const
{
    z_assert(Float == this->type);
    return this->floatVal;
}

inline void zVariable::SetFloat4(const vector4& val)
{
    z_assert(Float4 == this->type);
    this->vecVal[0] = val.x;
    this->vecVal[1] = val.y;
    this->vecVal[2] = val.z;
    this->vecVal[3] = val.w;
}

inline vector4 zVariable::GetFloat4() const
{
    z_assert(Float4 == this->type);
    return vector4(this->vecVal[0], this->vecVal[1], this->vecVal[2], this->vecVal[3]);
}

inline void zVariable::SetVector4(const vector4& val)
{
    z_assert(Vector4 == this->type);
    this->vecVal[0] = val.x;
    this->vecVal[1] = val.y;
    this->vecVal[2] = val.z;
    this->vecVal[3] = val.w;
}

inline vector4 zVariable::GetVector4() const
{
    z_assert(Vector4 == this->type);
    return vector4(this->vecVal[0], this->vecVal[1], this->vecVal[2], this->vecVal[3]);
}

inline const char* zVariable::GetString() const
{
    z_assert(String == this->type);
    return this->stringVal;
}

inline void zVariable::SetObj(void* obj)
{
    z_assert(Object == this->type);
    this->objectVal = obj;
}

inline void* zVariable::GetObj() const
{
    z_assert(Object == this->type);
    return this->objectVal;
}

inline const matrix44& zVariable::GetMatrix() const
{
    z_assert(Matrix == this->type);
    z_assert(this->matrixVal);
    return *this->matrixVal;
}
