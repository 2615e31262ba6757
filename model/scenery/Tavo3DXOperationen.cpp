#include "model/scenery/Tavo3DXOperationen.h"

#include "model/common/StrdOperationen.h"
#include "model/scenery/Landschaft.h"
#include "platform/LoadingProgress.h"
#include "platform/TextFile.h"

#include <cmath>

namespace tavo {

namespace {

// Small meshes keep each 3D object small: a renderer uploads and culls them one by one.
constexpr std::size_t kFlaechenJeMesh = 512;

scene::Colour farbe(std::int32_t wert) {
    const TFarbAnteile anteile = FarbeZuAnteilen(wert);
    return {anteile.r / 255.0f, anteile.g / 255.0f, anteile.b / 255.0f};
}

// A lamp face of a vehicle shows only at the end and in the direction it belongs to; scenery and signal
// models, built with all flags clear, never show one.
bool lampeSichtbar(std::uint8_t typ, bool erstes, bool letztes, bool gedreht) {
    switch (typ) {
    case 23:
        return erstes && !gedreht;
    case 24:
        return erstes && gedreht;
    case 25:
        return letztes && gedreht;
    case 26:
        return letztes && !gedreht;
    default:
        return true;
    }
}

// PunktDrehen for every point of a file: the three turns, about X, then Y, then Z, composed once into a
// matrix, since all points of a file share them and a route has millions of points.
class Punktdreher {
public:
    Punktdreher(const TVektor& mitte, const TVektor& winkel) : mitte_(SzenenVektor(mitte)) {
        spalteX_ = drehen({1, 0, 0}, winkel);
        spalteY_ = drehen({0, 1, 0}, winkel);
        spalteZ_ = drehen({0, 0, 1}, winkel);
    }

    TVektor operator()(const TVektor& p) const {
        return {static_cast<float>(mitte_.x + spalteX_.x * p.x + spalteY_.x * p.y + spalteZ_.x * p.z),
                static_cast<float>(mitte_.y + spalteX_.y * p.x + spalteY_.y * p.y + spalteZ_.y * p.z),
                static_cast<float>(mitte_.z + spalteX_.z * p.x + spalteY_.z * p.y + spalteZ_.z * p.z)};
    }

private:
    static scene::Vec3 drehen(scene::Vec3 p, const TVektor& winkel) {
        // A positive angle about X turns y toward z, about Y x toward z, about Z x toward y.
        const auto ebene = [](double& u, double& v, double w) {
            const double c = std::cos(w), s = std::sin(w);
            const double u2 = u * c - v * s;
            v = u * s + v * c;
            u = u2;
        };
        ebene(p.y, p.z, winkel.x);
        ebene(p.x, p.z, winkel.y);
        ebene(p.x, p.y, winkel.z);
        return p;
    }

    scene::Vec3 mitte_{};
    scene::Vec3 spalteX_, spalteY_, spalteZ_;
};

// One build with all its nested includes. Shared meshes reach the frame only when the whole build has
// succeeded, and the frames made on the way are deleted again when it fails, so that a broken file leaves
// no half of itself in the scene.
class Aufbau {
public:
    Aufbau(const Programmordner& programm, scene::Frame& frame, TLandschaftsZustand& landschaft, bool erstes,
           bool letztes, bool gedreht)
        : programm_(programm), frame_(frame), landschaft_(landschaft), erstes_(erstes), letztes_(letztes),
          gedreht_(gedreht), blinkVorher_(landschaft.BlinkListe.size()),
          lichtVorher_(landschaft.LichtListe.size()) {}

    void datei(const std::string& name, const TVektor& position, const TVektor& drehung);
    void uebernehmen();
    void verwerfen();

private:
    void flaeche(const Punktdreher& dreher, std::shared_ptr<scene::MeshBuilder>& mesh);
    void licht(const TLicht& licht, const TVektor& position, const TVektor& drehung);
    std::shared_ptr<scene::Frame> kindFrame();

    const Programmordner& programm_;
    scene::Frame& frame_;
    TLandschaftsZustand& landschaft_;
    bool erstes_, letztes_, gedreht_;
    IncludeGuard guard_;
    std::vector<std::shared_ptr<scene::MeshBuilder>> meshes_;
    std::vector<std::shared_ptr<scene::Frame>> kinder_;
    std::size_t blinkVorher_;
    std::size_t lichtVorher_;
    // Reused for every element: a route has hundreds of thousands.
    TLSElement element_;
    scene::Face face_;
};

void Aufbau::datei(const std::string& name, const TVektor& position, const TVektor& drehung) {
    const LandschaftsDatei gefunden = LandschaftsDateiFinden(programm_, name);
    if (!gefunden.Pfad || !guard_.enter(*gefunden.Pfad))
        return;
    struct Leave {
        IncludeGuard& guard;
        ~Leave() { guard.leave(); }
    } leave{guard_};

    TextFileReader file(*gefunden.Pfad);
    file.readLine();
    const std::int32_t anzahl = file.readInt();
    for (std::string teil = file.readLine(); teil != "#"; teil = file.readLine()) {
        const TVektor p{static_cast<float>(file.readFloat()), static_cast<float>(file.readFloat()),
                        static_cast<float>(file.readFloat())};
        const TVektor d{static_cast<float>(file.readFloat()), static_cast<float>(file.readFloat()),
                        static_cast<float>(file.readFloat())};
        guard_.countElement(file);
        datei(teil, PunktDrehen(p, position, drehung.x, drehung.y, drehung.z), VektorSumme(d, drehung));
    }

    LoadingProgress& progress = loadingProgress();
    progress.setMaximum(anzahl);
    progress.setPosition(0);
    progress.setFileLabel(gefunden.Pfad->filename().string());

    const Punktdreher dreher(position, drehung);
    std::shared_ptr<scene::MeshBuilder> mesh;
    while (!file.atEnd()) {
        guard_.countElement(file);
        element_.DatenLesen(file);
        progress.step();
        pendingEventsDuringLoad();
        if (element_.Punktzahl >= 2) {
            if (lampeSichtbar(element_.Typ, erstes_, letztes_, gedreht_))
                flaeche(dreher, mesh);
        } else if (element_.Licht) {
            licht(*element_.Licht, position, drehung);
        }
    }
    if (mesh)
        meshes_.push_back(std::move(mesh));
    progress.setFileLabel({});
}

void Aufbau::flaeche(const Punktdreher& dreher, std::shared_ptr<scene::MeshBuilder>& mesh) {
    // Into the scene mirrored: y negated, and the vertices in reverse order after the first, so that the
    // side the file lists counter-clockwise stays the front.
    face_.vertices.clear();
    const auto hinzufuegen = [&](const TVektor& punkt) {
        const TVektor p = dreher(punkt);
        face_.addVertex(p.x, -p.y, p.z);
    };
    const std::vector<TVektor>& punkte = element_.Punkte;
    hinzufuegen(punkte[0]);
    for (std::size_t i = punkte.size() - 1; i >= 1; --i)
        hinzufuegen(punkte[i]);
    face_.colour = farbe(element_.Farbe);
    face_.material.reset();
    if (element_.Farbe2 > 0) {
        const scene::Colour leuchten = farbe(element_.Farbe2);
        face_.material = scene::Material{0.01f, leuchten, leuchten};
    }

    if (element_.Blinkperiode != 0) {
        auto eigenes = std::make_shared<scene::MeshBuilder>();
        eigenes->addFace(face_);
        eigenes->generateNormals();
        std::shared_ptr<scene::Frame> blinkFrame = kindFrame();
        blinkFrame->addVisual(std::move(eigenes));
        landschaft_.BlinkListe.push_back({std::move(blinkFrame), element_.Blinkperiode, true});
        return;
    }
    if (!mesh)
        mesh = std::make_shared<scene::MeshBuilder>();
    mesh->addFace(face_);
    if (mesh->faceCount() == kFlaechenJeMesh) {
        mesh->generateNormals();
        meshes_.push_back(std::move(mesh));
        mesh.reset();
    }
}

void Aufbau::licht(const TLicht& licht, const TVektor& position, const TVektor& drehung) {
    auto light = std::make_shared<scene::Light>();
    light->type = licht.Punktlicht != 0 ? scene::LightType::Point : scene::LightType::Spot;
    light->colour = farbe(element_.Farbe);
    if (light->type == scene::LightType::Spot) {
        light->umbra = licht.Kernschatten;
        light->penumbra = licht.Halbschatten;
    }
    light->constantAttenuation = 0;
    light->linearAttenuation = 10.0 / licht.Reichweite;
    light->quadraticAttenuation = 0;
    light->range = licht.Reichweite;

    std::shared_ptr<scene::Frame> lichtFrame = kindFrame();
    lichtFrame->addLight(light);
    landschaft_.LichtListe.push_back(std::move(light));
    const TVektor ort = PunktDrehen(licht.Position, position, drehung.x, drehung.y, drehung.z);
    lichtFrame->setPosition(frame_, {ort.x, -ort.y, ort.z});
    // The light's own rotation alone turns it: with none it shines along +x.
    const TOrientierung o = OrientierungBerechnen(licht.Drehung.x, licht.Drehung.y, licht.Drehung.z);
    lichtFrame->setOrientation(frame_, SzenenVektor(Kreuzprodukt(o.Oben, o.Richtung)),
                               SzenenVektor(o.Richtung));
}

std::shared_ptr<scene::Frame> Aufbau::kindFrame() {
    std::shared_ptr<scene::Frame> kind = frame_.createChild();
    kinder_.push_back(kind);
    return kind;
}

void Aufbau::uebernehmen() {
    for (std::shared_ptr<scene::MeshBuilder>& mesh : meshes_)
        frame_.addVisual(std::move(mesh));
    meshes_.clear();
}

void Aufbau::verwerfen() {
    for (const std::shared_ptr<scene::Frame>& kind : kinder_)
        frame_.deleteChild(*kind);
    landschaft_.BlinkListe.resize(blinkVorher_);
    landschaft_.LichtListe.resize(lichtVorher_);
    loadingProgress().setFileLabel({});
}

} // namespace

void LSDateiAufbauen(const Programmordner& Programm, const std::string& Dateiname, scene::Frame& Frame,
                     TLandschaftsZustand& Landschaft, const TVektor& Position, const TVektor& Drehung,
                     bool Erstes, bool Letztes, bool Gedreht) {
    Aufbau aufbau(Programm, Frame, Landschaft, Erstes, Letztes, Gedreht);
    try {
        aufbau.datei(Dateiname, Position, Drehung);
    } catch (...) {
        aufbau.verwerfen();
        throw;
    }
    aufbau.uebernehmen();
}

TOrientierung OrientierungBerechnen(float WinkelX, float WinkelY, float WinkelZ) {
    const TVektor ursprung;
    return {PunktDrehen({0, 0, 1}, ursprung, WinkelX, WinkelY, WinkelZ),
            PunktDrehen({0, 1, 0}, ursprung, WinkelX, WinkelY, WinkelZ)};
}

} // namespace tavo
