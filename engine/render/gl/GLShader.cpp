/*
 * Turns GLSL source text into GL shader and program names; LinkProgram runs both stages through
 * CompileShader, failures log the driver's message and yield 0, and a GL context must be current
 * throughout.
 */
#include "engine/render/gl/GLShader.h"

#include <GL/glext.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

unsigned int CompileShader(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // With no length array passed, GL reads source up to its terminating null.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string(stage == GL_VERTEX_SHADER ? "Vertex" : "Fragment") +
               " shader does not compile: " + log);
    glDeleteShader(shader);
    return 0;
}

unsigned int LinkProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    // glDeleteShader ignores 0, so the failed stage needs no test.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("Shader program does not link: ") + log);
    glDeleteProgram(program);
    return 0;
}

}  // namespace engine
