/*
 * Tests how LSDateiAufbauen loads a landscape file and builds it under a scene frame. Faces go
 * into meshes, while blinking faces and lights get child frames that are also listed in the
 * TLandschaftsZustand. Points enter the scene with y negated, after any include placement, and
 * each face's vertices after the first are reversed. The tests check mesh sizes, vertex positions,
 * colours, materials, vehicle lamp selection and light parameters. They also check that a failed
 * build leaves the scene and state as they were, and how OrientierungBerechnen turns the axes.
 */
#include "model/scenery/Tavo3DXOperationen.h"

#include "model/common/StrdOperationen.h"
#include "platform/DataError.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/TemporaererProgrammordner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tavo {
namespace {

using testing::LandschaftsDateiBauer;

constexpr float halbePi = std::numbers::pi_v<float> / 2;

// Three overloads let scene vectors, float vectors and file vectors be compared the same way.
void erwarteNahe(const scene::Vec3& ist, const scene::Vec3& soll) {
    SCOPED_TRACE(::testing::Message() << "ist (" << ist.x << ", " << ist.y << ", " << ist.z << "), soll ("
                                      << soll.x << ", " << soll.y << ", " << soll.z << ")");
    EXPECT_NEAR(ist.x, soll.x, 1e-4);
    EXPECT_NEAR(ist.y, soll.y, 1e-4);
    EXPECT_NEAR(ist.z, soll.z, 1e-4);
}

void erwarteNahe(const scene::Vec3f& ist, const scene::Vec3& soll) {
    erwarteNahe(scene::Vec3{ist.x, ist.y, ist.z}, soll);
}

void erwarteNahe(const TVektor& ist, const scene::Vec3& soll) {
    erwarteNahe(scene::Vec3{ist.x, ist.y, ist.z}, soll);
}

class Tavo3DXOperationenTest : public ::testing::Test {
protected:
    void schreiben(const std::string& name, const LandschaftsDateiBauer& datei) {
        ordner.write(name, datei.text());
    }
    // Builds into the fixture's scene root and state. The three flags pick which vehicle lamp
    // faces appear (see the lamp test).
    void aufbauen(const std::string& name, TVektor position = {}, TVektor drehung = {}, bool erstes = false,
                  bool letztes = false, bool gedreht = false) {
        LSDateiAufbauen(ordner.programm, name, szene.root(), landschaft, position, drehung, erstes, letztes,
                        gedreht);
    }
    // The face count of each mesh on the root, in the order the meshes were added.
    std::vector<std::size_t> flaechenJeMesh() const {
        std::vector<std::size_t> anzahlen;
        for (const auto& mesh : szene.root().visuals())
            anzahlen.push_back(mesh->faceCount());
        return anzahlen;
    }
    // A face's vertices run from faceStart(f) up to faceStart(f + 1). at() throws for a mesh that
    // is not there.
    std::vector<scene::Vec3f> ecken(std::size_t mesh = 0, std::size_t flaeche = 0) const {
        const scene::MeshBuilder& builder = *szene.root().visuals().at(mesh);
        return {builder.vertices().begin() + builder.faceStart(flaeche),
                builder.vertices().begin() + builder.faceStart(flaeche + 1)};
    }

    testing::TemporaererProgrammordner ordner;
    testing::ScriptedMissingFilePolicy policy;
    testing::RecordingProgress progress;
    scene::Scene szene;
    // After the scene: its frames go before the scene does.
    TLandschaftsZustand landschaft;
};

// (1, 2, 3), (4, 5, 6), (7, 8, 9) become (1, -2, 3), (7, -8, 9), (4, -5, 6). In 0x336699 the low
// byte 0x99 is red, and with no second colour the face gets no material.
TEST_F(Tavo3DXOperationenTest, ATriangleEntersTheSceneMirroredWithItsVerticesReversedAfterTheFirst) {
    schreiben("Dreieck.ls", LandschaftsDateiBauer().polygon({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0x336699));

    aufbauen("Dreieck.ls");

    ASSERT_EQ(flaechenJeMesh(), std::vector<std::size_t>{1});
    const auto punkte = ecken();
    ASSERT_EQ(punkte.size(), 3u);
    erwarteNahe(punkte[0], {1, -2, 3});
    erwarteNahe(punkte[1], {7, -8, 9});
    erwarteNahe(punkte[2], {4, -5, 6});
    const scene::Colour farbe = szene.root().visuals()[0]->faceColour(0);
    EXPECT_FLOAT_EQ(farbe.red, 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(farbe.green, 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(farbe.blue, 0x33 / 255.0f);
    EXPECT_FALSE(szene.root().visuals()[0]->faceMaterial(0));
}

// The second colour 65535 is 0x00FFFF, so by the same byte order it glows red and green with no
// blue.
TEST_F(Tavo3DXOperationenTest, ASecondColourMakesTheFaceGlowAndShine) {
    schreiben("Lampe.ls", LandschaftsDateiBauer().polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 255, 65535));

    aufbauen("Lampe.ls");

    const auto& material = szene.root().visuals().at(0)->faceMaterial(0);
    ASSERT_TRUE(material);
    EXPECT_FLOAT_EQ(material->power, 0.01f);
    EXPECT_FLOAT_EQ(material->emissive.red, 1);
    EXPECT_FLOAT_EQ(material->emissive.green, 1);
    EXPECT_FLOAT_EQ(material->emissive.blue, 0);
    EXPECT_FLOAT_EQ(material->specular.green, 1);
}

TEST_F(Tavo3DXOperationenTest, FacesAreSharedOutInMeshesOfAtMost512EachAddedOnce) {
    struct Fall {
        int polygone;
        std::vector<std::size_t> meshes;
    };
    // 512 faces fill one mesh, 513 spill one face into a second, and 1100 gives 512 + 512 + 76.
    const Fall faelle[] = {
        {512, {512}},
        {513, {512, 1}},
        {1100, {512, 512, 76}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.polygone);
        LandschaftsDateiBauer datei;
        // A light and a placeholder right on the boundary start no empty mesh.
        datei.platzhalter();
        for (int i = 0; i < fall.polygone; ++i) {
            datei.quadrat(float(i));
            // A light and a placeholder right after the 512th quad must not leave an empty mesh in
            // between.
            if (i == 511)
                datei.licht(255, 10, {}, {}, true).platzhalter();
        }
        schreiben("Viele.ls", datei);
        scene::Scene frisch;

        LSDateiAufbauen(ordner.programm, "Viele.ls", frisch.root(), landschaft, {}, {});

        std::vector<std::size_t> anzahlen;
        for (const auto& mesh : frisch.root().visuals())
            anzahlen.push_back(mesh->faceCount());
        EXPECT_EQ(anzahlen, fall.meshes);
        for (std::size_t i = 0; i < anzahlen.size(); ++i)
            EXPECT_EQ(frisch.root().visuals()[i]->hasNormals(), anzahlen[i] == 512) << "mesh " << i;
    }
}

TEST_F(Tavo3DXOperationenTest, VehicleLampFacesShowOnlyAtTheirEndAndDirection) {
    LandschaftsDateiBauer datei;
    // Types 23 to 26 are the lamp faces and 0 is plain; each face's colour is its type, so its red
    // value gives the type back.
    for (int typ : {23, 24, 25, 26, 0})
        datei.polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, typ, 0, 0, typ);
    schreiben("Wagen.ls", datei);
    struct Fall {
        const char* was;
        bool erstes, letztes, gedreht;
        std::vector<int> typen;
    };
    // 23 is the leading end not turned and 24 the leading end turned. 25 is the last end turned
    // and 26 the last end not turned. A lone car not turned shows both 23 and 26, and type 0
    // always shows.
    const Fall faelle[] = {
        {"scenery", false, false, false, {0}},
        {"leading, not turned", true, false, false, {23, 0}},
        {"leading, turned", true, false, true, {24, 0}},
        {"last, turned", false, true, true, {25, 0}},
        {"last, not turned", false, true, false, {26, 0}},
        {"alone in its train", true, true, false, {23, 26, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        scene::Scene frisch;

        LSDateiAufbauen(ordner.programm, "Wagen.ls", frisch.root(), landschaft, {}, {}, fall.erstes,
                        fall.letztes, fall.gedreht);

        // Each face is coloured with its type, so the red part names it.
        std::vector<int> typen;
        const scene::MeshBuilder& mesh = *frisch.root().visuals().at(0);
        for (std::size_t i = 0; i < mesh.faceCount(); ++i)
            typen.push_back(int(std::lround(mesh.faceColour(i).red * 255)));
        EXPECT_EQ(typen, fall.typen);
    }
}

// Only the blinking middle triangle leaves the main mesh, which keeps the two quads. It gets a
// child frame of the root with a one-face mesh that has normals, and its BlinkListe entry starts
// visible.
TEST_F(Tavo3DXOperationenTest, ABlinkingFaceHangsInAFrameOfItsOwnListedInBlinkListe) {
    schreiben("Blinker.ls", LandschaftsDateiBauer()
                                .quadrat()
                                .polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 255, 255, 0.5)
                                .quadrat(2));

    aufbauen("Blinker.ls");

    EXPECT_EQ(flaechenJeMesh(), std::vector<std::size_t>{2});
    ASSERT_EQ(landschaft.BlinkListe.size(), 1u);
    const TBlinkElement& blink = landschaft.BlinkListe[0];
    EXPECT_FLOAT_EQ(blink.Blinkperiode, 0.5f);
    EXPECT_TRUE(blink.Sichtbar);
    ASSERT_EQ(szene.root().children().size(), 2u); // the camera's and the blinking face's
    EXPECT_EQ(blink.Frame->parent(), &szene.root());
    ASSERT_EQ(blink.Frame->visuals().size(), 1u);
    EXPECT_EQ(blink.Frame->visuals()[0]->faceCount(), 1u);
    EXPECT_TRUE(blink.Frame->visuals()[0]->hasNormals());
}

// The spot's colour 0x00FFFF reads as red and green with no blue. The file's umbra and penumbra
// reach the light unchanged.
TEST_F(Tavo3DXOperationenTest, LightsGetAFrameOfTheirOwnPlacedMirroredAndShiningAlongPlusXUnturned) {
    schreiben("Laterne.ls", LandschaftsDateiBauer()
                                .licht(0x00FFFF, 50, {1, 2, 3}, {}, false, 0.3, 0.6)
                                .licht(0xFFFFFF, 20, {0, 0, 4}, {0, 0, halbePi}, true));

    aufbauen("Laterne.ls", {10, 0, 0}, {});

    ASSERT_EQ(landschaft.LichtListe.size(), 2u);
    const scene::Light& spot = *landschaft.LichtListe[0];
    EXPECT_EQ(spot.type, scene::LightType::Spot);
    EXPECT_FLOAT_EQ(spot.colour.red, 1);
    EXPECT_FLOAT_EQ(spot.colour.green, 1);
    EXPECT_FLOAT_EQ(spot.colour.blue, 0);
    EXPECT_DOUBLE_EQ(spot.constantAttenuation, 0);
    EXPECT_DOUBLE_EQ(spot.linearAttenuation, 0.2);
    EXPECT_DOUBLE_EQ(spot.quadraticAttenuation, 0);
    EXPECT_DOUBLE_EQ(spot.range, 50);
    EXPECT_NEAR(spot.umbra, 0.3, 1e-6);
    EXPECT_NEAR(spot.penumbra, 0.6, 1e-6);
    EXPECT_EQ(landschaft.LichtListe[1]->type, scene::LightType::Point);

    const auto& frames = szene.root().children();
    ASSERT_EQ(frames.size(), 3u);
    const scene::Frame& spotFrame = *frames[1];
    ASSERT_EQ(spotFrame.lights().size(), 1u);
    EXPECT_EQ(spotFrame.lights()[0], landschaft.LichtListe[0]);
    // The file position (1, 2, 3) plus the placement (10, 0, 0) gives (11, 2, 3), mirrored to (11,
    // -2, 3). Frame 0 is the camera's.
    erwarteNahe(spotFrame.position(szene.root()), {11, -2, 3});
    erwarteNahe(spotFrame.orientation(szene.root()).direction, {1, 0, 0});
    erwarteNahe(spotFrame.orientation(szene.root()).up, {0, 0, 1});
    // Turned a quarter about Z the direction turns from +x toward +y in the scene.
    erwarteNahe(frames[2]->orientation(szene.root()).direction, {0, 1, 0});
}

// Each included file gets a mesh of its own, so Haus and Tor give two one-face meshes.
TEST_F(Tavo3DXOperationenTest, IncludesArePlacedInTheFilesCoordinatesBeforeTheMirror) {
    schreiben("Haus.ls", LandschaftsDateiBauer().polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    schreiben("Tor.ls", LandschaftsDateiBauer().polygon({{1, 0, 0}, {2, 0, 0}, {2, 0, 1}}));
    schreiben("Flur.ls", LandschaftsDateiBauer().einbinden("Tor.ls", {0, 0, 5}, {0, 0, halbePi}));
    schreiben("Dorf.ls", LandschaftsDateiBauer()
                             .einbinden("Haus.ls", {0, 100, 0})
                             .einbinden("Flur.ls", {0, 0, 0}, {0, 0, halbePi}));

    aufbauen("Dorf.ls", {10, 0, 0});

    ASSERT_EQ(flaechenJeMesh(), (std::vector<std::size_t>{1, 1}));
    // Haus's origin moves to (0, 100, 0), then to (10, 100, 0), and is mirrored to (10, -100, 0).
    erwarteNahe(ecken(0)[0], {10, -100, 0});
    // Two quarter turns about Z: (1, 0, 0) becomes (-1, 0, 0), then lifted and moved along x.
    erwarteNahe(ecken(1)[0], {9, 0, 5});
}

// PunktDrehen is the reference. The expected order 0, 2, 1 follows the reversal after the first
// vertex, and y is negated last.
TEST_F(Tavo3DXOperationenTest, EveryPointIsTurnedAndMovedAsPunktDrehenTurnsIt) {
    const std::vector<TVektor> punkte = {{1, 2, 3}, {-4, 0.5f, 2}, {0, 0, -7}};
    schreiben("Schief.ls", LandschaftsDateiBauer().polygon(punkte));
    const TVektor position{10, -20, 3};
    const TVektor drehung{0.3f, -1.1f, 2.5f};

    aufbauen("Schief.ls", position, drehung);

    const auto ecken = this->ecken();
    ASSERT_EQ(ecken.size(), 3u);
    const std::size_t reihenfolge[] = {0, 2, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        const TVektor soll = PunktDrehen(punkte[reihenfolge[i]], position, drehung.x, drehung.y, drehung.z);
        erwarteNahe(ecken[i], {soll.x, -soll.y, soll.z});
    }
}

// Pong's include of Ping is skipped, so each file's quad is built once, each in its own mesh.
TEST_F(Tavo3DXOperationenTest, ACyclicIncludeIsBuiltOnce) {
    schreiben("Ping.ls", LandschaftsDateiBauer().einbinden("Pong.ls").quadrat(1));
    schreiben("Pong.ls", LandschaftsDateiBauer().einbinden("Ping.ls").quadrat(2));

    aufbauen("Ping.ls");

    EXPECT_EQ(flaechenJeMesh(), (std::vector<std::size_t>{1, 1}));
}

// The answers are used in order. The first question adopts the replacement signal, and the second
// removes the reference to Weg.ls.
TEST_F(Tavo3DXOperationenTest, AMissingIncludeIsBuiltFromTheFileTheUserChose) {
    schreiben("Ersatz/Signal.ls", LandschaftsDateiBauer().quadrat());
    schreiben("Strecke.ls",
              LandschaftsDateiBauer().einbinden("Signale\\Signal.ls").einbinden("Weg.ls").quadrat());
    policy.antworten(3, (ordner.path() / "Ersatz" / "Signal.ls").string());
    policy.antworten(1);

    aufbauen("Strecke.ls");

    EXPECT_EQ(policy.gefragt(), (std::vector<std::string>{"Signale\\Signal.ls", "Weg.ls"}));
    // One mesh is the replacement signal's and the other is Strecke's own quad.
    EXPECT_EQ(flaechenJeMesh(), (std::vector<std::size_t>{1, 1}));
}

// Teil fills more than one mesh and adds a light and a blinking face. Kaputt then fails on its own
// broken element after its quad. A blink entry and a light from before the build must survive.
TEST_F(Tavo3DXOperationenTest, ABrokenFileLeavesNothingOfItselfInTheScene) {
    LandschaftsDateiBauer teil;
    for (int i = 0; i < 600; ++i)
        teil.quadrat(float(i));
    schreiben("Teil.ls",
              teil.licht(255, 10, {}, {}, true).polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1, 0, 1));
    schreiben("Kaputt.ls", LandschaftsDateiBauer().einbinden("Teil.ls").quadrat().zeilen(
                               "4\r\n#\r\n0\r\n0\r\nkein Wert\r\n"));
    const TBlinkElement frueher{szene.root().createChild(), 1, true};
    landschaft.BlinkListe.push_back(frueher);
    landschaft.LichtListe.push_back(std::make_shared<scene::Light>());

    EXPECT_THROW(aufbauen("Kaputt.ls"), DataError);

    // Nothing built from Kaputt or Teil stays: no meshes, no new frames, no new list entries, and
    // the progress label is cleared.
    EXPECT_TRUE(szene.root().visuals().empty());
    EXPECT_EQ(szene.root().children().size(), 2u); // the camera's and the earlier one
    ASSERT_EQ(landschaft.BlinkListe.size(), 1u);
    EXPECT_EQ(landschaft.BlinkListe[0].Frame, frueher.Frame);
    EXPECT_EQ(landschaft.LichtListe.size(), 1u);
    EXPECT_EQ(progress.labels.back(), "");
}

// Labels show only the file name without its folder, each followed by an empty label. Every file's
// progress starts at position 0, and the three steps are Teil's quad, Ganzes' quad and the
// placeholder.
TEST_F(Tavo3DXOperationenTest, TheLoadingWindowShowsEachFileWithoutFolderAndIsClearedAfterIt) {
    schreiben("Objekte/Teil.ls", LandschaftsDateiBauer().quadrat());
    schreiben("Ganzes.ls",
              LandschaftsDateiBauer().anzahl(9).einbinden("Objekte\\Teil.ls").quadrat().platzhalter());

    aufbauen("Ganzes.ls");

    EXPECT_EQ(progress.labels, (std::vector<std::string>{"Teil.ls", "", "Ganzes.ls", ""}));
    EXPECT_EQ(progress.maxima, (std::vector<int>{1, 9}));
    EXPECT_EQ(progress.positionen, (std::vector<int>{0, 0}));
    EXPECT_EQ(progress.schritte, 3);
}

// Unturned, the direction is +z and up is +y. A quarter about Z moves only up, to -x. A quarter
// about X sends the direction to -y and up to +z, and a quarter about Y sends the direction to -x.
TEST(OrientierungBerechnen, TurnsTheZAxisIntoTheDirectionAndTheYAxisIntoUp) {
    struct Fall {
        const char* was;
        TVektor winkel;
        scene::Vec3 richtung, oben;
    };
    const Fall faelle[] = {
        {"no rotation", {}, {0, 0, 1}, {0, 1, 0}},
        {"a quarter about Z", {0, 0, halbePi}, {0, 0, 1}, {-1, 0, 0}},
        {"a quarter about X", {halbePi, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {"a quarter about Y", {0, halbePi, 0}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const TOrientierung o = OrientierungBerechnen(fall.winkel.x, fall.winkel.y, fall.winkel.z);
        erwarteNahe(o.Richtung, fall.richtung);
        erwarteNahe(o.Oben, fall.oben);
    }
}

} // namespace
} // namespace tavo
