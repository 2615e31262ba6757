#pragma once

#include "platform/Scene.h"

#include <cstdint>
#include <memory>
#include <vector>

// The CPU half of the renderer's geometry: the faces of one frame's visuals turned into triangles in one
// vertex array, sorted into square cells of the frame's x-y plane and into smaller blocks inside each
// cell, each with its bounding box. The renderer uploads the arrays once and then, per picture, culls
// whole cells and, in cells that the view cuts, single blocks, so that what is out of view costs nothing
// and what is in view goes out in one draw call per cell.
namespace tavo::scene {

struct BoundingBox {
    Vec3 min{1e300, 1e300, 1e300};
    Vec3 max{-1e300, -1e300, -1e300};

    bool empty() const { return min.x > max.x; }
    void extend(const Vec3& p);
    void extend(const BoundingBox& other);
};

// One vertex as the shaders read it (32 bytes). Positions are relative to their cell's origin, so that
// single precision keeps fractions of a millimetre however far the cell lies from the frame's origin.
struct RenderVertex {
    float position[3];
    std::uint32_t normal; // signed 10:10:10:2, normalised
    std::uint8_t diffuse[4];
    std::uint8_t emissive[4];
    std::uint8_t specular[4];
    float power; // 0: no highlight
};
static_assert(sizeof(RenderVertex) == 32);

// A run of indices drawn as triangles, with the bounding box of its vertices in frame coordinates.
struct IndexRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    BoundingBox box;
};

struct RenderCell {
    Vec3 origin; // frame coordinates that vertex positions of this cell are relative to
    IndexRange all;
    std::vector<IndexRange> blocks; // consecutive, together covering all
};

// Side lengths in metres: a cell is what one draw call covers, a block what culling can leave out.
inline constexpr double kCellSize = 256;
inline constexpr double kBlockSize = 32;

std::uint32_t packNormal(const Vec3f& n);

// Turns the faces of one frame's visuals into triangles in two steps, so that the renderer can write
// them straight into graphics memory: first every face is given its cell and block and the room needed
// is counted, then the vertices and indices are written. Convex polygons become triangle fans around
// their first vertex, keeping the vertex order (and so the side that faces the viewer); faces of fewer
// than three vertices are left out.
class FrameGeometryBuilder {
public:
    explicit FrameGeometryBuilder(const std::vector<std::shared_ptr<MeshBuilder>>& visuals);

    std::size_t vertexCount() const { return vertexCount_; }
    std::size_t indexCount() const { return indexCount_; }

    // Fills arrays of vertexCount() vertices and indexCount() indices; returns the cells.
    std::vector<RenderCell> write(RenderVertex* vertices, std::uint32_t* indices) const;

private:
    // Where one face goes: its cell, its block inside the cell, and where to find it.
    struct FacePlace {
        std::int32_t cellX, cellY;
        std::int32_t block;
        std::uint32_t builder;
        std::uint32_t face;
    };

    const std::vector<std::shared_ptr<MeshBuilder>>& visuals_;
    std::vector<FacePlace> places_; // sorted by cell and block
    // Normals of the builders that have not generated their own.
    std::vector<std::vector<Vec3f>> computedNormals_;
    std::size_t vertexCount_ = 0;
    std::size_t indexCount_ = 0;
};

// The whole geometry in memory, for tests and tools.
struct FrameGeometry {
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<RenderCell> cells;
};

FrameGeometry buildFrameGeometry(const std::vector<std::shared_ptr<MeshBuilder>>& visuals);

} // namespace tavo::scene
