// Names and addresses in Sinhala, Tamil and with the euro sign reach a
// receipt whole, from the formulas and from the database.
#include <QString>

#include "platform/report/engine.h"
#include "platform/report/formula.h"
#include "platform/report/receipt.h"
#include "report_support.h"

using namespace report;
using report_tests::ReportTest;

namespace {

class Letters : public ReportTest {};

bool has_part(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(Letters, ReceiptShowsSinhalaTamilAndTheEuroSignWhole) {
    add_sales();
    const std::string customer = "சுதா பெரேரா";        // from the database
    const std::string address = "யாழ்ப்பாணம் வீதி 7";
    database::conn().exec("UPDATE new_custem1 SET newcustem = ?, address = ? WHERE custem_code = '00007'", customer,
                          address);
    database::conn().exec("UPDATE new_item1 SET New_item = ? WHERE Item_code = '00101'", std::string("බාස්මති සහල් €"));
    ReportEngine e;
    e.destination = Destination::Printer;
    e.report_file = *receipt_template("16", ReceiptFamily::Counter);
    e.selection_formula = "{sale_invoice.sales_invoice} =" + quote("00001");
    e.formulas[0] = formula("com_name", "ශ්‍රී ලංකා වෙළඳසැල");  // from the settings
    e.formulas[1] = formula("com_add", "€ Street 45");
    std::string text = to_text(e.build());
    for (const std::string& part : {std::string("ශ්‍රී ලංකා වෙළඳසැල"), std::string("€ Street 45"), customer, address,
                                    std::string("බාස්මති සහල් €")})
        EXPECT_TRUE(has_part(text, part)) << part << "\n" << text;
    // every line is whole text: nothing cut inside a character
    EXPECT_EQ(QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString(), text);
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << "a replacement character";
}

}  // namespace
