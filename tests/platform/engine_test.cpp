// The engine core on scenes of its own: taps, scene loads, kept objects and
// removal of objects while the scene runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/headless/recording_gui.h"

namespace {

using platform::Engine;
using platform::GameObject;

// What the behaviours did, in order: "Start low", "Tap high", "Gone low", …
using Log = std::vector<std::string>;

// Writes each callback it receives into the shared log as the callback's word plus the object's
// name. The test hooks run after the entry is written, so an entry is there even when the hook
// goes on to destroy the object.
class Recorder : public platform::Behaviour {
 public:
  explicit Recorder(Log& log) : log_(log) {}
  // Reads the object's name, so a behaviour has to be destroyed while its object can still be read
  // and while the log still exists.
  ~Recorder() override { Note("Gone"); }
  void Start() override {
    Note("Start");
    if (on_start) on_start(*this);
  }
  void Update() override {
    Note("Update");
    if (on_update) on_update(*this);
  }
  void OnGUI() override { Note("Gui"); }
  void OnTap() override { Note("Tap"); }

  // Both are optional, and an empty one is skipped. Scene fillers set them after the component has
  // been added, so on_start has to be in place before the engine runs Start.
  std::function<void(Recorder&)> on_start, on_update;

 private:
  void Note(const char* what) { log_.push_back(std::string(what) + " " + gameObject->name); }
  Log& log_;
};

// Compares the whole entry, so "Tap high" does not match "Tap highest".
bool Logged(const Log& log, const std::string& entry) {
  for (const auto& e : log)
    if (e == entry) return true;
  return false;
}

int CountLogged(const Log& log, const std::string& entry) {
  int n = 0;
  // The comparison yields 0 or 1, so the sum is the number of equal entries.
  for (const auto& e : log) n += e == entry;
  return n;
}

// Index of the first equal entry, or -1 if there is none. The result is signed so that -1 compares
// as smaller than every real index.
std::ptrdiff_t Position(const Log& log, const std::string& entry) {
  for (std::size_t i = 0; i < log.size(); ++i)
    if (log[i] == entry) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

// A test's scenes: each index has a function that fills the empty root.
class EngineTest : public ::testing::Test {
 protected:
  using Filler = std::function<void(GameObject& root)>;

  // The engine calls back into the fixture for each load and looks the filler up only then, which
  // lets a test assign scenes after the engine has been built. An index without a filler makes
  // at() throw.
  EngineTest() : engine(gui, [this](Engine&, GameObject& root, int index) { scenes.at(index)(root); }) {}

  // Adds a child with a card sprite. Cards left at the default position lie on top of each other
  // at the centre, so that only the sorting order and the place in the tree decide between them.
  GameObject& Card(GameObject& parent, const std::string& name, int order, float x = 0, float y = 0) {
    GameObject& o = parent.AddChild(name);
    o.sprite = platform::Sprite::Card(0, 0);
    o.sorting_order = order;
    o.position = {x, y, 0};
    return o;
  }
  // The returned reference belongs to the object's component, so it is good only while that object
  // lives. Fillers use it to attach hooks.
  Recorder& Controlled(GameObject& o) { return o.AddComponent<Recorder>(log); }

  // A frame on a 1280 × 640 screen, where the camera shows x -10…10, y -5…5.
  void Frame(std::vector<std::pair<float, float>> taps = {}) {
    platform::FrameInput input;
    // A fixed step, so no test depends on the real clock.
    input.elapsed = 1.0f / 60;
    input.screen_width = 1280;
    input.screen_height = 640;
    input.taps = std::move(taps);
    engine.Frame(input);
  }
  // World to pixels for the screen size used in Frame: 1280 / 20 and 640 / 10 both give 64 pixels
  // a unit, and y is flipped because pixels count downwards. The point (5, 0.9) becomes (960,
  // 262.4).
  static std::pair<float, float> PixelOf(float x, float y) { return {640 + x * 64, 320 - y * 64}; }

  // Members are destroyed in reverse order, so the log outlives the engine and can still take the
  // "Gone" entries written while the engine tears down its objects.
  Log log;
  std::vector<Filler> scenes;
  headless::RecordingGui gui;
  // Declared after gui because its constructor is handed the gui, which must exist first and go
  // later.
  Engine engine;
};

// Three cards overlap at the centre and one lies apart, so both the position test and the sorting
// order are needed to find the right receiver.
TEST_F(EngineTest, ATapGoesToTheTopmostSpriteOnly) {
  scenes = {[this](GameObject& root) {
    Controlled(Card(root, "low", 1));
    Controlled(Card(root, "high", 5));
    Card(root, "plain", 10);  // drawn on top, but nothing listens to it
    // Has the highest order of all but lies five units to the right, so a tap at the centre must
    // not be given to it on order alone.
    Controlled(Card(root, "aside", 50, 5, 0));
  }};
  engine.Boot(0);
  // Drops the Start entries from Boot, so that index 0 below means the first thing the frame did.
  log.clear();

  Frame({PixelOf(0, 0)});
  EXPECT_TRUE(Logged(log, "Tap high"));
  EXPECT_FALSE(Logged(log, "Tap low"));
  EXPECT_FALSE(Logged(log, "Tap aside"));
  EXPECT_EQ(Position(log, "Tap high"), 0) << "taps come before the frame's Update";

  log.clear();
  // Slightly above the card's centre, so a hit shows that the sprite has an extent and is not just
  // a point.
  Frame({PixelOf(5, 0.9f)});
  EXPECT_EQ(CountLogged(log, "Tap aside"), 1);
  EXPECT_FALSE(Logged(log, "Tap high"));

  log.clear();
  Frame({PixelOf(-9, 4)});
  // With a start position of 0, rfind can match only at the beginning, so a result other than 0
  // means the entry does not begin with "Tap". Update and Gui entries are still expected here.
  for (const auto& e : log) EXPECT_NE(e.rfind("Tap", 0), 0u) << "a tap on the bare table reaches nobody: " << e;

  log.clear();
  engine.Find("high")->active = false;
  Frame({PixelOf(0, 0)});
  EXPECT_TRUE(Logged(log, "Tap low")) << "an inactive sprite is passed over";
  EXPECT_FALSE(Logged(log, "Tap high"));
}

// Both cards have order 3 and the same position, so only tree order is left to decide. The second
// one also sits a level deeper, which must not change the outcome.
TEST_F(EngineTest, AmongEqualOrdersTheLaterObjectIsOnTopAndInactiveParentsHide) {
  scenes = {[this](GameObject& root) {
    Controlled(Card(root, "first", 3));
    GameObject& group = root.AddChild("group");
    Controlled(Card(group, "second", 3));
  }};
  engine.Boot(0);
  log.clear();
  Frame({PixelOf(0, 0)});
  EXPECT_TRUE(Logged(log, "Tap second"));
  EXPECT_FALSE(Logged(log, "Tap first"));
  log.clear();
  // Switches off the parent only. The card's own flag stays on, so the tap must take the ancestors
  // into account.
  engine.Find("group")->active = false;
  Frame({PixelOf(0, 0)});
  EXPECT_TRUE(Logged(log, "Tap first"));
  EXPECT_FALSE(Logged(log, "Tap second"));
}

// The loader asks for the load in its Update, while "after" is still waiting for its own. The log
// then shows whether the old scene got to complete the frame.
TEST_F(EngineTest, ASceneLoadTakesEffectAtTheEndOfTheFrame) {
  bool asked = false;
  scenes = {
      [&](GameObject& root) {
        Recorder& loader = Controlled(root.AddChild("loader"));
        loader.on_update = [&](Recorder&) {
          if (!asked) engine.LoadScene(1);
          asked = true;
          // Checked inside the same Update: the request is recorded as pending, but the index
          // still names the scene that is running.
          EXPECT_EQ(engine.scene_index(), 0);
          EXPECT_TRUE(engine.scene_load_pending());
        };
        Controlled(root.AddChild("after"));
      },
      [this](GameObject& root) { Controlled(root.AddChild("other")); },
  };
  engine.Boot(0);
  log.clear();
  Frame();
  // By the time Frame returns, the switch is complete and the pending flag is down again.
  EXPECT_EQ(engine.scene_index(), 1);
  EXPECT_FALSE(engine.scene_load_pending());
  EXPECT_EQ(engine.Find("loader"), nullptr);
  ASSERT_NE(engine.Find("other"), nullptr);
  // The old scene finishes its frame, goes, and only then the new one starts.
  EXPECT_LT(Position(log, "Update after"), Position(log, "Gui loader"));
  // The last GUI entry of the old scene comes before its first removal, so nothing is torn down
  // between Update and GUI.
  EXPECT_LT(Position(log, "Gui after"), Position(log, "Gone loader"));
  EXPECT_LT(Position(log, "Gone after"), Position(log, "Start other"));
  EXPECT_FALSE(Logged(log, "Update other")) << "the new scene's first Update is in the next frame";
  log.clear();
  Frame();
  // Comparing the whole log also rules out a second Start and leftovers of the old scene.
  EXPECT_EQ(log, (Log{"Update other", "Gui other"}));
}

// Asking for the scene that is already running must not be treated as nothing to do.
TEST_F(EngineTest, ReloadingASceneBuildsItsControllersAfresh) {
  int builds = 0;
  scenes = {[&](GameObject& root) {
    ++builds;
    Controlled(root.AddChild("table"));
  }};
  engine.Boot(0);
  log.clear();
  engine.LoadScene(0);
  Frame();
  // One build from Boot and one from the reload.
  EXPECT_EQ(builds, 2);
  // The load was requested before the frame, yet the old table still gets its Update and Gui. It
  // goes before the new table starts, and the new one has no Update in this frame.
  EXPECT_EQ(log, (Log{"Update table", "Gui table", "Gone table", "Start table"}));
}

// Keeps its object across loads; a second one (from a reloaded scene) removes itself.
struct Single {
  // Static, so the second keeper, built by another scene, can see that a first one exists.
  static inline GameObject* kept = nullptr;
};

TEST_F(EngineTest, DontDestroyOnLoadKeepsAnObjectAcrossALoad) {
  // A static outlives the fixture, so a pointer left by an earlier run in the same process has to
  // be cleared first.
  Single::kept = nullptr;
  // Shared by both scenes. At Boot the first keeper finds no pointer and registers itself; after
  // the load a second keeper is built, finds the pointer set and destroys itself in its own Start.
  auto keeper = [this](GameObject& root) {
    Recorder& r = Controlled(root.AddChild("keeper"));
    r.on_start = [this](Recorder& self) {
      if (Single::kept == nullptr) {
        Single::kept = self.gameObject;
        engine.DontDestroyOnLoad(*self.gameObject);
      } else {
        engine.Destroy(*self.gameObject);
      }
    };
  };
  scenes = {
      [&](GameObject& root) {
        keeper(root);
        Controlled(root.AddChild("sibling"));
      },
      [&](GameObject& root) {
        keeper(root);
        Controlled(root.AddChild("table"));
      },
  };
  engine.Boot(0);
  EXPECT_TRUE(Logged(log, "Start sibling")) << "keeping one object does not skip the start of the next";
  GameObject* kept = engine.Find("keeper");
  ASSERT_EQ(kept, Single::kept);

  engine.LoadScene(1);
  Frame();
  EXPECT_EQ(engine.Find("keeper"), kept) << "the same object, with the same controller";
  // The log has not been cleared since Boot, so this count covers the whole run. Both keepers have
  // the same name, and a count of 2 would mean the kept one went too.
  EXPECT_EQ(CountLogged(log, "Gone keeper"), 1) << "only the second keeper went";
  EXPECT_EQ(engine.Find("sibling"), nullptr);
  log.clear();
  Frame();
  EXPECT_TRUE(Logged(log, "Update keeper"));
  EXPECT_TRUE(Logged(log, "Update table"));
  EXPECT_EQ(CountLogged(log, "Update keeper"), 1) << "the second keeper is gone";
}

// A behaviour with no frame hooks, like a card's.
class TapOnly : public platform::Behaviour {
 public:
  // Update and OnGUI stay as the base class has them, so the deck and its cards carry a component
  // without logging anything in a frame.
  void OnTap() override {}
};

// Controllers added below the cards, removed, or kept across a load run in
// every frame they are there for, and in no other.
TEST_F(EngineTest, ControllersAddedRemovedOrKeptMidGameRunExactlyWhileTheyAreThere) {
  // Tree order is deck, c1, c2, adder, after. When the adder runs, c2 lies behind the walk and
  // "after" lies ahead of it, which is why the two additions fare differently.
  scenes = {[this](GameObject& root) {
    GameObject& deck = root.AddChild("deck");
    deck.AddComponent<TapOnly>();
    for (const char* name : {"c1", "c2"}) Card(deck, name, 1).AddComponent<TapOnly>();
    Recorder& adder = Controlled(root.AddChild("adder"));
    adder.on_update = [this](Recorder& self) {
      self.on_update = nullptr;
      // Added during the walk, below a branch the walk has already passed.
      Controlled(engine.Find("c2")->AddChild("late"));
      // Added during the walk, after the current object in tree order.
      Controlled(engine.Find("after")->AddChild("later"));
    };
    // Has no component of its own; it only offers a place later in the tree than the adder.
    root.AddChild("after");
  }};
  engine.Boot(0);
  // Added between Boot and the first frame, not by the filler, below a card that has no frame
  // hooks itself.
  Controlled(engine.Find("c1")->AddChild("early"));
  log.clear();
  Frame();
  EXPECT_TRUE(Logged(log, "Update early"));
  EXPECT_TRUE(Logged(log, "Gui early"));
  EXPECT_TRUE(Logged(log, "Update later")) << "still reached in the frame that added it";
  EXPECT_FALSE(Logged(log, "Update late")) << "already passed in this frame";

  log.clear();
  Frame();
  EXPECT_TRUE(Logged(log, "Update late"));
  EXPECT_TRUE(Logged(log, "Gui late"));

  engine.Destroy(*engine.Find("early"));
  // Cleared after the removal, so only what the following frame does is judged.
  log.clear();
  Frame();
  EXPECT_FALSE(Logged(log, "Update early"));
  EXPECT_TRUE(Logged(log, "Update late")) << "a removal takes away its own hooks only";

  // Names c2 alone, without its child "late" and without the deck above it.
  engine.DontDestroyOnLoad(*engine.Find("c2"));
  engine.LoadScene(0);
  Frame();
  // The frame that carried out the load still ran the old scene, so its entries have to go before
  // the count.
  log.clear();
  Frame();
  // The rebuilt adder adds another "late" during this frame, below a branch already passed, so the
  // single update belongs to the kept one.
  EXPECT_EQ(CountLogged(log, "Update late"), 1) << "kept with the branch that holds it";
}

// The first object's Start destroys itself and objects whose Start is still to come, while the
// engine is busy starting the scene.
TEST_F(EngineTest, DestroyDuringStartIsSafe) {
  scenes = {[this](GameObject& root) {
    Recorder& doomed = Controlled(root.AddChild("doomed"));
    GameObject& victim = root.AddChild("victim");
    Controlled(victim);
    GameObject& victim_child = victim.AddChild("victim child");
    Controlled(victim_child);
    Controlled(root.AddChild("bystander"));
    // The captures refer to the objects in the tree, not to the filler's local names, so they
    // still hold when Start runs after the filler has returned.
    doomed.on_start = [this, &victim, &victim_child](Recorder& self) {
      engine.Destroy(*self.gameObject);
      engine.Destroy(*self.gameObject);  // twice is no worse than once
      // Child before parent, so removing the parent meets a child that is already marked as
      // destroyed.
      engine.Destroy(victim_child);
      engine.Destroy(victim);
    };
  }};
  engine.Boot(0);
  EXPECT_FALSE(Logged(log, "Start victim")) << "an object destroyed before its start never starts";
  EXPECT_FALSE(Logged(log, "Start victim child"));
  EXPECT_TRUE(Logged(log, "Start bystander"));
  // No frame has run yet, so Boot itself has to finish the removals.
  EXPECT_EQ(engine.Find("doomed"), nullptr);
  EXPECT_EQ(engine.Find("victim"), nullptr);
  EXPECT_EQ(engine.Find("victim child"), nullptr);
  EXPECT_EQ(CountLogged(log, "Gone doomed"), 1);
  log.clear();
  Frame();
  // The exact log shows that neither the doomed object nor the victims leave a hook behind.
  EXPECT_EQ(log, (Log{"Update bystander", "Gui bystander"}));
}

TEST_F(EngineTest, DestroyDuringAFrameWaitsForItsEnd) {
  scenes = {[this](GameObject& root) {
    Recorder& first = Controlled(root.AddChild("first"));
    GameObject& parent = root.AddChild("parent");
    Controlled(parent);
    GameObject& child = parent.AddChild("child");
    Controlled(child);
    // Runs before the parent and child have had their Update, so the walk meets objects destroyed
    // earlier in the same frame. The parent is destroyed twice, and the child once by itself and
    // once with it.
    first.on_update = [this, &parent, &child](Recorder&) {
      engine.Destroy(child);
      engine.Destroy(parent);
      engine.Destroy(parent);
    };
  }};
  engine.Boot(0);
  log.clear();
  Frame();
  EXPECT_FALSE(Logged(log, "Update parent")) << "a destroyed object is not updated";
  EXPECT_FALSE(Logged(log, "Gui child"));
  EXPECT_EQ(engine.Find("parent"), nullptr);
  EXPECT_EQ(engine.Find("child"), nullptr);
  // Exactly one entry each, so the repeated requests lead to a single removal.
  EXPECT_EQ(CountLogged(log, "Gone parent"), 1);
  EXPECT_EQ(CountLogged(log, "Gone child"), 1);
}

// A tap may come outside a frame (as tests deliver them); a controller that
// removes its own object there must not pull the ground from under itself.
class SelfRemover : public platform::Behaviour {
 public:
  explicit SelfRemover(Engine& engine) : engine_(engine) {}
  void OnTap() override {
    // Destroy may only mark the object here. If it deleted the object at once, the next line would
    // write to freed memory and the remaining components would never hear the tap.
    engine_.Destroy(*gameObject);
    gameObject->sorting_order = 99;  // still alive until the tap has been handled
  }

 private:
  Engine& engine_;
};

TEST_F(EngineTest, AControllerMayRemoveItsObjectWhenTapped) {
  scenes = {[this](GameObject& root) {
    GameObject& card = Card(root, "card", 1);
    card.AddComponent<SelfRemover>(engine);
    // Added after the SelfRemover, so it hears the tap only if delivery goes on after the object
    // has been marked as destroyed.
    Controlled(card);
  }};
  engine.Boot(0);
  // Goes straight to the object without a screen position or a frame, so the removal must be
  // complete when the call returns.
  engine.TapObject(*engine.Find("card"));
  EXPECT_EQ(engine.Find("card"), nullptr);
  EXPECT_TRUE(Logged(log, "Tap card")) << "every controller of the object heard the tap";
  EXPECT_TRUE(Logged(log, "Gone card"));
}

}  // namespace

// A move told between frames or during one is seen by the overlay of that
// frame's GUI pass, and by no later one.
TEST_F(EngineTest, AMoveToldIsSeenByOneOverlay) {
  // Tells one move in every Update, so each frame has one of its own.
  scenes = {[&](GameObject& root) { Controlled(Card(root, "card", 1)).on_update = [&](Recorder& r) {
              engine.TellMotion({platform::Motion::Kind::ToTable, r.gameObject, {}});
            }; }};
  engine.Boot(0);
  std::vector<std::size_t> seen;
  // Notes how many moves the overlay can see each time it is drawn.
  engine.SetOverlay([&] { seen.push_back(engine.motions().size()); });
  engine.TellMotion({platform::Motion::Kind::Collected, engine.Find("card"), {1, 2, 0}});
  Frame();
  Frame();
  // The first frame holds the earlier Collected move and its own ToTable move, making 2. The
  // second holds only its own, so the first two were dropped in between.
  EXPECT_EQ(seen, (std::vector<std::size_t>{2, 1})) << "the one told before the first frame, then each frame's own";
  EXPECT_TRUE(engine.motions().empty());
}
