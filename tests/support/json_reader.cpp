/*
 * Parses a JSON text into a tree of json_value by recursive descent, all methods sharing one
 * string and one position in it. value() looks at the next character and hands over to the method
 * for that kind; object() and array() call it again for what they hold. Each of these leaves the
 * position just past what it read. An error is thrown from whatever depth it occurs at, with its
 * byte position, and read_json turns it into a message.
 */
#include "support/json_reader.h"

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

namespace {

class reader {
public:
    explicit reader(const std::string& s) : s(s) {}

    json_value document()
    {
        json_value v = value();
        space();
        // "1 2" fails here at byte 2: the value and the space are read, and the 2 is left over.
        if (i != s.size())
            fail("text after the value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what)
    {
        throw std::runtime_error(what + " at byte " + std::to_string(i));
    }
    void space()
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\t' || s[i] == '\r'))
            ++i;
    }
    bool take(const char* word)
    {
        std::string w = word;
        // compare clips at the end of the text, so a cut-off "tru" simply does not match. What
        // follows the word is not looked at: in "truex" the x is left for the caller to refuse.
        if (s.compare(i, w.size(), w) != 0)
            return false;
        i += w.size();
        return true;
    }
    json_value value()
    {
        space();
        if (i >= s.size())
            fail("end of text");
        json_value v;
        char c = s[i];
        if (c == '{')
            return object();
        if (c == '[')
            return array();
        if (c == '"') {
            v.kind = json_value::string_kind;
            v.text = string();
        } else if (take("true")) {
            v.kind = json_value::bool_kind;
            v.boolean = true;
        } else if (take("false")) {
            v.kind = json_value::bool_kind;
        } else if (take("null")) {
        } else {
            // Whatever is left must be a number; number() reports "a value expected" when it is
            // not.
            v = number();
        }
        return v;
    }
    json_value object()
    {
        json_value v;
        v.kind = json_value::object_kind;
        ++i;
        space();
        // The empty object is settled here because the loop demands a member each time round,
        // which is also why {"a":1,} fails.
        if (i < s.size() && s[i] == '}') {
            ++i;
            return v;
        }
        for (;;) {
            space();
            if (i >= s.size() || s[i] != '"')
                fail("a member name expected");
            std::string key = string();
            space();
            if (i >= s.size() || s[i] != ':')
                fail("':' expected");
            ++i;
            // The map could hold just one of two equal names, so a repeat is refused before its
            // value is read.
            if (v.members.count(key))
                fail("member " + key + " twice");
            v.members[key] = value();
            // The map sorts its names, so the written order is kept apart.
            v.order.push_back(key);
            space();
            if (i < s.size() && s[i] == ',') {
                ++i;
                continue;
            }
            if (i < s.size() && s[i] == '}') {
                ++i;
                return v;
            }
            fail("',' or '}' expected");
        }
    }
    json_value array()
    {
        json_value v;
        v.kind = json_value::array_kind;
        ++i;
        space();
        if (i < s.size() && s[i] == ']') {
            ++i;
            return v;
        }
        for (;;) {
            // After a comma a value must follow: in [1,] value() meets the ']' and number()
            // refuses it.
            v.items.push_back(value());
            space();
            if (i < s.size() && s[i] == ',') {
                ++i;
                continue;
            }
            if (i < s.size() && s[i] == ']') {
                ++i;
                return v;
            }
            fail("',' or ']' expected");
        }
    }
    std::string string()
    {
        // Steps over the opening quote, which both callers have already seen.
        ++i;
        std::string out;
        while (i < s.size() && s[i] != '"') {
            // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and pass for
            // control characters.
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (c < 0x20)
                fail("control character in a string");
            if (c != '\\') {
                out.push_back(s[i++]);
                continue;
            }
            if (++i >= s.size())
                fail("end in an escape");
            char e = s[i++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (i + 4 > s.size())
                    fail("short \\u escape");
                unsigned long cp = std::strtoul(s.substr(i, 4).c_str(), nullptr, 16);
                i += 4;
                // Enough for the escapes of control characters the outputs use.
                if (cp < 0x80) {
                    out.push_back(static_cast<char>(cp));
                } else if (cp < 0x800) {
                    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
                    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
                } else {
                    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
                    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
                    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
                }
                break;
            }
            default: fail("unknown escape");
            }
        }
        // The loop ends at a closing quote or at the end of the text; only the first is a finished
        // string.
        if (i >= s.size())
            fail("unterminated string");
        ++i;
        return out;
    }
    json_value number()
    {
        std::size_t from = i;
        // Moves over a run of digits and returns its length, so that each place needing at least
        // one can refuse 0.
        auto digits = [&]() {
            std::size_t d = i;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9')
                ++i;
            return i - d;
        };
        if (s[i] == '-')
            ++i;
        // A leading 0 stands alone: 012 stops after the 0, and the 1 is left for the caller to
        // refuse.
        if (i < s.size() && s[i] == '0')
            ++i;
        else if (digits() == 0)
            fail("a value expected");
        if (i < s.size() && s[i] == '.') {
            ++i;
            if (digits() == 0)
                fail("digits expected after '.'");
        }
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-'))
                ++i;
            if (digits() == 0)
                fail("digits expected in the exponent");
        }
        json_value v;
        v.kind = json_value::number_kind;
        // The spelling is kept beside the converted value: 1.50 stays "1.50" here while number is
        // 1.5.
        v.text = s.substr(from, i - from);
        v.number = std::strtod(v.text.c_str(), nullptr);
        return v;
    }

    // A reference, not a copy: the text must outlive the reader.
    const std::string& s;
    std::size_t i = 0;
};

}  // namespace

const json_value& json_value::at(const std::string& key) const
{
    // operator[] would add a missing member and cannot be used on a const map.
    auto it = members.find(key);
    if (it == members.end())
        throw std::runtime_error("no member " + key);
    return it->second;
}

bool read_json(const std::string& document, json_value& out, std::string& message)
{
    try {
        // The assignment happens only after document() has returned, so a failed read leaves out
        // as it was.
        out = reader(document).document();
        return true;
    } catch (const std::exception& e) {
        message = e.what();
        return false;
    }
}

}  // namespace testing_support
