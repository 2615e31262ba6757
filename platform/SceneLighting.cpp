/*
 * Sorts the lights placed in a picture into one summed ambient colour and a bounded list of lights
 * in camera axes for the shaders. Lights with no positive channel are dropped and ambient colours
 * are added together. Directional lights are always candidates, while point and spot lights count
 * only with a positive range whose sphere touches the frustum, ordered by distance from the
 * camera. Directional lights fill the list first, then the nearest local ones, until maxLights is
 * reached.
 */
#include "platform/SceneLighting.h"

#include <algorithm>
#include <cmath>

namespace tavo::scene {

namespace {

// A channel at or below zero adds nothing, so a light dark in all three is dropped before it can
// take a slot.
bool isDark(const Colour& c) {
    return c.red <= 0 && c.green <= 0 && c.blue <= 0;
}

ViewLight toView(const PlacedLight& placed) {
    const Light& light = *placed.light;
    ViewLight view;
    view.type = light.type;
    view.colour = light.colour;
    view.position = placed.cameraFromLight.translation;
    view.direction = normalised(placed.cameraFromLight.axisZ);
    view.range = light.range;
    view.constantAttenuation = light.constantAttenuation;
    view.linearAttenuation = light.linearAttenuation;
    view.quadraticAttenuation = light.quadraticAttenuation;
    // A penumbra inside the umbra would make the fall-off run backwards: the cone then ends sharply.
    view.umbraCosine = std::cos(light.umbra / 2);
    view.penumbraCosine = std::cos(std::max(light.penumbra, light.umbra) / 2);
    return view;
}

} // namespace

ChosenLights chooseLights(const std::vector<PlacedLight>& placed, const ViewFrustum& view,
                          std::size_t maxLights) {
    ChosenLights chosen;
    std::vector<ViewLight> directional;
    std::vector<ViewLight> local;
    for (const PlacedLight& p : placed) {
        const Light& light = *p.light;
        if (isDark(light.colour)) {
            continue;
        }
        switch (light.type) {
        case LightType::Ambient:
            chosen.ambient.red += light.colour.red;
            chosen.ambient.green += light.colour.green;
            chosen.ambient.blue += light.colour.blue;
            break;
        case LightType::Directional:
            directional.push_back(toView(p));
            break;
        case LightType::Point:
        case LightType::Spot:
            if (light.range > 0 && view.touchesSphere(p.cameraFromLight.translation, light.range)) {
                local.push_back(toView(p));
            }
            break;
        }
    }
    // Positions are in camera axes, so the squared length is the squared distance from the camera:
    // (3,0,4) gives 25 and beats (0,0,6) at 36; stable sorting keeps scene order on ties.
    std::stable_sort(local.begin(), local.end(), [](const ViewLight& a, const ViewLight& b) {
        return dot(a.position, a.position) < dot(b.position, b.position);
    });
    for (auto* group : {&directional, &local}) {
        for (const ViewLight& light : *group) {
            if (chosen.lights.size() < maxLights) {
                chosen.lights.push_back(light);
            }
        }
    }
    return chosen;
}

} // namespace tavo::scene
