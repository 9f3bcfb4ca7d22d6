#pragma once
// A shop database with one sale on it and the shipped templates installed.
#include <string>

#include "support/fixture.h"

namespace report_tests {

class ReportTest : public testing_support::DbTest {
protected:
    void SetUp() override;
    // Adds invoice 00001 (three lines, customer 00007 "Ann O'Neil") and
    // invoice 00002 (one line), and their cash record.
    void add_sales();
    // Writes a template file into the report folder.
    void write_template(const std::string& name, const std::string& text);
    std::string report_dir() const;
};

// Text of a PDF page by page, through pdftotext; "" when it is not installed.
std::string pdf_text(const std::string& pdf);
bool have_pdftotext();

}  // namespace report_tests
