#pragma once
// The consent documents, shipped with the game and read in the game: 《隐私政策》 and
// 《用户协议》, each in a scrolling popup above everything, the consent dialog included (it
// opens from there before the player has agreed to anything).
//
// Layout "UI/DocumentPanel": the popup's "BackGround" and "Root" with "Root/Name" (the title),
// "Root/Scroll View/Viewport/Content/Text" (the document) and "Root/Close".
// Documents: "Docs/PrivacyPolicy" and "Docs/UserAgreement", JSON files
// { "title": "...", "text": "..." } (rich text; paragraphs separated by blank lines).

#include <string_view>

#include "game/ui/core/PopupPanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DocumentPanel : public PopupPanel {
  PANFLIP_PANEL(DocumentPanel)

 public:
  enum class Document { PrivacyPolicy, UserAgreement };

  // Above the consent dialog (9999) that opens it.
  static constexpr int kSortLayer = 10000;
  static constexpr const char* kMissingText = "文档缺失，请重新安装游戏。";

  engine::Text* NameTmp = nullptr;
  engine::Text* TextTmp = nullptr;
  engine::GameObject* ContentTra = nullptr;
  engine::Button* CloseBtn = nullptr;

  void Awake() override;
  void Init() override;
  void CloseBtnCB() override;

  // Shows `document` from its top. A document that cannot be read says so in the panel (and the
  // log) instead of showing an empty page.
  void Show(Document document);
  Document shown() const { return shown_; }

  static std::string_view PathOf(Document document);

  using BasePanel::Show;

 private:
  Document shown_ = Document::PrivacyPolicy;
};

// Opens the document panel on `document` (the one way the privacy and settings screens do it).
void OpenDocument(DocumentPanel::Document document);

}  // namespace game
