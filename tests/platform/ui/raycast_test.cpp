/*
 * Checks which graphics lie under a screen point and in what order they are reported, front to
 * back. Most tests build a few overlapping images, change one property and compare the list from
 * HitNames, which makes order and filtering visible in one assertion. Where more detail matters,
 * EventSystem::RaycastAll fills a result vector whose module, sorting values and distance are
 * examined. The scenes grow from one canvas to groups, masks, nested canvases and finally canvases
 * on several layers and cameras.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/rect_util.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;
using Names = std::vector<std::string>;

namespace {

class UiRaycastTest : public UiTest {
 protected:
  void SetUp() override {
    // On screen A covers x 400 to 600 and y 800 to 1000, and B covers 450 to 650 and 850 to 1050.
    // The point (560, 960) used throughout is therefore inside both, while (420, 820) is only in A
    // and (640, 1040) only in B.
    a = MakeImage("A", {500, 900}, {200, 200});
    b = MakeImage("B", {550, 950}, {200, 200});
  }
  Image* a = nullptr;
  Image* b = nullptr;
};

TEST_F(UiRaycastTest, OverlappingGraphicsTopmostFirstAndOnlyRaycastTargets) {
  EXPECT_EQ(HitNames({560, 960}), (Names{"B", "A"}));
  EXPECT_EQ(HitNames({420, 820}), (Names{"A"}));
  EXPECT_EQ(HitNames({640, 1040}), (Names{"B"}));
  EXPECT_EQ(HitNames({100, 100}), (Names{}));

  b->raycastTarget = false;
  EXPECT_EQ(HitNames({560, 960}), (Names{"A"}));
  b->raycastTarget = true;
  // Hierarchy order decides: moving A last puts it on top.
  a->transform().SetAsLastSibling();
  EXPECT_EQ(HitNames({560, 960}), (Names{"A", "B"}));
  // Inactive objects and disabled graphics take no hits; a transparent colour still does.
  a->gameObject().SetActive(false);
  EXPECT_EQ(HitNames({560, 960}), (Names{"B"}));
  b->SetEnabled(false);
  EXPECT_EQ(HitNames({560, 960}), (Names{}));
  b->SetEnabled(true);
  b->color = Color::clear;
  EXPECT_EQ(HitNames({560, 960}), (Names{"B"}));

  std::vector<RaycastResult> hits;
  EventSystem::RaycastAll({560, 960}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].module.Get(), raycaster);
  EXPECT_EQ(hits[0].module->gameObject().name(), "Canvas");
  EXPECT_EQ(hits[0].screenPosition, (Vector2{560, 960}));
  EXPECT_TRUE(EventSystem::IsPointerOverUI({560, 960}));
  EXPECT_FALSE(EventSystem::IsPointerOverUI({5, 5}));
}

TEST_F(UiRaycastTest, CanvasGroupThatDoesNotBlockLetsHitsThrough) {
  RectTransform* group = MakeRect("Group", {0, 0}, {1080, 1920});
  auto* cg = group->gameObject().AddComponent<CanvasGroup>();
  // The position given at creation is replaced with an offset from the group's centre, so C is
  // centred at (560, 960), over A and B. The group itself has no graphic and so doesn't appear in
  // the lists.
  MakeImage("C", {560, 960}, {50, 50}, group)->rectTransform()->anchoredPosition = {20, 0};
  EXPECT_EQ(HitNames({560, 960}), (Names{"C", "B", "A"}));
  cg->blocksRaycasts = false;
  EXPECT_EQ(HitNames({560, 960}), (Names{"B", "A"}));
  // A nested group that ignores its parents takes hits again.
  RectTransform* inner = MakeRect("Inner", group, {0, 0}, {1080, 1920});
  auto* icg = inner->gameObject().AddComponent<CanvasGroup>();
  icg->ignoreParentGroups = true;
  MakeImage("D", {0, 0}, {50, 50}, inner)->rectTransform()->anchoredPosition = {20, 0};
  // The outer group still lets hits through here: D comes back because its own group ignores it,
  // while C stays out.
  EXPECT_EQ(HitNames({560, 960}), (Names{"D", "B", "A"}));
  // Alpha and interactable do not change hits.
  cg->blocksRaycasts = true;
  cg->alpha = 0;
  cg->interactable = false;
  EXPECT_EQ(HitNames({560, 960}), (Names{"D", "C", "B", "A"}));
}

TEST_F(UiRaycastTest, MasksClipHitsOfTheirChildren) {
  Image* masked = MakeImage("Masked", {300, 300}, {100, 100});
  masked->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
  Image* inner = MakeImage("Inner", {80, 0}, {100, 100}, &masked->transform());
  // Inner covers x 330 to 430 and the mask 250 to 350, so x = 340 is in both. The mask's own image
  // is still hit although showMaskGraphic is false.
  EXPECT_EQ(HitNames({340, 300}), (Names{"Inner", "Masked"}));
  EXPECT_EQ(HitNames({400, 300}), (Names{}));  // inside Inner, outside the mask

  RectTransform* clip = MakeRect("Clip", {-440, 700}, {100, 100});  // centred at (100, 1660)
  clip->gameObject().AddComponent<RectMask2D>();
  // Clipped is centred at x = 180 and covers 130 to 230, of which the clip rectangle leaves 130 to
  // 150. Unlike the Mask above, the clip has no graphic, so its name isn't in the result.
  MakeImage("Clipped", {80, 0}, {100, 100}, clip);
  EXPECT_EQ(HitNames({140, 1660}), (Names{"Clipped"}));
  EXPECT_EQ(HitNames({200, 1660}), (Names{}));
  (void)inner;
}

TEST_F(UiRaycastTest, NestedCanvasIsHitOnlyThroughItsOwnRaycaster) {
  RectTransform* nestedRt = MakeRect("Nested", {0, 0}, {1080, 1920});
  auto* nested = nestedRt->gameObject().AddComponent<Canvas>();
  MakeImage("Inside", {0, 500}, {100, 100}, nestedRt);  // at (540, 1460)
  // The nested canvas owns the image, so the outer raycaster passes it by, and there is no
  // raycaster on the nested canvas yet.
  EXPECT_EQ(HitNames({540, 1460}), (Names{}));

  auto* own = nestedRt->gameObject().AddComponent<GraphicRaycaster>();
  std::vector<RaycastResult> hits;
  EventSystem::RaycastAll({540, 1460}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].module.Get(), own);
  EXPECT_EQ(hits[0].module->gameObject().name(), "Nested");

  own->SetEnabled(false);
  EXPECT_EQ(HitNames({540, 1460}), (Names{}));
  own->SetEnabled(true);
  Destroy(own);
  EXPECT_EQ(HitNames({540, 1460}), (Names{"Inside"}));  // destroyed at the end of the frame
  Step();
  EXPECT_EQ(HitNames({540, 1460}), (Names{}));
  // A disabled nested canvas no longer owns its graphics: the outer canvas's raycaster hits them.
  nested->SetEnabled(false);
  EXPECT_EQ(HitNames({540, 1460}), (Names{"Inside"}));
  raycaster->SetEnabled(false);
  EXPECT_EQ(HitNames({560, 960}), (Names{}));
}

TEST_F(UiRaycastTest, OneOrderAcrossCanvasesLayersAndCameras) {
  SortingLayers::SetTable({"Default", "Top"});
  GameObject* otherGo = GameObject::Create("Other", nullptr, true);
  auto* other = otherGo->AddComponent<Canvas>();
  otherGo->AddComponent<GraphicRaycaster>();
  other->sortingOrder = -1;
  Step();
  Image* o = otherGo->AddComponent<Image>();  // covers the screen
  (void)o;
  // Order -1 puts the full-screen image behind the main canvas, whose order is 0.
  EXPECT_EQ(HitNames({560, 960}), (Names{"B", "A", "Other"}));
  other->sortingOrder = 5;
  EXPECT_EQ(HitNames({560, 960}), (Names{"Other", "B", "A"}));
  other->sortingOrder = -5;
  other->sortingLayerName = "Top";
  // The layer is compared before the order: -5 in "Top" still beats 0 in "Default".
  EXPECT_EQ(HitNames({560, 960}), (Names{"Other", "B", "A"}));

  // A nested canvas with override sorting uses its own order.
  RectTransform* popRt = MakeRect("Popup", {0, 0}, {1080, 1920});
  auto* pop = popRt->gameObject().AddComponent<Canvas>();
  popRt->gameObject().AddComponent<GraphicRaycaster>();
  pop->overrideSorting = true;
  pop->sortingLayerName = "Top";
  pop->sortingOrder = 10;
  MakeImage("PopImage", {0, 0}, {100, 100}, popRt)->rectTransform()->anchoredPosition = {20, 0};
  EXPECT_EQ(HitNames({560, 960}), (Names{"PopImage", "Other", "B", "A"}));

  std::vector<RaycastResult> hits;
  EventSystem::RaycastAll({560, 960}, hits);
  ASSERT_EQ(hits.size(), 4u);
  // The layer is reported as its position in the table, so "Top" is 1.
  EXPECT_EQ(hits[0].sortingLayer, 1);
  EXPECT_EQ(hits[0].sortingOrder, 10);
  EXPECT_EQ(hits[2].sortingOrder, 0);
  // B and A share a canvas, so only depth separates them, and the later sibling has the greater
  // one.
  EXPECT_GT(hits[2].depth, hits[3].depth);
  // The index counts through the merged list, not separately for each raycaster.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hits[static_cast<std::size_t>(i)].index, i);

  // A camera canvas is below every overlay, whatever its order.
  GameObject* camGo = GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 960;
  camGo->transform().SetPosition({0, 0, -10});
  GameObject* worldGo = GameObject::Create("World", nullptr, true);
  auto* world = worldGo->AddComponent<Canvas>();
  world->renderMode = RenderMode::ScreenSpaceCamera;
  world->worldCamera = cam;
  world->sortingOrder = 100;
  worldGo->AddComponent<GraphicRaycaster>();
  worldGo->AddComponent<Image>();
  Step();
  hits.clear();
  EventSystem::RaycastAll({560, 960}, hits);
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits.back().gameObject->name(), "World");
  EXPECT_FALSE(hits.back().overlay);
  // The plane distance was not set here, so the canvas lies at the default of 100 units in front
  // of the camera.
  EXPECT_NEAR(hits.back().distance, 100, 1e-3f);

  // An unknown layer draws and hits as the default one, with one warning.
  other->sortingLayerName = "Nowhere";
  other->sortingOrder = 1;
  // Treated as "Default", the canvas competes by its order of 1 and still comes before the main
  // canvas at 0. "PopImage" leads because its layer is higher.
  EXPECT_EQ(HitNames({560, 960}), (Names{"PopImage", "Other", "B", "A", "World"}));
  // Several frames are drawn so that a warning repeated in each frame would push the count above
  // one.
  Step(3);
  EXPECT_EQ(logs.Count(LogType::Warning, "Nowhere"), 1u);
  // The table is global and would otherwise carry over into later tests.
  SortingLayers::SetTable({"Default"});
}

TEST_F(UiRaycastTest, CameraCanvasMapsScreenPointsThroughItsCamera) {
  GameObject* camGo = GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<Camera>();
  camGo->SetTag("MainCamera");
  cam->orthographicSize = 5;
  camGo->transform().SetPosition({3, -2, -10});
  EXPECT_EQ(Camera::main(), cam);
  // World <-> screen <-> viewport.
  Vector3 s = cam->WorldToScreenPoint({3, -2, 0});
  EXPECT_NEAR(s.x, 540, 1e-3f);
  EXPECT_NEAR(s.y, 960, 1e-3f);
  EXPECT_NEAR(s.z, 10, 1e-3f);
  // The orthographic size is half the visible height: the top edge is at -2 + 5 = 3, which is 1 in
  // viewport terms.
  Vector3 v = cam->WorldToViewportPoint({3, 3, 0});
  EXPECT_NEAR(v.y, 1, 1e-4f);
  Vector3 w = cam->ScreenToWorldPoint({1080, 0, 10});
  // Half the visible width is the half height times the aspect, 5 * 1080 / 1920 = 2.8125, so the
  // right edge is at 5.8125. The bottom edge is at -2 - 5 = -7.
  EXPECT_NEAR(w.x, 3 + 5 * 1080.0f / 1920.0f, 1e-3f);
  EXPECT_NEAR(w.y, -7, 1e-3f);
  EXPECT_NEAR(w.z, 0, 1e-3f);

  GameObject* cgo = GameObject::Create("CamCanvas", nullptr, true);
  auto* cc = cgo->AddComponent<Canvas>();
  cc->renderMode = RenderMode::ScreenSpaceCamera;
  cc->worldCamera = cam;
  cc->planeDistance = 10;
  cgo->AddComponent<GraphicRaycaster>();
  RectTransform* box = MakeRect("Box", &cgo->transform(), {-440, 0}, {100, 100});  // screen (100, 960)
  box->gameObject().AddComponent<Image>();
  Step();
  Vector2 local;
  // The box is centred at (100, 960) on screen, and one canvas unit is one pixel here, so the
  // local point is (10, 10) although the camera is off the origin.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {110, 970}, cam, local));
  EXPECT_NEAR(local.x, 10, 1e-2f);
  EXPECT_NEAR(local.y, 10, 1e-2f);
  EXPECT_EQ(HitNames({110, 970}), (Names{"Box"}));
  EXPECT_EQ(HitNames({200, 970}), (Names{}));
  // Without a camera the canvas acts as an overlay.
  cc->worldCamera = nullptr;
  Step();
  EXPECT_EQ(HitNames({110, 970}), (Names{"Box"}));
  EXPECT_TRUE(HitNames({110, 970}).size() == 1);
}

}  // namespace
