#ifndef KESTROLAN_TESTS_REPORT_JSON_READER_H
#define KESTROLAN_TESTS_REPORT_JSON_READER_H

// The JSON reader of the tests, for the report's tests by their own names.
#include "support/json_reader.h"

namespace report_testing {

using testing_support::json_value;
using testing_support::read_json;

}  // namespace report_testing

#endif
