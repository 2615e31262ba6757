#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

// Our retained-mode 3D scene: a tree of frames that carry mesh builders (the visible faces) and lights,
// with the scene's background and fog, a camera frame and the viewport's clipping distances. It knows
// nothing of OpenGL or Qt; SceneRenderer draws it.
//
// Coordinates are metres in the scene's own convention, which is that of the 3D interface the data was
// made for: a frame's axes are x = up x direction, y = up, z = direction, and a face is seen from its
// front when its vertices run clockwise on the screen. The model hands over its data mirrored (y negated,
// polygon vertices P0, P(n-1), ..., P1), which makes a polygon listed counter-clockwise in its file face
// the viewer it faced there. The renderer, not the data, deals with the convention.
namespace tavo::scene {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(double s, const Vec3& a) {
    return {s * a.x, s * a.y, s * a.z};
}
double dot(const Vec3& a, const Vec3& b);
Vec3 cross(const Vec3& a, const Vec3& b);
double length(const Vec3& a);
// The zero vector stays zero.
Vec3 normalised(const Vec3& a);

// Mesh vertices are single precision: the data arrives as such, and a million faces must stay small.
struct Vec3f {
    float x = 0, y = 0, z = 0;
};

inline Vec3 toDouble(const Vec3f& v) {
    return {v.x, v.y, v.z};
}

// Red, green and blue, 0..1 each.
struct Colour {
    float red = 0, green = 0, blue = 0;
};

// A rotation (its columns are the frame's x, y and z axes) followed by a translation.
struct Transform {
    Vec3 axisX{1, 0, 0}, axisY{0, 1, 0}, axisZ{0, 0, 1};
    Vec3 translation;

    Vec3 apply(const Vec3& p) const;
    Vec3 rotate(const Vec3& v) const;
    // Rotation only, the transpose; for a rotation the inverse.
    Vec3 rotateBack(const Vec3& v) const;
    Transform inverse() const;
    // (this * other)(p) = this(other(p)).
    Transform operator*(const Transform& other) const;
};

// What a face reflects and gives off besides its colour.
struct Material {
    float power = 0; // sharpness of the specular highlight
    Colour emissive; // shines without light
    Colour specular; // reflected highlight colour
};

// One convex polygon, filled vertex by vertex and then added to a mesh builder, which copies it.
struct Face {
    std::vector<Vec3f> vertices; // in the order given
    Colour colour{1, 1, 1};
    std::optional<Material> material;

    void addVertex(float x, float y, float z) { vertices.push_back({x, y, z}); }
};

// A set of faces drawn together with the placement of the frame that carries it. Faces of fewer than
// three vertices are kept but not drawn.
class MeshBuilder {
public:
    void addFace(const Face& face);

    // Vertex normals for lighting: each corner gets the mean of the normals of the faces of this builder
    // that meet at its position and bend by less than the crease angle against its own face, so that
    // curved ground looks smooth while edges and back-to-back faces keep their own side.
    void generateNormals();
    bool hasNormals() const { return !normals_.empty(); }

    std::size_t faceCount() const { return faceColours_.size(); }
    // Vertices of face i: vertices()[faceStart(i)] to vertices()[faceStart(i + 1) - 1].
    std::size_t faceStart(std::size_t face) const { return faceStarts_[face]; }
    const std::vector<Vec3f>& vertices() const { return vertices_; }
    const Colour& faceColour(std::size_t face) const { return faceColours_[face]; }
    const std::optional<Material>& faceMaterial(std::size_t face) const { return faceMaterials_[face]; }
    // The unit normal on the front side of face i, (0, 0, 0) for fewer than three vertices.
    Vec3f faceNormal(std::size_t face) const;
    // One normal per vertex as generateNormals() made them; empty before, and again after a face is added.
    const std::vector<Vec3f>& normals() const { return normals_; }
    // The normals generateNormals() would make, for a builder whose owner did not ask for them.
    std::vector<Vec3f> computeNormals() const;

    // Grows with every change, so that a renderer sees when its copy is stale.
    std::uint64_t revision() const { return revision_; }

private:
    std::vector<Vec3f> vertices_;
    std::vector<std::size_t> faceStarts_{0};
    std::vector<Colour> faceColours_;
    std::vector<std::optional<Material>> faceMaterials_;
    std::vector<Vec3f> normals_;
    std::uint64_t revision_ = 0;
};

enum class LightType { Ambient = 0, Point = 1, Spot = 2, Directional = 3 };

// A light shines from its frame's origin along the frame's z axis (spot and directional lights).
// Point and spot lights fade with the distance d by 1 / (constant + linear d + quadratic d^2) and end at
// their range; a spot light shines fully inside its umbra cone and fades out towards its penumbra cone
// (both full opening angles in radians).
struct Light {
    LightType type = LightType::Ambient;
    Colour colour{1, 1, 1};
    double range = std::numeric_limits<double>::infinity();
    double umbra = 0.4;
    double penumbra = 0.5;
    double constantAttenuation = 1;
    double linearAttenuation = 0;
    double quadraticAttenuation = 0;
};

// The direction of a frame's z axis and of its y axis, seen from some reference frame.
struct Orientation {
    Vec3 direction{0, 0, 1};
    Vec3 up{0, 1, 0};
};

// A placement in the scene, relative to its parent, carrying visuals, lights and child frames. A child
// belongs to its parent until it is deleted from it; whoever keeps a pointer to a deleted frame keeps a
// detached frame that is no longer drawn.
class Frame {
public:
    Frame();
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    std::shared_ptr<Frame> createChild();
    // False when child is not a child of this frame. Constant in time however many siblings it has, so
    // that emptying a large scene frame by frame stays proportional to what it holds.
    bool deleteChild(const Frame& child);
    Frame* parent() const { return parent_; }
    // In the order they were created.
    const std::vector<std::shared_ptr<Frame>>& children() const;

    void addVisual(std::shared_ptr<MeshBuilder> visual);
    void addLight(std::shared_ptr<Light> light);
    const std::vector<std::shared_ptr<MeshBuilder>>& visuals() const { return visuals_; }
    const std::vector<std::shared_ptr<Light>>& lights() const { return lights_; }

    // Position and orientation in the coordinates of any frame of the same scene (the scene's root, the
    // parent, another frame). Setting one keeps the other as it was relative to the parent.
    void setPosition(const Frame& reference, const Vec3& position);
    Vec3 position(const Frame& reference) const;
    // The z axis along direction, the y axis toward up. False, and nothing changes, when the direction
    // is zero or parallel to up.
    bool setOrientation(const Frame& reference, const Vec3& direction, const Vec3& up);
    Orientation orientation(const Frame& reference) const;

    // Placement relative to the parent, and relative to the root of the tree the frame hangs in.
    const Transform& localTransform() const { return local_; }
    Transform worldTransform() const;

    // Unique for the life of the program, so that a renderer's caches never mistake a new frame for a
    // freed one.
    std::uint64_t id() const { return id_; }
    // Grows whenever a visual is added.
    std::uint64_t visualsRevision() const { return visualsRevision_; }

private:
    void closeEmptySlots() const;

    Frame* parent_ = nullptr;
    std::size_t slot_ = 0; // where the frame stands in its parent's children_
    // A deleted child leaves an empty slot, closed up the next time someone looks at the children or
    // when the empty slots outnumber the children: deleting is then constant in time and the order kept.
    mutable std::vector<std::shared_ptr<Frame>> children_;
    mutable std::size_t emptySlots_ = 0;
    std::vector<std::shared_ptr<MeshBuilder>> visuals_;
    std::vector<std::shared_ptr<Light>> lights_;
    Transform local_;
    std::uint64_t id_;
    std::uint64_t visualsRevision_ = 0;
};

enum class FogMode { Linear, Exponential };

// Distance fog: the colour of a point fades into the fog colour with its depth d in front of the camera,
// linearly from start to end, or exponentially as exp(-density d).
struct Fog {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Colour colour;
    double start = 1;
    double end = 100;
    double density = 1;
};

// What the camera sees: nothing nearer than front or farther than back (metres along its direction).
// The larger side of the picture spans -field..+field at the front distance, so a larger front distance
// narrows the view (a zoom).
struct Viewport {
    double front = 1;
    double back = 100;
    double field = 0.5;
};

class Scene {
public:
    Scene();
    // A scene is one tree: a copy would share it, so scenes are only moved.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    Scene(Scene&&) = default;
    Scene& operator=(Scene&&) = default;

    Frame& root() { return *root_; }
    const Frame& root() const { return *root_; }
    // A child of the root with nothing on it, for the renderer to look from.
    Frame& camera() { return *camera_; }
    const Frame& camera() const { return *camera_; }

    Colour background;
    Fog fog;

private:
    std::shared_ptr<Frame> root_;
    std::shared_ptr<Frame> camera_;
};

} // namespace tavo::scene
