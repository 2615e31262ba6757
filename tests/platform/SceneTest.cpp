/*
 * Checks the scene graph without rendering: Frame placement against any reference frame, the
 * parent-child tree and how shared_ptr ownership moves through it, MeshBuilder faces with face
 * normals and smoothed vertex normals, and Light parameters. Frames come from createChild and keep
 * their placement relative to their parent. Position and orientation are read and written in
 * whatever reference frame is passed, and the tests convert between frames and check the round
 * trips. Tree tests check that deleteChild detaches a child, keeps the others in order, frees a
 * frame no one else holds, and leaves held descendants alive with no parent.
 */
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace tavo::scene {
namespace {

// This tolerance is tight enough for double arithmetic on frames; float vectors use the wider
// default of the second overload.
constexpr double kTolerance = 1e-9;

void expectNear(const Vec3& actual, const Vec3& expected, double tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Widens a float vector so both kinds go through one check, with a tolerance that fits float
// precision.
void expectNear(const Vec3f& actual, const Vec3& expected, double tolerance = 1e-6) {
    expectNear(Vec3{actual.x, actual.y, actual.z}, expected, tolerance);
}

// ---- Frames: placement relative to reference frames ----

// A parent standing at (10, 0, 0) and looking along the scene's x axis with the scene's z as its up: its
// own x axis (up x direction) then points along the scene's y axis.
class FramePlacement : public ::testing::Test {
protected:
    // With the direction along scene x and up along scene z, the parent's z axis is scene x and
    // its y axis is scene z. Its x axis, up × direction, is then scene y, which the position tests
    // below rely on.
    FramePlacement() {
        parent->setPosition(scene.root(), {10, 0, 0});
        parent->setOrientation(scene.root(), {1, 0, 0}, {0, 0, 1});
    }

    Scene scene;
    // Members are built in declaration order, so the scene exists before parent is made from its
    // root, and parent exists before child.
    std::shared_ptr<Frame> parent = scene.root().createChild();
    std::shared_ptr<Frame> child = parent->createChild();
};

TEST_F(FramePlacement, FrameAxesFollowDirectionAndUpWithXAsUpCrossDirection) {
    const Transform world = parent->worldTransform();
    expectNear(world.axisZ, {1, 0, 0});
    expectNear(world.axisY, {0, 0, 1});
    expectNear(world.axisX, {0, 1, 0});
}

TEST_F(FramePlacement, PositionIsTakenInTheCoordinatesOfTheReferenceGiven) {
    child->setPosition(*parent, {1, 2, 5});

    expectNear(child->position(*parent), {1, 2, 5});
    // Parent x = scene y, parent y = scene z, parent z = scene x.
    expectNear(child->position(scene.root()), {15, 1, 2});
    // The local transform stores the position in the parent's coordinates, exactly as given.
    expectNear(child->localTransform().translation, {1, 2, 5});
}

TEST_F(FramePlacement, PositionRelativeToTheSceneIsKeptWhenReadBack) {
    child->setPosition(scene.root(), {3, -4, 7});

    expectNear(child->position(scene.root()), {3, -4, 7});
    // Scene point (3, -4, 7) minus the parent origin (10, 0, 0) is (-7, -4, 7). In parent axes, x
    // = scene y gives -4, y = scene z gives 7, and z = scene x gives -7.
    expectNear(child->position(*parent), {-4, 7, -7});
}

TEST_F(FramePlacement, PositionRelativeToAnUnrelatedFrame) {
    const auto other = scene.root().createChild();
    other->setPosition(scene.root(), {0, 100, 0});
    // other looks along scene z with scene y as up, so its x axis is y × z = scene x. Its axes
    // match the scene's and only its origin differs, which gives (1, 101, 1).
    other->setOrientation(scene.root(), {0, 0, 1}, {0, 1, 0});

    child->setPosition(*other, {1, 1, 1});

    expectNear(child->position(scene.root()), {1, 101, 1});
    expectNear(child->position(*other), {1, 1, 1});
}

TEST_F(FramePlacement, OrientationRoundTripsAndIsNormalised) {
    // Direction (0, 3, 0) is scaled to unit length, and up (0, 1, 1) loses its part along the
    // direction, which leaves (0, 0, 1).
    child->setOrientation(scene.root(), {0, 3, 0}, {0, 1, 1});

    const Orientation seenFromScene = child->orientation(scene.root());
    expectNear(seenFromScene.direction, {0, 1, 0});
    // The up vector is made perpendicular to the direction.
    expectNear(seenFromScene.up, {0, 0, 1});

    const Orientation seenFromParent = child->orientation(*parent);
    // In the parent's axes, scene y is parent x and scene z is parent y.
    expectNear(seenFromParent.direction, {1, 0, 0});
    expectNear(seenFromParent.up, {0, 1, 0});
}

TEST_F(FramePlacement, SettingOneOfPositionAndOrientationKeepsTheOther) {
    child->setPosition(*parent, {1, 2, 3});
    // The orientation is set in scene terms after the position was set in parent terms; each
    // setter must leave the other quantity as it was.
    child->setOrientation(scene.root(), {0, 0, 1}, {1, 0, 0});
    expectNear(child->position(*parent), {1, 2, 3});

    child->setPosition(scene.root(), {0, 0, 0});
    const Orientation orientation = child->orientation(scene.root());
    expectNear(orientation.direction, {0, 0, 1});
    expectNear(orientation.up, {1, 0, 0});
}

TEST_F(FramePlacement, ChildMovesWithItsParent) {
    child->setPosition(*parent, {0, 0, 5});
    parent->setPosition(scene.root(), {10, 20, 30});
    // The parent now looks along scene y with up along z, so a child 5 along the parent's z axis
    // ends up at (10, 25, 30).
    parent->setOrientation(scene.root(), {0, 1, 0}, {0, 0, 1});

    expectNear(child->position(scene.root()), {10, 25, 30});
    expectNear(child->position(*parent), {0, 0, 5});
    expectNear(child->orientation(scene.root()).direction, {0, 1, 0});
}

TEST_F(FramePlacement, HiddenModelComesBackFromTwelveKilometresDownUnchanged) {
    child->setPosition(*parent, {3.25, -1.5, 1234.5});
    const Vec3 shown = child->position(*parent);

    // Moving 12000 down and back up must return within 1e-9, so the stored position must keep its
    // fractions at that magnitude.
    child->setPosition(*parent, shown - Vec3{0, 0, 12000});
    child->setPosition(*parent, child->position(*parent) + Vec3{0, 0, 12000});

    expectNear(child->position(*parent), shown, 1e-9);
}

TEST_F(FramePlacement, DegenerateOrientationIsRefusedAndChangesNothing) {
    child->setOrientation(scene.root(), {0, 1, 0}, {0, 0, 1});

    // A zero direction, or one parallel to up, leaves no perpendicular axis. The call returns
    // false and the earlier orientation stays.
    EXPECT_FALSE(child->setOrientation(scene.root(), {0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(child->setOrientation(scene.root(), {0, 0, 2}, {0, 0, 1}));

    expectNear(child->orientation(scene.root()).direction, {0, 1, 0});
}

TEST(Transform, InverseUndoesTheTransform) {
    Scene scene;
    const auto frame = scene.root().createChild();
    frame->setPosition(scene.root(), {12000.5, -3000.25, 17});
    frame->setOrientation(scene.root(), {1, 2, 3}, {0, 0, 1});
    const Transform t = frame->worldTransform();

    const Vec3 p{4, -5, 6};
    // Both orders are checked, inverse after apply and a product with the inverse, for a frame far
    // from the origin with a skewed direction.
    expectNear(t.inverse().apply(t.apply(p)), p, 1e-9);
    expectNear((t * t.inverse()).apply(p), p, 1e-9);
}

// ---- Frames: the tree ----

TEST(FrameTree, DeletedChildLeavesTheTreeButLivesOnWhileHeld) {
    Scene scene;
    const auto parent = scene.root().createChild();
    const auto child = parent->createChild();
    child->setPosition(*parent, {1, 2, 3});

    // deleteChild reports whether the frame was a child; the local shared_ptr keeps the detached
    // child alive.
    EXPECT_TRUE(parent->deleteChild(*child));

    EXPECT_TRUE(parent->children().empty());
    EXPECT_EQ(child->parent(), nullptr);
    // Deleting it again, or from a frame it never belonged to, is refused.
    EXPECT_FALSE(parent->deleteChild(*child));
    // The new frame is a child of parent, not of the root, so the root refuses to delete it.
    EXPECT_FALSE(scene.root().deleteChild(*parent->createChild()));
}

TEST(FrameTree, DeletingChildrenInAnyOrderKeepsTheOthersInTheirOrder) {
    Scene scene;
    Frame& parent = *scene.root().createChild();
    std::vector<std::shared_ptr<Frame>> made;
    for (int i = 0; i < 10; ++i) {
        made.push_back(parent.createChild());
    }
    const auto expectChildren = [&](const std::vector<int>& expected) {
        std::vector<Frame*> wanted;
        for (const int i : expected) {
            wanted.push_back(made[std::size_t(i)].get());
        }
        std::vector<Frame*> actual;
        for (const auto& child : parent.children()) {
            actual.push_back(child.get());
        }
        EXPECT_EQ(actual, wanted);
    };

    // From the front, the back and the middle, with and without looking in between.
    EXPECT_TRUE(parent.deleteChild(*made[0]));
    EXPECT_TRUE(parent.deleteChild(*made[9]));
    expectChildren({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_TRUE(parent.deleteChild(*made[5]));
    EXPECT_TRUE(parent.deleteChild(*made[2]));
    EXPECT_FALSE(parent.deleteChild(*made[5]));
    // New children go behind the others, and deleting goes on finding every one where it stands.
    for (int i = 0; i < 6; ++i) {
        made.push_back(parent.createChild());
    }
    // These indices reach both the first ten children and the six made later, numbered 10 to 15,
    // and delete from the front, middle and back.
    for (const int i : {1, 3, 4, 6, 10, 12, 14}) {
        EXPECT_TRUE(parent.deleteChild(*made[std::size_t(i)])) << i;
    }
    // What remains is 7 and 8 from the first ten and 11, 13 and 15 from the new ones, still in
    // creation order.
    expectChildren({7, 8, 11, 13, 15});
    for (const int i : {7, 8, 11, 13, 15}) {
        // Each remaining child still points at its parent until it is deleted, and reads nullptr
        // afterwards.
        EXPECT_EQ(made[std::size_t(i)]->parent(), &parent);
        EXPECT_TRUE(parent.deleteChild(*made[std::size_t(i)]));
        EXPECT_EQ(made[std::size_t(i)]->parent(), nullptr);
    }
    EXPECT_TRUE(parent.children().empty());
}

// A child deleted while no one else holds it is gone at once, and its own children live on detached.
TEST(FrameTree, ADeletedChildThatNoOneHoldsIsFreed) {
    Scene scene;
    // Only a weak_ptr is kept here, so the tree holds the only owner and deleting the child frees
    // it at once.
    std::weak_ptr<Frame> child = scene.root().createChild();
    const auto grandchild = child.lock()->createChild();
    EXPECT_TRUE(scene.root().deleteChild(*child.lock()));
    EXPECT_TRUE(child.expired());
    // The grandchild is held here, so it survives, and its parent now reads nullptr.
    EXPECT_EQ(grandchild->parent(), nullptr);
}

TEST(FrameTree, ChildHeldElsewhereOutlivesItsParentDetached) {
    std::shared_ptr<Frame> child;
    {
        Scene scene;
        // The scene and the middle frame are destroyed at the closing brace; only the grandchild
        // held here remains.
        child = scene.root().createChild()->createChild();
    }
    EXPECT_EQ(child->parent(), nullptr);
    // A detached frame still works as its own reference, and its position in itself is the origin.
    expectNear(child->position(*child), {0, 0, 0});
}

TEST(FrameTree, EveryFrameHasItsOwnIdAndCountsItsVisuals) {
    Scene scene;
    const auto a = scene.root().createChild();
    const auto b = scene.root().createChild();
    EXPECT_NE(a->id(), b->id());
    EXPECT_NE(scene.root().id(), scene.camera().id());

    // visualsRevision rises when a visual is added, so comparing values shows that the visuals
    // changed.
    const std::uint64_t before = a->visualsRevision();
    a->addVisual(std::make_shared<MeshBuilder>());
    EXPECT_GT(a->visualsRevision(), before);
    EXPECT_EQ(a->visuals().size(), 1u);
}

TEST(SceneSetup, CameraIsAChildOfTheRootAndFogStartsOff) {
    Scene scene;
    // The scene creates its camera as a child of the root.
    EXPECT_EQ(scene.camera().parent(), &scene.root());
    EXPECT_FALSE(scene.fog.enabled);
    EXPECT_EQ(scene.fog.mode, FogMode::Linear);
}

// ---- Mesh builders and normals ----

Face faceOf(std::initializer_list<Vec3f> vertices) {
    Face face;
    for (const Vec3f& v : vertices) {
        face.addVertex(v.x, v.y, v.z);
    }
    return face;
}

// As the landscape builder hands a polygon of its files to the scene: y negated and the vertex order
// reversed behind the first vertex.
Face mirroredFaceOf(std::initializer_list<Vec3f> fileVertices) {
    std::vector<Vec3f> v(fileVertices);
    Face face;
    face.addVertex(v[0].x, -v[0].y, v[0].z);
    // Vertex 0 comes first, then the rest from the last down to index 1. Together with the negated
    // y, this gives a polygon that runs counter-clockwise from above in its file a normal pointing
    // up, as the first normal case checks.
    for (std::size_t i = v.size() - 1; i >= 1; --i) {
        face.addVertex(v[i].x, -v[i].y, v[i].z);
    }
    return face;
}

TEST(MeshBuilder, KeepsVerticesInTheOrderGivenWithColourAndMaterial) {
    Face face = faceOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    face.colour = {0.5f, 0.25f, 1};
    face.material = Material{0.01f, {1, 0, 0}, {0, 1, 0}};
    MeshBuilder builder;
    builder.addFace(faceOf({{5, 5, 5}, {6, 5, 5}}));
    builder.addFace(face);

    ASSERT_EQ(builder.faceCount(), 2u);
    // faceStart gives each face's first index into the shared vertex list. With faces of 2 and 3
    // vertices, face 1 starts at 2 and index 2 is the end, 5.
    EXPECT_EQ(builder.faceStart(1), 2u);
    EXPECT_EQ(builder.faceStart(2), 5u);
    // Vertex 3 is the triangle's second vertex, (1, 0, 0).
    expectNear(builder.vertices()[3], {1, 0, 0});
    EXPECT_EQ(builder.faceColour(1).green, 0.25f);
    // A face without a material reports none.
    EXPECT_FALSE(builder.faceMaterial(0).has_value());
    ASSERT_TRUE(builder.faceMaterial(1).has_value());
    EXPECT_EQ(builder.faceMaterial(1)->power, 0.01f);
    EXPECT_EQ(builder.faceMaterial(1)->emissive.red, 1.0f);
}

struct FaceNormalCase {
    const char* story;
    Face face;
    Vec3 normal;
};

TEST(MeshBuilder, FaceNormalPointsToTheSideTheFaceIsSeenFrom) {
    // Degenerate faces, with two vertices or all vertices on one line, get a zero normal.
    const FaceNormalCase cases[] = {
        {"file polygon counter-clockwise from above, handed over mirrored",
         mirroredFaceOf({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}),
         {0, 0, 1}},
        {"file polygon clockwise from above, handed over mirrored",
         mirroredFaceOf({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}}),
         {0, 0, -1}},
        {"wall at kilometre 20 facing west",
         mirroredFaceOf({{20000, 0, 0}, {20000, 0, 3}, {20000, 4, 3}}),
         {-1, 0, 0}},
        {"two vertices", faceOf({{0, 0, 0}, {1, 0, 0}}), {0, 0, 0}},
        {"all on one line", faceOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), {0, 0, 0}},
    };
    for (const FaceNormalCase& c : cases) {
        SCOPED_TRACE(c.story);
        MeshBuilder builder;
        builder.addFace(c.face);
        expectNear(builder.faceNormal(0), c.normal);
    }
}

TEST(MeshBuilder, NormalsAreSmoothOverGentleBendsAndSharpOverEdges) {
    // A slope and a flat meeting at x = 1 with a gentle bend of about 22 degrees, and a wall going down
    // from the flat's far edge x = 2 at a right angle.
    MeshBuilder builder;
    // Face 0 rises 0.4 over 1 m, about 22 degrees. Its vertices 0 to 3 are followed by face 1's
    // vertices 4 to 7 and the wall's vertices 8 to 11.
    builder.addFace(faceOf({{0, 0, 0}, {0, 1, 0}, {1, 1, 0.4f}, {1, 0, 0.4f}}));
    builder.addFace(faceOf({{1, 0, 0.4f}, {1, 1, 0.4f}, {2, 1, 0.4f}, {2, 0, 0.4f}}));
    builder.addFace(faceOf({{2, 0, 0.4f}, {2, 1, 0.4f}, {2, 1, -5}, {2, 0, -5}}));
    builder.generateNormals();

    ASSERT_TRUE(builder.hasNormals());
    const std::vector<Vec3f>& normals = builder.normals();
    // Along the bend both faces share one normal: their mean.
    const Vec3 ridge = normalised(Vec3{builder.faceNormal(0).x + builder.faceNormal(1).x,
                                       builder.faceNormal(0).y + builder.faceNormal(1).y,
                                       builder.faceNormal(0).z + builder.faceNormal(1).z});
    // Vertices 2 and 4 both lie on the bend at x = 1, one in each face.
    expectNear(normals[2], ridge);
    expectNear(normals[4], ridge);
    // At the edge the flat keeps its own normal and the wall its own.
    const Vec3f roof = builder.faceNormal(1);
    const Vec3f wall = builder.faceNormal(2);
    // Vertices 6 and 9 are the same point (2, 1, 0.4), one in the flat and one in the wall, and
    // the right angle keeps their normals apart.
    expectNear(normals[6], {roof.x, roof.y, roof.z});
    expectNear(normals[9], {wall.x, wall.y, wall.z});
}

TEST(MeshBuilder, BackToBackFacesKeepTheirOwnSides) {
    MeshBuilder builder;
    builder.addFace(faceOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    // The same three points are given with the winding reversed; shared positions must not average
    // the opposite normals to zero.
    builder.addFace(faceOf({{0, 0, 0}, {1, 1, 0}, {1, 0, 0}}));
    builder.generateNormals();

    const std::vector<Vec3f>& normals = builder.normals();
    for (int i = 0; i < 3; ++i) {
        expectNear(normals[std::size_t(i)], {0, 0, 1});
        expectNear(normals[std::size_t(i + 3)], {0, 0, -1});
    }
}

TEST(MeshBuilder, NormalsAreComputedAlikeWithoutGenerationAndChangesAreCounted) {
    MeshBuilder builder;
    const std::uint64_t empty = builder.revision();
    builder.addFace(faceOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.3f}}));
    builder.addFace(faceOf({{0, 0, 0}, {1, 1, 0.3f}, {0, 1, 0}}));
    const std::uint64_t filled = builder.revision();
    EXPECT_GT(filled, empty);

    // computeNormals returns normals without storing them, so hasNormals stays false until
    // generateNormals runs.
    const std::vector<Vec3f> computed = builder.computeNormals();
    EXPECT_FALSE(builder.hasNormals());
    builder.generateNormals();
    EXPECT_GT(builder.revision(), filled);
    ASSERT_EQ(computed.size(), builder.normals().size());
    for (std::size_t i = 0; i < computed.size(); ++i) {
        const Vec3f& generated = builder.normals()[i];
        expectNear(computed[i], {generated.x, generated.y, generated.z});
    }

    // A face added later makes the normals stale.
    builder.addFace(faceOf({{5, 5, 5}, {6, 5, 5}, {6, 6, 5}}));
    EXPECT_FALSE(builder.hasNormals());
    // Computing still covers every vertex, the new face included.
    EXPECT_EQ(builder.computeNormals().size(), builder.vertices().size());
}

// ---- Lights ----

TEST(Light, LandscapeLampKeepsItsParametersOnItsFrame) {
    Scene scene;
    const auto frame = scene.root().createChild();
    auto lamp = std::make_shared<Light>();
    lamp->type = LightType::Spot;
    lamp->colour = {1, 0.8f, 0.5f};
    lamp->range = 50;
    lamp->constantAttenuation = 0;
    // The linear attenuation is 10 / 50 = 0.2. The frame holds the same lamp object, so a later
    // change shows through it.
    lamp->linearAttenuation = 10 / lamp->range;
    lamp->quadraticAttenuation = 0;
    lamp->umbra = 0.3;
    lamp->penumbra = 0.6;
    frame->addLight(lamp);

    // Switching the lamp off by day turns its linear attenuation x into 1 / x.
    const Light& attached = *frame->lights().at(0);
    EXPECT_DOUBLE_EQ(attached.linearAttenuation, 0.2);
    lamp->linearAttenuation = 1 / lamp->linearAttenuation;
    EXPECT_DOUBLE_EQ(attached.linearAttenuation, 5);
}

TEST(Light, StartsWithoutFallOffOrLimit) {
    const Light light;
    EXPECT_EQ(light.constantAttenuation, 1);
    EXPECT_EQ(light.linearAttenuation, 0);
    EXPECT_EQ(light.quadraticAttenuation, 0);
    // Attenuation 1, 0, 0 means a constant factor of 1, and the range starts infinite.
    EXPECT_TRUE(std::isinf(light.range));
}

} // namespace
} // namespace tavo::scene
