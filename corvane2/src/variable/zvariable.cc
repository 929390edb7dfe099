/*
 * Stores a typed value together with the handle that identifies the variable. The constructors
 * first set type and handle through a shared one and then fill in the value, because SetString()
 * and SetMatrix() assert the type. Strings and matrices are owned heap copies, whereas an Object
 * is a plain pointer that is neither duplicated nor freed here.
 */
#include "variable/zvariable.h"

#include "kernel/zmemory.h"

//------------------------------------------------------------------------------
zVariable::zVariable(Type t, Handle h) :
    zVariable()
{
    // The default constructor runs first and has to leave the pointers null: SetString() frees the
    // old text and SetMatrix() writes into a matrix it finds.
    this->handle = h;
    this->type = t;
}

zVariable::zVariable(Handle h, int val) :
    zVariable(Int, h)
{
    this->intVal = val;
}

zVariable::zVariable(Handle h, float val) :
    zVariable(Float, h)
{
    this->floatVal = val;
}

zVariable::zVariable(Handle h, const char* str) :
    zVariable(String, h)
{
    this->SetString(str);
}

zVariable::zVariable(Handle h, void* obj) :
    zVariable(Object, h)
{
    this->objectVal = obj;
}

zVariable::zVariable(Handle h, const matrix44& m) :
    zVariable(Matrix, h)
{
    this->SetMatrix(m);
}

zVariable::zVariable(Type t, Handle h, const vector4& v) :
    zVariable(t, h)
{
    z_assert((Float4 == t) || (Vector4 == t));
    this->vecVal[0] = v.x;
    this->vecVal[1] = v.y;
    this->vecVal[2] = v.z;
    this->vecVal[3] = v.w;
}

//------------------------------------------------------------------------------
void zVariable::Clear()
{
    // The type decides what is freed, so this must come before the type is reset to Void.
    if (String == this->type)
    {
        zMemFree(this->stringVal);
    }
    else if (Matrix == this->type)
    {
        delete this->matrixVal;
    }
    this->handle = InvalidHandle;
    this->type = Void;
    this->vecVal[0] = this->vecVal[1] = this->vecVal[2] = this->vecVal[3] = 0.0f;
    this->stringVal = nullptr;
}

void zVariable::Copy(const zVariable& rhs)
{
    // Frees nothing, so the target must be cleared beforehand; the String and Matrix cases assert
    // it. rhs must hold a value, as Void has no case and reaches the assertion at the end.
    this->handle = rhs.handle;
    this->type = rhs.type;
    switch (rhs.type)
    {
        case Int:
            this->intVal = rhs.intVal;
            break;
        case Float:
            this->floatVal = rhs.floatVal;
            break;
        case Object:
            this->objectVal = rhs.objectVal;
            break;
        case Float4:
        case Vector4:
            for (int i = 0; i < 4; i++)
            {
                this->vecVal[i] = rhs.vecVal[i];
            }
            break;
        case String:
            z_assert(0 == this->stringVal);
            this->stringVal = rhs.stringVal ? StrDup(rhs.stringVal) : nullptr;
            break;
        case Matrix:
            z_assert(0 == this->matrixVal);
            if (rhs.matrixVal)
            {
                this->matrixVal = new matrix44(*rhs.matrixVal);
            }
            break;
        default:
            z_assert(false);
            break;
    }
}

void zVariable::SetString(const char* str)
{
    z_assert(String == this->type);
    z_assert(str);
    // duplicated before the old text goes: str may be that very text
    char* copy = StrDup(str);
    zMemFree(this->stringVal);
    this->stringVal = copy;
}

void zVariable::SetMatrix(const matrix44& m)
{
    z_assert(Matrix == this->type);
    if (this->matrixVal)
    {
        *this->matrixVal = m;
    }
    else
    {
        this->matrixVal = new matrix44(m);
    }
}
