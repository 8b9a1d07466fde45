#ifndef KESTROLAN_TESTS_SUPPORT_JSON_READER_H
#define KESTROLAN_TESTS_SUPPORT_JSON_READER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A JSON value as the tests need it: a small strict reader (RFC 8259), so
// that the outputs are checked as any JSON consumer would read them.
struct json_value {
    enum kind_t { null_kind, bool_kind, number_kind, string_kind, array_kind, object_kind };
    kind_t kind = null_kind;
    bool boolean = false;
    double number = 0;
    std::string text;  // a string's characters, or a number's digits as written
    std::vector<json_value> items;
    std::map<std::string, json_value> members;
    std::vector<std::string> order;  // member names in the order written

    bool has(const std::string& key) const { return members.count(key) != 0; }
    const json_value& at(const std::string& key) const;
    bool is_null() const { return kind == null_kind; }
};

// Reads a whole document: true when it is one valid JSON value (and only
// white space around it); message says where it is not.
bool read_json(const std::string& document, json_value& out, std::string& message);

}  // namespace testing_support

#endif
