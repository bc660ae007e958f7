// The advertising service on the desktop: there is no ad network here.
//
// Provides the consent module and the SDK's calls with the honest answers of
// a machine without ads: consent completes without error, CanRequestAds() is
// false (so the game never asks for an ad), and a load, should one be asked
// for anyway, fails.
// Promises: every completion and every step handed to RunOnFrameLoop runs in
// RunFrameSteps() (called at the start of each frame), exactly once, never
// inside the call that queued it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads.h"

namespace desktop {

class DesktopAds : public platform::Ads {
 public:
  void UpdateConsentInfo(std::function<void(const std::string& error)> done) override;
  void LoadAndShowConsentFormIfRequired(std::function<void(const std::string& error)> done) override;
  bool CanRequestAds() override { return false; }
  void SetChildDirected(bool child_directed) override { child_directed_ = child_directed; }
  void Initialize(std::function<void()> done) override { RunOnFrameLoop(std::move(done)); }
  void RunOnFrameLoop(std::function<void()> step) override { steps_.push_back(std::move(step)); }
  void LoadInterstitial(const std::string& ad_unit_id,
                        std::function<void(std::shared_ptr<platform::Interstitial> ad, const std::string& error)> done)
      override;

  // Runs what was queued before this frame began; steps queued by them wait for the next frame.
  void RunFrameSteps();

  bool child_directed() const { return child_directed_; }

 private:
  std::deque<std::function<void()>> steps_;
  bool child_directed_ = false;
};

}  // namespace desktop
