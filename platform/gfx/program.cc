#include "platform/gfx/program.h"

#include "platform/gfx/device.h"
#include "platform/gfx/glinternal.h"

namespace platform::gfx
{
namespace
{
// the compiler's or linker's text of a shader or program
std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
    {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    else
    {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string text(size_t(length > 0 ? length : 1), '\0');
    if (isProgram)
    {
        glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    }
    else
    {
        glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    }
    return text.c_str();
}

GLuint Compile(GLenum stage, const char* source, std::string& log)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        log += (stage == GL_VERTEX_SHADER) ? "vertex stage: " : "fragment stage: ";
        log += InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}

Program::Program(Device* device) :
    Resource(device, Pool::Managed)
{
}

Program::~Program()
{
    this->device->Unbind(this);
    if (this->glName)
    {
        this->device->MakeCurrent();
        glDeleteProgram(this->glName);
    }
}

bool Program::Build(const char* vertexSource, const char* fragmentSource, std::string& log)
{
    log.clear();
    this->device->MakeCurrent();
    if (this->glName)
    {
        this->device->Unbind(this);
        glDeleteProgram(this->glName);
        this->glName = 0;
    }
    if (!vertexSource || !fragmentSource)
    {
        log = "no source";
        return false;
    }
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!vs || !fs)
    {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    for (int loc = 0; loc < MaxVertexAttributes; loc++)
    {
        glBindAttribLocation(program, GLuint(loc), AttributeName(loc));
    }
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        log += "link: ";
        log += InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    this->glName = program;
    return true;
}

int Program::GetUniformLocation(const char* name) const
{
    return this->glName ? glGetUniformLocation(this->glName, name) : -1;
}

void Program::SetInt(int location, int value)
{
    glUniform1i(location, value);
}

void Program::SetFloat(int location, float value)
{
    glUniform1f(location, value);
}

void Program::SetFloat2(int location, const float* values, int count)
{
    glUniform2fv(location, count, values);
}

void Program::SetFloat4(int location, const float* values, int count)
{
    glUniform4fv(location, count, values);
}

void Program::SetMatrix(int location, const float* rowMajor16, int count)
{
    // row-vector matrices stored row by row are, read column by column, the transposes
    // that a column-vector GLSL expression M * v expects
    glUniformMatrix4fv(location, count, GL_FALSE, rowMajor16);
}
}
