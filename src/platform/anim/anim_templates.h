#pragma once
// Template support for animation and particles: resource loaders for animator controllers and
// animation clips (".json" files under the assets folder, see animator.h and animation_clip.h) and
// the registry entries of Animator, Animation and ParticleSystem with these authored fields:
//   Animator:       controller (resource path), speed, useUnscaledTime
//   Animation:      clip (resource path), clips (list of paths), playAutomatically,
//                   wrapMode ("Default", "Once", "Loop"), speed
//   ParticleSystem: duration, loop, playOnAwake, startLifetime, startSpeed, startSize, startRotation
//                   (a number or [min, max]), startColor (a colour or [min, max] colours),
//                   gravityModifier, simulationSpeed, useUnscaledTime, maxParticles, rateOverTime,
//                   bursts ([{"time", "count", "cycles", "interval"}]), shape ("Point", "Circle",
//                   "Cone"), shapeRadius, shapeAngle, colorOverLifetime ([{"time", "color"}]),
//                   sizeOverLifetime ([[time, value]]), simulationSpace ("Local", "World"),
//                   scalingMode ("Local", "Hierarchy"), randomSeed, useAutoRandomSeed,
//                   sortingLayerName, sortingOrder
// Call once at start-up, before templates are loaded.
namespace platform {

void RegisterAnimComponents();

}  // namespace platform
