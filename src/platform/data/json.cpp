#include "platform/data/json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/text/utf8.h"

namespace platform::json {
namespace {

// Builds the document straight from the parser's events. Members are appended in text order; a
// repeated key keeps its first place and takes the last value, as nlohmann's own builder does, but
// repeats are found once per object, when it closes, instead of by a scan per member.
class Builder {
 public:
  using number_integer_t = Value::number_integer_t;
  using number_unsigned_t = Value::number_unsigned_t;
  using number_float_t = Value::number_float_t;
  using string_t = Value::string_t;
  using binary_t = Value::binary_t;

  explicit Builder(Value& root) : root_(root) {}

  bool null() { return Put(Value(nullptr)) != nullptr; }
  bool boolean(bool v) { return Put(Value(v)) != nullptr; }
  bool number_integer(number_integer_t v) { return Put(Value(v)) != nullptr; }
  bool number_unsigned(number_unsigned_t v) { return Put(Value(v)) != nullptr; }
  bool number_float(number_float_t v, const string_t&) { return Put(Value(v)) != nullptr; }
  bool string(string_t& v) { return Put(Value(std::move(v))) != nullptr; }
  bool binary(binary_t&) { return false; }
  bool start_object(std::size_t) {
    if (TooDeep()) return false;
    frames_.push_back(Put(Value::object()));
    return true;
  }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() {
    Dedupe(static_cast<Members&>(frames_.back()->get_ref<Value::object_t&>()));
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    if (TooDeep()) return false;
    frames_.push_back(Put(Value::array()));
    return true;
  }
  bool end_array() {
    frames_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    error_ = ex.what();
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  using Members = Value::object_t::Container;
  static constexpr std::size_t kIndexFrom = 16;

  // A repeated key keeps its first place and takes the last value.
  static void Dedupe(Members& members) {
    const std::size_t n = members.size();
    if (n < 2) return;
    std::vector<bool> dropped;
    auto drop = [&](std::size_t first, std::size_t repeat) {
      members[first].second = std::move(members[repeat].second);
      if (dropped.empty()) dropped.resize(n);
      dropped[repeat] = true;
    };
    if (n < kIndexFrom) {
      // The first match is the key's first place, which is never dropped.
      for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
          if (members[j].first == members[i].first) {
            drop(j, i);
            break;
          }
        }
      }
    } else {
      std::unordered_map<std::string_view, std::size_t> first;
      first.reserve(n);
      for (std::size_t i = 0; i < n; ++i) {
        auto [it, added] = first.try_emplace(members[i].first, i);
        if (!added) drop(it->second, i);
      }
    }
    if (dropped.empty()) return;
    Members kept;
    kept.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      if (!dropped[i]) kept.emplace_back(members[i].first, std::move(members[i].second));
    }
    members.swap(kept);
  }

  bool TooDeep() {
    if (frames_.size() < static_cast<std::size_t>(kMaxParseDepth)) return false;
    error_ = "JSON nested deeper than " + std::to_string(kMaxParseDepth) + " levels";
    return true;
  }

  Value* Put(Value&& v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Value& top = *frames_.back();
    if (top.is_array()) {
      auto& array = top.get_ref<Value::array_t&>();
      array.push_back(std::move(v));
      return &array.back();
    }
    auto& members = static_cast<Members&>(top.get_ref<Value::object_t&>());
    members.emplace_back(std::move(key_), std::move(v));
    return &members.back().second;
  }

  Value& root_;
  std::vector<Value*> frames_;  // the open arrays and objects
  std::string key_;
  std::string error_;
};

struct Warned {
  std::mutex mutex;
  std::unordered_set<std::string> fields;
};

Warned& WarnedFields() {
  static Warned warned;
  return warned;
}

}  // namespace

Parsed<Value> Parse(std::string_view text) {
  Parsed<Value> result;
  Value root;
  Builder builder(root);
  bool ok = false;
  try {
    ok = Value::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
  } catch (const std::exception& e) {
    result.error = e.what();
    return result;
  }
  if (!ok) {
    result.error = builder.Error().empty() ? "invalid JSON" : builder.Error();
    return result;
  }
  result.value = std::move(root);
  return result;
}

std::string Excerpt(const Value& v, std::size_t limit) {
  limit = std::max<std::size_t>(limit, 4);
  const std::size_t room = limit + 1;  // one byte past the limit tells that it was cut
  std::string out;
  auto text = [&](const std::string& s) {
    Value cut(s.size() > room ? s.substr(0, room) : s);
    out += cut.dump(-1, ' ', false, Value::error_handler_t::replace);
  };
  struct Frame {
    const Value* node;
    std::size_t next;
  };
  std::vector<Frame> open;
  auto enter = [&](const Value& x) {
    if (x.is_array() || x.is_object()) {
      out += x.is_array() ? '[' : '{';
      open.push_back({&x, 0});
    } else if (x.is_string()) {
      text(x.get_ref<const std::string&>());
    } else {
      out += x.dump(-1, ' ', false, Value::error_handler_t::replace);
    }
  };
  enter(v);
  while (!open.empty() && out.size() < room) {
    const Value& node = *open.back().node;
    const std::size_t i = open.back().next++;
    if (i >= node.size()) {
      out += node.is_array() ? ']' : '}';
      open.pop_back();
      continue;
    }
    if (i > 0) out += ',';
    if (node.is_array()) {
      enter(node[i]);
    } else {
      auto member = node.get_ref<const Value::object_t&>().begin() + static_cast<std::ptrdiff_t>(i);
      text(member->first);
      out += ':';
      enter(member->second);
    }
  }
  if (out.size() > limit) out = out.substr(0, limit - 3) + "...";
  return out;
}

const Value* FindMember(const Value& node, std::string_view key) {
  if (!node.is_object()) return nullptr;
  auto it = node.find(std::string(key));
  return it == node.end() || it->is_null() ? nullptr : &*it;
}

void WarnMember(std::string_view where, std::string_view key, std::string_view expected, const Value& got) {
  Log::Warning(std::string(where) + ": member '" + std::string(key) + "': expected " + std::string(expected) +
               ", got " + Excerpt(got) + "; default kept");
}

std::optional<float> FloatOf(const Value& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

bool ReadMember(const Value& node, std::string_view key, std::string& out, std::string_view where) {
  const Value* v = FindMember(node, key);
  if (!v) return false;
  if (!v->is_string()) {
    WarnMember(where, key, "a text", *v);
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool ReadMember(const Value& node, std::string_view key, bool& out, std::string_view where) {
  const Value* v = FindMember(node, key);
  if (!v) return false;
  if (!v->is_boolean()) {
    WarnMember(where, key, "true or false", *v);
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool ReadMember(const Value& node, std::string_view key, int& out, std::string_view where) {
  const Value* v = FindMember(node, key);
  if (!v) return false;
  std::optional<int> read;
  if (v->is_number_integer() || v->is_number_unsigned()) {
    if (v->is_number_integer()) {
      const auto i = v->get<std::int64_t>();
      if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
        read = static_cast<int>(i);
    } else if (v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      read = static_cast<int>(v->get<std::uint64_t>());
    }
  } else if (v->is_number_float()) {
    const double d = v->get<double>();
    if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
      read = static_cast<int>(d);
  }
  if (!read) {
    WarnMember(where, key, "a whole number", *v);
    return false;
  }
  out = *read;
  return true;
}

bool ReadMember(const Value& node, std::string_view key, float& out, std::string_view where) {
  const Value* v = FindMember(node, key);
  if (!v) return false;
  std::optional<float> f = FloatOf(*v);
  if (!f) {
    WarnMember(where, key, "a number", *v);
    return false;
  }
  out = *f;
  return true;
}

bool ReportRootMismatch(std::string_view expected, const Value& got, std::string* error) {
  std::string message = "JSON: expected ";
  message += expected;
  message += " at the root, got ";
  message += Excerpt(got);
  Log::Warning(message);
  if (error) *error = message;
  return false;
}

namespace detail {

void WarnOnce(const Where& where, std::string_view message) {
  std::string id = std::string(where.record) + "." + std::string(where.field);
  {
    auto& warned = WarnedFields();
    std::lock_guard lock(warned.mutex);
    if (!warned.fields.insert(id).second) return;
  }
  std::string line = "JSON: ";
  line += where.record.empty() ? std::string(where.field) : id;
  line += ": ";
  line += message;
  Log::Warning(line);
}

void WarnOnce(const Where& where, std::string_view expected, const Value& got) {
  std::string message = "expected ";
  message += expected;
  message += ", got ";
  message += Excerpt(got);
  message += "; value kept";
  WarnOnce(where, message);
}

void ResetWarnings() {
  auto& warned = WarnedFields();
  std::lock_guard lock(warned.mutex);
  warned.fields.clear();
}

std::optional<std::int64_t> ParseInt(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

std::optional<std::uint64_t> ParseUInt(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty() || text[0] == '-') return std::nullopt;
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseDouble(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string NumberText(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void Writer::String(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out_.push_back('"');
  std::size_t i = 0;
  while (i < s.size()) {
    // Plain run: printable ASCII that needs no escape.
    std::size_t j = i;
    while (j < s.size()) {
      unsigned char c = static_cast<unsigned char>(s[j]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      ++j;
    }
    out_.append(s.substr(i, j - i));
    i = j;
    if (i >= s.size()) break;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      // Each byte of an ill-formed sequence becomes its own U+FFFD.
      text::Utf8Sequence seq = text::ReadUtf8(s, i, text::Utf8Policy::StrictPerByte);
      if (seq.valid) {
        out_.append(s.substr(i, seq.length));
      } else {
        out_.append("\xEF\xBF\xBD");  // U+FFFD
      }
      i += seq.length;
      continue;
    }
    switch (c) {
      case '"':
        out_.append("\\\"");
        break;
      case '\\':
        out_.append("\\\\");
        break;
      case '\b':
        out_.append("\\b");
        break;
      case '\f':
        out_.append("\\f");
        break;
      case '\n':
        out_.append("\\n");
        break;
      case '\r':
        out_.append("\\r");
        break;
      case '\t':
        out_.append("\\t");
        break;
      default:
        out_.append("\\u00");
        out_.push_back(kHex[c >> 4]);
        out_.push_back(kHex[c & 0xF]);
        break;
    }
    ++i;
  }
  out_.push_back('"');
}

void Writer::Int(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
}

void Writer::UInt(std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
}

void Writer::Float(float v) {
  if (!std::isfinite(v)) return Null();
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
}

void Writer::Double(double v) {
  if (!std::isfinite(v)) return Null();
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
}

void Writer::Document(const Value& v) {
  switch (v.type()) {
    case Value::value_t::object:
      Open('{');
      for (const auto& [key, item] : v.items()) {
        Key(key);
        Document(item);
      }
      Close('}');
      break;
    case Value::value_t::array:
      Open('[');
      for (const auto& item : v) {
        Item();
        Document(item);
      }
      Close(']');
      break;
    case Value::value_t::string:
      String(v.get_ref<const std::string&>());
      break;
    case Value::value_t::boolean:
      Bool(v.get<bool>());
      break;
    case Value::value_t::number_integer:
      Int(v.get<std::int64_t>());
      break;
    case Value::value_t::number_unsigned:
      UInt(v.get<std::uint64_t>());
      break;
    case Value::value_t::number_float:
      Double(v.get<double>());
      break;
    default:
      Null();
      break;
  }
}

void Writer::Newline() {
  if (indent_ < 0) return;
  out_.push_back('\n');
  out_.append(static_cast<std::size_t>(level_ * indent_), ' ');
}

void Writer::Open(char bracket) {
  out_.push_back(bracket);
  ++level_;
  first_.push_back(true);
}

void Writer::Item() {
  if (!first_.back()) out_.push_back(',');
  first_.back() = false;
  Newline();
}

void Writer::Key(std::string_view key) {
  Item();
  String(key);
  out_.push_back(':');
  if (indent_ >= 0) out_.push_back(' ');
}

void Writer::Close(char bracket) {
  --level_;
  const bool empty = first_.back();
  first_.pop_back();
  if (!empty) Newline();
  out_.push_back(bracket == '{' ? '}' : bracket == '[' ? ']' : bracket);
}

std::size_t DepthOf(const Value& v, std::size_t limit) {
  // Iterative, so that a deep document cannot exhaust the stack here.
  std::vector<std::pair<const Value*, std::size_t>> stack{{&v, 1}};
  std::size_t deepest = 0;
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (depth > deepest) deepest = depth;
    if (deepest > limit) return deepest;
    if (node->is_structured()) {
      for (const auto& child : *node) stack.emplace_back(&child, depth + 1);
    }
  }
  return deepest;
}

}  // namespace detail
}  // namespace platform::json
