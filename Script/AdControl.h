// AdControl — the one advertising controller, kept across scene loads:
// consent, SDK initialisation, one interstitial kept loaded and shown on request.
#pragma once

#include <memory>

#include "platform/platform.h"

class AdControl : public platform::Behaviour {
 public:
  explicit AdControl(platform::Platform& platform) : platform(platform) {}
  ~AdControl() override;

  static AdControl* Instance;  // the live controller, or nullptr

  void Start() override;   // creation (a second controller removes itself) and the consent update
  void Update() override;  // the first frame's attempt
  void ShowInterstitial();  // after every deal's "Next"

  std::shared_ptr<platform::Interstitial> interstitial;
  bool consentCheckFlag = false;
  bool consentGatherFlag = false;
  bool sdkInitFlag = false;
  bool interstitialLoadingFlag = false;

  platform::Platform& platform;

  // The interstitial ad unit of this app: configuration issued by the advertising service.
  static constexpr const char* kAdUnitId = "tarrowin-interstitial-between-deals";

 private:
  void ConsentGathered();      // initialises the SDK once consent allows ads
  void RequestInterstitial();  // drops the held ad and loads the next one
};
