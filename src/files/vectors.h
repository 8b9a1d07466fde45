#ifndef KESTROLAN_FILES_VECTORS_H
#define KESTROLAN_FILES_VECTORS_H

#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "records/data.h"
#include "records/soil_records.h"

// The files of a run: the readers of the input data file and of the two
// geology files, and the writer of the report. Each is given the records it
// fills or reads and the stream its messages go to; none keeps anything.

// dan/inpdata.txt into the settings and the pile: 0 read, 1 failed (message
// on diag).
int read_input_data(misc_data& settings, pile& pl, std::ostream& diag);
// dan/geolch1.txt into the soil's characteristics records: 0 read, 1 failed.
int read_soil_file(soil_records& soil, std::ostream& diag);
// The geological column file name (value 4 of the input data) into the soil's
// layers: 0 read, 1 failed.
int read_column_file(const std::string& name, soil_records& soil, std::ostream& diag);
// Both geology files into the soil: the soil file, then the column file
// named, each read (and reporting on its own file) whatever the other gave:
// 0 both read, 1 either failed.
int read_geology(const std::string& column_file, soil_records& soil, std::ostream& diag);
// The report into the file name: the tip fragments, then the side fragments:
// 0 written, 1 failed. old_report: the stat of the report the run deleted,
// whose permissions, owner and group the new one takes over.
int write_report_file(const std::string& name, const report_text& text, std::ostream& diag,
                      const std::optional<struct stat>& old_report = std::nullopt);

// The texts of the values of dan/inpdata.txt as written between < and >, in
// the order read_input_data reads them (at most the seventeen it takes), for
// the programs that show the input as the engineer wrote it. Nothing is
// printed: 0 read, 1 the file is no regular file, cannot be read or a value
// is malformed (texts then holds the values before it). open_error, when
// given, takes the system's error where the file could not be opened (0 else).
int input_value_texts(std::vector<std::string>& texts, int* open_error = nullptr);

// The report's bytes as write_report_file writes them: the tip fragments,
// then the side fragments, in KOI8-R.
std::string report_bytes(const report_text& text);

#endif
