#pragma once

#include <QSurfaceFormat>

#include <string>

class QOpenGLContext;

namespace tavo::scene {

// The surface the scene renderer draws into: OpenGL 3.3 core with a 24-bit depth buffer. The views that
// draw a scene start from it and add what is their own (multisampling, the swap interval).
QSurfaceFormat sceneSurfaceFormat();

// What the system offers of the OpenGL a scene is drawn with.
struct SceneOpenGL {
    // A context of the format, at least of its version, was made and the scene renderer drew with it.
    bool usable = false;
    // The OpenGL version and renderer as the driver names them: of the context of the format, or, when
    // that cannot be made, of the one the system makes when asked for nothing in particular. Empty when it
    // makes none at all.
    std::string found;
};

// Makes a context of `format` on a surface of its own and draws an empty scene with it, so that an old
// driver or a remote display is found before a view would draw with it. Needs a QGuiApplication.
SceneOpenGL checkSceneOpenGL(const QSurfaceFormat& format = sceneSurfaceFormat());

// The OpenGL version and renderer of `context`, which must be current, as the driver names them: "4.5
// (Core Profile) Mesa 22.3.6 - llvmpipe (LLVM 15.0.6, 256 bits)". Empty when it names no version.
std::string openGLDescription(QOpenGLContext& context);

} // namespace tavo::scene
