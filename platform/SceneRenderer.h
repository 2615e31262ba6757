#pragma once

#include "platform/Scene.h"

#include <cstddef>
#include <memory>

// Draws a Scene with OpenGL 3.3 core into whatever framebuffer is bound in the current context, so a
// 3D widget, an offscreen test and a benchmark all call it the same way.
//
// How the scene's conventions reach the screen: the camera frame's axes are used as they are, x to the
// right, y up and z into the picture, exactly as the 3D interface the data was made for showed them; the
// projection keeps that picture (it does not turn the scene into OpenGL's right-handed eye space, which
// would mirror it), so the faces the model handed over mirrored and reversed wind clockwise on the screen
// when seen from the front. Clockwise is therefore the front (glFrontFace(GL_CW)) and back faces are
// culled, as that interface culled them by default: a face meant to be seen from both sides is two faces.
//
// Lighting is computed per vertex (Gouraud shading) in camera axes, fog per pixel from the depth ahead
// of the camera. Every position is taken relative to the camera in double precision before it becomes
// single precision, so kilometre coordinates do not make near objects jitter.
namespace tavo::scene {

struct RenderStatistics {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0; // handed to OpenGL after culling
    std::size_t lights = 0;    // point, spot and directional lights in use
};

class SceneRenderer {
public:
    SceneRenderer();
    // Frees its OpenGL objects; the context it rendered in must be current (or already gone).
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the picture to the scene's background and draws the scene as camera sees it. width and
    // height are the framebuffer's size in pixels. Needs a current OpenGL 3.3 core context, the same one
    // at every call; throws std::runtime_error when it has none or its shaders fail. Geometry is copied
    // to the graphics card the first time a frame's visuals are seen and again only when they change;
    // frames may move freely between pictures.
    void render(const Scene& scene, const Frame& camera, const Viewport& viewport, int width, int height);

    // About the last picture drawn.
    const RenderStatistics& statistics() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tavo::scene
