#pragma once

// The content server's recommended videos: one video (DVideo), the two list requests'
// paths and the reading of one answer page.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "record/content_list.h"

namespace talmora {

// A video listed by the content server; every field comes from the item's "attributes".
struct DVideo {
  int id = 0;
  std::string title;
  std::string user;
  std::string videolink;
  std::string videoimagelink;  // full address of the cover image
  std::string buildlink;       // from "dbuildlink"
  std::string description;

  // One element of an answer's "data". Throws ListItemError.
  static DVideo initItem(const nlohmann::ordered_json& item);
};

// Path and query, after the content server's base address, of the request that asks
// only for the page count.
std::string videoCountPath();
// Path and query of one page of videos, newest first.
std::string videoPagePath(int page);

// One page of videos: the readable ones in order and how many were not.
using VideoListPage = ReadItems<DVideo>;

}  // namespace talmora
