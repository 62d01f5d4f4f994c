/*
 * Holds the process-wide ReviewService, creating an UnavailableReviewService on first use when
 * none was set.
 */
#include "platform/review_service.h"

namespace talmora {

namespace {

std::unique_ptr<ReviewService>& slot() {
  static std::unique_ptr<ReviewService> service;
  return service;
}

}  // namespace

ReviewService& ReviewService::instance() {
  auto& s = slot();
  if (!s) s = std::make_unique<UnavailableReviewService>();
  return *s;
}

void ReviewService::setInstance(std::unique_ptr<ReviewService> service) { slot() = std::move(service); }

}  // namespace talmora
