/*
 * Parses XML text by recursive descent into a tree of xml_element and reports the first thing that
 * is not well-formed. The parser moves a single offset forward through the text: document handles
 * what surrounds the root, and element reads one tag with its content and calls itself for each
 * child. A helper that fails records the error and returns false, and its callers pass that
 * straight up, so the message keeps the place where parsing stopped. find_all then searches the
 * finished tree.
 */
#include "sweep/xml_check.h"

#include <cctype>
#include <set>

namespace sweep_testing {

namespace {

class xml_parser {
public:
    explicit xml_parser(const std::string& t) : s(t) {}

    std::string document(xml_element& root)
    {
        // Looked for at offset 0 only. After leading white space, "<?xml" would be taken for an
        // element and fail on its name.
        if (s.compare(0, 5, "<?xml") == 0) {
            std::size_t end = s.find("?>");
            if (end == std::string::npos)
                return fail("unclosed declaration");
            i = end + 2;
        }
        skip_misc();
        // skip_misc returns nothing, so an unclosed comment shows only in error.
        if (!error.empty())
            return error;
        if (i >= s.size() || s[i] != '<')
            return fail("no root element");
        if (!element(root))
            return error;
        skip_misc();
        if (!error.empty())
            return error;
        // Only white space and comments may follow the root, so a second root element such as in
        // "<a/><b/>" ends here.
        if (i != s.size())
            return fail("content after the root element");
        return "";
    }

private:
    std::string fail(const std::string& what)
    {
        // The first error is kept, with the offset at that moment. Callers returning bool write
        // "fail(...), false" to record the message and return false in one statement.
        if (error.empty())
            error = what + " at offset " + std::to_string(i);
        return error;
    }

    void skip_space()
    {
        // The cast matters for bytes above 127: isspace is undefined for negative values, which a
        // signed char would give.
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
    }

    // White space and comments between the top-level parts.
    void skip_misc()
    {
        for (;;) {
            skip_space();
            if (s.compare(i, 4, "<!--") != 0)
                return;
            // Searching starts after the opening mark, so the dashes of "<!-->" can't also close
            // the comment.
            std::size_t end = s.find("-->", i + 4);
            if (end == std::string::npos) {
                fail("unclosed comment");
                return;
            }
            i = end + 3;
        }
    }

    static bool name_start(char c)
    {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':';
    }
    static bool name_char(char c)
    {
        return name_start(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
               c == '.';
    }

    bool name(std::string& out)
    {
        if (i >= s.size() || !name_start(s[i])) {
            fail("a name expected");
            return false;
        }
        std::size_t start = i;
        while (i < s.size() && name_char(s[i]))
            ++i;
        out = s.substr(start, i - start);
        return true;
    }

    // Character data up to the next '<' (or the closing quote), entities resolved.
    bool chars(char stop, std::string& out)
    {
        // Stops in front of the stop character, a '<' or the end of the text, and returns true for
        // all three; the caller has to look which one it was.
        while (i < s.size() && s[i] != stop && s[i] != '<') {
            if (s[i] == '&') {
                std::size_t semi = s.find(';', i);
                if (semi == std::string::npos)
                    return fail("unterminated entity"), false;
                std::string ent = s.substr(i + 1, semi - i - 1);
                static const std::map<std::string, std::string> known = {
                    {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
                auto k = known.find(ent);
                if (k != known.end()) {
                    out += k->second;
                } else if (ent.size() > 1 && ent[0] == '#') {
                    // For "&#x41;" ent is "#x41" and the digits are "41"; for "&#65;" they are
                    // "65". A reference without digits is refused.
                    bool hex = ent[1] == 'x';
                    std::string digits = ent.substr(hex ? 2 : 1);
                    if (digits.empty() ||
                        digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                            std::string::npos)
                        return fail("bad character reference &" + ent + ";"), false;
                    // The number is checked for form but not decoded, so each numeric reference
                    // appears as '?' in the text.
                    out += '?';
                } else {
                    return fail("unknown entity &" + ent + ";"), false;
                }
                i = semi + 1;
            } else {
                out += s[i++];
            }
        }
        return true;
    }

    bool element(xml_element& e)
    {
        // The caller has already seen the '<' at the current offset.
        ++i;  // '<'
        if (!name(e.name))
            return false;
        std::set<std::string> seen;
        for (;;) {
            // Remembers the offset to tell whether white space was skipped: in a="1"b="2" none
            // comes before b, which is an error. The check follows those for '/' and '>', since
            // neither needs a space before it.
            std::size_t before = i;
            skip_space();
            if (i >= s.size())
                return fail("unclosed start tag <" + e.name), false;
            if (s[i] == '/') {
                if (s.compare(i, 2, "/>") != 0)
                    return fail("bad empty-element tag"), false;
                i += 2;
                return true;
            }
            if (s[i] == '>') {
                ++i;
                break;
            }
            if (i == before)
                return fail("white space needed before an attribute"), false;
            std::string attr;
            if (!name(attr))
                return false;
            // The map would silently overwrite a repeated attribute, so the set catches it first.
            if (!seen.insert(attr).second)
                return fail("attribute " + attr + " twice"), false;
            skip_space();
            if (i >= s.size() || s[i] != '=')
                return fail("'=' expected after " + attr), false;
            ++i;
            skip_space();
            if (i >= s.size() || (s[i] != '"' && s[i] != '\''))
                return fail("quoted value expected for " + attr), false;
            // Either quote may open a value, and the other kind may then appear inside it.
            char q = s[i++];
            std::string value;
            if (!chars(q, value))
                return false;
            // chars also returns true at a '<' or at the end of the text; both are refused here.
            if (i >= s.size() || s[i] != q)
                return fail("'<' in the value of " + attr), false;
            ++i;
            e.attributes[attr] = value;
        }
        // Content.
        for (;;) {
            // Text is appended across children and comments, so <a>x<b/>y</a> gives a the text
            // "xy".
            if (!chars('\0', e.text))
                return false;
            if (i >= s.size())
                return fail("element <" + e.name + "> not closed"), false;
            // Comments and end tags also begin with '<', so both are ruled out before the rest is
            // read as a child.
            if (s.compare(i, 4, "<!--") == 0) {
                std::size_t end = s.find("-->", i + 4);
                if (end == std::string::npos)
                    return fail("unclosed comment"), false;
                i = end + 3;
                continue;
            }
            if (s.compare(i, 2, "</") == 0) {
                i += 2;
                std::string closing;
                if (!name(closing))
                    return false;
                if (closing != e.name)
                    return fail("</" + closing + "> closes <" + e.name + ">"), false;
                skip_space();
                if (i >= s.size() || s[i] != '>')
                    return fail("'>' expected"), false;
                ++i;
                return true;
            }
            // The child is added first and filled in place. The reference stays valid because the
            // nested call grows only the child's own list, not this one.
            e.children.emplace_back();
            if (!element(e.children.back()))
                return false;
        }
    }

    const std::string& s;
    // Never passes s.size(), which the compare calls rely on: they throw for a start beyond the
    // end.
    std::size_t i = 0;
    std::string error;
};

}  // namespace

std::string parse_xml(const std::string& text, xml_element& root)
{
    // Clears what an earlier parse left in root. After a failure root holds the part read so far.
    root = xml_element();
    return xml_parser(text).document(root);
}

void find_all(const xml_element& e, const std::string& name,
              std::vector<const xml_element*>& found)
{
    // A parent is added before its children, which gives document order. found is not cleared, so
    // results add up over several calls.
    if (e.name == name)
        found.push_back(&e);
    for (const xml_element& c : e.children)
        find_all(c, name, found);
}

}  // namespace sweep_testing
