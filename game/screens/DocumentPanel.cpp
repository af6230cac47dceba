#include "game/screens/DocumentPanel.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

std::string_view DocumentPanel::PathOf(Document document) {
  return document == Document::PrivacyPolicy ? "Docs/PrivacyPolicy" : "Docs/UserAgreement";
}

void DocumentPanel::Awake() {
  engine::GameObject& o = gameObject();
  NameTmp = CommonExtension::Find<engine::Text>(o, "Root/Name");
  TextTmp = CommonExtension::Find<engine::Text>(o, "Root/Scroll View/Viewport/Content/Text");
  ContentTra = CommonExtension::FindObject(o, "Root/Scroll View/Viewport/Content");
  CloseBtn = CommonExtension::Find<engine::Button>(o, "Root/Close");
}

void DocumentPanel::Init() {
  SetCurrentSortLayer(kSortLayer);
  PopupPanel::Init();
  Bind(CloseBtn, &DocumentPanel::CloseBtnCB);
}

void DocumentPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<DocumentPanel>(true);
}

void DocumentPanel::Show(Document document) {
  shown_ = document;
  const std::string path(PathOf(document));
  const nlohmann::json* doc = engine::Resources::Get().LoadJson(path, engine::ResourceKind::Json);
  const bool readable = doc && doc->is_object() && doc->contains("title") && (*doc)["title"].is_string() &&
                        doc->contains("text") && (*doc)["text"].is_string();
  if (!readable) engine::Log::Error("DocumentPanel: \"" + path + "\" is missing or has no string \"title\" and \"text\"");
  if (NameTmp) NameTmp->SetText(readable ? (*doc)["title"].get<std::string>() : std::string());
  if (TextTmp) TextTmp->SetText(readable ? (*doc)["text"].get<std::string>() : std::string(kMissingText));
  // A new document starts at its top.
  if (ContentTra) ContentTra->transform().rect().anchoredPosition = {0, 0};
}

void OpenDocument(DocumentPanel::Document document) {
  if (!UIRoot::Inst) return;
  if (DocumentPanel* panel = UIRoot::Inst->Add<DocumentPanel>()) panel->Show(document);
}

}  // namespace game
