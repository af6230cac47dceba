#pragma once
// The level card: opened over a main or king level before play starts, with the level's title
// and its hint from the tables. Its start button is what starts the level; it appears only after
// the card has been up for a second (game time), so a tap meant for the previous screen cannot
// dismiss the card unread.
//
// Layout "UI/InfoPanel":
//   "Root"               the card (content)
//     "Title"            title text
//     "Show"             the card's body
//       "Line1", "Line2" decorations around the hint
//       "Info"           the hint (plain text)
//     "Close"            the start button

#include "engine/core/Routine.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class WorldModel;

class InfoPanel : public BasePanel {
  PANFLIP_PANEL(InfoPanel)

 public:
  // Seconds of game time the start button stays hidden after the card opens.
  static constexpr float kCloseHiddenSeconds = 1;
  // The start button pops from this scale to 1 when it appears, over kClosePopSeconds.
  static constexpr float kClosePopFrom = 0.6f;
  static constexpr float kClosePopSeconds = 0.25f;

  engine::Transform* RootTra = nullptr;
  engine::Text* TitleTmp = nullptr;
  engine::Transform* ShowTra = nullptr;
  engine::Button* CloseBtn = nullptr;
  engine::UIImage* Line1Img = nullptr;
  engine::UIImage* Line2Img = nullptr;
  engine::Text* InfoTmp = nullptr;

  void Awake() override;
  // Binds the start button, fills the title and the hint for the current level and hides the
  // start button for its first second.
  void Init() override;
  // Closes the card and starts the level.
  void CloseBtnCB() override;

  // Writes the title and the hint for the world's current level. A main level whose row has no
  // hint, a king level not picked, and the daily challenge leave the layout's texts standing.
  void FillTexts(const WorldModel& world);

 private:
  engine::Routine IShowClose();

};

}  // namespace game
