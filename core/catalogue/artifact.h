#pragma once

#include <string>
#include <string_view>

#include "catalogue/entities.h"

namespace talmora {

// A catalogue artifact set.
class Artifact {
public:
  explicit Artifact(ArtifactEntity entity = {});

  ArtifactEntity entity;
  bool detailLoaded = false;
  bool spoiler = false;

  // Throws JsonTypeError when `spoiler` is not a boolean.
  static Artifact fromJson(const Json& json, const Json& spoiler);
  static Artifact fromJson(const Json& json, bool spoiler);

  std::string getName(std::string_view languageCode) const { return entity.getName(languageCode); }
};

}  // namespace talmora
