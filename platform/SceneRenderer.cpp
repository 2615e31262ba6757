/*
 * Draws a scene graph with one shader program that lights vertices in camera axes and fogs pixels
 * by depth. render builds the program on first use in the current context, then walks the frame
 * tree to gather frames with visuals and placed lights with their camera transforms. It sets the
 * per-picture uniforms (projection, chosen lights, fog) and, for each gathered frame, fetches or
 * refreshes that frame's GPU batch and draws the cells and blocks the frustum does not exclude.
 * Batches are keyed by frame id and stamped with the picture number, and any batch not used in a
 * picture is freed at its end.
 */
#include "platform/SceneRenderer.h"

#include "platform/RenderGeometry.h"
#include "platform/SceneLighting.h"
#include "platform/ViewFrustum.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavo::scene {

namespace {

// kMaxLights and the light type numbers here must agree with the C++ side, because setLights fills
// arrays of kMaxLights and passes each LightType cast to int. Strength is 1/(c + l·d + q·d²) and
// drops to zero beyond the range. A spot fades linearly between the penumbra and umbra cosines:
// with umbra 0.9, penumbra 0.8 and c = 0.85, strength is halved. Specular is added only where
// power > 0.
constexpr const char* kVertexShader = R"(#version 330 core
const int kMaxLights = 8;
const int kPoint = 1;
const int kSpot = 2;
const int kDirectional = 3;

layout(location = 0) in vec3 position;
layout(location = 1) in vec4 normal;
layout(location = 2) in vec3 diffuse;
layout(location = 3) in vec3 emissive;
layout(location = 4) in vec3 specular;
layout(location = 5) in float power;

uniform mat3 rotation;    // frame axes -> camera axes
uniform vec3 translation; // the cell's origin in camera axes
uniform mat4 projection;
uniform vec3 ambient;
uniform int lightCount;
uniform int lightType[kMaxLights];
uniform vec3 lightColour[kMaxLights];
uniform vec3 lightPosition[kMaxLights];
uniform vec3 lightDirection[kMaxLights];
uniform float lightRange[kMaxLights];
uniform vec3 lightAttenuation[kMaxLights]; // constant, linear, quadratic
uniform vec2 lightCone[kMaxLights];        // cosines of half the umbra and half the penumbra

out vec3 litColour;
out float depth;

void main() {
    vec3 p = rotation * position + translation;
    vec3 n = rotation * normal.xyz;
    float nLength = length(n);
    n = nLength > 0.0 ? n / nLength : vec3(0.0);
    vec3 toEye = normalize(-p);

    vec3 diffuseLight = ambient;
    vec3 specularLight = vec3(0.0);
    for (int i = 0; i < lightCount; ++i) {
        vec3 toLight;
        float strength = 1.0;
        if (lightType[i] == kDirectional) {
            toLight = -lightDirection[i];
        } else {
            vec3 offset = lightPosition[i] - p;
            float distance = length(offset);
            if (distance > lightRange[i]) continue;
            toLight = offset / max(distance, 1e-6);
            vec3 a = lightAttenuation[i];
            strength = 1.0 / max(a.x + a.y * distance + a.z * distance * distance, 1e-6);
            if (lightType[i] == kSpot) {
                float c = dot(-toLight, lightDirection[i]);
                if (c <= lightCone[i].y) continue;
                if (c < lightCone[i].x) strength *= (c - lightCone[i].y) / (lightCone[i].x - lightCone[i].y);
            }
        }
        float facing = dot(n, toLight);
        if (facing <= 0.0) continue;
        diffuseLight += lightColour[i] * facing * strength;
        if (power > 0.0) {
            float highlight = max(dot(n, normalize(toLight + toEye)), 0.0);
            specularLight += lightColour[i] * pow(highlight, power) * strength;
        }
    }
    litColour = min(diffuse * diffuseLight + specular * specularLight + emissive, vec3(1.0));
    depth = p.z;
    gl_Position = projection * vec4(p, 1.0);
}
)";

// Linear fog clears from 1 at fogStart to 0 at fogEnd: with start 100, end 300 and depth 200,
// clear is 0.5. A span of zero or less makes a hard edge at fogEnd, and any other non-zero mode
// uses exp(-density·depth). Mode numbers match those setFog sends.
constexpr const char* kFragmentShader = R"(#version 330 core
const int kNoFog = 0;
const int kLinearFog = 1;

in vec3 litColour;
in float depth;

uniform int fogMode; // 0 none, 1 linear, 2 exponential
uniform vec3 fogColour;
uniform float fogStart;
uniform float fogEnd;
uniform float fogDensity;

out vec4 colour;

void main() {
    float clear = 1.0;
    if (fogMode == kLinearFog) {
        float span = fogEnd - fogStart;
        clear = span > 0.0 ? clamp((fogEnd - depth) / span, 0.0, 1.0) : (depth < fogEnd ? 1.0 : 0.0);
    } else if (fogMode != kNoFog) {
        clear = exp(-fogDensity * depth);
    }
    colour = vec4(mix(fogColour, litColour, clear), 1.0);
}
)";

// The GPU copy of one frame's visuals.
struct FrameBatch {
    // Zero means the GL objects have not been made yet; batchFor and upload test this field alone.
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // Written by upload from the geometry builder; draw tests each cell's boxes and draws its
    // index ranges relative to the cell's origin.
    std::vector<RenderCell> cells;
    // What the copy was made from, to notice changes.
    std::uint64_t visualsRevision = 0;
    // One revision per visual, in the frame's order, so that batchFor can notice a change in any
    // single builder.
    std::vector<std::uint64_t> builderRevisions;
    // The pictureNumber of the last picture that used this batch; render frees batches whose stamp
    // is older.
    std::uint64_t lastPicture = 0;
};

// A frame with visuals and its transform into camera axes, recorded by collect before any drawing
// starts.
struct DrawnFrame {
    const Frame* frame;
    Transform cameraFromFrame;
};

} // namespace

// Inheriting the function table lets every GL call be made directly on the Impl once initialise
// has resolved the functions.
struct SceneRenderer::Impl : QOpenGLFunctions_3_3_Core {
    // Stays null until initialise succeeds; after that, render refuses to run in any other
    // context, and the destructor frees objects only when this context is current.
    QOpenGLContext* context = nullptr;
    GLuint program = 0;
    struct {
        // Looked up once after linking. A name the linker removed gets -1, which glUniform calls
        // ignore.
        GLint rotation, translation, projection, ambient, lightCount, lightType, lightColour, lightPosition,
            lightDirection, lightRange, lightAttenuation, lightCone, fogMode, fogColour, fogStart, fogEnd,
            fogDensity;
    } uniform{};

    std::unordered_map<std::uint64_t, FrameBatch> batches;
    // Starts at 0 and is incremented before any batch is stamped, so the first picture is 1 and
    // never equals a fresh batch's default stamp.
    std::uint64_t pictureNumber = 0;
    RenderStatistics statistics;

    // Reused from picture to picture so that drawing allocates nothing once warmed up.
    std::vector<DrawnFrame> drawnFrames;
    std::vector<PlacedLight> placedLights;
    // A contiguous stretch of the index buffer, counted in indices rather than bytes.
    struct Run {
        std::uint32_t first, count;
    };
    std::vector<Run> runs;
    // Parallel arrays that are rebuilt for each cell and passed to glMultiDrawElements.
    std::vector<GLsizei> drawCounts;
    std::vector<const void*> drawOffsets;

    void initialise();
    GLuint compile(GLenum stage, const char* source);
    void releaseBatch(FrameBatch& batch);
    void collect(const Frame& frame, const Transform& world, const Transform& cameraFromWorld);
    FrameBatch& batchFor(const Frame& frame);
    void upload(FrameBatch& batch, const std::vector<std::shared_ptr<MeshBuilder>>& visuals);
    void setLights(const ChosenLights& chosen);
    void setFog(const Fog& fog);
    void draw(const FrameBatch& batch, const Transform& cameraFromFrame, const ViewFrustum& view);
};

// Throws when no context is current, when 3.3 core functions are missing, or when the shaders
// fail. context is set last, so a render after any failure calls initialise again.
void SceneRenderer::Impl::initialise() {
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (current == nullptr) {
        throw std::runtime_error("SceneRenderer: no current OpenGL context");
    }
    if (!initializeOpenGLFunctions()) {
        throw std::runtime_error("SceneRenderer: the OpenGL context does not offer OpenGL 3.3 core");
    }
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are only flagged here: the linked program keeps what it needs, and they are
    // freed with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[2048] = {};
        // The log is cut to the 2048-byte buffer, terminator included.
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        program = 0;
        throw std::runtime_error(std::string("SceneRenderer: linking the shaders failed: ") + log);
    }
    const auto location = [this](const char* name) { return glGetUniformLocation(program, name); };
    uniform.rotation = location("rotation");
    uniform.translation = location("translation");
    uniform.projection = location("projection");
    uniform.ambient = location("ambient");
    uniform.lightCount = location("lightCount");
    uniform.lightType = location("lightType");
    uniform.lightColour = location("lightColour");
    uniform.lightPosition = location("lightPosition");
    uniform.lightDirection = location("lightDirection");
    uniform.lightRange = location("lightRange");
    uniform.lightAttenuation = location("lightAttenuation");
    uniform.lightCone = location("lightCone");
    uniform.fogMode = location("fogMode");
    uniform.fogColour = location("fogColour");
    uniform.fogStart = location("fogStart");
    uniform.fogEnd = location("fogEnd");
    uniform.fogDensity = location("fogDensity");
    // Only a renderer that is ready to draw belongs to a context; a failure is tried again next time.
    context = current;
}

// Returns a compiled shader, or deletes it and throws with the driver's log.
GLuint SceneRenderer::Impl::compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("SceneRenderer: compiling a shader failed: ") + log);
    }
    return shader;
}

// Resetting the batch also clears its cells, revisions and stamp, so a reused entry counts as
// never uploaded.
void SceneRenderer::Impl::releaseBatch(FrameBatch& batch) {
    glDeleteVertexArrays(1, &batch.vertexArray);
    glDeleteBuffers(1, &batch.vertexBuffer);
    glDeleteBuffers(1, &batch.indexBuffer);
    batch = {};
}

// A depth-first walk. world is the frame's transform into world axes, and each child's is its
// parent's times its own local transform. A frame with neither visuals nor lights adds nothing
// itself, but its children are still walked.
void SceneRenderer::Impl::collect(const Frame& frame, const Transform& world,
                                  const Transform& cameraFromWorld) {
    if (!frame.visuals().empty() || !frame.lights().empty()) {
        const Transform cameraFromFrame = cameraFromWorld * world;
        if (!frame.visuals().empty()) {
            drawnFrames.push_back({&frame, cameraFromFrame});
        }
        for (const auto& light : frame.lights()) {
            placedLights.push_back({light.get(), cameraFromFrame});
        }
    }
    for (const auto& child : frame.children()) {
        collect(*child, world * child->localTransform(), cameraFromWorld);
    }
}

FrameBatch& SceneRenderer::Impl::batchFor(const Frame& frame) {
    // operator[] creates an empty batch for an unseen id, so its zero vertexArray forces an
    // upload.
    FrameBatch& batch = batches[frame.id()];
    batch.lastPicture = pictureNumber;

    // The batch is current only if its GL objects exist, the frame's own revision matches, and the
    // list has the same length. The loop then compares each builder's revision in order, so a
    // change to any single one rebuilds the whole batch.
    bool current = batch.vertexArray != 0 && batch.visualsRevision == frame.visualsRevision() &&
                   batch.builderRevisions.size() == frame.visuals().size();
    for (std::size_t i = 0; current && i < frame.visuals().size(); ++i) {
        current = batch.builderRevisions[i] == frame.visuals()[i]->revision();
    }
    if (!current) {
        upload(batch, frame.visuals());
        batch.visualsRevision = frame.visualsRevision();
        batch.builderRevisions.clear();
        for (const auto& visual : frame.visuals()) {
            batch.builderRevisions.push_back(visual->revision());
        }
    }
    return batch;
}

// The GL objects are made once per batch and reused. Every upload reallocates storage at the new
// size and rewrites all vertices, indices and cells.
void SceneRenderer::Impl::upload(FrameBatch& batch,
                                 const std::vector<std::shared_ptr<MeshBuilder>>& visuals) {
    const FrameGeometryBuilder geometry(visuals);
    if (batch.vertexArray == 0) {
        glGenVertexArrays(1, &batch.vertexArray);
        glGenBuffers(1, &batch.vertexBuffer);
        glGenBuffers(1, &batch.indexBuffer);
    }
    glBindVertexArray(batch.vertexArray);
    const auto vertexBytes = GLsizeiptr(geometry.vertexCount() * sizeof(RenderVertex));
    const auto indexBytes = GLsizeiptr(geometry.indexCount() * sizeof(std::uint32_t));
    glBindBuffer(GL_ARRAY_BUFFER, batch.vertexBuffer);
    // A null pointer allocates storage of the exact size and discards the old contents, so the
    // mapping below does not have to wait for earlier draws.
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STATIC_DRAW);

    // A route's scenery is a hundred megabytes: written straight into the buffers it is touched once.
    bool written = false;
    // With no vertices, mapping is skipped and the fallback below writes empty cells.
    if (vertexBytes > 0) {
        const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
        void* vertices = glMapBufferRange(GL_ARRAY_BUFFER, 0, vertexBytes, access);
        void* indices = glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, access);
        // Both ranges must be mapped before writing, because write fills vertices and indices
        // together; a null from either leaves the writing to the fallback.
        if (vertices != nullptr && indices != nullptr) {
            batch.cells =
                geometry.write(static_cast<RenderVertex*>(vertices), static_cast<std::uint32_t*>(indices));
        }
        // Unmapping fails when the contents were lost meanwhile; they are written again below.
        const bool verticesKept = vertices != nullptr && glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
        const bool indicesKept = indices != nullptr && glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER) == GL_TRUE;
        written = verticesKept && indicesKept;
    }
    // The fallback builds both arrays in memory and copies them into the storage allocated above.
    if (!written) {
        std::vector<RenderVertex> vertices(geometry.vertexCount());
        std::vector<std::uint32_t> indices(geometry.indexCount());
        batch.cells = geometry.write(vertices.data(), indices.data());
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices.data());
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices.data());
    }

    // The vertex array records each attribute's source in the buffer bound to GL_ARRAY_BUFFER at
    // this moment, with a stride of one RenderVertex.
    const auto attribute = [this](GLuint index, GLint size, GLenum type, GLboolean normalise,
                                  std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalise, sizeof(RenderVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(RenderVertex, position));
    // The normal is packed as signed 10-10-10-2 and normalised to -1..1; the shader uses only xyz.
    attribute(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, offsetof(RenderVertex, normal));
    // Colour bytes are normalised, so 255 reads as 1.0 in the shader.
    attribute(2, 3, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(RenderVertex, diffuse));
    attribute(3, 3, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(RenderVertex, emissive));
    attribute(4, 3, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(RenderVertex, specular));
    attribute(5, 1, GL_FLOAT, GL_FALSE, offsetof(RenderVertex, power));
    // Unbinding keeps later element-buffer binds from changing this vertex array.
    glBindVertexArray(0);
}

// render calls chooseLights with the default limit, so count is at most kMaxLights, the size of
// these arrays. Only the first count entries are sent.
void SceneRenderer::Impl::setLights(const ChosenLights& chosen) {
    const auto count = GLsizei(chosen.lights.size());
    GLint types[kMaxLights] = {};
    GLfloat colours[kMaxLights][3] = {}, positions[kMaxLights][3] = {}, directions[kMaxLights][3] = {};
    GLfloat ranges[kMaxLights] = {}, attenuations[kMaxLights][3] = {}, cones[kMaxLights][2] = {};
    const auto store = [](GLfloat(&target)[3], double x, double y, double z) {
        target[0] = GLfloat(x);
        target[1] = GLfloat(y);
        target[2] = GLfloat(z);
    };
    for (GLsizei i = 0; i < count; ++i) {
        const ViewLight& light = chosen.lights[std::size_t(i)];
        types[i] = GLint(light.type);
        store(colours[i], light.colour.red, light.colour.green, light.colour.blue);
        store(positions[i], light.position.x, light.position.y, light.position.z);
        store(directions[i], light.direction.x, light.direction.y, light.direction.z);
        // Single precision turns an unlimited range into infinity, which the comparison handles.
        ranges[i] = GLfloat(light.range);
        store(attenuations[i], light.constantAttenuation, light.linearAttenuation,
              light.quadraticAttenuation);
        cones[i][0] = GLfloat(light.umbraCosine);
        cones[i][1] = GLfloat(light.penumbraCosine);
    }
    glUniform3f(uniform.ambient, chosen.ambient.red, chosen.ambient.green, chosen.ambient.blue);
    glUniform1i(uniform.lightCount, count);
    // With no lights the arrays are not sent; the shader loop does not run because lightCount is
    // 0.
    if (count > 0) {
        glUniform1iv(uniform.lightType, count, types);
        glUniform3fv(uniform.lightColour, count, &colours[0][0]);
        glUniform3fv(uniform.lightPosition, count, &positions[0][0]);
        glUniform3fv(uniform.lightDirection, count, &directions[0][0]);
        glUniform1fv(uniform.lightRange, count, ranges);
        glUniform3fv(uniform.lightAttenuation, count, &attenuations[0][0]);
        glUniform2fv(uniform.lightCone, count, &cones[0][0]);
    }
}

void SceneRenderer::Impl::setFog(const Fog& fog) {
    // A disabled fog sends 0 whatever its mode. Any enabled mode other than Linear is sent as 2
    // and drawn as exponential.
    glUniform1i(uniform.fogMode, !fog.enabled ? 0 : fog.mode == FogMode::Linear ? 1 : 2);
    glUniform3f(uniform.fogColour, fog.colour.red, fog.colour.green, fog.colour.blue);
    glUniform1f(uniform.fogStart, GLfloat(fog.start));
    glUniform1f(uniform.fogEnd, GLfloat(fog.end));
    glUniform1f(uniform.fogDensity, GLfloat(fog.density));
}

// The planes are moved into frame axes once, so that cell and block boxes are tested as they are
// stored. The rotation and vertex array are set only when the first cell of the frame actually
// draws.
void SceneRenderer::Impl::draw(const FrameBatch& batch, const Transform& cameraFromFrame,
                               const ViewFrustum& view) {
    const FrustumPlanes planes = view.planesIn(cameraFromFrame);
    bool prepared = false;
    for (const RenderCell& cell : batch.cells) {
        const Containment containment = ViewFrustum::classify(planes, cell.all.box);
        if (containment == Containment::Outside) {
            continue;
        }
        // A cell wholly in view goes out whole, otherwise the blocks in view, neighbours joined.
        runs.clear();
        // Blocks that meet are merged: [0, 300) and [300, 600) become one run starting at 0 with
        // 600 indices. Triangles are counted as count / 3.
        const auto add = [this](const IndexRange& range) {
            if (!runs.empty() && runs.back().first + runs.back().count == range.first) {
                runs.back().count += range.count;
            } else {
                runs.push_back({range.first, range.count});
            }
            statistics.triangles += range.count / 3;
        };
        if (containment == Containment::Inside) {
            add(cell.all);
        } else {
            for (const IndexRange& block : cell.blocks) {
                if (ViewFrustum::classify(planes, block.box) != Containment::Outside) {
                    add(block);
                }
            }
        }
        if (runs.empty()) {
            continue;
        }

        if (!prepared) {
            // The axes become the matrix's columns in column-major order, so rotation * v =
            // x·axisX + y·axisY + z·axisZ.
            const Vec3* axes[3] = {&cameraFromFrame.axisX, &cameraFromFrame.axisY, &cameraFromFrame.axisZ};
            GLfloat rotation[9];
            for (int column = 0; column < 3; ++column) {
                rotation[3 * column] = GLfloat(axes[column]->x);
                rotation[3 * column + 1] = GLfloat(axes[column]->y);
                rotation[3 * column + 2] = GLfloat(axes[column]->z);
            }
            glUniformMatrix3fv(uniform.rotation, 1, GL_FALSE, rotation);
            glBindVertexArray(batch.vertexArray);
            prepared = true;
        }
        // The cell's origin relative to the camera, in double precision up to here.
        const Vec3 origin = cameraFromFrame.apply(cell.origin);
        // The shader adds this translation to each rotated position, so vertices are stored
        // relative to their cell's origin and stay small in single precision.
        glUniform3f(uniform.translation, GLfloat(origin.x), GLfloat(origin.y), GLfloat(origin.z));

        drawCounts.clear();
        drawOffsets.clear();
        for (const Run& run : runs) {
            drawCounts.push_back(GLsizei(run.count));
            // Offsets are in bytes into the element buffer: a run starting at index 600 begins at
            // byte 2400.
            drawOffsets.push_back(
                reinterpret_cast<const void*>(std::size_t(run.first) * sizeof(std::uint32_t)));
        }
        glMultiDrawElements(GL_TRIANGLES, drawCounts.data(), GL_UNSIGNED_INT, drawOffsets.data(),
                            GLsizei(runs.size()));
        // One multi-draw per cell counts as one draw call, however many runs it holds.
        ++statistics.drawCalls;
    }
}

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {
}

// Returns without deleting anything unless the context the renderer was built in is current.
SceneRenderer::~SceneRenderer() {
    if (impl_->context == nullptr || QOpenGLContext::currentContext() != impl_->context) {
        return; // nothing made, or the context took its objects with it
    }
    for (auto& [id, batch] : impl_->batches) {
        impl_->releaseBatch(batch);
    }
    impl_->glDeleteProgram(impl_->program);
}

const RenderStatistics& SceneRenderer::statistics() const {
    return impl_->statistics;
}

// The steps run in a fixed order: initialise or check the context, gather frames and lights, set
// the GL state and the per-picture uniforms, draw each frame, then free the batches this picture
// did not use.
void SceneRenderer::render(const Scene& scene, const Frame& camera, const Viewport& viewport, int width,
                           int height) {
    Impl& d = *impl_;
    if (d.context == nullptr) {
        d.initialise();
    } else if (QOpenGLContext::currentContext() != d.context) {
        throw std::runtime_error("SceneRenderer: rendering in a context other than its own");
    }
    // Incremented before batchFor stamps any batch, so the clean-up below can tell which batches
    // this picture used.
    ++d.pictureNumber;
    d.statistics = {};

    const ViewFrustum view(viewport, width, height);
    d.drawnFrames.clear();
    d.placedLights.clear();
    // The inverse of the camera's world transform takes world axes into camera axes; the root's
    // local transform serves as its world transform.
    d.collect(scene.root(), scene.root().localTransform(), camera.worldTransform().inverse());

    d.glViewport(0, 0, width, height);
    d.glClearColor(scene.background.red, scene.background.green, scene.background.blue, 1.0f);
    d.glClearDepth(1.0);
    d.glDepthMask(GL_TRUE);
    d.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    d.glEnable(GL_DEPTH_TEST);
    d.glDepthFunc(GL_LESS);
    d.glEnable(GL_CULL_FACE);
    // Clockwise is the front face, as the header explains, and back faces are culled.
    d.glFrontFace(GL_CW);
    d.glCullFace(GL_BACK);
    d.glDisable(GL_BLEND);

    d.glUseProgram(d.program);
    d.glUniformMatrix4fv(d.uniform.projection, 1, GL_FALSE, view.projection().data());
    const ChosenLights lights = chooseLights(d.placedLights, view);
    d.setLights(lights);
    d.statistics.lights = lights.lights.size();
    d.setFog(scene.fog);

    for (const DrawnFrame& drawn : d.drawnFrames) {
        // batchFor may upload geometry here, between draws, once the program and uniforms are set.
        d.draw(d.batchFor(*drawn.frame), drawn.cameraFromFrame, view);
    }
    d.glBindVertexArray(0);
    d.glUseProgram(0);

    // Frames that have left the scene leave the graphics card too.
    for (auto it = d.batches.begin(); it != d.batches.end();) {
        // erase returns the next entry, so the loop keeps going without skipping one.
        if (it->second.lastPicture != d.pictureNumber) {
            d.releaseBatch(it->second);
            it = d.batches.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tavo::scene
