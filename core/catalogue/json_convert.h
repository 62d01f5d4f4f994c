#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace talmora {

using Json = nlohmann::ordered_json;

// A record field read while it was never set.
class NotInitializedError : public std::logic_error {
public:
  explicit NotInitializedError(const std::string& field)
      : std::logic_error("Field '" + field + "' has not been initialized."), field_(field) {}
  const std::string& field() const { return field_; }

private:
  std::string field_;
};

// A JSON value of the wrong kind where a record needs a list or an object.
class JsonTypeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A conversion target the converter does not know.
class UnimplementedError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

// A record field without default: unset until assigned; reading it while unset
// throws NotInitializedError naming the field.
template <class T>
class Required {
public:
  explicit Required(const char* fieldName) : name_(fieldName) {}
  Required(const Required&) = default;
  Required(Required&&) = default;
  Required& operator=(const Required& other) {
    value_ = other.value_;
    return *this;
  }
  Required& operator=(Required&& other) {
    value_ = std::move(other.value_);
    return *this;
  }
  Required& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }

  const T& get() const {
    if (!value_) throw NotInitializedError(name_);
    return *value_;
  }
  T& get() {
    if (!value_) throw NotInitializedError(name_);
    return *value_;
  }
  bool isSet() const { return value_.has_value(); }
  const char* fieldName() const { return name_; }

private:
  const char* name_;
  std::optional<T> value_;
};

// ISO 8601 date and time as written (no normalisation).
struct JsonDateTime {
  int year = 0;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;
  std::optional<int> utcOffsetMinutes;  // set for "Z" or an offset
  bool operator==(const JsonDateTime&) const = default;
};

// Name of a conversion target type, as the converter's table and messages use it.
template <class T, class = void>
struct JsonTypeName {
  static std::string get() { return "Object"; }
};
template <>
struct JsonTypeName<std::string> {
  static std::string get() { return "String"; }
};
template <>
struct JsonTypeName<std::int64_t> {
  static std::string get() { return "int"; }
};
template <>
struct JsonTypeName<double> {
  static std::string get() { return "double"; }
};
template <>
struct JsonTypeName<bool> {
  static std::string get() { return "bool"; }
};
template <>
struct JsonTypeName<JsonDateTime> {
  static std::string get() { return "DateTime"; }
};
template <>
struct JsonTypeName<Json> {
  static std::string get() { return "Map<String, dynamic>"; }
};
template <class T>
struct JsonTypeName<std::vector<T>> {
  static std::string get() { return "List<" + JsonTypeName<T>::get() + ">"; }
};
// Records name themselves with a static kTypeName.
template <class T>
struct JsonTypeName<T, std::void_t<decltype(T::kTypeName)>> {
  static std::string get() { return T::kTypeName; }
};

// The text form of a JSON value: strings as themselves, ints in decimal,
// doubles as their shortest round-trip text ("20.0"), "true"/"false", lists as
// "[1, 2]", objects as "{a: 1}", null as "null".
std::string jsonTextForm(const Json& value);

// Lenient conversion of one JSON value to a target type; failures become no
// value and one message on the debug console.
class JsonConvert {
public:
  using FromJsonFunc = std::function<std::any(const Json&)>;
  using DebugPrinter = std::function<void(const std::string&)>;

  // Record type name -> the record's fromJson.
  static const std::vector<std::pair<std::string, FromJsonFunc>>& convertFuncMap();

  // Where conversion failures are printed (stderr by default; empty restores it).
  static void setDebugPrinter(DebugPrinter printer);

  template <class T>
  std::optional<T> convert(const Json& value) const {
    if (value.is_null()) return std::nullopt;
    if (auto same = sameType<T>(value)) return same;
    try {
      return asT<T>(value);
    } catch (const std::exception& e) {
      debugPrint("asT<" + JsonTypeName<T>::get() + "> " + e.what());
    } catch (...) {
      debugPrint("asT<" + JsonTypeName<T>::get() + "> unknown error");
    }
    return std::nullopt;
  }

private:
  static void debugPrint(const std::string& message);

  template <class T>
  static std::optional<T> sameType(const Json& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      if (value.is_string()) return value.get<std::string>();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
      if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
      }
    } else if constexpr (std::is_same_v<T, double>) {
      if (value.is_number_float()) return value.get<double>();
    } else if constexpr (std::is_same_v<T, bool>) {
      if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_same_v<T, Json>) {
      if (value.is_object()) return value;
    }
    return std::nullopt;
  }

  // The conversion proper; may throw.
  template <class T>
  static std::optional<T> asT(const Json& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      return jsonTextForm(value);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      return textToInt(jsonTextForm(value));
    } else if constexpr (std::is_same_v<T, double>) {
      return textToDouble(jsonTextForm(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      const std::string text = jsonTextForm(value);
      if (text == "0" || text == "1") return text == "1";
      return text == "true";
    } else if constexpr (std::is_same_v<T, JsonDateTime>) {
      return textToDateTime(jsonTextForm(value));
    } else if constexpr (std::is_same_v<T, Json>) {
      throw JsonTypeError("type '" + jsonTextForm(value) + "' is not a subtype of type 'Map<String, dynamic>'");
    } else {
      // A record: its text form is only needed for the error.
      const std::string name = JsonTypeName<T>::get();
      for (const auto& [recordName, fromJson] : convertFuncMap()) {
        if (recordName != name) continue;
        if (!value.is_object()) {
          throw JsonTypeError("type '" + jsonTextForm(value) + "' is not a subtype of type 'Map<String, dynamic>'");
        }
        std::any record = fromJson(value);
        if (T* typed = std::any_cast<T>(&record)) return std::move(*typed);
        throw JsonTypeError("record is not of type " + name);
      }
      throw UnimplementedError(name + " unimplemented");
    }
  }

  // Optional sign and decimal digits, or hexadecimal after "0x"; else a double
  // cut toward zero; else nothing. Throws for a non-finite double.
  static std::optional<std::int64_t> textToInt(const std::string& text);
  // Throws on any text of the wrong form.
  static double textToDouble(const std::string& text);
  static JsonDateTime textToDateTime(const std::string& text);
};

// The one shared converter.
JsonConvert& jsonConvert();

}  // namespace talmora
