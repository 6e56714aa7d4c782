// A compiled GL shader program with its uniform locations looked up once by name.
// Shader bodies are written in the common subset of GLSL 330 core and GLSL ES 3.00;
// compile() adds the version line of the context (desktop core or ES). A compile or
// link failure logs the driver's message and leaves the program invalid (id 0), so
// the renderer can refuse to draw instead of crashing.
#pragma once

#include "gl_api.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool compile(std::string_view vertexBody, std::string_view fragmentBody, std::string_view label);
    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    // -1 for a uniform the driver optimised away (setting it is then a no-op).
    GLint uniform(const char* name);

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
