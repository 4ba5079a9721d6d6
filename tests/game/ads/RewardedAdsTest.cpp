/*
 * Follows a rewarded video from the button that starts it to the listener that is paid. A click on
 * an AdHandler asks the manager for a video, the test plays the viewer on the simulated screen,
 * and the result comes back to the registered receiver, which pays a RewardCounter if the video
 * ran to its end. The tests vary who is registered when the result arrives: another button, a
 * disabled or destroyed one, or a hidden one. A video needs a few frames after the last one closes
 * before the next is loaded.
 */
#include "AdsFixture.h"
#include "engine/ui/PointerEventData.h"
#include "game/ads/AdHandler.h"

namespace {

// A watch-video button: a rewarded trigger on click whose reward listener pays `counter`.
Json VideoButton(const char* id, AdNetworkList networks, const char* counter) {
  // Networks are written by name, as a prefab stores them. The listener finds its target through
  // the id in `counter`, so an entity with that id must be in the same prefab.
  Json list = Json::array();
  for (AdNetworks n : networks) list.push_back(n == AdNetworks::Admob ? "Admob" : "Corvad");
  return {{"name", id},
          {"id", id},
          {"components",
           {{{"type", "AdHandler"},
             {"AdType", "Rewarded"},
             {"IncludedAdNetworks", list},
             {"RewardEventCallbackFunctions",
              {{{"target", {{"ref", counter}}}, {"component", "RewardCounter"}, {"operation", "Pay"}}}}}}}};
}

class RewardedVideos : public AdsTest {
 protected:
  explicit RewardedVideos(std::string settings = "fill=1,latency=0,fail=0,seed=1") : AdsTest(std::move(settings)) {
    manager = &StartedManager();
    counter = CreateEntity("Counter")->Add<RewardCounter>();
  }
  // Two buttons in one root, so their references reach the counter's entity.
  AdHandler* Button(AdNetworkList networks) {
    Json root = {{"name", "Buttons"},
                 {"children", {{{"name", "Counter"}, {"id", "counter"}, {"components", {{{"type", "RewardCounter"}}}}},
                               VideoButton("button", networks, "counter")}}};
    // Children come in the order of the JSON: the counter first, then the button. `counter` now
    // points at this root's counter, replacing the one from an earlier call.
    Entity* made = Instantiate(*Template("prefabs/video_button.json", root));
    counter = made->children()[0]->Get<RewardCounter>();
    return made->children()[1]->Get<AdHandler>();
  }
  void Press(AdHandler* button) { button->OnPointerClick({}); }

  AdsManager* manager = nullptr;
  RewardCounter* counter = nullptr;
};

TEST_F(RewardedVideos, PayOnlyForAVideoWatchedToTheEndOnEitherNetwork) {
  // Button makes a new counter on each pass, so the expected payments start from 0 again for the
  // second network.
  for (AdNetworks network : {AdNetworks::Admob, AdNetworks::Corvad}) {
    SCOPED_TRACE(static_cast<int>(network));
    AdHandler* button = Button({network});
    ASSERT_TRUE(button->entity().activeSelf());

    Press(button);
    ASSERT_NE(screen().current(), nullptr);
    // Five frames are half a second, well short of the end, so the skip counts as unfinished.
    Step(5);
    screen().Skip();
    Step(2);
    EXPECT_EQ(counter->paid, 0);
    EXPECT_TRUE(Logged("The ad was skipped before reaching the end."));

    Step(2);  // the next video loads
    Press(button);
    ASSERT_NE(screen().current(), nullptr);
    EXPECT_FALSE(screen().CanClose());  // not before its end
    WatchAndClose();
    Step(2);
    EXPECT_EQ(counter->paid, 1);
    EXPECT_TRUE(Logged("The ad was successfully shown."));
  }
}

TEST_F(RewardedVideos, AdmobReportsTheRewardBeforeTheCloseAndNoSkipAfterIt) {
  AdHandler* button = Button({AdNetworks::Admob});
  std::vector<AdShowResult> results;
  // This receiver notes each result in order, which shows a second report that a payment count
  // might hide.
  manager->SetRewardReceiver(*button, [&](AdShowResult r) { results.push_back(r); });
  Press(button);
  WatchAndClose();
  // AdMob sends a reward event and then a close event. The close must not add a Skipped after the
  // Finished.
  EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Finished});
  EXPECT_LT(Count("HandleRewardedAdRewarded event received for 1 Reward"), 2);
  EXPECT_TRUE(Logged("HandleRewardedAdClosed event received"));
  Step(2);
  Press(button);
  Step(3);
  screen().Skip();
  Step(2);
  EXPECT_EQ(results, (std::vector<AdShowResult>{AdShowResult::Finished, AdShowResult::Skipped}));
}

TEST_F(RewardedVideos, TheLastEnabledReceiverPaysWhicheverButtonStartedTheVideo) {
  AdHandler* first = Button({AdNetworks::Admob});
  // Kept aside because the next Button call overwrites `counter` with the second button's.
  RewardCounter* firstCounter = counter;
  Button({AdNetworks::Admob});
  Press(first);
  WatchAndClose();
  EXPECT_EQ(firstCounter->paid, 0);
  EXPECT_EQ(counter->paid, 1);
}

TEST_F(RewardedVideos, TwoVideosAskedForAtOncePlayOneAndPayOnce) {
  AdHandler* button = Button({AdNetworks::Admob, AdNetworks::Corvad});
  Press(button);
  Press(button);  // the AdMob video is up: the Corvad one cannot show over it
  Step(2);
  EXPECT_TRUE(Logged("The ad failed to be shown."));
  WatchAndClose();
  Step(2);
  // The second press ends in a failed show, which pays nothing; the first video still plays on and
  // pays its one reward.
  EXPECT_EQ(counter->paid, 1);
}

TEST_F(RewardedVideos, AReceiverThatIsGoneOrSwitchedOffIsNotPaid) {
  AdHandler* button = Button({AdNetworks::Admob});
  Press(button);
  button->SetEnabled(false);
  WatchAndClose();
  EXPECT_EQ(counter->paid, 0);

  // Enabling the handler again makes it a receiver once more, and the two frames let the next
  // video load.
  button->SetEnabled(true);
  Step(2);
  Press(button);
  // The step carries out the destruction while the video is still up, so the result arrives with
  // its receiver gone.
  Destroy(&button->entity());
  Step();
  WatchAndClose();  // nothing left to tell: no crash, nobody paid
  EXPECT_EQ(screen().current(), nullptr);
}

TEST_F(RewardedVideos, AHiddenReceiverStillPays) {
  AdHandler* button = Button({AdNetworks::Admob});
  Press(button);
  // Deactivating the entity is not the same as disabling the handler, as the test above does: the
  // handler stays registered and is paid.
  button->entity().SetActive(false);
  WatchAndClose();
  EXPECT_EQ(counter->paid, 1);
}

class RewardedVideosFailing : public RewardedVideos {
 protected:
  RewardedVideosFailing() : RewardedVideos("fill=1,latency=0,fail=1,seed=1") {}
};

TEST_F(RewardedVideosFailing, NeitherNoFillNorAFailedShowPaysAndTheButtonHides) {
  AdHandler* button = Button({AdNetworks::Admob, AdNetworks::Corvad});
  EXPECT_FALSE(button->entity().activeSelf());  // nothing ready when it was shown
  // Press calls the handler directly, so the click gets through although the button is hidden.
  Press(button);
  Step(3);
  EXPECT_EQ(screen().current(), nullptr);
  EXPECT_EQ(counter->paid, 0);
  EXPECT_FALSE(engine.paused(Engine::PauseReason::Overlay));
}

}  // namespace
