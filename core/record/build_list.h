#pragma once

// The build lists: builds shared on the content server (DBuild), builds saved on this
// machine (SBuild), the list requests' paths and the reading of one answer page.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "record/content_list.h"

namespace talmora {

// A server item or saved text that does not hold a readable build.
using BuildListError = ListItemError;

// A build listed by the content server.
struct DBuild {
  std::string id;  // a non-negative integer's digits
  std::string character;
  int cons = 0;
  std::string weapon;
  int weaponref = 0;
  std::string artifactAselect;
  std::string artifactBselect;
  std::string buildinfo;  // the build record's JSON text, unchanged
  bool isofficial = false;
  std::string cntitle;
  std::string cninfo;

  // One element of an answer's "data". Throws BuildListError.
  static DBuild initItem(const nlohmann::ordered_json& item);
};

// A build saved on this machine.
struct SBuild {
  std::string character;
  int cons = 0;
  std::string weapon;
  int weaponref = 0;
  std::string artifactAselect;
  std::string artifactBselect;
  std::string buildinfo;  // the stored text, unchanged

  // One stored build record text. Throws BuildListError.
  static SBuild initItem(const std::string& text);
};

enum class BuildList { shared, verified };

// Path and query of one page of a list, after the content server's base address.
// `character` is "ALL" (no filter) or a character id.
std::string buildListPath(BuildList list, int page, std::string_view character);

// One page of server builds: the readable ones in order and how many were not.
struct BuildPage {
  int pageCount = 0;
  std::vector<DBuild> builds;
  int unreadable = 0;
};

// Reads the items of one list answer; unreadable items are counted, not fatal.
BuildPage readBuildPage(const ListAnswer& answer);

// One entry of the preference `items`: its stored index and text, and its build
// when the text can be read.
struct SavedEntry {
  int index = 0;
  std::string text;
  std::optional<SBuild> build;
};

// Every stored entry in stored order (oldest first).
std::vector<SavedEntry> readSavedBuilds(const std::vector<std::string>& items);

// `items` without the entry at `index`, when that entry's text is still `expected`;
// nothing when the list changed under the card.
std::optional<std::vector<std::string>> withoutSavedBuild(const std::vector<std::string>& items, int index,
                                                          const std::string& expected);

}  // namespace talmora
