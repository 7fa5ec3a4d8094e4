/*
 * Builds a program from two version-less sources: load() compiles each stage, links them and
 * reports the first failure as text with the driver's log. A current GL context is needed
 * throughout, including for the destructor.
 */
#include "runtime/gl/GlProgram.hpp"

#include "runtime/gl/GlApi.hpp"

namespace rt::gl {

namespace {
std::string versionLine() {
#ifndef __EMSCRIPTEN__
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
#endif
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
}

GLuint compile(GLenum stage, std::string_view source, std::string& error) {
    // GLSL wants #version ahead of everything but comments and blanks, so the sources must not
    // carry one themselves.
    const std::string text = versionLine() + std::string(source);
    const char* data = text.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::load(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex stage did compile, so it has to be released here by hand.
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion; GL frees them together with the program, so
    // this suits both link outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        // program_ keeps its id after a failed link, and the destructor deletes it.
        return false;
    }
    return true;
}

// Gives -1 for a name that is not an active uniform; the glUniform calls silently ignore that
// location.
int GlProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void GlProgram::use() const { glUseProgram(program_); }

}  // namespace rt::gl
