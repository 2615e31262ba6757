#pragma once

#include <QSurfaceFormat>

namespace tavo::scene {

// The surface the scene renderer draws into: OpenGL 3.3 core with a 24-bit depth buffer. The views that
// draw a scene start from it and add what is their own (multisampling, the swap interval).
QSurfaceFormat sceneSurfaceFormat();

} // namespace tavo::scene
