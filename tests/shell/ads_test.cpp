// The advertising controller through the scripted advertising service: one
// controller for the whole run, consent, initialisation, one ad kept loaded,
// shown on request and replaced when closed.
#include <gtest/gtest.h>

#include "Script/AdControl.h"
#include "Script/GameControl.h"
#include "Script/Scenes.h"
#include "tools/harness.h"

namespace {

using headless::FakeAds;

// Consent given in an earlier run already allows ads: the SDK starts on the
// first frame and the first ad is loaded.
void BootWithAdLoaded(headless::Harness& h) {
  // Consent has to stand before the first frame, since that frame's attempt to initialise depends
  // on it.
  h.ads.can_request_ads = true;
  h.Boot(kHomeScene);
  h.Frame();         // the first frame's attempt: initialise
  h.ads.DeliverAll();  // consent update, form, initialisation done
  h.Frame();         // initialisation's step runs on the frame loop: load
  h.ads.DeliverAll();  // the ad arrives
  // A failed ASSERT returns from this helper alone, not from the test that called it, and it
  // compiles here because the helper returns void.
  ASSERT_NE(AdControl::Instance, nullptr);
  ASSERT_NE(AdControl::Instance->interstitial, nullptr);
}

// Sums over the whole list of ads the service has made, closed ones included, so showing a second
// ad by mistake raises the total too.
int Shown(const FakeAds& ads) {
  int shown = 0;
  for (const auto& ad : ads.ads) shown += ad->shown;
  return shown;
}

TEST(Ads, OneControllerLivesAcrossSceneLoads) {
  headless::Harness h;
  BootWithAdLoaded(h);
  AdControl* first = AdControl::Instance;
  // Holding the ad here keeps it readable even if the controller lets go of it, which the
  // destroyed check below relies on.
  std::shared_ptr<FakeAds::Ad> ad = h.ads.ads.back();

  for (int trip = 0; trip < 2; ++trip) {
    h.engine.LoadScene(kTableScene);
    h.Frame();
    EXPECT_EQ(AdControl::Instance, first);
    h.engine.LoadScene(kHomeScene);
    h.Frame();
    h.Frame();
    EXPECT_EQ(AdControl::Instance, first) << "the new home scene's controller removed itself";
  }
  // The count is 0, not 1, because the surviving controller lives outside the scene's tree; Find
  // by name still reaches it.
  int controllers = 0;
  h.engine.root().ForEachDescendant([&](platform::GameObject& o) { controllers += o.GetComponent<AdControl>() != nullptr; });
  EXPECT_EQ(controllers, 0) << "no second controller is left in the scene";
  EXPECT_NE(h.engine.Find("AdControl"), nullptr);
  EXPECT_EQ(first->interstitial, ad) << "the first keeps its loaded ad";
  EXPECT_FALSE(ad->destroyed);
  // Two round trips start no second initialisation and no second load.
  EXPECT_EQ(h.ads.initialize_calls, 1);
  EXPECT_EQ(h.ads.load_calls, 1);
}

// The inner block destroys the harness before the last check. Instance is static, so a pointer
// left in it would dangle into the next test.
TEST(Ads, InstanceIsClearedWithTheController) {
  {
    headless::Harness h;
    h.Boot(kHomeScene);
    EXPECT_NE(AdControl::Instance, nullptr);
  }
  EXPECT_EQ(AdControl::Instance, nullptr);
}

TEST(Ads, ConsentFromAnEarlierRunStartsTheSdkOnTheFirstFrame) {
  headless::Harness h;
  h.ads.can_request_ads = true;
  h.Boot(kHomeScene);
  EXPECT_EQ(h.ads.initialize_calls, 0);
  h.Frame();
  EXPECT_EQ(h.ads.initialize_calls, 1) << "before the consent update completes";
  EXPECT_EQ(h.ads.child_directed_set, 0) << "not child-directed";
  h.ads.DeliverAll();  // the update and the form also report consent: no second start
  h.Frame();
  // This second delivery brings the ad whose load began in the frame above.
  h.ads.DeliverAll();
  EXPECT_EQ(h.ads.initialize_calls, 1);
  EXPECT_TRUE(AdControl::Instance->sdkInitFlag);
  EXPECT_EQ(h.ads.load_calls, 1);
  EXPECT_NE(AdControl::Instance->interstitial, nullptr);
}

// Tells the two steps apart: after DeliverAll the flag is still down and nothing is loading, and
// the next Frame both raises the flag and starts the load.
TEST(Ads, InitialisationIsFinishedOnTheFrameLoop) {
  headless::Harness h;
  h.ads.can_request_ads = true;
  h.Boot(kHomeScene);
  h.Frame();
  h.ads.DeliverAll();
  EXPECT_FALSE(AdControl::Instance->sdkInitFlag) << "the SDK's completion only hands the step over";
  EXPECT_EQ(h.ads.load_calls, 0);
  h.Frame();
  EXPECT_TRUE(AdControl::Instance->sdkInitFlag);
  EXPECT_EQ(h.ads.load_calls, 1);
}

// Here the start comes from the consent answer itself: the count is 1 straight after the delivery,
// with no further frame.
TEST(Ads, ConsentGivenInTheFormStartsTheSdk) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();
  EXPECT_EQ(h.ads.initialize_calls, 0) << "no consent yet";
  h.ads.can_request_ads = true;  // the person agrees in the form
  h.ads.DeliverAll();
  EXPECT_EQ(h.ads.initialize_calls, 1);
}

TEST(Ads, ConsentErrorsLeaveAdsOffForTheRun) {
  struct Case {
    const char* consent_error;
    const char* form_error;
  };
  // The consent update fails in one case and the form in the other; either must keep ads off, even
  // when one is asked for later.
  for (const Case c : {Case{"no network", ""}, Case{"", "form failed"}}) {
    SCOPED_TRACE(c.consent_error);
    headless::Harness h;
    h.ads.consent_error = c.consent_error;
    h.ads.form_error = c.form_error;
    h.Boot(kHomeScene);
    h.Frame();
    h.ads.can_request_ads = true;  // whatever the module would say now, consent was never gathered
    h.ads.DeliverAll();
    h.Advance(1.0f);
    AdControl::Instance->ShowInterstitial();
    h.ads.DeliverAll();
    EXPECT_EQ(h.ads.initialize_calls, 0);
    EXPECT_EQ(h.ads.load_calls, 0);
    EXPECT_TRUE(h.ads.ads.empty());
  }
}

// Consent is gathered without an error but not granted. Asking for an ad three times must neither
// start the SDK nor load anything.
TEST(Ads, NoConsentMeansShowInterstitialDoesNothing) {
  headless::Harness h;
  h.Boot(kHomeScene);
  h.Frame();
  h.ads.DeliverAll();
  h.Frame();
  for (int next = 0; next < 3; ++next) AdControl::Instance->ShowInterstitial();
  EXPECT_EQ(h.ads.initialize_calls, 0);
  EXPECT_EQ(h.ads.load_calls, 0);
}

TEST(Ads, OneAdPerRequestThenTheNextIsLoadedAfterItCloses) {
  headless::Harness h;
  BootWithAdLoaded(h);
  auto first = h.ads.ads.back();

  AdControl::Instance->ShowInterstitial();
  EXPECT_EQ(first->shown, 1);
  EXPECT_EQ(Shown(h.ads), 1);

  // Checked before the call, so a controller that set no callback fails the test at this point.
  ASSERT_TRUE(first->on_closed);
  first->on_closed();  // the person closes it (the SDK may say so from elsewhere)
  EXPECT_EQ(h.ads.load_calls, 1) << "nothing happens until the frame loop";
  h.Frame();
  EXPECT_TRUE(first->destroyed);
  // From the close until the delivery below the controller holds no ad; the replacement is on its
  // way as load number 2.
  EXPECT_EQ(AdControl::Instance->interstitial, nullptr);
  EXPECT_EQ(h.ads.load_calls, 2);
  h.ads.DeliverAll();
  ASSERT_EQ(h.ads.ads.size(), 2u);
  EXPECT_EQ(AdControl::Instance->interstitial, h.ads.ads.back());

  AdControl::Instance->ShowInterstitial();
  EXPECT_EQ(h.ads.ads.back()->shown, 1);
  // The closed ad still counts one showing, so the second request went to the new ad.
  EXPECT_EQ(first->shown, 1);
}

// A refused showing must not cost the ad: it stays in interstitial, is not destroyed, and no
// replacement load starts.
TEST(Ads, AnAdThatCannotBeShownIsKept) {
  headless::Harness h;
  BootWithAdLoaded(h);
  auto ad = h.ads.ads.back();
  ad->can_show = false;
  AdControl::Instance->ShowInterstitial();
  EXPECT_EQ(ad->shown, 0);
  EXPECT_EQ(AdControl::Instance->interstitial, ad);
  EXPECT_FALSE(ad->destroyed);
  EXPECT_EQ(h.ads.load_calls, 1);
}

TEST(Ads, OnlyOneLoadAtATime) {
  headless::Harness h;
  h.ads.can_request_ads = true;
  h.ads.loads_succeed = false;
  h.Boot(kHomeScene);
  h.Frame();
  h.ads.DeliverAll();
  h.Frame();
  // The load is deliberately left undelivered, so interstitialLoadingFlag stays up and the two
  // requests below must not start another.
  ASSERT_EQ(h.ads.load_calls, 1);
  EXPECT_TRUE(AdControl::Instance->interstitialLoadingFlag);
  AdControl::Instance->ShowInterstitial();
  AdControl::Instance->ShowInterstitial();
  EXPECT_EQ(h.ads.load_calls, 1) << "a load is in progress";
}

TEST(Ads, OfflineFromLaunchLoadsOnlyWhileTheNetworkIsThere) {
  headless::Harness h;
  h.ads.can_request_ads = true;
  h.ads.loads_succeed = false;
  h.system.online = false;
  h.Boot(kHomeScene);
  h.Frame();
  h.ads.DeliverAll();
  h.Frame();
  h.ads.DeliverAll();  // the first load fails
  // The load after initialisation goes out even though the system is offline; the network is
  // looked at in the requests that follow.
  EXPECT_EQ(h.ads.load_calls, 1);
  EXPECT_EQ(AdControl::Instance->interstitial, nullptr);
  EXPECT_FALSE(AdControl::Instance->interstitialLoadingFlag);

  for (int next = 0; next < 3; ++next) AdControl::Instance->ShowInterstitial();
  EXPECT_EQ(h.ads.load_calls, 1) << "no load while offline";

  h.system.online = true;
  AdControl::Instance->ShowInterstitial();
  EXPECT_EQ(h.ads.load_calls, 2) << "back online: a new load, nothing shown";
  // Set after the load was requested and still in time, because the service decides success or
  // failure on delivery.
  h.ads.loads_succeed = true;
  h.ads.DeliverAll();
  ASSERT_EQ(h.ads.ads.size(), 1u);
  // The request that started this load is not remembered: the ad arrives and waits for the next
  // ShowInterstitial.
  EXPECT_EQ(h.ads.ads[0]->shown, 0);

  AdControl::Instance->ShowInterstitial();
  EXPECT_EQ(h.ads.ads[0]->shown, 1);
}

TEST(Ads, EachNextAfterADealShowsAtMostOneAd) {
  headless::Harness h;
  BootWithAdLoaded(h);
  ASSERT_TRUE(h.Press("PLAY"));
  h.Frame();
  ASSERT_NE(h.table(), nullptr);
  // Each round uses one ad and readies the next. After deal 2, for example, two showings have been
  // counted and three ads made, the third still unshown.
  for (int deal = 1; deal <= 3; ++deal) {
    SCOPED_TRACE(deal);
    h.table()->mPlayState = PlayState::GameFinished;  // a deal has just been scored
    h.Frame();
    ASSERT_TRUE(h.Press("Next"));
    EXPECT_EQ(Shown(h.ads), deal);
    EXPECT_EQ(h.ads.ads.back()->shown, 1);
    h.Advance(0.5f);
    EXPECT_EQ(Shown(h.ads), deal) << "nothing more until the next Next";
    // Closing, one frame and a delivery are all needed before the next round, or its Next would
    // find no ad loaded.
    h.ads.ads.back()->on_closed();
    h.Frame();
    h.ads.DeliverAll();
    EXPECT_EQ(h.ads.ads.size(), static_cast<std::size_t>(deal + 1)) << "the next ad is loaded";
  }
}

TEST(Ads, NextWithNoAdLoadedShowsNothing) {
  headless::Harness h;
  h.ads.can_request_ads = true;
  h.ads.loads_succeed = false;
  h.Boot(kHomeScene);
  h.Frame();
  h.ads.DeliverAll();
  h.Frame();
  // Delivers the failure of the first load. Without this the load would still be in progress, and
  // Next could not start the second one counted below.
  h.ads.DeliverAll();
  ASSERT_TRUE(h.Press("PLAY"));
  h.Frame();
  h.table()->mPlayState = PlayState::GameFinished;
  h.Frame();
  ASSERT_TRUE(h.Press("Next"));
  EXPECT_EQ(Shown(h.ads), 0);
  EXPECT_EQ(h.ads.load_calls, 2) << "a new load instead";
}

}  // namespace
