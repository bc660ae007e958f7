#include "platform/desktop/desktop_ads.h"

namespace desktop {

// No form is ever needed: nothing is asked of the person because nothing is shown.
void DesktopAds::UpdateConsentInfo(std::function<void(const std::string&)> done) {
  RunOnFrameLoop([done = std::move(done)] { done(""); });
}

void DesktopAds::LoadAndShowConsentFormIfRequired(std::function<void(const std::string&)> done) {
  RunOnFrameLoop([done = std::move(done)] { done(""); });
}

void DesktopAds::LoadInterstitial(const std::string&,
                                  std::function<void(std::shared_ptr<platform::Interstitial>, const std::string&)> done) {
  RunOnFrameLoop([done = std::move(done)] { done(nullptr, "no ad network on the desktop"); });
}

void DesktopAds::RunFrameSteps() {
  std::deque<std::function<void()>> now;
  now.swap(steps_);
  for (auto& step : now) step();
}

}  // namespace desktop
