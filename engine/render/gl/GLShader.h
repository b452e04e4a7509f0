#pragma once
#include <GL/gl.h>

namespace engine {

// Compiles and links a vertex and fragment shader pair; 0 (and the compiler's log) on failure.
unsigned int CompileShader(GLenum stage, const char* source);
unsigned int LinkProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine
