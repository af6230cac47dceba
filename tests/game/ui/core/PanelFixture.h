#pragma once
// The panel stack as the game builds it: the real UI root layout ("UI/UIRoot") and the pools,
// over a content folder of this test's own that also holds small layouts for stand-in panels.
// The stand-ins carry the class names the stack cares about (MainPanel, TutorialPanel,
// LoadPanel, PrivacyPanel, ShopPanel) and count their Init, Show and Close calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AudioAndPoolComponents.h"
#include "game/core/EvtDispatcher.h"
#include "game/level/pools/TipHost.h"
#include "game/persistence/DataContral.h"
#include "game/ui/core/BasePanel.h"
#include "game/ui/core/BottomPanel.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/PopupPanel.h"
#include "game/ui/core/UIRoot.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Files.h"
#include "tests/support/PanelDriver.h"
#include "tests/support/TempDir.h"

namespace game::panel_testing {
namespace {

template <class Base>
class Counted : public Base {
 public:
  int inits = 0, shows = 0, closes = 0;
  void Init() override {
    Base::Init();
    ++inits;
  }
  void Show() override {
    Base::Show();
    ++shows;
  }

 protected:
  void OnClose() override { ++closes; }
};

class MainPanel : public Counted<BasePanel> {
  PANFLIP_PANEL(MainPanel)
};
class TutorialPanel : public Counted<BasePanel> {
  PANFLIP_PANEL(TutorialPanel)
};
class APanel : public Counted<BasePanel> {
  PANFLIP_PANEL(APanel)
};
class BPanel : public Counted<BasePanel> {
  PANFLIP_PANEL(BPanel)
};
class CPanel : public Counted<BasePanel> {
  PANFLIP_PANEL(CPanel)
};
// A dialog with a backdrop, content and a close button in "Root/Close".
class DialogPanel : public Counted<PopupPanel> {
  PANFLIP_PANEL(DialogPanel)

 public:
  void Init() override {
    Counted::Init();
    Bind(gameObject().Find("Root/Close")->GetComponent<engine::Button>(), &DialogPanel::CloseBtnCB);
  }
  void CloseBtnCB() override { UIRoot::Inst->Close<DialogPanel>(true); }
};
class ShopPanel : public Counted<BottomPanel> {
  PANFLIP_PANEL(ShopPanel)
};
// The loading screen and the privacy dialog replace the automatic order in their Init.
class LoadPanel : public Counted<BasePanel> {
  PANFLIP_PANEL(LoadPanel)

 public:
  // The layer is set after the base Init, so 1000 is the last value written here.
  void Init() override {
    Counted::Init();
    SetCurrentSortLayer(1000);
  }
};
class PrivacyPanel : public Counted<BasePanel> {
  PANFLIP_PANEL(PrivacyPanel)

 public:
  // The reverse order of LoadPanel: the layer is set before the base Init, so the two panels cover
  // both orders. 9999 also puts it above LoadPanel's 1000.
  void Init() override {
    SetCurrentSortLayer(9999);
    Counted::Init();
  }
};
// Registered, but its layout carries another panel.
class WrongPanel : public Counted<BasePanel> {
  PANFLIP_PANEL(WrongPanel)
};
// Registered, with no layout at all.
class GhostPanel : public Counted<BasePanel> {
  PANFLIP_PANEL(GhostPanel)
};

// How often an event was raised.
struct EventCount {
  // The dispatcher is given this object's address, and the destructor passes the same three
  // arguments to take the listener out again.
  explicit EventCount(Events evt) : evt(evt) { EvtDispatcher::AddListener(evt, this, &EventCount::On); }
  ~EventCount() { EvtDispatcher::RemoveListener(evt, this, &EventCount::On); }
  // A copy would not be registered itself, yet its destructor would still ask for a removal.
  EventCount(const EventCount&) = delete;
  EventCount& operator=(const EventCount&) = delete;
  void On(const EvtArgs&) { ++count; }
  Events evt;
  int count = 0;
};

// A fragment without a trailing comma, to be placed inside an object. Anchors from 0 to 1 with a
// size of 0 make the rect fill its parent.
const char* kStretch = R"("rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] })";

// The texts go in unescaped, so names must not contain quotes. The children argument is ready-made
// JSON with commas between the nodes; left empty, it gives "children": [].
std::string PlainLayout(const std::string& name, const std::string& component, const std::string& children = "") {
  return "{ \"name\": \"" + name + "\", " + kStretch + ", \"components\": [ { \"type\": \"" + component +
         "\" } ], \"children\": [" + children + "] }";
}

std::string ButtonNode(const std::string& name, const std::string& children = "") {
  return "{ \"name\": \"" + name + "\", \"rect\": { \"size\": [120, 120] }, \"components\": [ { \"type\": \"Image\" }, " +
         "{ \"type\": \"Button\" } ], \"children\": [" + children + "] }";
}

}  // namespace

class PanelFixture : public testing_support::EngineFixture, public testing_support::PanelDriver<PanelFixture> {
  friend class testing_support::PanelDriver<PanelFixture>;  // steps frames

 protected:
  PanelFixture() {
    // Listeners and CanShowPanel are static, so whatever an earlier test left behind is cleared
    // before any panel object exists.
    EvtDispatcher::RemoveAllListener();
    UIRoot::CanShowPanel = true;
    // content_ is declared further down but is already constructed, as members are initialised
    // before this body runs.
    BuildContent();
    engine_->resources().SetContentDir(content_.str());
    engine::RegisterUIComponents(engine_->registry());
    engine::RegisterSceneComponents(engine_->registry());
    RegisterAudioAndPoolComponents(engine_->registry());
    RegisterPanelComponents(engine_->registry());
    RegisterPanel<MainPanel>(engine_->registry());
    RegisterPanel<TutorialPanel>(engine_->registry());
    RegisterPanel<APanel>(engine_->registry());
    RegisterPanel<BPanel>(engine_->registry());
    RegisterPanel<CPanel>(engine_->registry());
    RegisterPanel<DialogPanel>(engine_->registry());
    RegisterPanel<ShopPanel>(engine_->registry());
    RegisterPanel<LoadPanel>(engine_->registry());
    RegisterPanel<PrivacyPanel>(engine_->registry());
    RegisterPanel<WrongPanel>(engine_->registry());
    RegisterPanel<GhostPanel>(engine_->registry());
    // The reference size of the layouts, so one canvas unit is one pixel.
    engine::UISystem::Get().SetScreenSize({1080, 2340});
    pools_ = engine::Resources::Get().Instantiate("Pool/Pool_OBJ");
    rootObject_ = engine::Resources::Get().Instantiate("UI/UIRoot");
    // Read only now, because instantiating the root layout is what brings the UIRoot up.
    root_ = UIRoot::Inst;
  }

  ~PanelFixture() override {
    UIRoot::CanShowPanel = true;
    // Tests may have pointed these statics at their own data, which must not be reached by the
    // next test.
    DataContral::playerData = nullptr;
    DataContral::gameData = nullptr;
    DataContral::SetSaveFolder("");
    EvtDispatcher::RemoveAllListener();
  }

  // Content errors of every load so far, one per line.
  std::string ContentErrors() const {
    // Stays empty when nothing failed, so tests can compare it with "". The list is not cleared
    // here, so an expected error shows up in later calls too.
    std::string all;
    for (const auto& e : engine_->resources().errors().list()) all += e.ToString() + "\n";
    return all;
  }

  // Frames covering `seconds` of game time at the fixture's 50 frames per second.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 50 + 0.5)); }

  testing_support::TempDir content_;
  engine::GameObject* pools_ = nullptr;
  engine::GameObject* rootObject_ = nullptr;
  UIRoot* root_ = nullptr;

 private:
  void BuildContent() {
    namespace fs = std::filesystem;
    const fs::path real = PANFLIP_CONTENT_DIR;
    const fs::path ui = content_.path() / "UI";
    // The copies below need the folder to exist already.
    fs::create_directories(ui);
    fs::copy(real / "UI" / "UIRoot.json", ui / "UIRoot.json");
    fs::copy(real / "UI" / "TipPanel.json", ui / "TipPanel.json");
    fs::copy(real / "UI" / "Pool", ui / "Pool", fs::copy_options::recursive);
    fs::copy(real / "Pool", content_.path() / "Pool", fs::copy_options::recursive);
    // Adds the extension that load paths such as "UI/UIRoot" leave out.
    auto write = [&](const std::string& name, const std::string& json) {
      testing_support::WriteFile(ui / (name + ".json"), json);
    };
    for (const char* name : {"MainPanel", "TutorialPanel", "APanel", "BPanel", "CPanel", "ShopPanel", "LoadPanel"})
      write(name, PlainLayout(name, name));
    write("PrivacyPanel", PlainLayout("PrivacyPanel", "PrivacyPanel",
                                      "{ \"name\": \"Root\", \"children\": [" + ButtonNode("Yes") + ", " +
                                          ButtonNode("No") + "] }"));
    // BackGround comes before Root among the children, so it lies behind the content; its colour
    // is black at alpha 0x80, about half. Close has to stay under Root, where DialogPanel's Init
    // looks for it.
    write("DialogPanel",
          PlainLayout("DialogPanel", "DialogPanel",
                      std::string("{ \"name\": \"BackGround\", ") + kStretch +
                          ", \"components\": [ { \"type\": \"Image\", \"color\": \"#00000080\" }, { \"type\": \"Button\" } ] }, "
                          "{ \"name\": \"Root\", \"rect\": { \"size\": [800, 900] }, \"components\": [ { \"type\": \"Image\" } ], "
                          "\"children\": [" +
                          ButtonNode("Close") + "] }"));
    // The file loads under the name WrongPanel but carries an APanel component. GhostPanel gets no
    // file here, which gives tests the other way a load can fail.
    write("WrongPanel", PlainLayout("WrongPanel", "APanel"));
  }
};

}  // namespace game::panel_testing
