#pragma once
// Template support for the physics components: registers Rigidbody2D, CircleCollider2D and
// BoxCollider2D with the component registry, with these authored fields:
//   Rigidbody2D: bodyType ("Dynamic", "Kinematic", "Static"), gravityScale, drag, angularDrag, mass,
//                freezeRotation
//   colliders:   offset [x, y], isTrigger, friction, bounciness; radius (circle); size [w, h] (box)
// Call once at start-up, before templates are loaded.
namespace platform {

void RegisterPhysicsComponents();

}  // namespace platform
