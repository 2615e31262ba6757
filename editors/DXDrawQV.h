#pragma once

#include "model/common/VektorRechnung.h"
#include "platform/Scene.h"
#include "platform/SceneRenderer.h"

#include <QOpenGLWidget>

#include <memory>
#include <vector>

namespace tavo {

struct TLSElement;

// The faces of a model file in blocks of 512 elements by their index (lights and placeholders take their
// place in the count), each block a mesh builder with its vertex normals; blocks without a face give
// none. Mirrored into the scene as the 3D view takes its data: y negated and the vertices after the first
// reversed.
std::vector<std::shared_ptr<scene::MeshBuilder>> ModellBloecke(const std::vector<TLSElement>& Elemente);

// A small 3D view for previews: its own scene with a soft directional and a strong ambient light before
// a sky-blue background, a model placed in it and a camera looking at it. The picture stays until the
// next model replaces it.
class TDXDrawQV : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TDXDrawQV(QWidget* parent = nullptr);
    ~TDXDrawQV() override;

    // An empty scene with the lights and the background.
    void Initialisieren();
    // Puts the faces into the scene and the camera at P, turned by the angles W (radians about X, Y, Z).
    void ModellAnzeigen(const std::vector<TLSElement>& Elemente, const TVektor& P, const TVektor& W);
    // A vehicle seen from the side and a little ahead.
    void VorschauZeigen(const std::vector<TLSElement>& Elemente);

    const scene::Scene& Szene() const { return *szene_; }

protected:
    void paintGL() override;

private:
    void kontextFreigeben();

    std::unique_ptr<scene::Scene> szene_;
    scene::Viewport viewport_;
    std::unique_ptr<scene::SceneRenderer> renderer_;
};

} // namespace tavo
