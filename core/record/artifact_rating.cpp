/*
 * Builds the flat key/value query that describes a character's five artifact slots for the rating
 * service, and turns the service's JSON answer into the seven texts of RatingValues.
 * readRatingAnswer checks the whole answer before it fills a RatingValues, so a fault leaves no
 * partial values. storeRating and storeRatingFailure then copy the result, or the failure marks,
 * into the shared Values.
 */
#include "record/artifact_rating.h"

#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "calc/variables.h"
#include "text/number_text.h"

namespace talmora {

namespace {

// The points keys in the order of RatingValues: the total, then the five slots.
constexpr std::array<const char*, 6> kPointKeys{"allpt", "stat1pt", "stat2pt", "stat3pt", "stat4pt", "stat5pt"};
// Points whose magnitude reaches this are refused, so 1e9 itself is out of range.
constexpr double kPointLimit = 1e9;

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

RatingAnswer fault(std::string text, std::string detail = {}) {
  return {std::nullopt, std::move(text), std::move(detail)};
}

}  // namespace

QueryItems ratingQuery(std::string_view characterId, const std::map<ArtifactType, ArtifactAttribute>& artifacts) {
  QueryItems q;
  // Only a capacity hint: with ten exported sub-stat kinds the query has 1 + 5 × (3 + 20) = 116
  // pairs.
  q.reserve(kRatingQueryKeys);
  q.emplace_back("cid", std::string(characterId));
  for (ArtifactType slot : allValues<ArtifactType>()) {
    const ArtifactTypeInfo& s = info(slot);
    const std::string letter(s.name.substr(0, 1));
    const std::string n = std::to_string(s.slotNumber);
    const auto found = artifacts.find(slot);
    // A slot missing from the map is described by an attribute built from the slot's first allowed
    // main stat.
    const ArtifactAttribute fallback(s.allowedMainAttrs.front());
    const ArtifactAttribute& a = found != artifacts.end() ? found->second : fallback;
    q.emplace_back(joined({letter, "star"}), std::to_string(a.star));
    q.emplace_back(joined({letter, "lv"}), std::to_string(a.level));
    q.emplace_back(joined({"artifact", n, "mainstatcat"}), std::string(name(a.mainAttr)));
    for (ArtifactAttr attr : allValues<ArtifactAttr>()) {
      const std::string_view code = info(attr).exportKey;
      // Stats without an export key are left out of the query entirely.
      if (code.empty()) continue;
      const std::string k = joined({"stat", n, code});
      q.emplace_back(joined({k, "On"}), a.isAttrOn(attr) ? "true" : "false");
      q.emplace_back(k, formatDouble(a.getAttrValue(attr)));
    }
  }
  return q;
}

RatingAnswer readRatingAnswer(std::string_view body) {
  if (body.size() > kRatingAnswerBytes) return fault("The rating answer is too large");
  // Parsing without exceptions yields a discarded value on any syntax error, which the next line
  // turns into a fault.
  const nlohmann::json j = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (j.is_discarded()) return fault("The rating answer is not JSON");
  if (!j.is_object()) return fault("The rating answer is not a JSON object");
  std::array<double, 6> points{};
  for (std::size_t i = 0; i < kPointKeys.size(); ++i) {
    const auto it = j.find(kPointKeys[i]);
    // The key goes into the detail, so the fault text reads e.g. "…lacks the number: " followed by
    // "stat3pt".
    if (it == j.end() || !it->is_number()) return fault("The rating answer lacks the number: ", kPointKeys[i]);
    const double x = it->get<double>();
    if (!std::isfinite(x) || std::fabs(x) >= kPointLimit)
      return fault("The rating answer has a number out of range: ", kPointKeys[i]);
    points[i] = x;
  }
  const auto result = j.find("result");
  if (result == j.end() || !result->is_string()) return fault("The rating answer lacks the text: ", "result");
  RatingValues r;
  r.result = result->get<std::string>();
  // Index 0 is the total and indexes 1 to 5 are the slots, following the order of kPointKeys.
  r.allPt = formatFixed(points[0], 0);
  for (std::size_t i = 0; i < 5; ++i) r.slotPt[i] = formatFixed(points[i + 1], 0);
  return {std::move(r), {}, {}};
}

void storeRating(Values& v, const RatingValues& r) {
  v.ratingAllPt = r.allPt;
  v.ratingStat1Pt = r.slotPt[0];
  v.ratingStat2Pt = r.slotPt[1];
  v.ratingStat3Pt = r.slotPt[2];
  v.ratingStat4Pt = r.slotPt[3];
  v.ratingStat5Pt = r.slotPt[4];
  v.ratingResult = r.result;
}

void storeRatingFailure(Values& v) {
  v.ratingAllPt = std::string("0");
  v.ratingResult = std::string("-");
}

}  // namespace talmora
