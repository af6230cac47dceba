#pragma once
// The one place a record names its fields. A record derives from SaveRecord<Record>, gives its
// save name and lists every persisted field once, with its default:
//
//   struct GameInfo final : SaveRecord<GameInfo> {
//     static constexpr std::string_view TypeName = "GameInfo";
//     int Day = 0;
//     std::vector<int> Currency;
//     template <class V> void Fields(V& v) {
//       v.Field("Day", Day, -1);            // default -1; without one the default is 0 / empty
//       v.Array("Currency", Currency, {30, 0});  // an array: an empty stored one keeps the default
//     }
//   };
//
// InitDefault, Fill and ToJson all walk that list (merge rules: BaseSaveInfo.h). Nested records
// and lists of records start from their own defaults.

#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/persistence/BaseSaveInfo.h"
#include "game/persistence/SaveProblems.h"
#include "game/persistence/SaveValue.h"

namespace game {

template <class T>
concept SaveRecordList = save_detail::IsVector<T>::value && SaveRecordType<typename T::value_type>;

class SaveRecordDefaulter {
 public:
  template <class T>
  void Field(std::string_view, T& value, const std::type_identity_t<T>& fallback = T{}) {
    value = fallback;
    if constexpr (SaveRecordType<T>) {
      value.InitDefault();
    } else if constexpr (SaveRecordList<T>) {
      for (auto& element : value) element.InitDefault();
    }
  }
  template <class T>
  void Array(std::string_view, std::vector<T>& value, const std::vector<T>& fallback = {}) {
    static_assert(!SaveRecordType<T>, "arrays of records are not supported");
    value = fallback;
  }
};

// Merges a stored object into a defaulted record; the rules are in BaseSaveInfo.h.
class SaveRecordFiller {
 public:
  SaveRecordFiller(const nlohmann::json& object, SaveProblems& problems) : object_(object), problems_(problems) {}

  template <class T>
  void Field(std::string_view name, T& value, const std::type_identity_t<T>& = T{}) {
    const nlohmann::json* stored = Find(name);
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      // Numbers and bools always come from the stored form.
      if (!stored) {
        value = T{};
        return;
      }
      auto scope = problems_.Enter(name);
      T read{};
      if (ReadSaveValue(*stored, read, problems_)) value = read;
    } else if constexpr (SaveRecordType<T>) {
      if (!stored) return;
      auto scope = problems_.Enter(name);
      value.FillAt(*stored, problems_);
    } else if constexpr (SaveRecordList<T>) {
      if (!stored) return;
      auto scope = problems_.Enter(name);
      MergeRecords(*stored, value);
    } else {
      // Texts, maps and lists of plain values are replaced whole.
      if (!stored) return;
      auto scope = problems_.Enter(name);
      T read{};
      if (ReadSaveValue(*stored, read, problems_)) value = std::move(read);
    }
  }

  template <class T>
  void Array(std::string_view name, std::vector<T>& value, const std::vector<T>& = {}) {
    const nlohmann::json* stored = Find(name);
    if (!stored) return;
    auto scope = problems_.Enter(name);
    if (stored->is_array() && stored->empty()) return;
    std::vector<T> read;
    if (ReadSaveValue(*stored, read, problems_)) value = std::move(read);
  }

 private:
  // Missing and null members alike: nothing stored.
  const nlohmann::json* Find(std::string_view name) const {
    const auto it = object_.find(name);
    return it == object_.end() || it->is_null() ? nullptr : &*it;
  }

  template <class List>
  void MergeRecords(const nlohmann::json& stored, List& list) {
    if (!stored.is_array()) {
      save_detail::Mismatch(problems_, "an array", stored);
      return;
    }
    if (stored.empty()) {
      list.clear();
      return;
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
      auto scope = problems_.Enter(i);
      if (i < list.size()) {
        list[i].FillAt(stored[i], problems_);
      } else {
        typename List::value_type added;
        added.FillAt(stored[i], problems_);
        list.push_back(std::move(added));
      }
    }
  }

  const nlohmann::json& object_;
  SaveProblems& problems_;
};

class SaveRecordWriter {
 public:
  explicit SaveRecordWriter(nlohmann::json& object) : object_(object) {}

  template <class T>
  void Field(std::string_view name, T& value, const std::type_identity_t<T>& = T{}) {
    object_[std::string(name)] = WriteSaveValue(value);
  }
  template <class T>
  void Array(std::string_view name, std::vector<T>& value, const std::vector<T>& = {}) {
    object_[std::string(name)] = WriteSaveValue(value);
  }

 private:
  nlohmann::json& object_;
};

template <class Derived>
class SaveRecord : public BaseSaveInfo {
 public:
  void InitDefault() override {
    SaveRecordDefaulter defaulter;
    Self().Fields(defaulter);
  }

  std::string_view RecordTypeName() const override { return Derived::TypeName; }

  // A record holding its defaults.
  static Derived Default() {
    Derived record;
    record.InitDefault();
    return record;
  }

 protected:
  void FillFields(const nlohmann::json& object, SaveProblems& problems) override {
    SaveRecordFiller filler(object, problems);
    Self().Fields(filler);
  }

  void WriteFields(nlohmann::json& object) const override {
    SaveRecordWriter writer(object);
    // Fields() is one member for every visitor; the writer only reads through it.
    const_cast<SaveRecord&>(*this).Self().Fields(writer);
  }

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace game
