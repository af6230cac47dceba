/*
 * Turns the bytes of a configuration file into immutable shared tables, or into an error text with
 * null tables. LoadFile reads the file and passes the bytes to Load, which refuses empty input,
 * calls Decode and then runs the validator on the result. Decode parses a protobuf message and
 * copies it, table by table, into plain records through the FromMessage overloads. A failing stage
 * returns at once through Failure, so later stages can rely on the earlier ones having succeeded.
 */
#include "game/config/GameConfigurationsDecoder.h"

#include <climits>
#include <fstream>
#include <system_error>

#include "game/config/GameConfigurationsValidator.h"
#include "proto/GameConfigurations.pb.h"

namespace game {
namespace {

namespace proto = ::panflip::proto;

// Enumeration fields need no range check here: proto2 enumerations are closed, so a number that
// names no member is kept among the unknown fields and the field reads as its first member (0).

AttributeTypeData FromMessage(const proto::AttributeTypeData& m) {
  AttributeTypeData r;
  r.ID = m.id();
  // An unset text reads as "" through its getter, so without the has_ test an absent text would
  // become a present, empty one. The same guard stands before the other optional texts below.
  if (m.has_name()) r.Name = m.name();
  if (m.has_tip()) r.tip = m.tip();
  if (m.has_info()) r.Info = m.info();
  // The message holds this as a plain integer, which is why the encoder writes it with an int32
  // cast; the rule on closed enumerations above does not cover it.
  r.Type = static_cast<AttributeType>(m.type());
  r.IsScale = m.isscale();
  return r;
}

DayLevelData FromMessage(const proto::DayLevelData& m) {
  DayLevelData r;
  r.ID = m.id();
  r.MapID = m.mapid();
  // Copies as many entries as the message holds, even none; the minimum of two that DayLevelData
  // asks for is not enforced at this step.
  r.Value.assign(m.value().begin(), m.value().end());
  return r;
}

DayTaskData FromMessage(const proto::DayTaskData& m) {
  DayTaskData r;
  r.Id = m.id();
  r.IsSpecial = m.isspecial();
  if (m.has_info()) r.Info = m.info();
  r.TaskType = m.tasktype();
  r.TargetValue = m.targetvalue();
  if (m.has_customvalue()) r.CustomValue = m.customvalue();
  // The cast carries the bare number over, so the proto enumeration and CurrencyType must number
  // their members alike.
  r.RewardType = static_cast<CurrencyType>(m.rewardtype());
  if (m.has_rewardnum()) r.RewardNum = m.rewardnum();
  return r;
}

DungeonData FromMessage(const proto::DungeonData& m) {
  DungeonData r;
  r.ID = m.id();
  if (m.has_name()) r.Name = m.name();
  if (m.has_info()) r.Info = m.info();
  r.FreeUseNum = m.freeusenum();
  r.ADUseNum = m.adusenum();
  return r;
}

EffectInfo FromMessage(const proto::EffectInfo& m) {
  EffectInfo r;
  r.ID = m.id();
  if (m.has_info()) r.Info = m.info();
  r.Value = m.value();
  r.Value2 = m.value2();
  return r;
}

ItemData FromMessage(const proto::ItemData& m) {
  ItemData r;
  r.ID = m.id();
  if (m.has_name()) r.Name = m.name();
  if (m.has_info()) r.Info = m.info();
  r.CanADUP = m.canadup();
  r.MaxLv.assign(m.maxlv().begin(), m.maxlv().end());
  return r;
}

// Thirteen fields: the level, then a value and a consume figure for each of 101, 102, 103, 201,
// 202 and 203.
ItemValueData FromMessage(const proto::ItemValueData& m) {
  ItemValueData r;
  r.LV = m.lv();
  r.Value_101 = m.value_101();
  r.Consume_101 = m.consume_101();
  r.Value_102 = m.value_102();
  r.Consume_102 = m.consume_102();
  r.Value_103 = m.value_103();
  r.Consume_103 = m.consume_103();
  r.Value_201 = m.value_201();
  r.Consume_201 = m.consume_201();
  r.Value_202 = m.value_202();
  r.Consume_202 = m.consume_202();
  r.Value_203 = m.value_203();
  r.Consume_203 = m.consume_203();
  return r;
}

KingLevelData FromMessage(const proto::KingLevelData& m) {
  KingLevelData r;
  r.ID = m.id();
  r.MapID = m.mapid();
  if (m.has_savekey()) r.SaveKey = m.savekey();
  if (m.has_name()) r.Name = m.name();
  r.ADNum = m.adnum();
  r.Value = m.value();
  if (m.has_info()) r.Info = m.info();
  return r;
}

LevelData FromMessage(const proto::LevelData& m) {
  LevelData r;
  r.ID = m.id();
  r.MapID = m.mapid();
  if (m.has_info()) r.Info = m.info();
  return r;
}

// The level is followed by eight groups of scale, exp and unit exp (Tutorial, 0 to 4, PVP, Year),
// 25 fields in all. A mix-up between fields of like type would still compile, so keep the names on
// both sides of each line in step.
MapData FromMessage(const proto::MapData& m) {
  MapData r;
  r.Lv = m.lv();
  r.Scale_Tutorial = m.scale_tutorial();
  r.Exp_Tutorial = m.exp_tutorial();
  r.UnitExp_Tutorial = m.unitexp_tutorial();
  r.Scale_0 = m.scale_0();
  r.Exp_0 = m.exp_0();
  r.UnitExp_0 = m.unitexp_0();
  r.Scale_1 = m.scale_1();
  r.Exp_1 = m.exp_1();
  r.UnitExp_1 = m.unitexp_1();
  r.Scale_2 = m.scale_2();
  r.Exp_2 = m.exp_2();
  r.UnitExp_2 = m.unitexp_2();
  r.Scale_3 = m.scale_3();
  r.Exp_3 = m.exp_3();
  r.UnitExp_3 = m.unitexp_3();
  r.Scale_4 = m.scale_4();
  r.Exp_4 = m.exp_4();
  r.UnitExp_4 = m.unitexp_4();
  r.Scale_PVP = m.scale_pvp();
  r.Exp_PVP = m.exp_pvp();
  r.UnitExp_PVP = m.unitexp_pvp();
  r.Scale_Year = m.scale_year();
  r.Exp_Year = m.exp_year();
  r.UnitExp_Year = m.unitexp_year();
  return r;
}

SkinData FromMessage(const proto::SkinData& m) {
  SkinData r;
  r.ID = m.id();
  if (m.has_name()) r.Name = m.name();
  r.SkinType = static_cast<BaseSkinType>(m.skintype());
  r.UnlockType = static_cast<SkinUnlockType>(m.unlocktype());
  if (m.has_imagename()) r.ImageName = m.imagename();
  r.Grade = static_cast<EquipGradeType>(m.grade());
  r.UnlockTime = m.unlocktime();
  r.ADTime = m.adtime();
  return r;
}

TaskData FromMessage(const proto::TaskData& m) {
  TaskData r;
  r.Id = m.id();
  r.TaskType = m.tasktype();
  r.TargetValue = m.targetvalue();
  if (m.has_customvalue()) r.CustomValue = m.customvalue();
  // A plain number on both sides, unlike the reward type of DayTaskData, so it is carried over
  // without being matched to an enumeration member.
  r.RewardType = m.rewardtype();
  if (m.has_rewardnum()) r.RewardNum = m.rewardnum();
  return r;
}

TaskTypeData FromMessage(const proto::TaskTypeData& m) {
  TaskTypeData r;
  r.Id = m.id();
  if (m.has_notes()) r.Notes = m.notes();
  r.ImageIndex = m.imageindex();
  if (m.has_info()) r.Info = m.info();
  return r;
}

YearRewardData FromMessage(const proto::YearRewardData& m) {
  YearRewardData r;
  r.ID = m.id();
  r.BaconNum = m.baconnum();
  r.NormalType = static_cast<BaseRewardType>(m.normaltype());
  r.NormalValue.assign(m.normalvalue().begin(), m.normalvalue().end());
  r.ProType = static_cast<BaseRewardType>(m.protype());
  r.ProValue.assign(m.provalue().begin(), m.provalue().end());
  return r;
}
// Record is named by the caller and Message is deduced, which selects the FromMessage overload.
// The overloads must stay declared above this template: argument-dependent lookup searches the
// message's namespace, not this one.
template <class Record, class Message>
std::vector<Record> FromMessages(const google::protobuf::RepeatedPtrField<Message>& messages) {
  std::vector<Record> rows;
  rows.reserve(static_cast<std::size_t>(messages.size()));
  for (const Message& m : messages) rows.push_back(FromMessage(m));
  return rows;
}

// Message order becomes row order in each list. A table left out here would stay empty without any
// error from this function, while pairing a list with the wrong record type fails to compile.
GameConfigurations FromMessage(const proto::GameConfigurations& m) {
  GameConfigurations c;
  c.m_AttributeTypeData = FromMessages<AttributeTypeData>(m.m_attributetypedata());
  c.m_DayLevelData = FromMessages<DayLevelData>(m.m_dayleveldata());
  c.m_DayTaskData = FromMessages<DayTaskData>(m.m_daytaskdata());
  c.m_DungeonData = FromMessages<DungeonData>(m.m_dungeondata());
  c.m_EffectInfo = FromMessages<EffectInfo>(m.m_effectinfo());
  c.m_ItemData = FromMessages<ItemData>(m.m_itemdata());
  c.m_ItemValueData = FromMessages<ItemValueData>(m.m_itemvaluedata());
  c.m_KingLevelData = FromMessages<KingLevelData>(m.m_kingleveldata());
  c.m_LevelData = FromMessages<LevelData>(m.m_leveldata());
  c.m_MapData = FromMessages<MapData>(m.m_mapdata());
  c.m_SkinData = FromMessages<SkinData>(m.m_skindata());
  c.m_TaskData = FromMessages<TaskData>(m.m_taskdata());
  c.m_TaskTypeData = FromMessages<TaskTypeData>(m.m_tasktypedata());
  c.m_YearRewardData = FromMessages<YearRewardData>(m.m_yearrewarddata());
  return c;
}

// Null tables are what ok() tests, so a result built here counts as failed whatever the text says.
ConfigLoadResult Failure(std::string error) { return {nullptr, std::move(error)}; }

}  // namespace

ConfigLoadResult GameConfigurationsDecoder::Decode(std::string_view bytes) {
  // ParseFromArray takes its length as an int, so a larger size has to be refused before the cast
  // below; INT_MAX bytes exactly still pass.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return Failure("configuration data too large (" + std::to_string(bytes.size()) + " bytes)");
  }
  proto::GameConfigurations message;
  if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    return Failure("not a GameConfigurations message: the " + std::to_string(bytes.size()) +
                   " bytes are truncated or malformed protobuf");
  }
  // The records own copies of their texts and lists, so they outlive the message, which is
  // destroyed on return.
  return {std::make_shared<const GameConfigurations>(FromMessage(message)), {}};
}

// Views the same memory as chars without copying it; the bytes need to stay valid just for the
// duration of the call.
ConfigLoadResult GameConfigurationsDecoder::Decode(std::span<const uint8_t> bytes) {
  return Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

ConfigLoadResult GameConfigurationsDecoder::Load(std::string_view bytes,
                                                 std::string_view sourceName) {
  const std::string source(sourceName);
  // Empty bytes decode to empty tables, but a real file is never empty: it is a failed write.
  if (bytes.empty()) return Failure(source + ": the configuration file is empty");
  ConfigLoadResult result = Decode(bytes);
  // Decode knows no file name, so it is put in front here: three malformed bytes from "a.bin" give
  // "a.bin: not a GameConfigurations message: the 3 bytes are truncated or malformed protobuf".
  if (!result) return Failure(source + ": " + result.error);
  // Must follow the test above, because tables is null after a failed decode. The problems found
  // are reported together, each on its own indented line, so they can be mended in one pass.
  const std::vector<std::string> problems = GameConfigurationsValidator::Check(*result.tables);
  if (!problems.empty()) {
    std::string error = source + ": the configuration tables cannot be used:";
    for (const std::string& problem : problems) error += "\n  " + problem;
    return Failure(std::move(error));
  }
  return result;
}

ConfigLoadResult GameConfigurationsDecoder::LoadFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  // The error_code overload returns false instead of throwing when the status cannot be read. A
  // directory is turned away here as well.
  if (!std::filesystem::is_regular_file(path, ec)) {
    return Failure(name + ": the configuration file is missing");
  }
  // Opening at the end makes tellg give the file's size; binary mode keeps that size equal to the
  // bytes read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  // The tests run left to right: the size is known to be valid before the rewind, and the rewind
  // comes before the read. A file that yields fewer bytes than measured fails the read. With size
  // 0 the read succeeds and Load reports the empty file.
  if (size < 0 || !in.seekg(0) || !in.read(bytes.data(), size)) {
    return Failure(name + ": the configuration file cannot be read");
  }
  return Load(bytes, name);
}

}  // namespace game
