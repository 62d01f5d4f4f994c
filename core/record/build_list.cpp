/*
 * Turns content-server list items and locally stored texts into DBuild and SBuild values. Both
 * decode the embedded build record JSON and read the same record fields through readRecordValues.
 * Character and weapon short names are mapped to ids. Failures are raised as BuildListError;
 * readSavedBuilds catches them per entry, so one bad text does not lose the others. Also builds
 * list request paths and removes a saved entry only if it is unchanged.
 */
#include "record/build_list.h"

#include <cstdint>

#include "catalogue/managers.h"
#include "record/content_list.h"

namespace talmora {

using json = nlohmann::ordered_json;

namespace {

// "" for null or absent, else text.
std::string optionalText(const json& obj, const char* key) {
  const json& v = itemMember(obj, key);
  if (v.is_null()) return {};
  // Any value other than null or text throws rather than being converted.
  if (!v.is_string()) throw BuildListError(std::string("\"") + key + "\" is not text");
  return v.get<std::string>();
}

std::string mapped(const OrderedMap<std::string, std::string>& table, std::string value) {
  // A value absent from the table passes through unchanged.
  if (const std::string* id = table.find(value)) return *id;
  return value;
}

json decodeRecord(const std::string& textValue) {
  // The depth check runs on the raw text before parsing, so an over-deep record is rejected
  // without being parsed.
  if (!jsonDepthWithin(textValue, kMaxListDepth)) throw BuildListError("the build record is nested too deeply");
  // Parsing without exceptions yields a discarded value on bad JSON. That case and any non-object
  // are both reported as one BuildListError.
  json record = json::parse(textValue, nullptr, false);
  if (record.is_discarded() || !record.is_object()) throw BuildListError("the build record is not a JSON object");
  return record;
}

// The record values both kinds read alike.
template <class Build>
void readRecordValues(Build& b, const json& record) {
  b.cons = itemInteger(record, "Constellation");
  b.weapon = mapped(weaponIdByShortName(), itemText(record, "weapon"));
  b.weaponref = itemInteger(record, "weaponref");
  b.artifactAselect = itemText(record, "artifactAselect");
  b.artifactBselect = itemText(record, "artifactBselect");
}

}  // namespace

DBuild DBuild::initItem(const json& item) {
  if (!item.is_object()) throw BuildListError("the item is not an object");
  const json& attributes = itemMember(item, "attributes");
  if (!attributes.is_object()) throw BuildListError("the item has no attributes");
  DBuild b;
  b.buildinfo = itemText(attributes, "buildinfo");
  // The record is decoded before the id is checked, so a bad record is reported ahead of a bad id.
  const json record = decodeRecord(b.buildinfo);
  // The id goes into a link: only a non-negative integer is taken.
  const json& id = itemMember(item, "id");
  // Unsigned integers always pass; signed ones must be at least 0. Floats and strings such as "57"
  // are rejected.
  if (!id.is_number_integer() || (!id.is_number_unsigned() && id.get<std::int64_t>() < 0))
    throw BuildListError("\"id\" is not a non-negative integer");
  // dump() of an integer gives its digits, e.g. 57 becomes "57".
  b.id = id.dump();
  b.character = mapped(characterIdByShortName(), itemText(attributes, "character"));
  readRecordValues(b, record);
  const json& official = itemMember(attributes, "official");
  if (!official.is_boolean()) throw BuildListError("\"official\" is not a boolean");
  b.isofficial = official.get<bool>();
  b.cntitle = optionalText(attributes, "CNtitle");
  b.cninfo = optionalText(attributes, "CNinfo");
  return b;
}

SBuild SBuild::initItem(const std::string& textValue) {
  const json record = decodeRecord(textValue);
  SBuild b;
  b.character = mapped(characterIdByShortName(), itemText(record, "character"));
  readRecordValues(b, record);
  b.buildinfo = textValue;
  return b;
}

std::string buildListPath(BuildList list, int page, std::string_view character) {
  // The character id is inserted into the query as given.
  const std::string filter = character == "ALL" ? std::string() : "&filters[character][$eq]=" + std::string(character);
  const std::string head = "/api/dbuilds?" + listQueryHead();
  // The shared list puts pagination before the character filter. The verified list puts the filter
  // first, then the verified condition, then pagination.
  if (list == BuildList::shared) return head + "&" + listPagination(page) + filter;
  return head + filter + "&filters[verified][$eq]=true&" + listPagination(page);
}

BuildPage readBuildPage(const ListAnswer& answer) {
  ReadItems<DBuild> read = readListItems<DBuild>(answer);
  return {answer.pageCount, std::move(read.items), read.unreadable};
}

std::vector<SavedEntry> readSavedBuilds(const std::vector<std::string>& items) {
  std::vector<SavedEntry> entries;
  entries.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The entry starts with no build, so a text that cannot be read is kept as an unreadable
    // entry.
    SavedEntry e{static_cast<int>(i), items[i], std::nullopt};
    try {
      e.build = SBuild::initItem(items[i]);
    } catch (const BuildListError&) {
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::optional<std::vector<std::string>> withoutSavedBuild(const std::vector<std::string>& items, int index,
                                                          const std::string& expected) {
  // The range checks come before items[index], and short-circuiting keeps that access in bounds. A
  // changed text at the index gives nothing, which leaves the list untouched.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size() || items[index] != expected) return std::nullopt;
  std::vector<std::string> out = items;
  out.erase(out.begin() + index);
  return out;
}

}  // namespace talmora
