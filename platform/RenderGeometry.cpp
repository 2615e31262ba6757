/*
 * Turns mesh builders' faces into one vertex and index array in two passes. The
 * FrameGeometryBuilder constructor computes normals for builders that lack them, gives each face a
 * cell and a block from its centre, counts the vertices and indices, and sorts the faces by place.
 * write() then walks the sorted places, writing each face as a triangle fan and closing one
 * IndexRange per block and per cell. buildFrameGeometry sizes its arrays from the counts before it
 * calls write().
 */
#include "platform/RenderGeometry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tavo::scene {

// A default box is inverted (min 1e300, max -1e300), so the first point sets both corners.
void BoundingBox::extend(const Vec3& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void BoundingBox::extend(const BoundingBox& other) {
    // An empty box has min above max; extending by those corners would stretch this box across the
    // whole range.
    if (!other.empty()) {
        extend(other.min);
        extend(other.max);
    }
}

std::uint32_t packNormal(const Vec3f& n) {
    // Rounded half away from zero without a library call: this runs for every vertex of a route.
    const auto component = [](float v) {
        // Scaling by 511 fits the signed 10-bit range: 0.5 gives 255.5, which rounds to 256.
        const float scaled = std::clamp(v, -1.0f, 1.0f) * 511.0f;
        // The mask keeps the low 10 bits of the two's complement value: -511 becomes 0x201.
        return std::uint32_t(std::int32_t(scaled + (scaled >= 0 ? 0.5f : -0.5f))) & 0x3FFu;
    };
    // x takes bits 0 to 9, y 10 to 19 and z 20 to 29; the top two bits stay zero.
    return component(n.x) | (component(n.y) << 10) | (component(n.z) << 20);
}

namespace {

constexpr int kBlocksPerSide = int(kCellSize / kBlockSize);

std::uint8_t toByte(float v) {
    // Rounds to nearest, so 0.5 becomes 128.
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void setColour(std::uint8_t (&target)[4], const Colour& c) {
    target[0] = toByte(c.red);
    target[1] = toByte(c.green);
    target[2] = toByte(c.blue);
    // Alpha is always fully opaque.
    target[3] = 255;
}

} // namespace

FrameGeometryBuilder::FrameGeometryBuilder(const std::vector<std::shared_ptr<MeshBuilder>>& visuals)
    : visuals_(visuals), computedNormals_(visuals.size()) {
    // The total face count lets places_ reserve once; faces skipped below only leave room unused.
    std::size_t faceCount = 0;
    for (const auto& visual : visuals) {
        faceCount += visual->faceCount();
    }
    places_.reserve(faceCount);

    for (std::uint32_t b = 0; b < visuals.size(); ++b) {
        const MeshBuilder& builder = *visuals[b];
        if (!builder.hasNormals()) {
            // Computed once here, so write() can read normals by vertex index whichever kind of
            // builder it meets.
            computedNormals_[b] = builder.computeNormals();
        }
        for (std::uint32_t f = 0; f < builder.faceCount(); ++f) {
            const std::size_t begin = builder.faceStart(f);
            const std::size_t end = builder.faceStart(f + 1);
            // A face with fewer than three vertices gets no place, so write() never sees it and
            // counts stay exact.
            if (end - begin < 3) {
                continue;
            }
            vertexCount_ += end - begin;
            // A fan over n vertices has n - 2 triangles: a quad adds 4 vertices and 6 indices.
            indexCount_ += 3 * (end - begin - 2);

            // A face belongs where its centre lies; its box may reach beyond, which culling allows for.
            Vec3 centre;
            for (std::size_t v = begin; v < end; ++v) {
                centre = centre + toDouble(builder.vertices()[v]);
            }
            centre = (1.0 / double(end - begin)) * centre;
            // floor, not truncation, keeps negative coordinates in the right block and cell: x =
            // -1 gives block -1 and cell -1, where truncation would give 0.
            const auto blockX = std::int32_t(std::floor(centre.x / kBlockSize));
            const auto blockY = std::int32_t(std::floor(centre.y / kBlockSize));
            const auto cellX = std::int32_t(std::floor(double(blockX) / kBlocksPerSide));
            const auto cellY = std::int32_t(std::floor(double(blockY) / kBlocksPerSide));
            // Blocks inside a cell are numbered row by row from 0 to 63: block (9, 2) lies in cell
            // (1, 0) and gets (2 - 0) * 8 + (9 - 8) = 17.
            const std::int32_t block =
                (blockY - cellY * kBlocksPerSide) * kBlocksPerSide + (blockX - cellX * kBlocksPerSide);
            places_.push_back({cellX, cellY, block, b, f});
        }
    }
    // Faces keep the order they were given in within their block.
    std::sort(places_.begin(), places_.end(), [](const FacePlace& a, const FacePlace& b) {
        // Ending the key with builder and face makes the order total, so faces sharing a block
        // keep their input order.
        return std::tie(a.cellX, a.cellY, a.block, a.builder, a.face) <
               std::tie(b.cellX, b.cellY, b.block, b.builder, b.face);
    });
}

std::vector<RenderCell> FrameGeometryBuilder::write(RenderVertex* vertices, std::uint32_t* indices) const {
    std::vector<RenderCell> cells;
    std::uint32_t vertexCount = 0;
    std::uint32_t indexCount = 0;
    for (std::size_t i = 0; i < places_.size();) {
        const std::int32_t cellX = places_[i].cellX;
        const std::int32_t cellY = places_[i].cellY;
        RenderCell cell;
        // The origin is the cell's centre: cell (1, 0) has origin (384, 128, 0).
        cell.origin = {(cellX + 0.5) * kCellSize, (cellY + 0.5) * kCellSize, 0};
        cell.all.first = indexCount;
        // The sort keeps each cell's places together and each block's inside it, so both loops
        // share i and consume them in one pass.
        while (i < places_.size() && places_[i].cellX == cellX && places_[i].cellY == cellY) {
            const std::int32_t blockNumber = places_[i].block;
            IndexRange block;
            block.first = indexCount;
            for (; i < places_.size() && places_[i].cellX == cellX && places_[i].cellY == cellY &&
                   places_[i].block == blockNumber;
                 ++i) {
                const MeshBuilder& builder = *visuals_[places_[i].builder];
                const std::vector<Vec3f>& normals =
                    builder.hasNormals() ? builder.normals() : computedNormals_[places_[i].builder];
                const std::uint32_t f = places_[i].face;

                // What all corners of the face share.
                RenderVertex corner{};
                setColour(corner.diffuse, builder.faceColour(f));
                // Without a material, emissive, specular and power stay zero from the
                // value-initialised corner.
                if (const std::optional<Material>& material = builder.faceMaterial(f)) {
                    setColour(corner.emissive, material->emissive);
                    setColour(corner.specular, material->specular);
                    corner.power = material->power;
                }

                // base is the face's first output vertex; the fan indices below are offsets from
                // it.
                const std::uint32_t base = vertexCount;
                const std::size_t begin = builder.faceStart(f);
                const auto count = std::uint32_t(builder.faceStart(f + 1) - begin);
                for (std::size_t v = begin; v < begin + count; ++v) {
                    const Vec3 p = toDouble(builder.vertices()[v]);
                    block.box.extend(p);
                    // Subtracting in double before narrowing to float is what keeps small offsets
                    // precise far from the frame's origin.
                    const Vec3 relative = p - cell.origin;
                    corner.position[0] = float(relative.x);
                    corner.position[1] = float(relative.y);
                    corner.position[2] = float(relative.z);
                    corner.normal = packNormal(normals[v]);
                    vertices[vertexCount++] = corner;
                }
                // Triangles (0, 1, 2), (0, 2, 3), ... around the first vertex keep the face's
                // vertex order.
                for (std::uint32_t k = 1; k + 1 < count; ++k) {
                    indices[indexCount++] = base;
                    indices[indexCount++] = base + k;
                    indices[indexCount++] = base + k + 1;
                }
            }
            block.count = indexCount - block.first;
            cell.all.box.extend(block.box);
            cell.blocks.push_back(block);
        }
        cell.all.count = indexCount - cell.all.first;
        cells.push_back(std::move(cell));
    }
    return cells;
}

FrameGeometry buildFrameGeometry(const std::vector<std::shared_ptr<MeshBuilder>>& visuals) {
    const FrameGeometryBuilder builder(visuals);
    FrameGeometry geometry;
    // The arrays must hold exactly the counted sizes, as write() fills them through raw pointers.
    geometry.vertices.resize(builder.vertexCount());
    geometry.indices.resize(builder.indexCount());
    geometry.cells = builder.write(geometry.vertices.data(), geometry.indices.data());
    return geometry;
}

} // namespace tavo::scene
