#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "record/content_list.h"

namespace talmora {

struct HttpResponse;

// The outcome of one list request: the answer, or the fault and its reason in words.
struct ContentListResult {
  std::optional<ListAnswer> answer;
  ListFault fault = ListFault::unreachable;
  QString reason;  // translated, for the user

  bool ok() const { return answer.has_value(); }
};

// Fetches pages of the content server's lists for one page of the program. Requests
// are grouped by section (e.g. "verified", "shared"): only a section's newest request
// counts, an older answer is dropped. Answers are capped in size, and nothing is
// delivered once the client (owned by its page) is gone.
class ContentListClient : public QObject {
  Q_OBJECT
public:
  using Done = std::function<void(const ContentListResult&)>;

  explicit ContentListClient(QObject* parent = nullptr);

  // GETs the content server's base address + `pathAndQuery`; `done` runs on this thread
  // unless a newer request of the same section was made meanwhile.
  void request(const QString& section, const QString& pathAndQuery, Done done);
  // Drops the section's pending request, if any.
  void cancel(const QString& section);
  bool pending(const QString& section) const;

  // Turns one transfer's response into a result.
  static ContentListResult read(const HttpResponse& response);
  // The words shown for a fault.
  static QString reasonText(ListFault fault, int status = 0);

private:
  QHash<QString, int> latest_;  // section -> newest request's number
  QHash<QString, bool> pending_;
  int next_ = 0;
};

}  // namespace talmora
