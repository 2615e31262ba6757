/*
 * Implements the scene's vector helpers, rigid transforms, mesh builders and frame tree. A
 * Transform keeps its rotation as three axis columns, so the inverse is a transpose and composing
 * rotates the other's axes; frames compose their parent chain into a world transform whenever
 * asked. MeshBuilder keeps all faces in flat arrays indexed through faceStarts_ and derives smooth
 * normals by grouping corners at equal positions. Frames hold children in slots that deleteChild
 * empties and closeEmptySlots compacts, keeping each child's slot_ equal to its index.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tavo::scene {

double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(const Vec3& a) {
    return std::sqrt(dot(a, a));
}

Vec3 normalised(const Vec3& a) {
    const double l = length(a);
    // The zero vector would divide by zero, so it yields the zero vector, which callers test with
    // length.
    return l > 0 ? (1 / l) * a : Vec3{};
}

// ---- Transform ----

Vec3 Transform::rotate(const Vec3& v) const {
    // Weighting each axis column by a component is the matrix with columns axisX, axisY, axisZ
    // times v.
    return v.x * axisX + v.y * axisY + v.z * axisZ;
}

Vec3 Transform::apply(const Vec3& p) const {
    return rotate(p) + translation;
}

Vec3 Transform::rotateBack(const Vec3& v) const {
    // Dot products with the columns give the transpose times v, which undoes rotate only while the
    // axes are orthonormal.
    return {dot(axisX, v), dot(axisY, v), dot(axisZ, v)};
}

Transform Transform::inverse() const {
    Transform result;
    // The rows of this rotation become the columns of the result, the transpose.
    result.axisX = {axisX.x, axisY.x, axisZ.x};
    result.axisY = {axisX.y, axisY.y, axisZ.y};
    result.axisZ = {axisX.z, axisY.z, axisZ.z};
    // The inverse translation is -R^T t, so the result maps this frame's translation back to the
    // origin.
    result.translation = -1 * rotateBack(translation);
    return result;
}

Transform Transform::operator*(const Transform& other) const {
    Transform result;
    // Rotating other's axes and placing its origin through this gives this(other(p)).
    result.axisX = rotate(other.axisX);
    result.axisY = rotate(other.axisY);
    result.axisZ = rotate(other.axisZ);
    result.translation = apply(other.translation);
    return result;
}

// ---- MeshBuilder ----

namespace {

Vec3f toFloat(const Vec3& v) {
    return {float(v.x), float(v.y), float(v.z)};
}

// Faces that bend by more than this against their neighbour keep a sharp edge (60 degrees).
constexpr double kCreaseCosine = 0.5;

} // namespace

void MeshBuilder::addFace(const Face& face) {
    vertices_.insert(vertices_.end(), face.vertices.begin(), face.vertices.end());
    // faceStarts_ starts as {0}, so each push records the end of the new face, which is also where
    // the next face begins.
    faceStarts_.push_back(vertices_.size());
    faceColours_.push_back(face.colour);
    faceMaterials_.push_back(face.material);
    // Old normals would not cover the new vertices; clearing makes hasNormals() false.
    normals_.clear();
    ++revision_;
}

Vec3f MeshBuilder::faceNormal(std::size_t face) const {
    const std::size_t begin = faceStarts_[face];
    const std::size_t count = faceStarts_[face + 1] - begin;
    if (count < 3) {
        return {};
    }
    // Newell's sum: the area normal of the whole polygon, robust against a first corner that happens to
    // be nearly straight. Taken relative to the first vertex so that kilometre coordinates keep their
    // precision.
    const Vec3 origin = toDouble(vertices_[begin]);
    Vec3 sum;
    for (std::size_t i = 0; i < count; ++i) {
        // Newell's terms: vertices (0,0,0), (1,0,0), (1,1,0), (0,1,0) sum to (0, 0, 2), normalised
        // to +z.
        const Vec3 a = toDouble(vertices_[begin + i]) - origin;
        // The modulo closes the polygon by pairing the last vertex with the first.
        const Vec3 b = toDouble(vertices_[begin + (i + 1) % count]) - origin;
        sum = sum + Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    }
    return toFloat(normalised(sum));
}

std::vector<Vec3f> MeshBuilder::computeNormals() const {
    std::vector<Vec3> faceNormals(faceCount());
    // Maps each vertex back to its face, so corners grouped by position can find their face
    // normals.
    std::vector<std::size_t> faceOfVertex(vertices_.size());
    for (std::size_t f = 0; f < faceCount(); ++f) {
        faceNormals[f] = toDouble(faceNormal(f));
        std::fill(faceOfVertex.begin() + std::ptrdiff_t(faceStarts_[f]),
                  faceOfVertex.begin() + std::ptrdiff_t(faceStarts_[f + 1]), f);
    }

    // Corners at the same position lie next to each other once sorted.
    std::vector<std::size_t> order(vertices_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    const auto key = [this](std::size_t i) {
        return std::make_tuple(vertices_[i].x, vertices_[i].y, vertices_[i].z);
    };
    // Indices are sorted, not vertices, so the vertex order stays; only exactly equal coordinates
    // end up in one group.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });

    std::vector<Vec3f> normals(vertices_.size());
    for (std::size_t groupBegin = 0; groupBegin < order.size();) {
        std::size_t groupEnd = groupBegin + 1;
        while (groupEnd < order.size() && key(order[groupEnd]) == key(order[groupBegin])) {
            ++groupEnd;
        }
        for (std::size_t i = groupBegin; i < groupEnd; ++i) {
            const Vec3& own = faceNormals[faceOfVertex[order[i]]];
            Vec3 sum;
            for (std::size_t j = groupBegin; j < groupEnd; ++j) {
                const Vec3& other = faceNormals[faceOfVertex[order[j]]];
                // A corner's own face always counts (dot 1); a neighbour bent by 90 degrees (dot
                // 0) or a back-to-back face (dot -1) is left out.
                if (dot(own, other) >= kCreaseCosine) {
                    sum = sum + other;
                }
            }
            // A corner of a face with a zero normal matches nothing, so its sum and normal stay
            // zero.
            normals[order[i]] = toFloat(normalised(sum));
        }
        groupBegin = groupEnd;
    }
    return normals;
}

void MeshBuilder::generateNormals() {
    normals_ = computeNormals();
    ++revision_;
}

// ---- Frame ----

namespace {

std::uint64_t nextFrameId() {
    // Pre-incrementing from 0 makes the first id 1.
    static std::uint64_t next = 0;
    return ++next;
}

} // namespace

Frame::Frame() : id_(nextFrameId()) {
}

Frame::~Frame() {
    // Children that someone still holds live on detached.
    for (const auto& child : children_) {
        if (child) {
            // A child that outlives this frame must not keep pointing at it.
            child->parent_ = nullptr;
        }
    }
}

std::shared_ptr<Frame> Frame::createChild() {
    // Compacting once empty slots pass half the vector bounds its growth: with 10 slots, the sixth
    // empty one triggers it.
    if (emptySlots_ > children_.size() / 2) {
        closeEmptySlots();
    }
    auto child = std::make_shared<Frame>();
    child->parent_ = this;
    // The new slot equals the child's index because any compaction has already run.
    child->slot_ = children_.size();
    children_.push_back(child);
    return child;
}

bool Frame::deleteChild(const Frame& child) {
    // Also rejects a child already deleted, whose parent_ is null.
    if (child.parent_ != this) {
        return false;
    }
    // Taken out of its slot last: the parent's reference may be the only one, and the child is gone then.
    std::shared_ptr<Frame> taken = std::move(children_[child.slot_]);
    taken->parent_ = nullptr;
    ++emptySlots_;
    return true;
}

const std::vector<std::shared_ptr<Frame>>& Frame::children() const {
    // The method is const but compacts, which the mutable members allow, so callers never see null
    // entries.
    if (emptySlots_ != 0) {
        closeEmptySlots();
    }
    return children_;
}

void Frame::closeEmptySlots() const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]) {
            continue;
        }
        // Each survivor's slot_ follows it to its new index, so deleteChild keeps finding the
        // right entry.
        children_[i]->slot_ = kept;
        if (kept != i) {
            children_[kept] = std::move(children_[i]);
        }
        ++kept;
    }
    children_.resize(kept);
    emptySlots_ = 0;
}

void Frame::addVisual(std::shared_ptr<MeshBuilder> visual) {
    visuals_.push_back(std::move(visual));
    ++visualsRevision_;
}

void Frame::addLight(std::shared_ptr<Light> light) {
    lights_.push_back(std::move(light));
}

Transform Frame::worldTransform() const {
    Transform world = local_;
    // Each ancestor's local transform is put in front, so the nearest parent applies first and the
    // root last.
    for (const Frame* f = parent_; f != nullptr; f = f->parent_) {
        world = f->local_ * world;
    }
    return world;
}

void Frame::setPosition(const Frame& reference, const Vec3& position) {
    const Vec3 world = reference.worldTransform().apply(position);
    // The world point is mapped back through the parent's world transform; only the translation
    // changes, the axes stay.
    local_.translation = parent_ != nullptr ? parent_->worldTransform().inverse().apply(world) : world;
}

Vec3 Frame::position(const Frame& reference) const {
    return reference.worldTransform().inverse().apply(worldTransform().translation);
}

bool Frame::setOrientation(const Frame& reference, const Vec3& direction, const Vec3& up) {
    const Vec3 z = normalised(direction);
    // up x direction is the convention's x axis; it is zero when up is zero or parallel to
    // direction.
    const Vec3 x = normalised(cross(up, z));
    if (length(z) == 0 || length(x) == 0) {
        return false;
    }
    // z and x are unit length and at right angles, so their cross product is already a unit y
    // toward up.
    const Vec3 y = cross(z, x);

    const Transform referenceWorld = reference.worldTransform();
    const Transform parentWorld = parent_ != nullptr ? parent_->worldTransform() : Transform{};
    const auto toLocal = [&](const Vec3& axis) {
        // Each axis goes from reference to world coordinates by rotate, then into parent
        // coordinates by rotateBack.
        return parentWorld.rotateBack(referenceWorld.rotate(axis));
    };
    local_.axisX = toLocal(x);
    local_.axisY = toLocal(y);
    local_.axisZ = toLocal(z);
    return true;
}

Orientation Frame::orientation(const Frame& reference) const {
    const Transform world = worldTransform();
    const Transform referenceWorld = reference.worldTransform();
    // rotateBack expresses the frame's world axes in the reference frame's coordinates.
    return {referenceWorld.rotateBack(world.axisZ), referenceWorld.rotateBack(world.axisY)};
}

// ---- Scene ----

Scene::Scene() : root_(std::make_shared<Frame>()), camera_(root_->createChild()) {
}

} // namespace tavo::scene
