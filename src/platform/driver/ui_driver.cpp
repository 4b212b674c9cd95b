/*
 * Connects the headless driver to the UI by registering two functions with it: one finds the
 * screen point that tap-object presses, the other adds UI details to each dumped component.
 */
#include "platform/driver/ui_driver.h"

#include "platform/driver/headless_script.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace platform::Ui {
namespace {

std::optional<Vector2> CentreOnScreen(const GameObject& go) {
  Vector3 world;
  if (const RectTransform* rt = go.rectTransform()) {
    Rect r = rt->rect();
    world = rt->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
  } else {
    world = go.transform().position();
  }
  Canvas* canvas = go.GetComponentInParent<Canvas>(true);
  Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  Camera* cam = nullptr;
  // An overlay root leaves cam null, as does a root whose worldCamera is unset; both then use
  // world x and y as pixels.
  if (root && root->renderMode != RenderMode::ScreenSpaceOverlay) cam = root->worldCamera.Get();
  if (!root) cam = Camera::main();             // a world object
  if (!cam) return Vector2(world.x, world.y);  // overlay canvases draw in screen pixels
  Vector3 s = cam->WorldToScreenPoint(world);
  return Vector2(s.x, s.y);
}

// The tests are separate ifs because a component may match several of these types and then gets
// the fields of each.
void Describe(const Component& c, nlohmann::ordered_json& out) {
  if (const auto* t = dynamic_cast<const Text*>(&c)) out["text"] = t->text();
  if (const auto* img = dynamic_cast<const Image*>(&c)) {
    out["sprite"] = img->sprite() ? img->sprite()->name : std::string();
    if (img->type == ImageType::Filled) out["fillAmount"] = img->fillAmount;
  }
  if (const auto* g = dynamic_cast<const Graphic*>(&c)) {
    Color k = g->color;
    out["color"] = {k.r, k.g, k.b, k.a};
  }
  if (const auto* s = dynamic_cast<const Selectable*>(&c)) out["interactable"] = s->interactable();
}

}  // namespace

void InstallDriverSupport() {
  // Contributors are appended, so without this flag a second call would run Describe twice for
  // each component.
  static bool done = false;
  if (done) return;
  done = true;
  SetScreenPointResolver(&CentreOnScreen);
  AddDumpContributor(&Describe);
}

}  // namespace platform::Ui
