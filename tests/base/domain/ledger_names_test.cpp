/*
 * Checks that blank ledger names fall back to fixed labels and that category ids turn into display
 * names. Fund and method names share one table, because both functions trim the same stored text
 * and differ in their fallback. Category names take two steps: categoryNameMap builds a lookup
 * from rows, then categoryName reads it with an optional id. Unlike the other two, a category name
 * keeps the blanks it was stored with.
 */
#include "base/domain/ledger_names.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qf {
namespace {

struct TextCase {
    // Shown in failure messages and also used as the test name suffix, so it must be unique in its
    // table and hold just letters, digits and underscores.
    const char *name;
    const char *stored;
    const char *fund;
    const char *method;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class FundAndMethodTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(FundAndMethodTest, TrimmedOrFallback)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(fundName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.fund));
    EXPECT_EQ(methodName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.method));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FundAndMethodTest,
    ::testing::Values(TextCase{"Empty", "", "General", "Other"}, TextCase{"Blank", "   ", "General", "Other"},
                      TextCase{"TabsAndNewline", "\t\n", "General", "Other"},
                      TextCase{"Trimmed", " Building ", "Building", "Building"},
                      TextCase{"CaseKept", "cash", "cash", "cash"},
                      TextCase{"InnerSpacesKept", "Youth  Fund", "Youth  Fund", "Youth  Fund"}),
    [](const auto &info) { return std::string(info.param.name); });

struct CategoryCase {
    const char *name;
    std::optional<qint64> categoryId;
    const char *expected;
};

void PrintTo(const CategoryCase &c, std::ostream *os)
{
    *os << c.name;
}

class CategoryNameTest : public ::testing::TestWithParam<CategoryCase>
{
};

TEST_P(CategoryNameTest, NameOrUncategorized)
{
    // A local type is enough here because the map builder accepts differing row types and
    // containers: this Row in a QList, and another Row in a std::vector further down.
    struct Row {
        qint64 id;
        QString name;
    };
    const QList<Row> categories = {{1, QStringLiteral("Tithe")},
                                   {2, QStringLiteral(" Missions ")},
                                   {3, QStringLiteral("Inactive Fund Drive")}};
    EXPECT_EQ(categoryName(GetParam().categoryId, categoryNameMap(categories)),
              QString::fromUtf8(GetParam().expected));
}

// A missing id and an id without a row (99) both give "Uncategorized", so a deleted category still
// has a label.
INSTANTIATE_TEST_SUITE_P(Cases, CategoryNameTest,
                         ::testing::Values(CategoryCase{"Known", 1, "Tithe"},
                                           CategoryCase{"AsStoredNotTrimmed", 2, " Missions "},
                                           CategoryCase{"InactiveStillNamed", 3, "Inactive Fund Drive"},
                                           CategoryCase{"NoCategory", std::nullopt, "Uncategorized"},
                                           CategoryCase{"DeletedCategory", 99, "Uncategorized"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CategoryNameMap, LaterRowWithTheSameIdWins)
{
    struct Row {
        qint64 id;
        QString name;
    };
    // Both rows carry id 1, so the second insertion has to replace the first and the lookup yields
    // "New".
    const std::vector<Row> rows = {{1, QStringLiteral("Old")}, {1, QStringLiteral("New")}};
    EXPECT_EQ(categoryNameMap(rows).value(1), "New");
    EXPECT_TRUE(categoryNameMap(std::vector<Row>{}).isEmpty());
}

} // namespace
} // namespace qf
