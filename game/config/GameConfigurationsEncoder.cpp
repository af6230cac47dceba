/*
 * Builds one protobuf message from the tables and returns its serialised bytes. Encode hands each
 * list to AddAll, which appends one message per row and fills it through the ToMessage overload
 * for that record type. The overloads mirror the decoder's FromMessage functions field by field,
 * so a field added to one side must be added to the other to survive a round trip. Apart from
 * enumeration members, the contents are not checked here. A failure leaves by exception, so the
 * caller never receives partial bytes.
 */
#include "game/config/GameConfigurationsEncoder.h"

#include <cstdint>
#include <stdexcept>

#include "proto/GameConfigurations.pb.h"

namespace game {
namespace {

namespace proto = ::panflip::proto;

// Converts by number, so both enumerations must number their members alike. The caller names P and
// passes the generated validity test for it. If that test rejects 7, the exception reads
// "enumeration value 7 names no member"; written to the file instead, such a number would be read
// back as the first member.
template <class P, class E>
P ToProto(E value, bool (*isValid)(int)) {
  const int number = static_cast<int>(value);
  if (!isValid(number)) {
    throw std::invalid_argument("enumeration value " + std::to_string(number) + " names no member");
  }
  return static_cast<P>(number);
}

void ToMessage(const AttributeTypeData& r, proto::AttributeTypeData& m) {
  m.set_id(r.ID);
  // Setting a text marks it as present even when it is "", so the call is made just for an
  // optional that holds a value. Numbers and flags are set unconditionally, zero and false
  // included.
  if (r.Name) m.set_name(*r.Name);
  if (r.tip) m.set_tip(*r.tip);
  if (r.Info) m.set_info(*r.Info);
  // Written as a plain integer, without the membership test that ToProto applies to the other
  // enumerations.
  m.set_type(static_cast<int32_t>(r.Type));
  m.set_isscale(r.IsScale);
}

void ToMessage(const DayLevelData& r, proto::DayLevelData& m) {
  m.set_id(r.ID);
  m.set_mapid(r.MapID);
  // Add appends to what is already there; the list starts empty because AddAll passes a newly
  // created message.
  m.mutable_value()->Add(r.Value.begin(), r.Value.end());
}

void ToMessage(const DayTaskData& r, proto::DayTaskData& m) {
  m.set_id(r.Id);
  m.set_isspecial(r.IsSpecial);
  if (r.Info) m.set_info(*r.Info);
  m.set_tasktype(r.TaskType);
  m.set_targetvalue(r.TargetValue);
  if (r.CustomValue) m.set_customvalue(*r.CustomValue);
  m.set_rewardtype(ToProto<proto::CurrencyType>(r.RewardType, proto::CurrencyType_IsValid));
  if (r.RewardNum) m.set_rewardnum(*r.RewardNum);
}

void ToMessage(const DungeonData& r, proto::DungeonData& m) {
  m.set_id(r.ID);
  if (r.Name) m.set_name(*r.Name);
  if (r.Info) m.set_info(*r.Info);
  m.set_freeusenum(r.FreeUseNum);
  m.set_adusenum(r.ADUseNum);
}

void ToMessage(const EffectInfo& r, proto::EffectInfo& m) {
  m.set_id(r.ID);
  if (r.Info) m.set_info(*r.Info);
  m.set_value(r.Value);
  m.set_value2(r.Value2);
}

void ToMessage(const ItemData& r, proto::ItemData& m) {
  m.set_id(r.ID);
  if (r.Name) m.set_name(*r.Name);
  if (r.Info) m.set_info(*r.Info);
  m.set_canadup(r.CanADUP);
  m.mutable_maxlv()->Add(r.MaxLv.begin(), r.MaxLv.end());
}

// The names carry the pairing of value and consume figure, so each setter must take the field with
// the same number.
void ToMessage(const ItemValueData& r, proto::ItemValueData& m) {
  m.set_lv(r.LV);
  m.set_value_101(r.Value_101);
  m.set_consume_101(r.Consume_101);
  m.set_value_102(r.Value_102);
  m.set_consume_102(r.Consume_102);
  m.set_value_103(r.Value_103);
  m.set_consume_103(r.Consume_103);
  m.set_value_201(r.Value_201);
  m.set_consume_201(r.Consume_201);
  m.set_value_202(r.Value_202);
  m.set_consume_202(r.Consume_202);
  m.set_value_203(r.Value_203);
  m.set_consume_203(r.Consume_203);
}

void ToMessage(const KingLevelData& r, proto::KingLevelData& m) {
  m.set_id(r.ID);
  m.set_mapid(r.MapID);
  if (r.SaveKey) m.set_savekey(*r.SaveKey);
  if (r.Name) m.set_name(*r.Name);
  m.set_adnum(r.ADNum);
  m.set_value(r.Value);
  if (r.Info) m.set_info(*r.Info);
}

void ToMessage(const LevelData& r, proto::LevelData& m) {
  m.set_id(r.ID);
  m.set_mapid(r.MapID);
  if (r.Info) m.set_info(*r.Info);
}

// Same 25 fields and same grouping as the decoder's MapData overload; compare the two when a group
// is added.
void ToMessage(const MapData& r, proto::MapData& m) {
  m.set_lv(r.Lv);
  m.set_scale_tutorial(r.Scale_Tutorial);
  m.set_exp_tutorial(r.Exp_Tutorial);
  m.set_unitexp_tutorial(r.UnitExp_Tutorial);
  m.set_scale_0(r.Scale_0);
  m.set_exp_0(r.Exp_0);
  m.set_unitexp_0(r.UnitExp_0);
  m.set_scale_1(r.Scale_1);
  m.set_exp_1(r.Exp_1);
  m.set_unitexp_1(r.UnitExp_1);
  m.set_scale_2(r.Scale_2);
  m.set_exp_2(r.Exp_2);
  m.set_unitexp_2(r.UnitExp_2);
  m.set_scale_3(r.Scale_3);
  m.set_exp_3(r.Exp_3);
  m.set_unitexp_3(r.UnitExp_3);
  m.set_scale_4(r.Scale_4);
  m.set_exp_4(r.Exp_4);
  m.set_unitexp_4(r.UnitExp_4);
  m.set_scale_pvp(r.Scale_PVP);
  m.set_exp_pvp(r.Exp_PVP);
  m.set_unitexp_pvp(r.UnitExp_PVP);
  m.set_scale_year(r.Scale_Year);
  m.set_exp_year(r.Exp_Year);
  m.set_unitexp_year(r.UnitExp_Year);
}

void ToMessage(const SkinData& r, proto::SkinData& m) {
  m.set_id(r.ID);
  if (r.Name) m.set_name(*r.Name);
  m.set_skintype(ToProto<proto::BaseSkinType>(r.SkinType, proto::BaseSkinType_IsValid));
  m.set_unlocktype(ToProto<proto::SkinUnlockType>(r.UnlockType, proto::SkinUnlockType_IsValid));
  if (r.ImageName) m.set_imagename(*r.ImageName);
  m.set_grade(ToProto<proto::EquipGradeType>(r.Grade, proto::EquipGradeType_IsValid));
  m.set_unlocktime(r.UnlockTime);
  m.set_adtime(r.ADTime);
}

void ToMessage(const TaskData& r, proto::TaskData& m) {
  m.set_id(r.Id);
  m.set_tasktype(r.TaskType);
  m.set_targetvalue(r.TargetValue);
  if (r.CustomValue) m.set_customvalue(*r.CustomValue);
  // No ToProto here: this reward type is a plain number in the record and in the message, so any
  // value is accepted.
  m.set_rewardtype(r.RewardType);
  if (r.RewardNum) m.set_rewardnum(*r.RewardNum);
}

void ToMessage(const TaskTypeData& r, proto::TaskTypeData& m) {
  m.set_id(r.Id);
  if (r.Notes) m.set_notes(*r.Notes);
  m.set_imageindex(r.ImageIndex);
  if (r.Info) m.set_info(*r.Info);
}

void ToMessage(const YearRewardData& r, proto::YearRewardData& m) {
  m.set_id(r.ID);
  m.set_baconnum(r.BaconNum);
  // The two reward types are tested separately, and a bad number in either one abandons the whole
  // encoding.
  m.set_normaltype(ToProto<proto::BaseRewardType>(r.NormalType, proto::BaseRewardType_IsValid));
  m.mutable_normalvalue()->Add(r.NormalValue.begin(), r.NormalValue.end());
  m.set_protype(ToProto<proto::BaseRewardType>(r.ProType, proto::BaseRewardType_IsValid));
  m.mutable_provalue()->Add(r.ProValue.begin(), r.ProValue.end());
}
// out.Add() creates the element inside the repeated field, which owns it, and ToMessage fills it
// in place, so row order is kept. A list paired with the wrong message field does not compile,
// since no ToMessage overload takes that pair.
template <class Record, class Message>
void AddAll(const std::vector<Record>& rows, google::protobuf::RepeatedPtrField<Message>& out) {
  out.Reserve(static_cast<int>(rows.size()));
  for (const Record& row : rows) ToMessage(row, *out.Add());
}

}  // namespace

// The message is local and the tables are taken by const reference, so an exception part way
// leaves nothing changed for the caller. An empty list simply adds no elements.
std::string GameConfigurationsEncoder::Encode(const GameConfigurations& c) {
  proto::GameConfigurations m;
  AddAll(c.m_AttributeTypeData, *m.mutable_m_attributetypedata());
  AddAll(c.m_DayLevelData, *m.mutable_m_dayleveldata());
  AddAll(c.m_DayTaskData, *m.mutable_m_daytaskdata());
  AddAll(c.m_DungeonData, *m.mutable_m_dungeondata());
  AddAll(c.m_EffectInfo, *m.mutable_m_effectinfo());
  AddAll(c.m_ItemData, *m.mutable_m_itemdata());
  AddAll(c.m_ItemValueData, *m.mutable_m_itemvaluedata());
  AddAll(c.m_KingLevelData, *m.mutable_m_kingleveldata());
  AddAll(c.m_LevelData, *m.mutable_m_leveldata());
  AddAll(c.m_MapData, *m.mutable_m_mapdata());
  AddAll(c.m_SkinData, *m.mutable_m_skindata());
  AddAll(c.m_TaskData, *m.mutable_m_taskdata());
  AddAll(c.m_TaskTypeData, *m.mutable_m_tasktypedata());
  AddAll(c.m_YearRewardData, *m.mutable_m_yearrewarddata());
  std::string bytes;
  // SerializeToString reports failure through its return value alone; ignoring it could pass
  // incomplete bytes on as a finished file.
  if (!m.SerializeToString(&bytes)) {
    throw std::runtime_error("the configuration tables could not be serialised");
  }
  return bytes;
}

}  // namespace game
