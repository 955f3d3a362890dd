#pragma once
// OpenGL 3.3 core, with the entry points the system's GL library exports.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
