#pragma once
// The elements of a king-list row, shared by KingItem and KingItem_Copy (one layout).
//
// Layout (relative to the row): "ADButton" with "ADButton/ADScale", "Go", "Icon", "LevelInfo",
// "Name", "Lock", "Challenge" and "Challenge/ChallengeInfo".

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

struct KingRowParts {
  engine::Button* ADButtonBtn = nullptr;
  engine::Text* ADScaleTmp = nullptr;
  engine::Button* GoBtn = nullptr;
  engine::UIImage* IconImg = nullptr;
  engine::Text* LevelInfoTmp = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::Transform* LockTra = nullptr;
  engine::UIImage* ChallengeImg = nullptr;
  engine::Text* ChallengeInfoTmp = nullptr;

  // Finds the elements under `row`; a missing one stays null (and is reported by the lookup).
  void FindParts(engine::GameObject& row);
};

}  // namespace game
