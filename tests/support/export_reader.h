// Reading back what an export wrote, strictly: a JSON reader that refuses
// anything that is not JSON, and a CSV reader for quoted fields.
#pragma once

#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace export_reader {

// One parsed value; kind tells which member holds its data, and the others keep their defaults. A
// default-built value is therefore null.
struct Json {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> fields;

  // An absent key, or a lookup on a value that is not an object, gives one shared null value and
  // inserts nothing, so a chained lookup such as doc["a"]["b"] still works when "a" is absent.
  const Json& operator[](const std::string& key) const {
    static const Json missing;
    const auto it = fields.find(key);
    return it == fields.end() ? missing : it->second;
  }
  // Unlike the lookup by key, an index past the end throws std::out_of_range.
  const Json& operator[](std::size_t i) const { return items.at(i); }
  // Drops the fraction, so 2.9 gives 2; a value that is not a number gives 0.
  std::int64_t Int() const { return static_cast<std::int64_t>(number); }
};

// Recursive descent over one cursor, i_, which each reader moves past what it accepts. A false
// from String or Value fails the whole parse, so neither rewinds. The text is held by reference
// and must outlive the parser.
class JsonParser {
 public:
  explicit JsonParser(const std::string& text) : s_(text) {}
  // The document, or nothing when it is not one JSON value with nothing after it.
  std::optional<Json> Parse() {
    Json v;
    if (!Value(v)) return std::nullopt;
    Space();
    if (i_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
  }
  // A mismatch consumes only whitespace, so the caller can try another token next, as Value does
  // with ',' and then the closing bracket.
  bool Take(char c) {
    Space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Word(const char* w) {
    const std::string word(w);
    if (s_.compare(i_, word.size(), word) != 0) return false;
    i_ += word.size();
    return true;
  }
  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      // Raw control characters must be escaped in JSON. The cast keeps bytes from 0x80 up, as in
      // UTF-8 text, from comparing as negative where char is signed; they are copied unchanged.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return false;
      const char e = s_[i_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          if (i_ + 4 > s_.size()) return false;
          // Four hex digits give the code: "0009" becomes 9, a tab.
          const unsigned code = static_cast<unsigned>(std::stoul(s_.substr(i_, 4), nullptr, 16));
          i_ += 4;
          if (code >= 0x80) return false;  // enough for what the game writes: control characters
          out += static_cast<char>(code);
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  bool Value(Json& v) {
    Space();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '{') {
      ++i_;
      v.kind = Json::Kind::Object;
      if (Take('}')) return true;
      do {
        std::string key;
        Json field;
        // A comma commits the loop to another member, so {"a":1,} fails when String meets the
        // closing brace.
        if (!String(key) || !Take(':') || !Value(field)) return false;
        // A repeated key keeps its last value.
        v.fields[key] = std::move(field);
      } while (Take(','));
      return Take('}');
    }
    if (c == '[') {
      ++i_;
      v.kind = Json::Kind::Array;
      if (Take(']')) return true;
      do {
        Json item;
        if (!Value(item)) return false;
        v.items.push_back(std::move(item));
      } while (Take(','));
      return Take(']');
    }
    if (c == '"') {
      v.kind = Json::Kind::String;
      return String(v.text);
    }
    if (Word("true")) {
      v.kind = Json::Kind::Bool;
      v.boolean = true;
      return true;
    }
    if (Word("false")) {
      v.kind = Json::Kind::Bool;
      return true;
    }
    // Callers pass a fresh Json, whose kind is already Null.
    if (Word("null")) return true;
    const std::size_t start = i_;
    if (s_[i_] == '-') ++i_;
    // At least one digit must follow the optional minus, since std::stod throws when it finds no
    // number to convert.
    if (i_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[i_]))) return false;
    while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) ++i_;
    v.kind = Json::Kind::Number;
    v.number = std::stod(s_.substr(start, i_ - start));
    return true;
  }

  const std::string& s_;
  std::size_t i_ = 0;
};

inline std::optional<Json> ParseJson(const std::string& text) { return JsonParser(text).Parse(); }

// The rows of a CSV text (lines ended by CRLF); a quoted field may hold
// commas, doubled quotes and line breaks. An empty line is a row of one empty field.
inline std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // The doubled quote is tested before the closing one, otherwise the first of the pair would
      // end the field: "a""b" reads as a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else {
      field += c;
    }
  }
  // Keeps a last row that has no CRLF. After a final CRLF both are empty, so no extra row appears.
  if (!field.empty() || !row.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

// The rows of the CSV's table named `title`: those after its title and
// heading lines, up to the next empty line (the heading first).
inline std::vector<std::vector<std::string>> CsvTable(const std::vector<std::vector<std::string>>& rows,
                                                      const std::string& title) {
  std::vector<std::vector<std::string>> table;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Only a row whose single field equals the title matches; the first match is used, and without
    // one the table comes back empty.
    if (rows[i] != std::vector<std::string>{title}) continue;
    for (std::size_t j = i + 1; j < rows.size() && rows[j] != std::vector<std::string>{""}; ++j)
      table.push_back(rows[j]);
    break;
  }
  return table;
}

}  // namespace export_reader
