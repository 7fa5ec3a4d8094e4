/*
 * Adds up the angle in newValue and writes it over the chosen axis on each update, replacing
 * whatever was set there.
 */
#include "match/AutoRotate.hpp"

#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"

void AutoRotate::update() {
    newValue += runtime().time().deltaTime * Speed;
    glm::vec3 angles = transform().localEulerAngles();
    angles[static_cast<int>(Axis)] = newValue;
    transform().setLocalEulerAngles(angles);
}
