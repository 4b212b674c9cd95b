#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "support/engine_fixture.h"

namespace {

using namespace platform;

// World scale of the game's camera canvas: 10 world units over 1920 design pixels.
constexpr float kCanvasScale = 10.0f / 1920.0f;
constexpr float kBubble = 63.0f;

// Records every contact event it receives, as "enter:Other" / "exit:Other" / "trigger-enter:Other".
class Recorder : public Component, public ICollisionHandler2D {
 public:
  std::vector<std::string> log;
  std::vector<Collision2D> collisions;
  std::function<void(Recorder&, const Collision2D&)> onEnter;

  static std::string NameOf(GameObject* go) { return go ? go->name() : "<gone>"; }
  void OnCollisionEnter2D(const Collision2D& c) override {
    log.push_back("enter:" + NameOf(c.gameObject()));
    collisions.push_back(c);
    if (onEnter) onEnter(*this, c);
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    log.push_back("exit:" + NameOf(c.gameObject()) + (c.collider() ? "" : "(collider gone)"));
  }
  void OnTriggerEnter2D(Collider2D* other) override {
    log.push_back("trigger-enter:" + (other ? other->gameObject().name() : std::string("<gone>")));
  }
  void OnTriggerExit2D(Collider2D* other) override {
    log.push_back("trigger-exit:" + (other ? other->gameObject().name() : std::string("<gone>")));
  }
};

class PhysicsTest : public testsupport::EngineTest {
 protected:
  // A root scaled like the game's canvas, so that sizes below are canvas units.
  Transform* Board() {
    if (!board_) {
      GameObject* b = GameObject::Create("Board");
      b->transform().SetLocalScale({kCanvasScale, kCanvasScale, 1});
      board_ = &b->transform();
    }
    return board_;
  }
  GameObject* Floor(float topY = -450.0f, float width = 3000.0f) {
    GameObject* f = GameObject::Create("Floor", Board());
    f->transform().SetLocalPosition({0, topY - 50, 0});
    f->AddComponent<BoxCollider2D>()->SetSize({width, 100});
    return f;
  }
  GameObject* Ball(const std::string& name, Vector2 at, float radius = kBubble, Transform* parent = nullptr) {
    GameObject* b = GameObject::Create(name, parent ? parent : Board());
    b->transform().SetLocalPosition(Vector3(at));
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return b;
  }

  Transform* board_ = nullptr;
};

TEST_F(PhysicsTest, DroppedBubbleFallsAtTheChosenScaleAndSettlesOnTheFloor) {
  Floor(-450);
  GameObject* ball = Ball("Ball", {0, 400});
  // Free fall for half a second: 0.5 * 9.81 * 0.25 m = 1.23 m, 236 canvas pixels at 192 per metre
  // (semi-implicit steps give slightly more).
  Step(30);
  float fallen = 400 - ball->transform().localPosition().y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f * Physics2D::kCanvasPixelsPerMetre, 10.0f);

  // Four seconds later it rests on the floor's top, within Box2D's slop (0.005 m, about 1 pixel).
  Step(240);
  EXPECT_NEAR(ball->transform().localPosition().y, -450 + kBubble, 1.5f);
  EXPECT_NEAR(ball->transform().localPosition().x, 0, 0.01f);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  EXPECT_LT(rb->velocity().magnitude(), 1e-3f);
  EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(PhysicsTest, ForcesAndImpulsesChangeVelocityByMass) {
  // Slow bodies fall asleep (Box2D's sleep tolerance is 0.01 m/s): the cases stay well above it.
  struct Case {
    ForceMode2D mode;
    float amount;
    float mass;
    float expectedVelocity;  // world units/s after one step
  } cases[] = {
      {ForceMode2D::Impulse, 1.5f, 1, 1.5f},
      {ForceMode2D::Impulse, 1.5f, 2, 0.75f},
      {ForceMode2D::Force, 90, 1, 1.5f},
      {ForceMode2D::Force, 90, 3, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mass " << c.mass << " impulse " << (c.mode == ForceMode2D::Impulse));
    GameObject* go = GameObject::Create("Body");
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    rb->SetGravityScale(0);
    rb->SetMass(c.mass);
    rb->AddForce({c.amount, 0}, c.mode);
    Step();
    EXPECT_NEAR(rb->velocity().x, c.expectedVelocity, 1e-4f);
    float x0 = go->transform().position().x;
    Step(60);
    // A force lasts one step; the body then coasts.
    EXPECT_NEAR(go->transform().position().x - x0, c.expectedVelocity, 1e-3f);
    DestroyImmediate(go);
  }
}

TEST_F(PhysicsTest, OverlapCircleFindsExactlyTheTouchingCirclesNearestFirst) {
  // Static circles (no bodies) of radius 0.3 world units; the query circle of 0.4 around the first
  // reaches colliders whose centres lie within 0.7.
  auto circle = [](const std::string& name, Vector2 at, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(Vector3(at));
    go->SetLayer(layer);
    go->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    return go->GetComponent<CircleCollider2D>();
  };
  Collider2D* a = circle("A", {0, 0});
  Collider2D* left = circle("Left", {-0.6f, 0});   // touching A, made before Right: lower id
  Collider2D* right = circle("Right", {0.6f, 0});  // touching A, same distance
  Collider2D* up = circle("Up", {0, 0.65f});
  circle("Gap", {0, -0.75f});  // 0.15 away from A: outside the query
  circle("Far", {3, 3});
  Collider2D* other = circle("OtherLayer", {0.3f, -0.5f}, 8);
  // A small box whose bounds meet the query's bounds but whose nearest corner is 0.44 away.
  GameObject* box = GameObject::Create("Corner");
  box->transform().SetPosition({0.36f, 0.36f, 0});
  box->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});

  auto hits = Physics2D::OverlapCircleAll({0, 0}, 0.4f);
  std::vector<Collider2D*> expected{a, other, left, right, up};
  EXPECT_EQ(hits, expected);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.4f), a);

  hits = Physics2D::OverlapCircleAll({0, 0}, 0.4f, ~Layers::Mask(8));
  expected = {a, left, right, up};
  EXPECT_EQ(hits, expected);

  // Boxes are tested exactly too: a query that reaches the corner finds it.
  auto boxHits = Physics2D::OverlapCircleAll({0.36f, 0.36f}, 0.01f);
  ASSERT_EQ(boxHits.size(), 1u);
  EXPECT_EQ(&boxHits[0]->gameObject(), box);

  // A disabled collider is not found; an enabled one again at once.
  left->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.4f, ~Layers::Mask(8)),
            (std::vector<Collider2D*>{a, right, up}));
  left->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.4f, ~Layers::Mask(8)).size(), 4u);
}

TEST_F(PhysicsTest, HeapQueryFindsNeighboursOfASettledBubble) {
  // A row of bubbles settled side by side in a trough: each touches its neighbours only.
  Floor(-450, 2000);
  for (int side : {-1, 1}) {
    GameObject* wall = GameObject::Create("Wall", Board());
    wall->transform().SetLocalPosition({side * (5 * kBubble + 53), 0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({100, 1200});
  }
  std::vector<GameObject*> balls;
  for (int i = 0; i < 5; ++i) balls.push_back(Ball("B" + std::to_string(i), {(i - 2) * 2 * kBubble, -380}));
  Step(120);
  Vector2 middle = Vector2(balls[2]->transform().position());
  auto hits = Physics2D::OverlapCircleAll(middle, 0.4f);
  // Itself first, then its two neighbours (ordered by distance, ties by id); the floor's box counts.
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(&hits[0]->gameObject(), balls[2]);
  std::vector<std::string> rest;
  for (std::size_t i = 1; i < hits.size(); ++i) rest.push_back(hits[i]->gameObject().name());
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"B1", "B3", "Floor"}));
}

TEST_F(PhysicsTest, ColliderGrownEveryFrameLiftsTheBodyAndShowsInQueries) {
  Floor(-450);
  GameObject* ball = Ball("Ball", {0, -380});
  auto* circle = ball->GetComponent<CircleCollider2D>();
  Step(120);
  ASSERT_NEAR(ball->transform().localPosition().y, -450 + kBubble, 1.5f);
  for (int i = 0; i < 60; ++i) {
    circle->SetRadius(circle->radius() + 0.5f);
    Step();
  }
  EXPECT_FLOAT_EQ(circle->radius(), kBubble + 30);
  Step(60);
  EXPECT_NEAR(ball->transform().localPosition().y, -450 + kBubble + 30, 1.5f);
  // Queries see a size change at once, before any step.
  Vector3 top = ball->transform().TransformPoint({0, kBubble + 35, 0});
  EXPECT_EQ(Physics2D::OverlapCircle(Vector2(top), 0.001f), nullptr);
  circle->SetRadius(kBubble + 40);
  EXPECT_EQ(Physics2D::OverlapCircle(Vector2(top), 0.001f), circle);
  // The size follows the object's world scale.
  ball->transform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_FLOAT_EQ(circle->WorldRadius(), (kBubble + 40) * 0.5f * kCanvasScale);
  Step(90);
  EXPECT_NEAR(ball->transform().localPosition().y, -450 + (kBubble + 40) * 0.5f, 1.5f);
}

TEST_F(PhysicsTest, ContactEventsReachBothObjectsAndPairEveryEnterWithAnExit) {
  GameObject* floor = Floor(-450);
  auto* floorRec = floor->AddComponent<Recorder>();
  // The body sits on a parent; its collider on a child: both objects hear the contact.
  GameObject* ball = GameObject::Create("Ball", Board());
  ball->transform().SetLocalPosition({0, 0, 0});
  ball->AddComponent<Rigidbody2D>();
  auto* ballRec = ball->AddComponent<Recorder>();
  GameObject* shell = GameObject::Create("Shell", &ball->transform());
  auto* shellCircle = shell->AddComponent<CircleCollider2D>();
  shellCircle->SetRadius(kBubble);
  auto* shellRec = shell->AddComponent<Recorder>();
  EXPECT_EQ(shellCircle->attachedRigidbody(), ball->GetComponent<Rigidbody2D>());

  Step(90);
  EXPECT_EQ(floorRec->log, (std::vector<std::string>{"enter:Shell"}));
  EXPECT_EQ(ballRec->log, (std::vector<std::string>{"enter:Floor"}));
  EXPECT_EQ(shellRec->log, (std::vector<std::string>{"enter:Floor"}));
  ASSERT_FALSE(floorRec->collisions.empty());
  const Collision2D& c = floorRec->collisions[0];
  EXPECT_EQ(c.otherCollider(), floor->GetComponent<Collider2D>());
  EXPECT_EQ(c.rigidbody(), ball->GetComponent<Rigidbody2D>());
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, -1.0f, 1e-3f);  // from the ball down towards the floor
  EXPECT_LT(c.relativeVelocity.y, 0.0f);

  // Disabling the ball's collider ends the contact for both sides, at the next step.
  shellCircle->SetEnabled(false);
  EXPECT_EQ(floorRec->log.size(), 1u);
  Step();
  EXPECT_EQ(floorRec->log, (std::vector<std::string>{"enter:Shell", "exit:Shell"}));
  EXPECT_EQ(shellRec->log, (std::vector<std::string>{"enter:Floor", "exit:Floor"}));
}

TEST_F(PhysicsTest, TriggersReportEnterAndExitWithoutStoppingTheBody) {
  GameObject* gate = GameObject::Create("Gate", Board());
  gate->transform().SetLocalPosition({0, -200, 0});
  auto* box = gate->AddComponent<BoxCollider2D>();
  box->SetSize({400, 20});
  box->SetIsTrigger(true);
  auto* gateRec = gate->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 0});
  auto* ballRec = ball->AddComponent<Recorder>();
  Step(120);
  EXPECT_EQ(gateRec->log, (std::vector<std::string>{"trigger-enter:Ball", "trigger-exit:Ball"}));
  EXPECT_EQ(ballRec->log, (std::vector<std::string>{"trigger-enter:Gate", "trigger-exit:Gate"}));
  EXPECT_LT(ball->transform().localPosition().y, -400);
}

TEST_F(PhysicsTest, RemovalsAndCreationsInsideACallbackTakeEffectAfterIt) {
  enum class Act { DestroyImmediate, DestroyAtFrameEnd, DisableCollider, DisableBody };
  for (Act act : {Act::DestroyImmediate, Act::DestroyAtFrameEnd, Act::DisableCollider, Act::DisableBody}) {
    SCOPED_TRACE(static_cast<int>(act));
    engine.LoadScene(nullptr);
    board_ = nullptr;
    GameObject* floor = Floor(-450);
    auto* floorRec = floor->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", {0, -300});
    auto* ballRec = ball->AddComponent<Recorder>();
    int collidersInside = -1;
    int collidersAfterCreate = -1;
    ballRec->onEnter = [&](Recorder& self, const Collision2D&) {
      collidersInside = Physics2D::ColliderCount();
      // Made during delivery: joins the world once delivery is over.
      GameObject* spawned = GameObject::Create("Spawned");
      spawned->transform().SetPosition({50, 50, 0});
      spawned->AddComponent<CircleCollider2D>();
      collidersAfterCreate = Physics2D::ColliderCount();
      GameObject& go = self.gameObject();
      switch (act) {
        case Act::DestroyImmediate:
          DestroyImmediate(&go);
          break;
        case Act::DestroyAtFrameEnd:
          Destroy(&go);
          break;
        case Act::DisableCollider:
          go.GetComponent<CircleCollider2D>()->SetEnabled(false);
          EXPECT_EQ(Physics2D::OverlapCircle(Vector2(go.transform().position()), 0.01f), nullptr);
          break;
        case Act::DisableBody:
          go.GetComponent<Rigidbody2D>()->SetEnabled(false);
          break;
      }
    };
    int before = Physics2D::ColliderCount();
    Step(60);
    EXPECT_EQ(collidersInside, before);
    EXPECT_EQ(collidersAfterCreate, before);
    EXPECT_EQ(Physics2D::OverlapCircleAll({50, 50}, 0.1f).size(), 1u);
    // The floor heard the end of the contact, once.
    ASSERT_GE(floorRec->log.size(), 2u);
    EXPECT_EQ(floorRec->log[0].rfind("enter:", 0), 0u) << floorRec->log[0];
    EXPECT_EQ(floorRec->log[1].rfind("exit:", 0), 0u) << floorRec->log[1];
    EXPECT_EQ(floorRec->log.size(), 2u);
    // The ball's collider has gone (the spawned one came), except when only its body went: then it
    // stays as a static collider, which never touches the static floor.
    EXPECT_EQ(Physics2D::ColliderCount(), act == Act::DisableBody ? before + 1 : before);
    Step(10);
  }
}

TEST_F(PhysicsTest, CodeMovingAnObjectTeleportsItsBody) {
  GameObject* ball = Ball("Ball", {0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({kCanvasScale * 60, 0});  // 60 canvas units per second
  Step(60);
  EXPECT_NEAR(ball->transform().localPosition().x, 60, 0.5f);
  ball->transform().SetLocalPosition({-300, 100, 5});
  ball->transform().SetLocalEulerAngles({0, 0, 30});
  Step();
  EXPECT_NEAR(ball->transform().localPosition().x, -299, 0.05f);  // velocity kept
  EXPECT_NEAR(ball->transform().localPosition().y, 100, 1e-3f);
  EXPECT_FLOAT_EQ(ball->transform().localPosition().z, 5);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
}

TEST_F(PhysicsTest, AColliderMovedUnderAnotherBodyFollowsThatBody) {
  GameObject* carrier = Ball("Carrier", {0, 0});
  carrier->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  carrier->GetComponent<Rigidbody2D>()->SetVelocity({kCanvasScale * 60, 0});
  GameObject* lone = GameObject::Create("Lone", Board());
  lone->transform().SetLocalPosition({0, 300, 0});
  auto* box = lone->AddComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  lone->transform().SetParent(&carrier->transform(), true);
  Step(60);
  EXPECT_EQ(box->attachedRigidbody(), carrier->GetComponent<Rigidbody2D>());
  // The box rides along: the query finds it where the carrier took it.
  Vector3 at = lone->transform().position();
  EXPECT_NEAR(lone->transform().localPosition().x, 0, 1e-3f);
  EXPECT_EQ(Physics2D::OverlapCircle(Vector2(at), 0.001f), box);

  // A body added after its object's collider takes the collider over; removing it hands it back
  // to a static body of its own.
  GameObject* late = GameObject::Create("Late", Board());
  auto* circle = late->AddComponent<CircleCollider2D>();
  int bodies = Physics2D::BodyCount();
  auto* rb = late->AddComponent<Rigidbody2D>();
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  EXPECT_EQ(Physics2D::BodyCount(), bodies);  // the static body went, the rigid one came
  rb->SetEnabled(false);
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  EXPECT_TRUE(circle->IsInWorld());
  EXPECT_EQ(Physics2D::BodyCount(), bodies);
}

std::vector<Vector3> RunHeap() {
  Log::SetEchoToStderr(false);
  Engine engine;
  GameObject* board = GameObject::Create("Board");
  board->transform().SetLocalScale({kCanvasScale, kCanvasScale, 1});
  GameObject* floor = GameObject::Create("Floor", &board->transform());
  floor->transform().SetLocalPosition({0, -500, 0});
  floor->AddComponent<BoxCollider2D>()->SetSize({1000, 100});
  std::vector<GameObject*> balls;
  for (int i = 0; i < 30; ++i) {
    GameObject* b = GameObject::Create("B", &board->transform());
    b->transform().SetLocalPosition({(i % 6) * 130.0f - 330 + (i % 3) * 7.0f, i / 6 * 140.0f, 0});
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<CircleCollider2D>()->SetRadius(kBubble);
    balls.push_back(b);
  }
  engine.Step(300);
  std::vector<Vector3> out;
  for (GameObject* b : balls) out.push_back(b->transform().localPosition());
  out.push_back(Vector3(0, 0, balls[0]->transform().localEulerAngles().z));
  return out;
}

TEST(PhysicsDeterminism, TheSameRunTwiceGivesIdenticalPositions) {
  auto first = RunHeap();
  auto second = RunHeap();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
    EXPECT_EQ(first[i].z, second[i].z) << i;
  }
}

TEST_F(PhysicsTest, BodyAndColliderCopiesJoinTheWorldOnTheirOwn) {
  GameObject* ball = Ball("Ball", {0, 0});
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  int bodies = Physics2D::BodyCount();
  GameObject* copy = Instantiate(*ball, Board());
  EXPECT_EQ(Physics2D::BodyCount(), bodies + 1);
  EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody2D>()->gravityScale(), 0);
  EXPECT_FLOAT_EQ(copy->GetComponent<CircleCollider2D>()->radius(), kBubble);
  DestroyImmediate(copy);
  EXPECT_EQ(Physics2D::BodyCount(), bodies);
}

TEST_F(PhysicsTest, TheScaleIsFixedOnceBodiesExist) {
  Physics2D::Settings s;
  s.unitsPerMetre = 100;
  Physics2D::Install(engine, s);
  EXPECT_FLOAT_EQ(Physics2D::settings().unitsPerMetre, 100);
  Ball("Ball", {0, 0});
  s.unitsPerMetre = 50;
  Physics2D::Install(engine, s);
  EXPECT_FLOAT_EQ(Physics2D::settings().unitsPerMetre, 100);
  EXPECT_EQ(logs.Count(LogType::Warning, "scale cannot change"), 1u);
}

}  // namespace
