/*
 * Keeps type descriptions in one process-wide map under their bare names; Add fills in the
 * qualified name and SearchType answers with a copy.
 */
#include "frame/lattix/type_finder.h"

#include <unordered_map>

namespace frame {

namespace {

std::unordered_map<std::string, TypeDescription>& Registry() {
  static std::unordered_map<std::string, TypeDescription> registry;
  return registry;
}

std::string Qualified(std::string_view name) {
  return std::string(TypeFinder::kModuleName) + "::" + std::string(name);
}

}  // namespace

void TypeFinder::Add(TypeDescription d) {
  d.qualifiedName = Qualified(d.name);
  // A second registration of a name replaces the first.
  Registry()[d.name] = std::move(d);
}

std::optional<TypeDescription> TypeFinder::SearchType(std::string_view className) {
  auto& registry = Registry();
  std::string_view bare = className;
  const std::string prefix = std::string(kModuleName) + "::";
  // One leading prefix is dropped, so "frame::Foo" is looked up as "Foo".
  if (bare.substr(0, prefix.size()) == prefix) bare.remove_prefix(prefix.size());
  auto it = registry.find(std::string(bare));
  if (it == registry.end()) return std::nullopt;
  return it->second;
}

}  // namespace frame
