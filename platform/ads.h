// The advertising service with its user-consent module.
//
// Provides: consent-information update and form, the can-request-ads query,
// the request configuration, initialisation, and interstitial ads.
// Promises:
//   - every call with a callback completes exactly once;
//   - Initialize's completion and an interstitial's closed event may come from
//     another thread: the game hands them to the frame loop with RunOnFrameLoop,
//     which runs the function at the start of the next frame;
//   - a realisation with no ad network says CanRequestAds() == false, so the
//     game never requests an ad there.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual bool CanShow() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  // Called once when a shown ad has been closed by the person.
  virtual void OnClosed(std::function<void()> closed) = 0;
};

class Ads {
 public:
  virtual ~Ads() = default;

  // error is empty on success.
  virtual void UpdateConsentInfo(std::function<void(const std::string& error)> done) = 0;
  virtual void LoadAndShowConsentFormIfRequired(std::function<void(const std::string& error)> done) = 0;
  virtual bool CanRequestAds() = 0;
  virtual void SetChildDirected(bool child_directed) = 0;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual void RunOnFrameLoop(std::function<void()> step) = 0;
  // ad is null when error is not empty.
  virtual void LoadInterstitial(const std::string& ad_unit_id,
                                std::function<void(std::shared_ptr<Interstitial> ad, const std::string& error)> done) = 0;
};

}  // namespace platform
