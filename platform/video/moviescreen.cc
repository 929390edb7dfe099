/*
 * Uploads a movie picture to a texture, draws it as one rectangle on black into an off-screen
 * buffer, copies that buffer to the window and swaps. Create builds the context and GL objects;
 * after that Show does the upload, the drawing and the presenting, and ReadBack reads the
 * off-screen buffer that the last Show filled. The GL objects live in the screen's own context, so
 * the code that uses them first makes it current through a ContextScope, which gives the caller's
 * context back afterwards. The rectangle and the texture and buffer sizes stay in Data between
 * calls.
 */
#include "platform/video/moviescreen.h"

#include "platform/window/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

namespace platform::video
{
namespace
{
// No vertex data is needed: gl_VertexID 0 to 3 gives the corners (0,0), (1,0), (0,1), (1,1), the
// order a triangle strip wants. The y axis is flipped because GL counts upwards, so the first row
// of the picture lands on top. With Rect (0, 0.125, 1, 0.75) the corner (1,1) becomes p = (1,
// 0.875) and lands at (1, -0.75).
const char* const QuadVertex = R"(#version 330 core
uniform vec4 Rect;   // x, y, width, height as fractions of the window, from the top left
out vec2 uv;
void main()
{
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    uv = corner;
    vec2 p = Rect.xy + corner * Rect.zw;
    gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0);
}
)";
// The alpha is set to 1 here, so the picture's fourth byte has no effect on the screen.
const char* const QuadFragment = R"(#version 330 core
uniform sampler2D Picture;
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(Picture, uv).rgb, 1.0); }
)";

// Returns 0 on failure, which GL never gives out as a shader name, so the caller can test the
// result directly. The caller owns the shader.
GLuint CompileShader(GLenum type, const char* text)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[512] = "";
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "platform/video: movie screen shader: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// makes a context current and puts the previous one back at the end of the scope
class ContextScope
{
public:
    // The initialisers run before the body, so the previous window and context are noted before
    // the switch replaces them.
    ContextScope(SDL_Window* window, SDL_GLContext context) :
        prevWindow(SDL_GL_GetCurrentWindow()),
        prevContext(SDL_GL_GetCurrentContext())
    {
        SDL_GL_MakeCurrent(window, context);
    }
    // When nothing was current before, both values are null and this call leaves the thread
    // without a context again.
    ~ContextScope() { SDL_GL_MakeCurrent(this->prevWindow, this->prevContext); }

private:
    SDL_Window* prevWindow;
    SDL_GLContext prevContext;
};
}

// The window is borrowed and the context is owned. The GL names are valid only while that context
// is current.
struct MovieScreen::Data
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0;
    GLuint texture = 0;
    GLuint vertexArray = 0;
    GLint rectLocation = -1;
    // Size of the texture's storage; 0 until the first picture arrives, which Draw takes as
    // nothing to show yet.
    int textureWidth = 0;
    int textureHeight = 0;
    int cursorBefore = SDL_ENABLE;
    int rect[4] = {0, 0, 0, 0};  // where the last picture went
    // the screen is drawn off screen and copied to the window, so that it can be read back
    // whatever the window system keeps of a presented frame
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    // The drawable size at the last Draw; 0 before the first, so that the first Draw on a visible
    // window allocates the storage.
    int bufferWidth = 0;
    int bufferHeight = 0;

    // black, and the texture's picture in the rectangle, into the off-screen buffer of the
    // window's size; the context must be current
    void Draw()
    {
        int winWidth = 0;
        int winHeight = 0;
        SDL_GL_GetDrawableSize(this->window, &winWidth, &winHeight);
        if (winWidth != this->bufferWidth || winHeight != this->bufferHeight)
        {
            glBindRenderbuffer(GL_RENDERBUFFER, this->colorBuffer);
            // A drawable of size 0 still gets 1 x 1 storage, because a framebuffer with an empty
            // attachment is incomplete and could not be cleared.
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, winWidth > 0 ? winWidth : 1,
                                  winHeight > 0 ? winHeight : 1);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            this->bufferWidth = winWidth;
            this->bufferHeight = winHeight;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, this->framebuffer);
        glViewport(0, 0, winWidth, winHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The sizes are tested because they are divisors below. When the test fails the buffer
        // just stays black.
        if (this->textureWidth > 0 && winWidth > 0 && winHeight > 0)
        {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, this->texture);
            glDisable(GL_BLEND);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glUseProgram(this->program);
            // From pixels to fractions: the rectangle 0, 90, 1280, 540 in a 1280 x 720 drawable
            // gives 0, 0.125, 1, 0.75.
            glUniform4f(this->rectLocation, float(this->rect[0]) / float(winWidth),
                        float(this->rect[1]) / float(winHeight), float(this->rect[2]) / float(winWidth),
                        float(this->rect[3]) / float(winHeight));
            // The core profile refuses to draw without a vertex array bound, even one that has no
            // attributes.
            glBindVertexArray(this->vertexArray);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glBindVertexArray(0);
            glUseProgram(0);
        }
    }

    ~Data()
    {
        // Without a context there are no GL objects either, and only the cursor is left to
        // restore.
        if (this->context)
        {
            {
                // The inner block ends the scope before the context is deleted, so the caller's
                // context is current again by then. Names still 0 after a failed Create are
                // ignored by the delete calls.
                ContextScope scope(this->window, this->context);
                glDeleteFramebuffers(1, &this->framebuffer);
                glDeleteRenderbuffers(1, &this->colorBuffer);
                glDeleteVertexArrays(1, &this->vertexArray);
                glDeleteTextures(1, &this->texture);
                glDeleteProgram(this->program);
            }
            SDL_GL_DeleteContext(this->context);
        }
        SDL_ShowCursor(this->cursorBefore);
    }
};

std::unique_ptr<MovieScreen> MovieScreen::Create(uint64_t windowHandle)
{
    SDL_Window* sdlWindow = GetSDLWindow(HandleToWindow(windowHandle));
    if (!sdlWindow || 0 == (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL))
    {
        return nullptr;
    }
    auto d = std::make_unique<Data>();
    d->window = sdlWindow;
    // Read before the first step that can fail once Data exists, since its destructor restores
    // this value on the failing paths too.
    d->cursorBefore = SDL_ShowCursor(SDL_QUERY);
    // Version 3.3 core matches the "330 core" the shaders ask for.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // Saved by hand because a ContextScope needs the context that is only now being created.
    SDL_Window* prevWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext prevContext = SDL_GL_GetCurrentContext();
    d->context = SDL_GL_CreateContext(sdlWindow);  // makes itself current
    SDL_GL_MakeCurrent(prevWindow, prevContext);
    if (!d->context)
    {
        std::fprintf(stderr, "platform/video: no GL context for the movie screen: %s\n", SDL_GetError());
        return nullptr;
    }
    {
        // Declared after d, so an early return below first restores the caller's context, and only
        // then does the destructor of Data make its own current to clean up.
        ContextScope scope(sdlWindow, d->context);
        GLuint vs = CompileShader(GL_VERTEX_SHADER, QuadVertex);
        GLuint fs = CompileShader(GL_FRAGMENT_SHADER, QuadFragment);
        if (!vs || !fs)
        {
            return nullptr;
        }
        d->program = glCreateProgram();
        glAttachShader(d->program, vs);
        glAttachShader(d->program, fs);
        glLinkProgram(d->program);
        // Deleting only marks the shaders: they stay alive while attached and go when the program
        // is deleted.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(d->program, GL_LINK_STATUS, &linked);
        if (!linked)
        {
            return nullptr;
        }
        d->rectLocation = glGetUniformLocation(d->program, "Rect");
        glGenVertexArrays(1, &d->vertexArray);
        glGenRenderbuffers(1, &d->colorBuffer);
        glGenFramebuffers(1, &d->framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, d->colorBuffer);
        // Smallest storage, just to have something to attach; Draw resizes the same renderbuffer
        // later and the attachment stays.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, d->framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, d->colorBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGenTextures(1, &d->texture);
        glBindTexture(GL_TEXTURE_2D, d->texture);
        // The default minifying filter needs mipmaps, which are never uploaded; without this line
        // the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps linear filtering from mixing in the opposite edge along the picture's
        // border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Hidden last, when nothing can fail any more.
    SDL_ShowCursor(SDL_DISABLE);
    return std::unique_ptr<MovieScreen>(new MovieScreen(d.release()));
}

MovieScreen::MovieScreen(Data* d) :
    data(d)
{
}

MovieScreen::~MovieScreen() = default;

// A null picture or an empty size skips the upload and draws the previous picture again in the new
// rectangle.
void MovieScreen::Show(const uint8_t* picture, int width, int height, int x, int y, int w, int h)
{
    Data& d = *this->data;
    ContextScope scope(d.window, d.context);
    if (picture && width > 0 && height > 0)
    {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, d.texture);
        // Rows of 4-byte pixels meet this alignment at any width, and a row length of 0 means that
        // rows follow each other without gaps.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // New storage only when the size changes; pictures of the same size overwrite the old one
        // in place.
        if (width != d.textureWidth || height != d.textureHeight)
        {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, picture);
            d.textureWidth = width;
            d.textureHeight = height;
        }
        else
        {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, picture);
        }
    }
    d.rect[0] = x;
    d.rect[1] = y;
    d.rect[2] = w;
    d.rect[3] = h;
    d.Draw();
    // Framebuffer 0 is the window. Source and target have the same size, so pixels are copied one
    // to one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, d.bufferWidth, d.bufferHeight, 0, 0, d.bufferWidth, d.bufferHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(d.window);
}

// Returns false before the first Show, or when the drawable had no area then; pixels is left as it
// was.
bool MovieScreen::ReadBack(std::vector<uint8_t>& pixels, int& width, int& height)
{
    Data& d = *this->data;
    ContextScope scope(d.window, d.context);
    width = d.bufferWidth;
    height = d.bufferHeight;
    if (width <= 0 || height <= 0)
    {
        return false;
    }
    pixels.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run from the bottom
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Swaps rows pairwise from the outside in. With height 5 it swaps 0 with 4 and 1 with 3, and
    // row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; top++, bottom--)
    {
        uint8_t* a = pixels.data() + size_t(top) * rowBytes;
        uint8_t* b = pixels.data() + size_t(bottom) * rowBytes;
        std::copy(a, a + rowBytes, row.begin());
        std::copy(b, b + rowBytes, a);
        std::copy(row.begin(), row.end(), b);
    }
    return glGetError() == GL_NO_ERROR;
}
}
