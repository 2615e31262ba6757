#pragma once

#include "platform/Scene.h"
#include "platform/ViewFrustum.h"

#include <cstddef>
#include <vector>

// Which lights light a picture. The shaders light every vertex with a fixed number of lights, as the
// hardware the scenes were made for did; a route has hundreds of lamps, so each picture takes the
// directional lights and then the lamps nearest to the camera whose reach touches the view.
namespace tavo::scene {

inline constexpr std::size_t kMaxLights = 8;

// A light as the camera sees it: position and direction in camera axes.
struct ViewLight {
    LightType type = LightType::Point;
    Colour colour;
    Vec3 position;
    Vec3 direction;
    double range = 0;
    double constantAttenuation = 0, linearAttenuation = 0, quadraticAttenuation = 0;
    // Cosines of half the cone angles, for the spot fall-off.
    double umbraCosine = 0, penumbraCosine = 0;
};

struct PlacedLight {
    const Light* light;
    Transform cameraFromLight;
};

struct ChosenLights {
    Colour ambient; // all ambient lights together
    std::vector<ViewLight> lights;
};

ChosenLights chooseLights(const std::vector<PlacedLight>& placed, const ViewFrustum& view,
                          std::size_t maxLights = kMaxLights);

} // namespace tavo::scene
