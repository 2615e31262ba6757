#pragma once

#include "platform/RenderGeometry.h"
#include "platform/Scene.h"

#include <array>

// The volume a camera sees, in the camera's own axes (x right, y up, z the depth ahead), and the tests
// that decide what the renderer can leave out.
namespace tavo::scene {

// Points p with dot(normal, p) + offset >= 0 lie on the inner side.
struct Plane {
    Vec3 normal;
    double offset = 0;
    double distance(const Vec3& p) const { return dot(normal, p) + offset; }
};

using FrustumPlanes = std::array<Plane, 6>;

enum class Containment { Outside, Partly, Inside };

class ViewFrustum {
public:
    // width and height in pixels; the field spans the larger of the two.
    ViewFrustum(const Viewport& viewport, int width, int height);

    // Half the picture's width and height at the front distance.
    double halfWidth() const { return halfWidth_; }
    double halfHeight() const { return halfHeight_; }

    // OpenGL clip coordinates from camera axes, column-major. The picture keeps the camera's x to the
    // right and y up, so the scene appears as its own 3D interface showed it.
    std::array<float, 16> projection() const;

    const FrustumPlanes& planes() const { return planes_; }
    // The same planes in the coordinates of a frame that cameraFromFrame maps into camera axes.
    FrustumPlanes planesIn(const Transform& cameraFromFrame) const;

    static Containment classify(const FrustumPlanes& planes, const BoundingBox& box);
    // Camera axes.
    bool touchesSphere(const Vec3& centre, double radius) const;

private:
    double front_, back_;
    double halfWidth_, halfHeight_;
    FrustumPlanes planes_;
};

} // namespace tavo::scene
