#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace talmora {

// The platform's in-app review prompt and store listing.
class ReviewService {
public:
  virtual ~ReviewService() = default;

  // Whether a review prompt can be requested here.
  virtual bool isAvailable() const = 0;
  // Asks for a review; `done` runs when the request has been handled.
  virtual void requestReview(std::function<void()> done) = 0;
  // Opens the program's store listing; false when there is none on this platform.
  virtual bool openStoreListing(const QString& storeId) = 0;

  // The process-wide service; replaceable so that tests can offer one.
  static ReviewService& instance();
  static void setInstance(std::unique_ptr<ReviewService> service);
};

// A desktop without an in-app review service: unavailable, and nothing to open.
class UnavailableReviewService : public ReviewService {
public:
  bool isAvailable() const override { return false; }
  void requestReview(std::function<void()> done) override {
    if (done) done();
  }
  bool openStoreListing(const QString&) override { return false; }
};

}  // namespace talmora
