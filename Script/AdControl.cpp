#include "Script/AdControl.h"

AdControl* AdControl::Instance = nullptr;

AdControl::~AdControl() {
  if (Instance == this) Instance = nullptr;
}

void AdControl::Start() {
  // Every load of the home scene makes a new controller; only the first lives.
  if (Instance != nullptr && Instance != this) {
    platform.engine.Destroy(*gameObject);
    return;
  }
  platform.engine.DontDestroyOnLoad(*gameObject);
  Instance = this;

  platform.ads.UpdateConsentInfo([this](const std::string& error) {
    if (!error.empty()) return;
    platform.ads.LoadAndShowConsentFormIfRequired([this](const std::string& form_error) {
      if (form_error.empty()) ConsentGathered();
    });
  });
}

// Consent given in an earlier run may already allow ads: then the SDK starts
// on the first frame instead of waiting for the consent update.
void AdControl::Update() {
  if (consentCheckFlag) return;
  consentCheckFlag = true;
  ConsentGathered();
}

void AdControl::ConsentGathered() {
  if (!platform.ads.CanRequestAds() || consentGatherFlag) return;
  consentGatherFlag = true;
  platform.ads.SetChildDirected(false);
  platform.ads.Initialize([this] {
    platform.ads.RunOnFrameLoop([this] {
      sdkInitFlag = true;
      RequestInterstitial();
    });
  });
}

void AdControl::RequestInterstitial() {
  if (interstitialLoadingFlag) return;
  interstitialLoadingFlag = true;
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  platform.ads.LoadInterstitial(
      kAdUnitId, [this](std::shared_ptr<platform::Interstitial> ad, const std::string& error) {
        if (ad && error.empty()) {
          interstitial = std::move(ad);
          // The shown ad is replaced by a fresh one once the person closes it.
          interstitial->OnClosed([this] { platform.ads.RunOnFrameLoop([this] { RequestInterstitial(); }); });
        }
        interstitialLoadingFlag = false;
      });
}

void AdControl::ShowInterstitial() {
  if (interstitial) {
    if (interstitial->CanShow()) interstitial->Show();
    return;
  }
  // No ad held (the last load failed): start another while the network is there.
  if (sdkInitFlag && !interstitialLoadingFlag && platform.system.InternetReachable()) RequestInterstitial();
}
