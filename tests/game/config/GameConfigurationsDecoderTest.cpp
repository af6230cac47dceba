/*
 * Checks the path from protobuf bytes to the game's tables, and the schema both sides depend on.
 * Wire writes messages byte by byte, so the tests can produce layouts that a generated writer
 * would not choose. The remaining tests pin the field numbers, feed in broken bytes, and compare
 * the three entry points: Decode takes bytes, Load also rejects empty input, and LoadFile starts
 * from a path.
 */
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/config/GameConfigurationsDecoder.h"
#include "game/config/GameConfigurationsHelper.h"
#include "proto/GameConfigurations.pb.h"

namespace game {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

// Builds wire bytes by hand, the way any protobuf writer may lay them out.
class Wire {
 public:
  // Appends a field of wire type 0. Like the other public writers it returns the object itself, so
  // calls chain and fields land in call order.
  Wire& Varint(int field, uint64_t value) {
    Tag(field, 0);
    Put(value);
    return *this;
  }
  // Wire type 2: tag, length, then the raw bytes. Strings, nested messages and packed lists share
  // this form.
  Wire& Bytes(int field, std::string_view bytes) {
    Tag(field, 2);
    Put(bytes.size());
    out_.append(bytes);
    return *this;
  }
  // Wire type 5: four bytes, lowest first. Shifting the bits out gives that order on any host;
  // 12.5f is 0x41480000 and becomes 00 00 48 41.
  Wire& Fixed32(int field, float value) {
    Tag(field, 5);
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return *this;
  }
  // A packed list has one tag and one length for all its values: {12.5, 30} is a body of eight
  // bytes with no tags between the floats.
  Wire& PackedFloats(int field, const std::vector<float>& values) {
    Wire body;
    for (float v : values) {
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      for (int i = 0; i < 4; ++i) body.out_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    return Bytes(field, body.out_);
  }
  Wire& Message(int field, const Wire& message) { return Bytes(field, message.out_); }
  const std::string& str() const { return out_; }

 private:
  // The low three bits hold the wire type: field 9 with type 2 gives 9 * 8 + 2 = 74, or 0x4A. Tags
  // are varints too, so field 99 needs two bytes.
  void Tag(int field, int wireType) { Put(static_cast<uint64_t>(field) << 3 | wireType); }
  // Writes seven bits at a time, lowest group first, with the top bit set on each byte but the
  // last: 300 becomes AC 02. Zero still takes one byte, and a sign-extended negative takes ten.
  void Put(uint64_t value) {
    while (value >= 0x80) {
      out_.push_back(static_cast<char>(value | 0x80));
      value >>= 7;
    }
    out_.push_back(static_cast<char>(value));
  }
  std::string out_;
};

TEST(ConfigDecoder, ReadsAnyStandardLayout) {
  // The outer field numbers select the table: 2 is DayLevelData, 9 LevelData, 11 SkinData and 14
  // YearRewardData. Rows of one table are separate occurrences of its field.
  const std::string bytes =
      Wire()
          // LevelData without Info, then one with an empty Info and a negative ID (ten-byte
          // varint).
          .Message(9, Wire().Varint(1, 1).Varint(2, 11))
          .Message(9, Wire().Varint(1, static_cast<uint64_t>(int64_t{-4})).Bytes(3, ""))
          // DayLevelData: Value packed, then one more unpacked entry.
          .Message(2, Wire().Varint(1, 1).PackedFloats(3, {12.5f, 30}).Fixed32(3, 31))
          // Unknown fields, top level and inside a row, are skipped.
          .Varint(99, 5)
          .Bytes(15, "future table")
          .Message(11,
                   Wire().Varint(1, 2).Varint(42, 1).Bytes(2, "火焰锅").Varint(3, 1).Varint(8, 4))
          .Message(14, Wire().Varint(1, 1).Varint(4, 10).Varint(4, 20).Varint(5, 1))
          .str();
  const ConfigLoadResult r = GameConfigurationsDecoder::Decode(bytes);
  // Fatal, because a failed result has no tables to dereference.
  ASSERT_TRUE(r) << r.error;
  const GameConfigurations& c = *r.tables;
  ASSERT_EQ(c.m_LevelData.size(), 2u);
  // A missing Info stays nullopt, while the zero-length Info of the next row becomes an empty
  // string; the two must not be merged. The MapID missing from that row reads as 0.
  EXPECT_EQ(c.m_LevelData[0], (LevelData{.ID = 1, .MapID = 11, .Info = std::nullopt}));
  EXPECT_EQ(c.m_LevelData[1], (LevelData{.ID = -4, .MapID = 0, .Info = ""}));
  ASSERT_EQ(c.m_DayLevelData.size(), 1u);
  // The packed block and the single entry after it join into one list in wire order.
  EXPECT_EQ(c.m_DayLevelData[0].Value, (std::vector<float>{12.5f, 30, 31}));
  ASSERT_EQ(c.m_SkinData.size(), 1u);
  // Field 42 leaves no trace in the row, and the members not listed here must have their default
  // values.
  EXPECT_EQ(c.m_SkinData[0], (SkinData{.ID = 2,
                                       .Name = "火焰锅",
                                       .SkinType = BaseSkinType::Pot,
                                       .ImageName = std::nullopt,
                                       .ADTime = 4}));
  ASSERT_EQ(c.m_YearRewardData.size(), 1u);
  EXPECT_EQ(c.m_YearRewardData[0].NormalValue, (std::vector<int>{10, 20}));
  EXPECT_EQ(c.m_YearRewardData[0].ProType, BaseRewardType::Skin);
  // A table that does not occur in the bytes is an empty one, with no error.
  EXPECT_TRUE(c.m_KingLevelData.empty());
}

// Encoded bytes identify fields by number alone, so inserting or moving a declaration would make
// existing files decode into the wrong fields.
TEST(ConfigDecoder, FieldNumbersFollowDeclarationOrderWithoutOptions) {
  const Descriptor* container = panflip::proto::GameConfigurations::descriptor();
  ASSERT_EQ(container->field_count(), 14);
  EXPECT_EQ(container->FindFieldByName("m_YearRewardData")->number(), 14);
  EXPECT_EQ(panflip::proto::SkinData::descriptor()->FindFieldByName("ADTime")->number(), 8);

  for (int i = 0; i < container->field_count(); ++i) {
    const FieldDescriptor* table = container->field(i);
    // TableNames is matched by position, so its order has to stay the same as the container's
    // field order.
    const std::string_view name = GameConfigurationsHelper::TableNames[static_cast<std::size_t>(i)];
    EXPECT_EQ(table->name(), "m_" + std::string(name));
    EXPECT_EQ(table->message_type()->name(), name);
    EXPECT_TRUE(table->is_repeated());
    const Descriptor* row = table->message_type();
    for (int f = 0; f < row->field_count(); ++f) {
      const FieldDescriptor* field = row->field(f);
      SCOPED_TRACE(row->name() + "." + field->name());
      // Numbers start at 1 and follow the declarations without gaps.
      EXPECT_EQ(field->number(), f + 1);
      EXPECT_FALSE(field->is_required());
      // Unpacked is how the schema writes repeated values; reading still has to accept the packed
      // form, as the layout test shows.
      EXPECT_FALSE(field->is_packed());
      EXPECT_FALSE(field->has_default_value());
      EXPECT_EQ(field->options().ByteSizeLong(), 0u);
    }
  }

  // The fields the game reads, in their order.
  const std::pair<const Descriptor*, std::vector<std::string>> read[] = {
      {panflip::proto::LevelData::descriptor(), {"ID", "MapID", "Info"}},
      {panflip::proto::DayLevelData::descriptor(), {"ID", "MapID", "Value"}},
      {panflip::proto::KingLevelData::descriptor(),
       {"ID", "MapID", "SaveKey", "Name", "ADNum", "Value", "Info"}},
      {panflip::proto::SkinData::descriptor(),
       {"ID", "Name", "SkinType", "UnlockType", "ImageName", "Grade", "UnlockTime", "ADTime"}},
      {panflip::proto::YearRewardData::descriptor(),
       {"ID", "BaconNum", "NormalType", "NormalValue", "ProType", "ProValue"}},
  };
  for (const auto& [descriptor, names] : read) {
    // An exact count catches an added field as well as a missing one, and being fatal it keeps the
    // loop below within the descriptor.
    ASSERT_EQ(descriptor->field_count(), static_cast<int>(names.size())) << descriptor->name();
    for (std::size_t f = 0; f < names.size(); ++f) {
      EXPECT_EQ(descriptor->field(static_cast<int>(f))->name(), names[f]) << descriptor->name();
    }
  }
}

TEST(ConfigDecoder, UndecodableBytesAreAnError) {
  // The first case announces 16 bytes (0x10) but only two follow. In the third, both 0xFF bytes
  // have the top bit set, so the number asks for more input than there is.
  const std::string cases[] = {
      std::string("\x4A\x10\x08\x01", 4),  // a LevelData row cut short
      std::string("\x0F", 1),              // wire type 7 does not exist
      std::string("\x48\xFF\xFF", 3),      // a varint that never ends
      "plain text, not a message",
  };
  for (const std::string& bytes : cases) {
    const ConfigLoadResult r = GameConfigurationsDecoder::Decode(bytes);
    EXPECT_FALSE(r);
    // On failure the caller gets a null table pointer along with the error, never partly filled
    // tables.
    EXPECT_EQ(r.tables, nullptr);
    EXPECT_NE(r.error.find("not a GameConfigurations message"), std::string::npos) << r.error;
  }
}

// Zero bytes are a valid protobuf message with no fields set, so Decode accepts them. Load treats
// the same input as an error, which keeps an empty file from passing as a game without content.
TEST(ConfigDecoder, EmptyBytesAreEmptyTablesButNoLoadableFile) {
  const ConfigLoadResult decoded = GameConfigurationsDecoder::Decode(std::string_view());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded.tables, GameConfigurations{});

  const ConfigLoadResult loaded = GameConfigurationsDecoder::Load({}, "Game.bytes");
  EXPECT_FALSE(loaded);
  EXPECT_EQ(loaded.error, "Game.bytes: the configuration file is empty");
}

TEST(ConfigDecoder, LoadFileReportsTheFileAndTheProblem) {
  const std::string dir = PANFLIP_TEST_DATA_DIR "/config/";
  struct Case {
    std::string file;
    std::string error;
  };
  // The cases fail at successive stages: finding the file, finding bytes in it, decoding them, and
  // checking the decoded tables. The last file is well-formed protobuf and is rejected only
  // because LevelData has no rows.
  const Case cases[] = {
      {dir + "Missing.bytes", dir + "Missing.bytes: the configuration file is missing"},
      {dir + "Empty.bytes", dir + "Empty.bytes: the configuration file is empty"},
      {dir + "Truncated.bytes", dir + "Truncated.bytes: not a GameConfigurations message: the 5 "
                                      "bytes are truncated or malformed protobuf"},
      {dir + "NoLevels.bytes", dir + "NoLevels.bytes: the configuration tables cannot be used:\n"
                                     "  LevelData has no rows: there is no main level"},
  };
  for (const Case& c : cases) {
    const ConfigLoadResult r = GameConfigurationsDecoder::LoadFile(c.file);
    EXPECT_FALSE(r);
    // The whole text is compared, so the path prefix, the byte count and the line break with its
    // indent are all part of what is tested.
    EXPECT_EQ(r.error, c.error);
  }
}

}  // namespace
}  // namespace game
