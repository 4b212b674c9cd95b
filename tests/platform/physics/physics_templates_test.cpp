/*
 * Builds a template from JSON with one body and two colliders, instantiates it, and reads every
 * listed field back from the live components.
 */
#include <gtest/gtest.h>

#include "platform/data/template.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_templates.h"
#include "support/engine_fixture.h"

namespace {

using namespace platform;

TEST(PhysicsTemplates, BubbleTemplateCarriesBodyAndColliderFields) {
  Log::SetEchoToStderr(false);
  Engine engine;
  // The component types are registered before the build, since the JSON refers to them by name.
  RegisterPhysicsComponents();
  auto doc = json::Parse(R"({"name": "Bubble", "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0.5, "drag": 1, "mass": 2,
                                       "freezeRotation": true}},
    {"type": "CircleCollider2D", "fields": {"radius": 63, "offset": [1, 2], "isTrigger": true, "friction": 0.1}},
    {"type": "BoxCollider2D", "fields": {"size": [10, 20], "bounciness": 0.5}}]})");
  ASSERT_TRUE(doc);
  auto tpl = Templates::Build(*doc, "Bubble");
  ASSERT_TRUE(tpl);
  EXPECT_EQ(Physics2D::BodyCount(), 0);  // a template is never in the world
  GameObject* bubble = Instantiate(*tpl);
  auto* rb = bubble->GetComponent<Rigidbody2D>();
  auto* circle = bubble->GetComponent<CircleCollider2D>();
  auto* box = bubble->GetComponent<BoxCollider2D>();
  // Stops here if a component is missing, because the checks below dereference all three pointers.
  ASSERT_TRUE(rb && circle && box);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(rb->drag(), 1);
  EXPECT_FLOAT_EQ(rb->mass(), 2);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_FLOAT_EQ(circle->radius(), 63);
  EXPECT_EQ(circle->offset(), Vector2(1, 2));
  EXPECT_TRUE(circle->isTrigger());
  EXPECT_FLOAT_EQ(circle->friction(), 0.1f);
  EXPECT_EQ(box->size(), Vector2(10, 20));
  EXPECT_FLOAT_EQ(box->bounciness(), 0.5f);
  EXPECT_TRUE(circle->IsInWorld());
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  // The count rises from 0 to 1, not to 3: both colliders attach to the object's own rigid body,
  // so neither gets a static body.
  EXPECT_EQ(Physics2D::BodyCount(), 1);
}

}  // namespace
