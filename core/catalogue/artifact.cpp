/*
 * Builds a catalogue artifact from JSON: the Json-flag overload throws JsonTypeError unless
 * spoiler is a boolean, then hands over to the bool overload.
 */
#include "catalogue/artifact.h"

namespace talmora {

Artifact::Artifact(ArtifactEntity e) : entity(std::move(e)) {}

Artifact Artifact::fromJson(const Json& json, const Json& spoiler) {
  if (!spoiler.is_boolean()) {
    throw JsonTypeError("type '" + jsonTextForm(spoiler) + "' is not a subtype of type 'bool' (spoiler)");
  }
  return fromJson(json, spoiler.get<bool>());
}

Artifact Artifact::fromJson(const Json& json, bool spoiler) {
  Artifact a(ArtifactEntity::fromJson(json));
  a.spoiler = spoiler;
  return a;
}

}  // namespace talmora
