// The solid view's OpenGL: a context from EGL with no window of its own
// (Mesa's surfaceless platform, else the default display), a frame buffer of
// the drawing area's size with the colours, the slot of every pixel's face
// and the depth, one program that lights the faces, and the reads back.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "view/solid.h"

namespace {

// Draws faces and grid lines into a frame buffer off the screen, then reads back its colours or
// the slot under one pixel. The context, program and frame live in one object that the first
// gl_ready fills, and drawing needs that call to have succeeded. After it, gl_frame sizes the
// buffers, gl_store_write and gl_slot_colours send vertices and slot colours, gl_render draws
// them, and gl_read_pixels or gl_slot_at fetch the result. A vertex whose own colour has alpha 0
// takes its slot's colour in the shader, so such faces are recoloured without sending their
// vertices again.
struct gl_state {
    bool tried = false, ok = false;
    std::string why;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint program = 0;
    GLuint fbo = 0, colour = 0, ids = 0, depth = 0;
    // Size the renderbuffers were last given; 0 until the first gl_frame, so any real size makes
    // them then.
    int w = 0, h = 0;
    GLuint slot_buffer = 0, slot_texture = 0;
    gl_store lines;
    GLint to_clip = -1, lit = -1, perspective = -1, eye = -1, to_viewer = -1, light = -1;
};
gl_state gl;

// Faces lit from above and behind the viewer, each triangle in one colour:
// its normal is the same at its three corners, and which of its sides the
// eye sees too (the eye lies on one side of its plane). A face turned away
// from the light keeps AMBIENT of its colour.
const char VERTEX_SHADER[] = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 normal;
layout(location = 2) in vec4 colour;
layout(location = 3) in uint slot;
uniform mat4 to_clip;
uniform samplerBuffer slot_colours;
uniform bool lit;
uniform bool perspective;
uniform vec3 eye;
uniform vec3 to_viewer;
uniform vec3 light;
flat out vec4 tone;
flat out uint id;
const float AMBIENT = 0.4;
void main()
{
    vec4 c = colour.a > 0.0 ? colour : texelFetch(slot_colours, int(slot));
    if (lit) {
        vec3 n = normal.xyz;
        if (dot(n, perspective ? eye - position : to_viewer) < 0.0)
            n = -n;
        // Straight up (0, 0, 1) is lit fully.
        c.rgb *= AMBIENT + (1.0 - AMBIENT) * clamp(dot(n, light) / light.z, 0.0, 1.0);
    }
    tone = c;
    id = lit ? slot + 1u : 0u;
    gl_Position = to_clip * vec4(position, 1.0);
}
)";

// Both inputs are flat: a triangle has one tone, and an integer cannot be interpolated. The output
// locations 0 and 1 follow the order of the draw buffers in gl_render.
const char FRAGMENT_SHADER[] = R"(#version 330 core
flat in vec4 tone;
flat in uint id;
layout(location = 0) out vec4 colour;
layout(location = 1) out uint slot;
void main()
{
    colour = tone;
    slot = id;
}
)";

// Keeps the reason for gl_ready to hand out, and returns false so that a failing step can return
// it directly.
bool fail(const std::string &why)
{
    gl.why = why;
    return false;
}

// Returns the shader even when it does not compile: the log is printed here, and the link in
// make_program then fails and reports it.
GLuint compiled(GLenum kind, const char *source)
{
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = "";
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        printf("solid view: a shader does not compile: %s\n", log);
    }
    return s;
}

bool make_program()
{
    gl.program = glCreateProgram();
    GLuint vs = compiled(GL_VERTEX_SHADER, VERTEX_SHADER);
    GLuint fs = compiled(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    glAttachShader(gl.program, vs);
    glAttachShader(gl.program, fs);
    glLinkProgram(gl.program);
    // A shader still attached is only marked here; the GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(gl.program, GL_LINK_STATUS, &ok);
    if (!ok)
        return fail("the GL does not take the view's shaders");
    // The program stays in use from here on. The glUniform calls below and in set_camera write to
    // the program in use, so another one bound later would break them.
    glUseProgram(gl.program);
    gl.to_clip = glGetUniformLocation(gl.program, "to_clip");
    gl.lit = glGetUniformLocation(gl.program, "lit");
    gl.perspective = glGetUniformLocation(gl.program, "perspective");
    gl.eye = glGetUniformLocation(gl.program, "eye");
    gl.to_viewer = glGetUniformLocation(gl.program, "to_viewer");
    gl.light = glGetUniformLocation(gl.program, "light");
    // The sampler reads texture unit 0, the unit gl_slot_colours binds its texture to.
    glUniform1i(glGetUniformLocation(gl.program, "slot_colours"), 0);
    return true;
}

// Mesa's surfaceless platform needs no display at all; elsewhere the
// default display may still give a context without a surface.
EGLDisplay egl_display()
{
    auto platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Asked without a display, this lists the client extensions, or gives null where EGL has no
    // such list; hence the null test before strstr.
    const char *extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (platform_display && extensions && strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
            return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
        return d;
    return EGL_NO_DISPLAY;
}

bool make_context()
{
    gl.display = egl_display();
    if (gl.display == EGL_NO_DISPLAY)
        return fail("no OpenGL here (EGL finds no display)");
    // EGL makes OpenGL ES contexts unless told otherwise, so this must come before
    // eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API))
        return fail("no OpenGL here (EGL offers no desktop GL)");
    const EGLint wanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                             EGL_CONTEXT_OPENGL_PROFILE_MASK,
                             EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // No config is named since no surface is ever drawn to; the pixel formats are chosen by the
    // renderbuffers in gl_frame.
    gl.context = eglCreateContext(gl.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, wanted);
    if (gl.context == EGL_NO_CONTEXT)
        return fail("no OpenGL 3.3 context can be made here");
    if (!eglMakeCurrent(gl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, gl.context))
        return fail("the OpenGL context cannot draw without a window here");
    printf("solid view: %s, %s\n", reinterpret_cast<const char *>(glGetString(GL_RENDERER)),
           reinterpret_cast<const char *>(glGetString(GL_VERSION)));
    if (!make_program())
        return false;
    // Only names are made here. The slot buffer gets its storage in gl_slot_colours, the frame
    // buffer its attachments in gl_frame.
    glGenBuffers(1, &gl.slot_buffer);
    glGenTextures(1, &gl.slot_texture);
    glGenFramebuffers(1, &gl.fbo);
    return true;
}

// Gives one renderbuffer new storage of gl.w by gl.h, which drops its old contents, and ties it to
// the frame buffer bound at the time. The caller sets the size and binds gl.fbo first.
void attach(GLuint &buffer, GLenum format, GLenum attachment)
{
    if (!buffer)
        glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, gl.w, gl.h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

// The vertex layout of solid_vertex, read from the store's buffer.
void bind_attributes(const gl_store &s)
{
    // The vertex array remembers the buffer bound at each glVertexAttribPointer call, so these
    // calls must be repeated whenever the store gets a new buffer.
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const GLsizei stride = sizeof(solid_vertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    // Matches pack_normal: ten signed bits each for x, y and z from the lowest up, with the top
    // two bits left 0.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<void *>(offsetof(solid_vertex, normal)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void *>(offsetof(solid_vertex, colour)));
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, stride,
                           reinterpret_cast<void *>(offsetof(solid_vertex, slot)));
    for (GLuint k = 0; k < 4; k++)
        glEnableVertexAttribArray(k);
}

// Room for n vertices at least, what the store held kept.
void reserve(gl_store &s, uint32_t n)
{
    if (!s.vao)
        glGenVertexArrays(1, &s.vao);
    if (n <= s.size && s.vbo)
        return;
    // At least doubling keeps many small additions from copying the store each time: a store of
    // 4096 asked for 5000 grows to 8192, asked for 10000 it grows to 10000.
    uint32_t size = std::max({n, s.size * 2, uint32_t(4096)});
    GLuint bigger;
    glGenBuffers(1, &bigger);
    // The copy targets leave the array buffer binding alone, and the old vertices move within the
    // GL without a copy on this side.
    glBindBuffer(GL_COPY_WRITE_BUFFER, bigger);
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(size) * sizeof(solid_vertex), nullptr,
                 GL_DYNAMIC_DRAW);
    if (s.size) {
        glBindBuffer(GL_COPY_READ_BUFFER, s.vbo);
        glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0,
                            GLsizeiptr(s.size) * sizeof(solid_vertex));
    }
    if (s.vbo)
        glDeleteBuffers(1, &s.vbo);
    s.vbo = bigger;
    s.size = size;
    // Must follow the new s.vbo, which it reads; without it the vertex array would still point at
    // the deleted buffer.
    bind_attributes(s);
}

void draw_runs(const gl_store &s, const std::vector<gl_run> &runs)
{
    if (runs.empty() || !s.vao)
        return;
    glBindVertexArray(s.vao);
    // Kept between calls so that a frame reuses their memory. glMultiDrawArrays wants starts and
    // counts, both in vertices, as two separate arrays.
    static std::vector<GLint> first;
    static std::vector<GLsizei> count;
    first.resize(runs.size());
    count.resize(runs.size());
    for (size_t k = 0; k < runs.size(); k++) {
        first[k] = runs[k].first;
        count[k] = runs[k].count;
    }
    glMultiDrawArrays(GL_TRIANGLES, first.data(), count.data(), GLsizei(runs.size()));
}

// The camera for the faces (lit, from world space) or for the grid's lines
// (in view space already).
void set_camera(const solid_camera &c, bool faces)
{
    glUniformMatrix4fv(gl.to_clip, 1, GL_FALSE, faces ? c.world_to_clip : c.view_to_clip);
    // Unlit also makes the shader write id 0, so a grid line under the pointer picks no slot.
    glUniform1i(gl.lit, faces);
    glUniform1i(gl.perspective, c.perspective);
    glUniform3fv(gl.eye, 1, c.eye);
    glUniform3fv(gl.to_viewer, 1, c.to_viewer);
    glUniform3fv(gl.light, 1, c.light);
}

// The grid's lines, already in view space, under everything.
void draw_lines(const solid_lines &lines)
{
    size_t n = lines.colours.size();
    if (n == 0)
        return;
    std::vector<solid_vertex> v(n);
    for (size_t k = 0; k < n; k++) {
        const float *p = &lines.points[3 * k];
        // Normal and slot stay 0: the shader uses neither for an unlit vertex whose colour has an
        // alpha above 0.
        v[k] = {{p[0], p[1], p[2]}, 0, lines.colours[k], 0};
    }
    // Each frame's lines overwrite the last ones from vertex 0; the store grows when needed and
    // never shrinks.
    gl_store_write(gl.lines, 0, v.data(), uint32_t(n));
    glBindVertexArray(gl.lines.vao);
    glDrawArrays(GL_LINES, 0, GLsizei(n));
}

} // namespace

// Scales the normal to length 511 and packs x, y and z as ten-bit signed numbers, x lowest. (3, 0,
// 4) has length 5 and scale 102.2, giving 307, 0 and 409. A zero vector packs to 0 instead of
// dividing by zero.
uint32_t pack_normal(const float n[3])
{
    double len = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2]);
    double scale = len > 0 ? 511 / len : 0;
    uint32_t out = 0;
    for (int k = 0; k < 3; k++) {
        double v = n[k] * scale;
        // The cast cuts toward zero, so the half is added away from zero to round: -306.6 becomes
        // -307.1, then -307.
        int q = int(v + (v < 0 ? -0.5 : 0.5));
        // The mask keeps a negative number's sign bits out of its neighbours: -511 becomes 0x201.
        out |= (uint32_t(std::clamp(q, -511, 511)) & 0x3FF) << (10 * k);
    }
    return out;
}

// Tries to make the context once only; later calls return the same answer and reason, so a failure
// is final for the run.
bool gl_ready(std::string &why)
{
    if (!gl.tried) {
        gl.tried = true;
        gl.ok = make_context();
    }
    why = gl.why;
    return gl.ok;
}

void gl_frame(int w, int h)
{
    if (w == gl.w && h == gl.h)
        return;
    // Set before the attach calls, which take the size from here.
    gl.w = w;
    gl.h = h;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
    attach(gl.colour, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(gl.ids, GL_R32UI, GL_COLOR_ATTACHMENT1);
    attach(gl.depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    glViewport(0, 0, w, h);
}

void gl_store_write(gl_store &s, uint32_t first, const solid_vertex *v, uint32_t n)
{
    // Runs even for n = 0, so an empty write still leaves the store with a vertex array and a
    // buffer. Writing 200 vertices at 4000 needs 4200, which a store of 4096 does not hold, so it
    // grows first.
    reserve(s, first + n);
    if (n == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(first) * sizeof(solid_vertex),
                    GLsizeiptr(n) * sizeof(solid_vertex), v);
}

void gl_slot_colours(const std::vector<uint32_t> &rgba)
{
    glBindBuffer(GL_TEXTURE_BUFFER, gl.slot_buffer);
    // Room for one colour at least, so that an empty list still gives the texture a buffer with
    // storage.
    glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(std::max<size_t>(1, rgba.size()) * 4),
                 rgba.empty() ? nullptr : rgba.data(), GL_DYNAMIC_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_BUFFER, gl.slot_texture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA8, gl.slot_buffer);
}

void gl_render(const solid_camera &camera, unsigned background, const solid_lines &lines,
               const gl_store stores[STORE_COUNT], const std::vector<gl_run> *runs[STORE_COUNT],
               bool slots)
{
    glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
    // The slots of the pixels only for a pick: a frame to be seen writes
    // the colours alone.
    const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(slots ? 2 : 1, both);
    // The background is 0xRRGGBB: 0xFF8000 gives 1.0, about 0.5 and 0.
    const float bg[4] = {((background >> 16) & 0xFF) / 255.0f, ((background >> 8) & 0xFF) / 255.0f,
                         (background & 0xFF) / 255.0f, 1};
    const GLuint none[4] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 0, bg);
    // The 1 counts draw buffers, not attachments, and exists only when two were set above. Cleared
    // to 0, a pixel without a face reads as no slot.
    if (slots)
        glClearBufferuiv(GL_COLOR, 1, none);
    glClearBufferfi(GL_DEPTH_STENCIL, 0, 1.0f, 0);
    glEnable(GL_DEPTH_TEST);
    // Equal depths pass, so of two things at exactly the same depth the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    set_camera(camera, false);
    draw_lines(lines);
    set_camera(camera, true);
    // Counter-clockwise from outside is the front: the frame's rows run
    // from the top, which turns every triangle round on the screen, and a
    // view that mirrors turns them round once more.
    glFrontFace(camera.mirrored ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    draw_runs(stores[STORE_ONE_SIDED], *runs[STORE_ONE_SIDED]);
    glDisable(GL_CULL_FACE);
    draw_runs(stores[STORE_TWO_SIDED], *runs[STORE_TWO_SIDED]);
    // See-through faces over the opaque ones, hiding nothing behind them.
    glEnable(GL_BLEND);
    // Colours mix by the face's alpha: at 0.25, a quarter of the face over three quarters of what
    // is there. The frame's own alpha is kept. Blending does not touch integer buffers, so in a
    // pick the face's slot is written whole.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    draw_runs(stores[STORE_SEE_THROUGH], *runs[STORE_SEE_THROUGH]);
    // Clearing obeys the depth mask too: left off, the next frame's depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Gives four bytes a pixel with no padding between rows. The camera turns y over, so the GL's
// first row is the top of the picture, and the rows need no reversing.
void gl_read_pixels(std::vector<unsigned char> &rgba)
{
    rgba.resize(size_t(gl.w) * gl.h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, gl.w, gl.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

// Reads the slot from the last gl_render that was asked for slots; a frame drawn without them
// leaves the older ids in place. Returns -1 outside the frame or without a context.
int gl_slot_at(int x, int y)
{
    if (!gl.ok || x < 0 || y < 0 || x >= gl.w || y >= gl.h)
        return -1;
    GLuint id = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT1);
    glReadPixels(x, y, 1, 1, GL_RED_INTEGER, GL_UNSIGNED_INT, &id);
    // The shader stores slot + 1, so 0 means no face and becomes -1, while 1 becomes slot 0.
    return int(id) - 1;
}
