#include "platform/ViewFrustum.h"

#include <algorithm>

namespace tavo::scene {

ViewFrustum::ViewFrustum(const Viewport& viewport, int width, int height)
    : front_(viewport.front), back_(viewport.back) {
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    halfWidth_ = w >= h ? viewport.field : viewport.field * w / h;
    halfHeight_ = w >= h ? viewport.field * h / w : viewport.field;

    // The side planes pass through the eye and the edges of the picture at the front distance.
    const double kx = halfWidth_ / front_;
    const double ky = halfHeight_ / front_;
    planes_ = {{
        {{0, 0, 1}, -front_},
        {{0, 0, -1}, back_},
        {{1, 0, kx}, 0},
        {{-1, 0, kx}, 0},
        {{0, 1, ky}, 0},
        {{0, -1, ky}, 0},
    }};
}

std::array<float, 16> ViewFrustum::projection() const {
    // Depth runs from -1 at the front to +1 at the back distance; w is the depth ahead of the camera.
    const double sx = front_ / halfWidth_;
    const double sy = front_ / halfHeight_;
    const double a = (back_ + front_) / (back_ - front_);
    const double b = -2 * back_ * front_ / (back_ - front_);
    return {float(sx), 0, 0, 0, 0, float(sy), 0, 0, 0, 0, float(a), 1, 0, 0, float(b), 0};
}

FrustumPlanes ViewFrustum::planesIn(const Transform& cameraFromFrame) const {
    // dot(n, R p + t) + d = dot(R^T n, p) + (dot(n, t) + d).
    FrustumPlanes result;
    for (std::size_t i = 0; i < planes_.size(); ++i) {
        result[i] = {cameraFromFrame.rotateBack(planes_[i].normal),
                     planes_[i].distance(cameraFromFrame.translation)};
    }
    return result;
}

Containment ViewFrustum::classify(const FrustumPlanes& planes, const BoundingBox& box) {
    if (box.empty()) {
        return Containment::Outside;
    }
    Containment result = Containment::Inside;
    for (const Plane& plane : planes) {
        // The corners farthest in and farthest out along the plane's normal decide.
        const Vec3 inner{plane.normal.x >= 0 ? box.max.x : box.min.x,
                         plane.normal.y >= 0 ? box.max.y : box.min.y,
                         plane.normal.z >= 0 ? box.max.z : box.min.z};
        const Vec3 outer{plane.normal.x >= 0 ? box.min.x : box.max.x,
                         plane.normal.y >= 0 ? box.min.y : box.max.y,
                         plane.normal.z >= 0 ? box.min.z : box.max.z};
        if (plane.distance(inner) < 0) {
            return Containment::Outside;
        }
        if (plane.distance(outer) < 0) {
            result = Containment::Partly;
        }
    }
    return result;
}

bool ViewFrustum::touchesSphere(const Vec3& centre, double radius) const {
    for (const Plane& plane : planes_) {
        if (plane.distance(centre) < -radius * length(plane.normal)) {
            return false;
        }
    }
    return true;
}

} // namespace tavo::scene
