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
    this->Delete();
}

void Program::Delete()
{
    if (this->glName || this->clipGlName)
    {
        this->device->MakeCurrent();
        glDeleteProgram(this->glName);
        glDeleteProgram(this->clipGlName);
    }
    this->glName = 0;
    this->clipGlName = 0;
    this->clipLocations.clear();
    this->clipPlaneMask = 0;
    this->clipPlaneLocation = -1;
    this->clipMaskLocation = -1;
}

GLuint Program::Link(const char* vertexSource, const char* fragmentSource, std::string& log)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!vs || !fs)
    {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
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
        return 0;
    }
    return program;
}

bool Program::Build(const char* vertexSource, const char* fragmentSource, std::string& log)
{
    log.clear();
    this->device->MakeCurrent();
    if (this->glName)
    {
        this->device->Unbind(this);
    }
    this->Delete();
    if (!vertexSource || !fragmentSource)
    {
        log = "no source";
        return false;
    }
    // the clipping variant first: its text is the program's own plus the layer's, so the
    // compiler's messages about the program's text are the same in either
    const GLuint clipping = Link(WrapMain(vertexSource, ClipPlaneVertexMain()).c_str(),
                                 WrapMain(fragmentSource, ClipPlaneFragmentMain()).c_str(), log);
    if (!clipping)
    {
        return false;
    }
    const GLuint plain = Link(vertexSource, fragmentSource, log);
    if (!plain)
    {
        glDeleteProgram(clipping);
        return false;
    }
    this->glName = plain;
    this->clipGlName = clipping;
    this->directUniforms = epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_separate_shader_objects");
    this->MapClipLocations();
    this->clipPlaneLocation = glGetUniformLocation(clipping, ClipPlaneUniform);
    this->clipMaskLocation = glGetUniformLocation(clipping, ClipMaskUniform);
    const bool clips = this->clipPlaneLocation >= 0 && this->clipMaskLocation >= 0;
    this->clipPlaneMask = clips ? (1u << MaxClipPlanes) - 1 : 0;
    return true;
}

// Every uniform of the plain program (each element of an array) and where the clipping one
// keeps it: the two are linked apart, so the same name may lie at different locations.
void Program::MapClipLocations()
{
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(this->glName, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(this->glName, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string name(size_t(longest > 0 ? longest : 1), '\0');
    for (GLint u = 0; u < count; u++)
    {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(this->glName, GLuint(u), GLsizei(name.size()), &length, &size, &type, name.data());
        std::string base(name.data(), size_t(length));
        // an array is reported by its first element, "name[0]"
        const bool array = base.size() > 3 && base.compare(base.size() - 3, 3, "[0]") == 0;
        if (array)
        {
            base.resize(base.size() - 3);
        }
        for (GLint e = 0; e < (array ? size : 1); e++)
        {
            const std::string element = array ? base + "[" + std::to_string(e) + "]" : base;
            const GLint location = glGetUniformLocation(this->glName, element.c_str());
            if (location < 0)
            {
                continue;
            }
            if (size_t(location) >= this->clipLocations.size())
            {
                this->clipLocations.resize(size_t(location) + 1, -1);
            }
            this->clipLocations[size_t(location)] = glGetUniformLocation(this->clipGlName, element.c_str());
        }
    }
}

int Program::GetUniformLocation(const char* name) const
{
    return this->glName ? glGetUniformLocation(this->glName, name) : -1;
}

// Sets a uniform in both variants. Either may be the one bound at the moment (the device
// picks per draw), so the values go in by program name where GL can do that (4.1), else
// each variant is bound for its call and the bound one restored.
template <typename Direct, typename Bound>
void Program::SetUniform(int location, Direct direct, Bound bound)
{
    if (location < 0 || !this->glName)
    {
        return;
    }
    const GLint clipLocation =
        (size_t(location) < this->clipLocations.size()) ? this->clipLocations[size_t(location)] : -1;
    if (this->directUniforms)
    {
        direct(this->glName, location);
        if (clipLocation >= 0)
        {
            direct(this->clipGlName, clipLocation);
        }
        return;
    }
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    glUseProgram(this->glName);
    bound(location);
    if (clipLocation >= 0)
    {
        glUseProgram(this->clipGlName);
        bound(clipLocation);
    }
    glUseProgram(GLuint(current));
}

void Program::SetInt(int location, int value)
{
    this->SetInts(location, &value, 1);
}

void Program::SetInts(int location, const int* values, int count)
{
    this->SetUniform(
        location, [&](GLuint p, GLint l) { glProgramUniform1iv(p, l, count, values); },
        [&](GLint l) { glUniform1iv(l, count, values); });
}

void Program::SetFloat(int location, float value)
{
    this->SetFloats(location, &value, 1);
}

void Program::SetFloats(int location, const float* values, int count)
{
    this->SetUniform(
        location, [&](GLuint p, GLint l) { glProgramUniform1fv(p, l, count, values); },
        [&](GLint l) { glUniform1fv(l, count, values); });
}

void Program::SetFloat2(int location, const float* values, int count)
{
    this->SetUniform(
        location, [&](GLuint p, GLint l) { glProgramUniform2fv(p, l, count, values); },
        [&](GLint l) { glUniform2fv(l, count, values); });
}

void Program::SetFloat4(int location, const float* values, int count)
{
    this->SetUniform(
        location, [&](GLuint p, GLint l) { glProgramUniform4fv(p, l, count, values); },
        [&](GLint l) { glUniform4fv(l, count, values); });
}

void Program::SetMatrix(int location, const float* rowMajor16, int count)
{
    // row-vector matrices stored row by row are, read column by column, the transposes
    // that a column-vector GLSL expression M * v expects
    this->SetUniform(
        location, [&](GLuint p, GLint l) { glProgramUniformMatrix4fv(p, l, count, GL_FALSE, rowMajor16); },
        [&](GLint l) { glUniformMatrix4fv(l, count, GL_FALSE, rowMajor16); });
}
}
