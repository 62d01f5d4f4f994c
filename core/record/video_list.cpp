/*
 * Reads one element of the content server's video list into a DVideo and builds the two request
 * paths. An element without an attributes object throws ListItemError before any field is read.
 */
#include "record/video_list.h"

namespace talmora {

using json = nlohmann::ordered_json;

DVideo DVideo::initItem(const json& item) {
  const json& attributes = itemMember(item, "attributes");
  if (!attributes.is_object()) throw ListItemError("the item has no attributes");
  DVideo v;
  v.user = itemText(attributes, "user");
  v.id = itemInteger(attributes, "id");
  v.title = itemText(attributes, "title");
  v.videolink = itemText(attributes, "videolink");
  v.videoimagelink = itemText(attributes, "videoimagelink");
  v.buildlink = itemText(attributes, "dbuildlink");
  v.description = itemText(attributes, "description");
  return v;
}

std::string videoCountPath() {
  // The count request sends populate=* and uses kListPageSize as its page size.
  return "/api/d-videos?populate=*&pagination[pageSize]=" + std::to_string(kListPageSize);
}

std::string videoPagePath(int page) { return "/api/d-videos?" + listQueryHead() + "&" + listPagination(page); }

}  // namespace talmora
