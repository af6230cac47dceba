#pragma once
// Per-level scale and experience of each mode (carried in the file; no feature reads them yet).

namespace game {

struct MapData {
  int Lv = 0;
  float Scale_Tutorial = 0.0f;
  int Exp_Tutorial = 0;
  int UnitExp_Tutorial = 0;
  float Scale_0 = 0.0f;
  int Exp_0 = 0;
  int UnitExp_0 = 0;
  float Scale_1 = 0.0f;
  int Exp_1 = 0;
  int UnitExp_1 = 0;
  float Scale_2 = 0.0f;
  int Exp_2 = 0;
  int UnitExp_2 = 0;
  float Scale_3 = 0.0f;
  int Exp_3 = 0;
  int UnitExp_3 = 0;
  float Scale_4 = 0.0f;
  int Exp_4 = 0;
  int UnitExp_4 = 0;
  float Scale_PVP = 0.0f;
  int Exp_PVP = 0;
  int UnitExp_PVP = 0;
  float Scale_Year = 0.0f;
  int Exp_Year = 0;
  int UnitExp_Year = 0;

  bool operator==(const MapData&) const = default;
};

}  // namespace game
