#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace talmora {

// How one rating request ended. The seven rating values are written either way.
struct RatingOutcome {
  bool ok = false;
  QString fault;  // the reason shown to the user, translated; "" when ok
};

// The artifact-rating request for the current build: one GET of the 116 query keys to
// the rating service (https, or http to this machine), no credentials. A good answer
// stores its grade and points; anything else (no address, an address that is not safe,
// no connection, no answer within `timeout`, a status other than 200, an answer that is
// not as expected) stores "-" and "0" and keeps the slot points. `done` runs once on
// this thread after the values are written, unless `context` is gone by then. A request
// made again before this one ends supersedes it: this one then writes and reports nothing.
void fetchstat(QObject* context, std::function<void(const RatingOutcome&)> done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace talmora
