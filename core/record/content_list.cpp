/*
 * Turns the HTTP answer of one list page into a ListAnswer, and supplies the item field readers
 * and the query strings that list requests share. readListAnswer checks the status, the nesting
 * depth, the JSON form, the page count and the data array in that order, and throws
 * ContentListError at the first failure. Items stay undecoded for readers that throw
 * ListItemError, which readListItems counts instead of failing.
 */
#include "record/content_list.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace talmora {

using json = nlohmann::ordered_json;

// One pass with a string flag, so brackets inside strings, even after an escaped quote, do not
// count. With maxDepth 2, [[1]] passes and [[[1]]] fails at its third opening bracket.
bool jsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

const json& itemMember(const json& obj, const char* key) {
  // Returned by reference for a missing key or a non-object, so callers never hold a dangling
  // reference.
  static const json kNull;
  if (!obj.is_object()) return kNull;
  auto it = obj.find(key);
  return it == obj.end() ? kNull : *it;
}

std::string itemText(const json& obj, const char* key) {
  const json& v = itemMember(obj, key);
  if (!v.is_string()) throw ListItemError(std::string("\"") + key + "\" is not text");
  return v.get<std::string>();
}

int itemInteger(const json& obj, const char* key) {
  const json& v = itemMember(obj, key);
  if (!v.is_number_integer()) throw ListItemError(std::string("\"") + key + "\" is not an integer");
  // Unsigned values need only the upper bound and signed ones need both, so the int64 read below
  // always fits an int; 3000000000 throws.
  if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                             : v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                   v.get<std::int64_t>() > std::numeric_limits<int>::max())
    throw ListItemError(std::string("\"") + key + "\" is out of range");
  return static_cast<int>(v.get<std::int64_t>());
}

ListAnswer readListAnswer(int status, std::string_view body) {
  if (status != 200) throw ContentListError(ListFault::status, "status " + std::to_string(status), status);
  if (!jsonDepthWithin(body, kMaxListDepth)) throw ContentListError(ListFault::notJson, "nested too deeply", status);
  // With exceptions off, bad text yields a discarded value, which the next check turns into
  // ListFault::notJson.
  json doc = json::parse(body, nullptr, false);
  if (doc.is_discarded()) throw ContentListError(ListFault::notJson, "not JSON", status);
  if (!doc.is_object()) throw ContentListError(ListFault::badShape, "not an object", status);

  const json* count = nullptr;
  if (auto meta = doc.find("meta"); meta != doc.end() && meta->is_object()) {
    if (auto pag = meta->find("pagination"); pag != meta->end() && pag->is_object()) {
      if (auto pc = pag->find("pageCount"); pc != pag->end()) count = &*pc;
    }
  }
  if (!count || !count->is_number_integer())
    throw ContentListError(ListFault::badShape, "no integer page count", status);
  // Signed and unsigned integers alike; anything out of range is refused before narrowing.
  const bool inRange = count->is_number_unsigned()
                           ? count->get<std::uint64_t>() <= std::uint64_t(kMaxListPageCount)
                           : count->get<std::int64_t>() >= 0 && count->get<std::int64_t>() <= kMaxListPageCount;
  if (!inRange) throw ContentListError(ListFault::badPageCount, "page count out of range", status);

  auto data = doc.find("data");
  if (data == doc.end() || !data->is_array())
    throw ContentListError(ListFault::badShape, "\"data\" is not a list", status);

  ListAnswer answer;
  // The int64 read works for an unsigned count too, because the check above caps it at
  // kMaxListPageCount.
  answer.pageCount = static_cast<int>(count->get<std::int64_t>());
  // Items past one page are dropped: a data array of 30 keeps its first 24. They are moved out of
  // the local document, which is discarded on return.
  const std::size_t n = std::min<std::size_t>(data->size(), kListPageSize);
  answer.items.reserve(n);
  for (std::size_t i = 0; i < n; ++i) answer.items.push_back(std::move((*data)[i]));
  return answer;
}

// %3A encodes ':', so the sort is updatedAt:desc, newest first.
std::string listQueryHead() { return "populate=*&sort[0]=updatedAt%3Adesc"; }

// Page 3 gives pagination[page]=3&pagination[pageSize]=24.
std::string listPagination(int page) {
  return "pagination[page]=" + std::to_string(page) + "&pagination[pageSize]=" + std::to_string(kListPageSize);
}

}  // namespace talmora
