/*
 * Quad and MaterialOf build the input of a draw, and Near judges a resulting pixel.
 */
#pragma once
// Small builders for draw items and pixel checks shared by the render tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/render.h"

namespace rendertest {

// Sets only mesh, texture and material. Sort key, clip and alpha keep their defaults, and callers
// change them on the returned item before submitting it.
inline platform::DrawItem Quad(platform::Rect r, platform::Color c = {1, 1, 1, 1},
                               std::shared_ptr<const platform::Texture> texture = nullptr,
                               std::shared_ptr<const platform::Material> material = nullptr) {
  platform::DrawItem item;
  item.mesh.AddRect(r, c);
  item.texture = std::move(texture);
  item.material = std::move(material);
  return item;
}

// The material is returned non-const so that a test can still set its parameters before handing it
// to Quad, which takes it as const.
inline std::shared_ptr<platform::Material> MaterialOf(platform::ShaderKind kind) {
  auto m = std::make_shared<platform::Material>();
  m->shader = kind;
  return m;
}

// Per-channel comparison with a tolerance, printing the pixel on failure.
inline ::testing::AssertionResult Near(platform::Rgba actual, platform::Rgba expected, int tolerance = 2) {
  // Taking the channels as int lets the difference go below zero before abs. The limit is
  // inclusive: with a tolerance of 2, 10 matches 12 but not 13.
  auto d = [](int a, int b) { return std::abs(a - b); };
  if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
      d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
    return ::testing::AssertionSuccess();
  auto s = [](platform::Rgba p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
  };
  return ::testing::AssertionFailure()
         << "pixel " << s(actual) << " expected " << s(expected) << " +-" << tolerance;
}

}  // namespace rendertest
