#ifndef KESTROLAN_TESTS_SWEEP_XML_CHECK_H
#define KESTROLAN_TESTS_SWEEP_XML_CHECK_H

#include <map>
#include <string>
#include <vector>

namespace sweep_testing {

// One element of a parsed XML document: its name, attributes and children.
struct xml_element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<xml_element> children;
    std::string text;  // character data directly inside, entities resolved
};

// A small well-formedness check for the documents the sweep writes: an
// optional declaration, comments, one root element, properly nested and
// closed tags, quoted and unique attributes, and only the five predefined
// entities or numeric character references. Returns "" when well-formed,
// otherwise what is wrong and where; root receives the tree.
std::string parse_xml(const std::string& text, xml_element& root);

// Every element named name anywhere under (and including) e.
void find_all(const xml_element& e, const std::string& name,
              std::vector<const xml_element*>& found);

}  // namespace sweep_testing

#endif
