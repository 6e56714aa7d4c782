/*
 * Builds shader programs from two GLSL bodies and remembers their uniform locations. compile()
 * passes each body through compileStage(), which puts the context's header in front, then links
 * the two stages. id_ is set only after a successful link, so valid() stays false after a failed
 * first attempt.
 */
#include "engine/render/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string header() {
    const bool es = glContextIsEs();
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GLuint compileStage(GLenum stage, std::string_view body, std::string_view label) {
    const std::string source = header() + std::string(body);
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the terminating zero; with no log, one zeroed char still
        // makes an empty string.
        std::vector<char> msg(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, msg.data());
        log::error("render: the ", label, stage == GL_VERTEX_SHADER ? " vertex" : " fragment",
                   " shader does not compile: ", msg.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::compile(std::string_view vs, std::string_view fs, std::string_view label) {
    const GLuint v = compileStage(GL_VERTEX_SHADER, vs, label);
    const GLuint f = compileStage(GL_FRAGMENT_SHADER, fs, label);
    // Both stages are compiled before this check, so errors in both are logged in one run.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Detached, the stage objects are freed at once with their compiled form (the driver
    // keeps an attached one alive after delete): about a megabyte per program on Mesa.
    glDetachShader(p, v);
    glDetachShader(p, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char msg[1024] = {};
        glGetProgramInfoLog(p, sizeof msg, nullptr, msg);
        log::error("render: the ", label, " shader program does not link: ", msg);
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

// A location of -1 is cached too, so look names up only after compile() has succeeded.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = id_ ? glGetUniformLocation(id_, name) : -1;
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine
