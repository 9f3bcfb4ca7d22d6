/*
 * Builds SQL text that tells which stored lines make up one document, taking table and column
 * names from table(). Nothing is run here: grouping() and numberless_grouping() give GROUP BY
 * terms, each_document() a whole statement, and same_document() a condition on two lines.
 */
#include "form/reports/documents.h"

namespace documents {

namespace {

// A column of the lines `x` ("" for the table's own).
std::string line_column(const std::string& x, const char* column) {
    return (x.empty() ? "[" : x + ".[") + column + "]";
}

}  // namespace

// For a numbered line each CASE gives NULL, so the number alone decides its group; only lines
// without a number are told apart by the three columns.
std::string grouping(Kind k, const std::string& x) {
    const Table t = table(k);
    const std::string number = line_column(x, t.number);
    std::string out = number;
    // a term that is no bare column compares by no column's rule: the code
    // is given its own, as the other statements compare it
    for (const char* c : t.apart)
        out += ", (CASE WHEN " + number + " IS NULL THEN " + line_column(x, c) + " END)" +
               (c == t.apart[0] ? " COLLATE NOCASE" : "");
    return out;
}

std::string numberless_grouping(Kind k, const std::string& x) {
    std::string out;
    for (const char* c : table(k).apart) out += (out.empty() ? "" : ", ") + line_column(x, c);
    return out;
}

std::string each_document(Kind k, const std::string& columns, const std::string& where, const std::string& by,
                          bool numberless) {
    const Table t = table(k);
    const std::string number = line_column("", t.number), name = t.name;
    const std::string also = by.empty() ? "" : ", " + by;
    const std::string head = columns.empty() ? "" : columns + ", ";
    std::string sql = "SELECT " + head + "min(srno) AS first FROM " + name + " WHERE " + where +
                      " GROUP BY " + number + also;
    if (!numberless) return sql;
    // GROUP BY puts all NULL numbers into one group, which HAVING drops; the second SELECT splits
    // those lines properly. The brackets keep an OR inside `where` from escaping the AND.
    return sql + " HAVING " + number + " IS NOT NULL UNION ALL SELECT " + head + "min(srno) FROM " + name +
           " WHERE " + number + " IS NULL AND (" + where + ") GROUP BY " + numberless_grouping(k, "") + also;
}

std::string same_document(Kind k, const std::string& a, const std::string& b) {
    const Table t = table(k);
    std::string alike;
    // IS takes two NULLs as alike, where = would give NULL and match nothing.
    for (const char* c : t.apart) alike += " AND " + line_column(a, c) + " IS " + line_column(b, c);
    const std::string na = line_column(a, t.number), nb = line_column(b, t.number);
    return "(" + na + " = " + nb + " OR (" + na + " IS NULL AND " + nb + " IS NULL" + alike + "))";
}

}  // namespace documents
