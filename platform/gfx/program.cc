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

// A stage as the device runs it: the text as written with its main renamed to
// Program::ClipPlaneUserMain by a macro right behind the version line (which must stay
// first), and the layer's main (tail) behind the text. One shader object per stage, so that
// what the text declares of gl_Position (invariant, precise) holds for the layer's main as
// well. A #line after the macro keeps the compiler's line numbers those of the text.
std::string WrapMain(const char* source, const std::string& tail)
{
    const std::string text = source;
    std::string define = "#define main ";
    define.append(Program::ClipPlaneUserMain).append("\n");
    std::string out;
    size_t lineStart = 0;
    int lineNumber = 1;
    while (out.empty() && lineStart < text.size())
    {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
        {
            lineEnd = text.size();
        }
        const size_t first = text.find_first_not_of(" \t\r", lineStart);
        const size_t word = (first < lineEnd && text[first] == '#') ? text.find_first_not_of(" \t", first + 1)
                                                                     : std::string::npos;
        if (word < lineEnd && text.compare(word, 7, "version") == 0)
        {
            out.append(text, 0, lineEnd).append("\n").append(define);
            out.append("#line ").append(std::to_string(lineNumber + 1)).append("\n");
            if (lineEnd < text.size())
            {
                out.append(text, lineEnd + 1, std::string::npos);
            }
        }
        lineStart = lineEnd + 1;
        lineNumber++;
    }
    if (out.empty())
    {
        // no version line: GLSL 1.10, which a core context refuses with its own message
        out.append(define).append("#line 1\n").append(text);
    }
    out.append("\n#undef main\n").append(tail);
    return out;
}

// The clipping happens per fragment: the vertex stage hands the distances to the plane of
// each enabled plane on, and the fragment stage drops what lies behind one. The driver's
// clipping of primitives (gl_ClipDistance) would cut new vertices whose depth differs in
// the last bits from the unclipped surface, and the engine draws a light's pass over the
// depth of an earlier pass with an equal-depth test: half a floor would go unlit.
std::string ClipPlaneVertexMain()
{
    const std::string n = std::to_string(int(MaxClipPlanes));
    std::string s;
    s.append("uniform vec4 ").append(Program::ClipPlaneUniform).append("[").append(n).append("];\n");
    s.append("out float ").append(Program::ClipDistanceVarying).append("[").append(n).append("];\n");
    s.append("void main()\n{\n    ").append(Program::ClipPlaneUserMain).append("();\n");
    s.append("    for (int i = 0; i < ").append(n).append("; i++)\n    {\n        ");
    s.append(Program::ClipDistanceVarying).append("[i] = dot(gl_Position, ");
    s.append(Program::ClipPlaneUniform).append("[i]);\n    }\n}\n");
    return s;
}

std::string ClipPlaneFragmentMain()
{
    const std::string n = std::to_string(int(MaxClipPlanes));
    std::string s;
    s.append("uniform int ").append(Program::ClipMaskUniform).append(";\n");
    s.append("in float ").append(Program::ClipDistanceVarying).append("[").append(n).append("];\n");
    s.append("void main()\n{\n    for (int i = 0; i < ").append(n).append("; i++)\n    {\n");
    s.append("        if (((").append(Program::ClipMaskUniform).append(" >> i) & 1) != 0 && ");
    s.append(Program::ClipDistanceVarying).append("[i] < 0.0)\n        {\n            discard;\n        }\n    }\n");
    s.append("    ").append(Program::ClipPlaneUserMain).append("();\n}\n");
    return s;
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
        this->clipPlaneMask = 0;
        this->clipPlaneLocation = -1;
        this->clipMaskLocation = -1;
    }
    if (!vertexSource || !fragmentSource)
    {
        log = "no source";
        return false;
    }
    const GLuint vs = Compile(GL_VERTEX_SHADER, WrapMain(vertexSource, ClipPlaneVertexMain()).c_str(), log);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, WrapMain(fragmentSource, ClipPlaneFragmentMain()).c_str(), log);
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
    this->clipPlaneLocation = glGetUniformLocation(program, ClipPlaneUniform);
    this->clipMaskLocation = glGetUniformLocation(program, ClipMaskUniform);
    const bool clips = this->clipPlaneLocation >= 0 && this->clipMaskLocation >= 0;
    this->clipPlaneMask = clips ? (1u << MaxClipPlanes) - 1 : 0;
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
