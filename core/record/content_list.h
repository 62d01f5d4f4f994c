#pragma once

// The content server's paged list answers: {"data": [items], "meta": {"pagination":
// {"pageCount": n}}}. Shared by every list that the server serves (builds, videos).

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace talmora {

// Items per page that every list asks for.
inline constexpr int kListPageSize = 24;
// The largest page count that is believed.
inline constexpr int kMaxListPageCount = 100000;
// Lists of objects nested deeper than this are refused before decoding.
inline constexpr int kMaxListDepth = 64;

// Why a list could not be shown.
enum class ListFault {
  status,            // an HTTP status other than 200
  notJson,           // the body is not JSON
  badShape,          // "data" or the page count missing or of the wrong type
  badPageCount,      // a page count outside 0 .. kMaxListPageCount
  tooLarge,          // the answer exceeded the size cap
  timedOut,          // no whole answer in time
  unreachable,       // no connection, or it closed before the status line
  broken,            // the connection broke in the middle of the answer
  tooManyRedirects,  // more redirects than a request follows
  redirectRefused,   // a redirect to an address the request may not follow
};

class ContentListError : public std::runtime_error {
public:
  ContentListError(ListFault fault, const std::string& what, int status = 0)
      : std::runtime_error(what), fault_(fault), status_(status) {}
  ListFault fault() const { return fault_; }
  int status() const { return status_; }

private:
  ListFault fault_;
  int status_;
};

// An item of a list answer that does not hold what its reader needs.
class ListItemError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Field readers of an item's objects. A missing key, a value of another type or an
// integer outside int throws ListItemError naming the key.
const nlohmann::ordered_json& itemMember(const nlohmann::ordered_json& obj, const char* key);  // null when absent
std::string itemText(const nlohmann::ordered_json& obj, const char* key);
int itemInteger(const nlohmann::ordered_json& obj, const char* key);

struct ListAnswer {
  int pageCount = 0;
  // At most kListPageSize items, in the server's order; each still to be read.
  std::vector<nlohmann::ordered_json> items;
};

// The items of one answer that `T::initItem` reads, in order, and how many it could not.
template <class T>
struct ReadItems {
  std::vector<T> items;
  int unreadable = 0;
};

template <class T>
ReadItems<T> readListItems(const ListAnswer& answer) {
  ReadItems<T> out;
  for (const auto& item : answer.items) {
    try {
      out.items.push_back(T::initItem(item));
    } catch (const ListItemError&) {
      ++out.unreadable;
    }
  }
  return out;
}

// Reads one answer. A status other than 200 fails first (whatever the body), then
// the body must be a JSON object with an integer page count in range and a "data"
// list. Throws ContentListError.
ListAnswer readListAnswer(int status, std::string_view body);

// Whether no array or object in `text` is nested deeper than `maxDepth` (strings are
// skipped). Cheap guard before decoding text from outside.
bool jsonDepthWithin(std::string_view text, int maxDepth);

// The common query of every list request: "populate=*&sort[0]=updatedAt%3Adesc".
std::string listQueryHead();
// "pagination[page]=" + page + "&pagination[pageSize]=24".
std::string listPagination(int page);

}  // namespace talmora
