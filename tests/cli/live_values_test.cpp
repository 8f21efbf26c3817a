// The files of --values: CSV as spreadsheets write it (byte-order mark, CRLF, quoted fields with
// commas, quotes and line breaks) and name=value lines; a malformed field is named by line and
// column.

#include "cli/live_values.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/temp_folder.h"

namespace signcast {
namespace {

struct ValuesCase {
    const char* name;
    const char* file;
    int row;               // 0: name=value lines
    const char* expected;  // "name=value;..." in the code page's UTF-8, or the problem
};

TEST(LiveValuesFile, ReadsCsvAsSpreadsheetsWriteIt) {
    const ValuesCase cases[] = {
        {"byte-order mark and CRLF",
         "\xEF\xBB\xBF"
         "dish,price\r\nSoup,4\r\n",
         1, "dish=Soup;price=4;"},
        {"quote inside an unquoted field", "dish,price\n12\" Pizza,9\nSoup,4\n", 2,
         "dish=Soup;price=4;"},
        {"quoted comma and quote", "dish,price\n\"Soup, \"\"hot\"\"\",4\n", 1,
         "dish=Soup, \"hot\";price=4;"},
        // Read whole, then refused as a value: the sign shows one line of it.
        {"quoted line break", "dish,price\nSoup,\"4\n5\"\nTea,2\n", 1,
         "the value of price holds a control code"},
        {"empty lines skipped", "dish,price\n\nTea,2\n", 1, "dish=Tea;price=2;"},
        {"values with a mark", "\xEF\xBB\xBFprice=4 \xE2\x82\xAC\r\n# note\ndish=Cafe\xCC\x81\n", 0,
         "dish=Caf\xC3\xA9;price=4 \xE2\x82\xAC;"},
        {"empty values file", "", 0, ""},
        {"empty CSV file", "", 1, "values.csv is empty"},
        {"text after a closing quote", "dish,price\nTea,\"2\"x\n", 1,
         "values.csv: line 2, column 2: text after the closing quote (write \"\" for a quote)"},
        {"quote never closed", "dish,price\nTea,2\n\"Soup,4\n", 2,
         "values.csv: line 3, column 1: the quoted field is not closed"},
        {"too many fields", "dish\nTea,2\n", 1,
         "values.csv: row 1 (line 2) has more fields than there are names"},
        {"no such row", "dish\nTea\n", 2, "values.csv has 1 rows; there is no row 2"},
    };
    for (const ValuesCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder dir;
        dir.write("values.csv", c.file);
        ValueSources sources;
        sources.file = "values.csv";
        if (c.row > 0) sources.row = c.row;
        PlaceholderValues values;
        std::vector<Substitution> substitutions;
        std::string problem = readValues(sources, dir.path(), values, substitutions);
        if (!problem.empty()) {
            const std::string folder = dir.path().string() + "/";
            if (problem.starts_with(folder)) problem.erase(0, folder.size());
            EXPECT_EQ(problem, c.expected);
            continue;
        }
        std::string got;
        for (const auto& [name, value] : values) {
            std::string utf8;
            for (char ch : value) appendUtf8(utf8, static_cast<std::uint8_t>(ch));
            got += name + "=" + utf8 + ";";
        }
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
}  // namespace signcast
