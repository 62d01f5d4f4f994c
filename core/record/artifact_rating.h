#pragma once

// The artifact-rating request: the query that describes the five artifacts, and the
// reading of the service's answer. The answer comes from outside: it is checked whole
// before any value is taken from it.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/artifact_attribute.h"
#include "catalogue/enums.h"

namespace talmora {

struct Values;

using QueryItems = std::vector<std::pair<std::string, std::string>>;

// "cid", then per slot (flower .. circlet) its star, level, main stat and, for each of
// the ten sub-stat kinds, its switch ("true"/"false") and its value (0.0 while off).
QueryItems ratingQuery(std::string_view characterId, const std::map<ArtifactType, ArtifactAttribute>& artifacts);

inline constexpr std::size_t kRatingQueryKeys = 116;
// Answers longer than this are not read.
inline constexpr std::size_t kRatingAnswerBytes = 64 * 1024;

// The seven rating texts the card shows.
struct RatingValues {
  std::string result;                 // the grade, as the service words it
  std::string allPt;                  // total points, a whole number
  std::array<std::string, 5> slotPt;  // flower .. circlet
};

// The answer read, or what is wrong with it: an English text to translate, and a
// detail (the key at fault) shown after it as it stands.
struct RatingAnswer {
  std::optional<RatingValues> values;
  std::string fault;
  std::string faultDetail;
};

// Reads a status-200 body: a JSON object with six finite numbers "allpt", "stat1pt" ..
// "stat5pt" below 1e9 in size and a text "result". Anything else is a fault.
RatingAnswer readRatingAnswer(std::string_view body);

// Stores an answer's seven values.
void storeRating(Values& v, const RatingValues& r);
// A failed request: grade "-", total "0"; the slot points keep the last answer's.
void storeRatingFailure(Values& v);

}  // namespace talmora
