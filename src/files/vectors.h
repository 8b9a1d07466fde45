#ifndef KESTROLAN_FILES_VECTORS_H
#define KESTROLAN_FILES_VECTORS_H

#include <ostream>
#include <string>
#include <vector>

#include "records/data.h"

// The file object: reads the input data file and the two geology files into
// the records and writes the report. It owns nothing; the records belong to
// the application object.
class vectors {
public:
    class exError {};

    // The messages of the readers and of the writer go to diag.
    vectors(misc_data*& md, pile*& pl, results*& res, vecs*& vc, std::ostream& diag);

    // dan/inpdata.txt: 0 read, 1 failed (message on diag).
    int set_input_data();
    // dan/geolch1.txt into vec_geolchar: 0 read, 1 failed.
    int set_vec_geolchar();
    // The geological column file (name from the input data) into vec_geolvert: 0 read, 1 failed.
    int set_vec_geolvert();
    // The report: the tip fragments, then the side fragments: 0 written, 1 failed.
    int print_file_report();

private:
    // One value of the input data file into its field (n counts from 1):
    // 0 stored, 1 refused (message on diag).
    int store_input_value(int n, const std::string& value);
    int store_coefficient(int n, const std::string& value, double x);

    misc_data*& m_misc;
    pile*& m_pile;
    // Bound like every worker, though no file of this object holds results.
    [[maybe_unused]] results*& m_results;
    vecs*& m_vecs;
    std::ostream& m_diag;
};

// The texts of the values of dan/inpdata.txt as written between < and >, in
// the order set_input_data reads them (at most the seventeen it takes), for
// the programs that show the input as the engineer wrote it. Nothing is
// printed: 0 read, 1 the file is no regular file, cannot be read or a value
// is malformed (texts then holds the values before it).
int input_value_texts(std::vector<std::string>& texts);

// The report's bytes as print_file_report writes them: the tip fragments, then
// the side fragments, in KOI8-R.
std::string report_bytes(const vecs& containers);

#endif
