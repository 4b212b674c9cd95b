/*
 * Fills 2D physics components from authored template data. Each registered callback gets a
 * component and the Fields being read, and passes its keys through Authored, which calls the
 * matching setter only for keys that are present. Both collider callbacks run ColliderFields first
 * for the keys they share, then read their own dimension.
 */
#include "platform/physics/physics_templates.h"

#include <string>

#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/physics/physics2d.h"

namespace platform {

namespace {

// Reads `key` into a copy of the current value and hands it to the setter when present.
template <class T, class Get, class Set>
void Authored(Fields& f, std::string_view key, Get get, Set set) {
  // Outside read mode, or when the raw data lacks the key, the setter does not run, so an omitted
  // key leaves the component as it was.
  if (f.mode() != Fields::Mode::Read || !f.Raw() || !f.Raw()->contains(std::string(key))) return;
  // Seeding from the getter means that a value Field leaves untouched goes back to the setter
  // unchanged.
  T value = get();
  f.Field(key, value);
  set(value);
}

void ColliderFields(Collider2D& c, Fields& f) {
  Authored<Vector2>(
      f, "offset", [&] { return c.offset(); }, [&](Vector2 v) { c.SetOffset(v); });
  Authored<bool>(
      f, "isTrigger", [&] { return c.isTrigger(); }, [&](bool v) { c.SetIsTrigger(v); });
  Authored<float>(
      f, "friction", [&] { return c.friction(); }, [&](float v) { c.SetFriction(v); });
  Authored<float>(
      f, "bounciness", [&] { return c.bounciness(); }, [&](float v) { c.SetBounciness(v); });
}

}  // namespace

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& rb, Fields& f) {
    // The getter returns an empty string because the value is only a buffer for the text. Matching
    // is exact and case-sensitive: "static" fits no branch, so it logs a warning and the body type
    // stays as it was.
    Authored<std::string>(
        f, "bodyType", [] { return std::string(); },
        [&](const std::string& t) {
          if (t == "Dynamic") {
            rb.SetBodyType(RigidbodyType2D::Dynamic);
          } else if (t == "Kinematic") {
            rb.SetBodyType(RigidbodyType2D::Kinematic);
          } else if (t == "Static") {
            rb.SetBodyType(RigidbodyType2D::Static);
          } else {
            Log::Warning("Rigidbody2D: unknown bodyType '" + t + "'");
          }
        });
    Authored<float>(
        f, "gravityScale", [&] { return rb.gravityScale(); }, [&](float v) { rb.SetGravityScale(v); });
    Authored<float>(
        f, "drag", [&] { return rb.drag(); }, [&](float v) { rb.SetDrag(v); });
    Authored<float>(
        f, "angularDrag", [&] { return rb.angularDrag(); }, [&](float v) { rb.SetAngularDrag(v); });
    Authored<float>(
        f, "mass", [&] { return rb.mass(); }, [&](float v) { rb.SetMass(v); });
    Authored<bool>(
        f, "freezeRotation", [&] { return rb.freezeRotation(); }, [&](bool v) { rb.SetFreezeRotation(v); });
  });
  ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, Fields& f) {
    ColliderFields(c, f);
    Authored<float>(
        f, "radius", [&] { return c.radius(); }, [&](float v) { c.SetRadius(v); });
  });
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, Fields& f) {
    ColliderFields(c, f);
    Authored<Vector2>(
        f, "size", [&] { return c.size(); }, [&](Vector2 v) { c.SetSize(v); });
  });
}

}  // namespace platform
